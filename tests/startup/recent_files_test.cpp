/*
 * Exercises the list of up to six recently opened files, kept in the user folder as a text file
 * with one path per line. A path first becomes the current file through LetWindowsDictateTheFile;
 * RefreshRecentlyOpenedFiles then places it in the list and writes the list back.
 * UpdateOpenRecentMenu fills the menu captions from the same list. The disk file carries the list
 * between calls, so a test can prepare it by writing it directly.
 */
#include "core/form1_controls.h"
#include "core/state.h"
#include "platform/files.h"
#include "startup/current_file.h"
#include "startup/recent_files.h"
#include "startup_support.h"

namespace {

using namespace Module1;
using startup_test::StartupTest;

class RecentFilesTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    Install();
    UseFolders();
  }
  // The current file must be set first, because the refresh takes the path from the Module1 values
  // and uses its argument for output. Paths passed here need a folder and a lower-case suffix, or
  // the last comparison fails.
  void Record(const std::string& path) {
    Form1::LetWindowsDictateTheFile(path);
    std::string ignored = "whatever the caller held";
    Form1::RefreshRecentlyOpenedFiles(ignored);
    EXPECT_EQ(ignored, path);
  }
  std::vector<std::string> OnDisk() { return ReadLines(UserDir() + "/MarlixRecentlyOpenedFiles.txt"); }
};

TEST_F(RecentFilesTest, AKnownFileMovesToTheTopAndANewOneFillsTheFirstGap) {
  Record("/d/A.txt");
  EXPECT_EQ(OnDisk(), (std::vector<std::string>{"/d/A.txt"}));
  Record("/d/B.txt");
  EXPECT_EQ(OnDisk(), (std::vector<std::string>{"/d/A.txt", "/d/B.txt"}));
  Record("/d/A.txt");
  EXPECT_EQ(OnDisk(), (std::vector<std::string>{"/d/A.txt", "/d/B.txt"}));
  Record("/d/B.txt");
  EXPECT_EQ(OnDisk(), (std::vector<std::string>{"/d/B.txt", "/d/A.txt"}));
  // Being new, this path takes the third place, the first free one, and not the top.
  Record("/D/B.txt");  // paths compare exactly
  EXPECT_EQ(OnDisk(), (std::vector<std::string>{"/d/B.txt", "/d/A.txt", "/D/B.txt"}));
}

TEST_F(RecentFilesTest, AFullListTakesANewFileAtTheTopAndDropsTheSixth) {
  WriteFile("user/MarlixRecentlyOpenedFiles.txt", "/F1.txt\r\n/F2.txt\r\n/F3.txt\r\n/F4.txt\r\n/F5.txt\r\n/F6.txt\r\n");
  Record("/G.txt");
  EXPECT_EQ(OnDisk(), (std::vector<std::string>{"/G.txt", "/F1.txt", "/F2.txt", "/F3.txt", "/F4.txt", "/F5.txt"}));
  // From the fifth place to the top: the four entries above it move down by one and /F5.txt stays
  // sixth.
  Record("/F4.txt");
  EXPECT_EQ(OnDisk(), (std::vector<std::string>{"/F4.txt", "/G.txt", "/F1.txt", "/F2.txt", "/F3.txt", "/F5.txt"}));
}

TEST_F(RecentFilesTest, NoCurrentFileLeavesTheListAsItWas) {
  for (const char* p : {"/d/1.txt", "/d/2.txt", "/d/3.txt", "/d/4.txt", "/d/5.txt", "/d/6.txt"}) Record(p);
  const std::vector<std::string> before = OnDisk();
  // Three empty parts make an empty path, which must not push an entry out of the full list.
  Module1::InputFilePath.clear();
  Module1::FileName.clear();
  Module1::FileSuffix.clear();
  std::string path = "whatever";
  Form1::RefreshRecentlyOpenedFiles(path);
  EXPECT_EQ(OnDisk(), before);
}

TEST_F(RecentFilesTest, LoadingStopsAfterSixLinesOrAtABlankLine) {
  WriteFile("user/MarlixRecentlyOpenedFiles.txt", "/1.txt\r\n/2.txt\r\n/3.txt\r\n/4.txt\r\n/5.txt\r\n/6.txt\r\n/7.txt\r\n");
  Form1::ReadTheRecentlyOpenedFilesFile();
  EXPECT_EQ(Form1::RecentlyOpenedFiles[6], "/6.txt");

  WriteFile("user/MarlixRecentlyOpenedFiles.txt", " /a b.txt \r\n/2.txt\r\n   \r\n/4.txt\r\n");
  Form1::ReadTheRecentlyOpenedFilesFile();
  EXPECT_EQ(Form1::RecentlyOpenedFiles[1], " /a b.txt ");  // blanks kept
  EXPECT_EQ(Form1::RecentlyOpenedFiles[2], "/2.txt");
  // The first load had put /3.txt and /4.txt in these two places, so they also show that a load
  // clears old entries.
  EXPECT_EQ(Form1::RecentlyOpenedFiles[3], "");
  EXPECT_EQ(Form1::RecentlyOpenedFiles[4], "");
}

TEST_F(RecentFilesTest, CaptionsNumberTheEntriesAndLeaveTheRestEmpty) {
  WriteFile("user/MarlixRecentlyOpenedFiles.txt", "/d/A.txt\r\n/d/B.in\r\n");
  Form1::UpdateOpenRecentMenu();
  EXPECT_EQ(Form1::mnuOpenRecent1.Caption, "&1 /d/A.txt");
  EXPECT_EQ(Form1::mnuOpenRecent2.Caption, "&2 /d/B.in");
  for (int k = 3; k <= 6; ++k) EXPECT_EQ(Form1::mnuOpenRecentItem(k).Caption, "") << k;
}

TEST_F(RecentFilesTest, TheFirstListIsTheInstalledCopy) {
  WriteFile("program/MarlixRecentlyOpenedFiles.txt", "/installed/Sample.txt\r\n");
  Form1::UpdateOpenRecentMenu();
  EXPECT_EQ(ReadFile(UserDir() + "/MarlixRecentlyOpenedFiles.txt"), "/installed/Sample.txt\r\n");
  EXPECT_EQ(Form1::mnuOpenRecent1.Caption, "&1 /installed/Sample.txt");
}

TEST_F(RecentFilesTest, AnUnwritableListIsPassedOver) {
  // With neither folder there, the list can be neither copied from the installation nor written.
  SafePlace = Path("no such folder");
  ProgramFolder = Path("no such program folder");
  Form1::LetWindowsDictateTheFile("/d/A.txt");
  std::string path;
  EXPECT_NO_THROW(Form1::RefreshRecentlyOpenedFiles(path));
  EXPECT_EQ(path, "/d/A.txt");
  EXPECT_FALSE(platform::files::FolderExists(SafePlace));
  EXPECT_TRUE(boxes.Calls().empty());
}

}  // namespace
