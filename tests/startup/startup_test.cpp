/*
 * Runs the program's start and exit against real folders and checks which input file becomes the
 * current one, what is kept between sessions and how the window is placed. A session is a
 * Form_Load followed by Exit, which saves the settings and the list of recent files. NewProcess
 * then clears memory but leaves the files, so the next Form_Load sees what a later start would.
 * Whether an earlier session left a settings file decides much of the outcome: without one the
 * start counts as a first run and takes the sample.
 */
#include <filesystem>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "startup/current_file.h"
#include "startup/settings.h"
#include "startup/startup.h"
#include "startup_support.h"
#include "support/abnormal_end.h"
#include "ui/form1_layout.h"

namespace {

using namespace Module1;
using startup_test::StartupTest;
namespace files = platform::files;

// The folder variables are not set here, unlike in the other start-up tests, because Form_Load
// sets them itself and that is part of what is checked.
class StartTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    Install();
  }
  void TearDown() override {
    platform::Screen() = platform::ScreenSize{};
    // The screen size and the handler are global. The handler set by the exit test also refers to
    // that test's local variables, so it must not outlive the test, even when an assertion ends it
    // early.
    platform::SetWindowShowHandler(nullptr, nullptr);
    StartupTest::TearDown();
  }
  // A later start of the program: everything in memory is new, the files stay.
  void NewProcess() { testing_support::ResetAllState(); }
  // A normal exit is seen as an exception here, thrown after the settings and the recent files are
  // saved. Tests that need a second session call this first.
  void Exit() { EXPECT_THROW(Form1::cmdExit.DoClick(), platform::ProgramEnded); }
  std::string Sample() const { return UserDir() + "/TinyIllustrativeFile.txt"; }
  void ExpectCaptionsName(const std::string& folder, const std::string& nameAndSuffix) {
    EXPECT_EQ(Form1::cmdRank.Caption, "Rank " + nameAndSuffix);
    EXPECT_EQ(Form1::cmdFacType.Caption, "Factorial typology for " + nameAndSuffix);
    EXPECT_EQ(Form1::Form.Caption, "Marlix 2.3.2 - " + folder + nameAndSuffix);
    EXPECT_EQ(Form1::mnuEditCurrentFile.Caption, "Edit the input file " + nameAndSuffix);
  }
};

// The user folder holds no settings file yet, which makes this a first run: both sample files are
// copied there and the sample is opened in place of the file on the command line.
TEST_F(StartTest, TheFirstRunGivesTheSampleEvenWithACommandLineFile) {
  Form1::Form_Load("/home/ann/Dutch.txt");
  EXPECT_EQ(SafePlace, UserDir());
  EXPECT_EQ(ProgramFolder, ProgramDir());
  EXPECT_EQ(ReadFile(Sample()), Installed("TinyIllustrativeFile.txt"));
  EXPECT_EQ(ReadFile(UserDir() + "/TinyIllustrativeFile.xls"), Installed("TinyIllustrativeFile.xls"));
  EXPECT_EQ(InputFilePath, UserDir() + "/");
  EXPECT_EQ(FileName, "TinyIllustrativeFile");
  EXPECT_EQ(FileSuffix, ".txt");
  EXPECT_EQ(OutputFolder, UserDir() + "/FilesForTinyIllustrativeFile/");
  ExpectCaptionsName(UserDir() + "/", "TinyIllustrativeFile.txt");
  EXPECT_EQ(Form1::cmdViewResults.Caption, "View Results");
  EXPECT_TRUE(Form1::optMaximumEntropy.Value());
  EXPECT_EQ(Form1::mnuOpenRecent1.Caption, "");
  EXPECT_EQ(HtmlTableTag, "<TABLE BORDER CELLSPACING=\"1\"CELLPADDING = \"1\" > ");
  EXPECT_FALSE(InputFileDigested);
  EXPECT_TRUE(boxes.Calls().empty());
}

// Result files are replaced as a group, and a session may end between the renames. The next start
// has to complete the group, so that old and new results are not mixed.
TEST_F(StartTest, StartingFinishesResultFilesLeftHalfReplaced) {
  Form1::Form_Load("");
  Exit();  // the sample is the current file from now on
  const std::string folder = UserDir() + "/FilesForTinyIllustrativeFile/";
  std::filesystem::create_directories(folder);
  const std::vector<std::string> names = {"TinyIllustrativeFileDraftOutput.txt",
                                          "TinyIllustrativeFileQualityOutput.txt",
                                          "ResultsForTinyIllustrativeFile.htm"};
  // The number of renames already done when the session ends: none, or one of the three.
  for (int renames : {0, 1}) {
    SCOPED_TRACE(renames);
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(folder + name);
    testing_support::EndInTheMiddleOfAGroup(paths, renames);
    NewProcess();
    Form1::Form_Load("");
    // The start finishes the files of the current input file's folder, so a different folder here
    // would make the checks below meaningless.
    ASSERT_EQ(OutputFolder, folder);
    for (const std::string& name : names) EXPECT_EQ(ReadFile(folder + name), "new " + name + "\r\n");
    EXPECT_EQ(testing_support::HiddenFiles(folder), std::vector<std::string>{});
  }
}

// Three sessions in a row: a first run, a start with a file on the command line and a start
// without one, each relying on what the previous Exit saved.
TEST_F(StartTest, LaterRunsTakeTheCommandLineFileAndKeepTheSettings) {
  Form1::Form_Load("");
  Form1::optGLA.SetValue(true);
  Form1::chkMiniTableaux.SetValue(0);
  Exit();
  EXPECT_EQ(ReadLines(UserDir() + "/MarlixRecentlyOpenedFiles.txt"), std::vector<std::string>{Sample()});

  NewProcess();
  const std::string folder = Path("OT data/");
  files::DeleteFile(Sample());  // not copied again: this is no first run
  // The quotes around the argument are dropped and the suffix is put in lower case, so Dutch.TXT
  // becomes Dutch and .txt. The file does not exist yet, which does not keep it from being chosen.
  Form1::Form_Load("\"" + folder + "Dutch.TXT\"");
  EXPECT_FALSE(files::FileExists(Sample()));
  EXPECT_EQ(InputFilePath, folder);
  EXPECT_EQ(FileName, "Dutch");
  EXPECT_EQ(FileSuffix, ".txt");
  ExpectCaptionsName(folder, "Dutch.txt");
  EXPECT_TRUE(Form1::optGLA.Value());
  EXPECT_EQ(Form1::chkMiniTableaux.Value(), 0);
  EXPECT_EQ(Form1::mnuOpenRecent1.Caption, "&1 " + Sample());
  Exit();

  NewProcess();
  // With no command line the last file is taken only if it exists. Without these two lines the
  // sample would be opened instead.
  std::filesystem::create_directory(folder);
  WriteFile(folder + "Dutch.txt", "");
  Form1::Form_Load("");  // no command line: the last file used
  ExpectCaptionsName(folder, "Dutch.txt");
  EXPECT_EQ(Form1::mnuOpenRecent1.Caption, "&1 " + Sample());
  // The newer file takes the second place, and the sample opened earlier keeps the first.
  EXPECT_EQ(Form1::mnuOpenRecent2.Caption, "&2 " + folder + "Dutch.txt");
  EXPECT_TRUE(boxes.Calls().empty());
}

// In both cases the start falls back to the sample. A sample that is still there is left as the
// user edited it, and one that is gone is copied again.
TEST_F(StartTest, SettingsNamingNoFileOrAFileThatIsGoneStartWithTheSample) {
  Form1::Form_Load("");
  Exit();
  const std::string settings = UserDir() + "/MarlixRememberUserChoices.txt";
  // Exit has just saved these settings with the sample as last file. They are kept for the second
  // case, which needs settings that name a file.
  const std::string withTheSample = ReadFile(settings);

  // A session that never reached Exit left settings that name no file; the sample was edited since.
  NewProcess();
  // The defaults have no rows for the last file, so after this the settings name none.
  WriteFile(settings, Installed("DefaultSettings.ini"));
  WriteFile(Sample(), "edited\n");
  Form1::Form_Load("");
  ExpectCaptionsName(UserDir() + "/", "TinyIllustrativeFile.txt");
  EXPECT_EQ(OutputFolder, UserDir() + "/FilesForTinyIllustrativeFile/");
  EXPECT_EQ(ReadFile(Sample()), "edited\n");

  // The last file used has been deleted, and the sample with it.
  NewProcess();
  WriteFile(settings, withTheSample);
  files::DeleteFile(Sample());
  Form1::Form_Load("");
  ExpectCaptionsName(UserDir() + "/", "TinyIllustrativeFile.txt");
  EXPECT_EQ(ReadFile(Sample()), Installed("TinyIllustrativeFile.txt"));
  EXPECT_TRUE(boxes.Calls().empty());
}

// The first session is there only so that the second is no first run, which would ignore the
// command line.
TEST_F(StartTest, RestoringTheDefaultsKeepsTheCommandLineFile) {
  Form1::Form_Load("");
  Exit();
  NewProcess();
  Form1::Form_Load("/home/ann/Dutch.txt");
  Form1::optGLA.SetValue(true);
  Form1::mnuDeleteTmpFiles.SetChecked(true);
  // Puts GLA into the file, so that the file differs from the defaults and the answer No can be
  // seen to leave it alone.
  Form1::SaveUserChoices();
  InputFileDigested = true;

  boxes.Answer(platform::Answer::No);
  Form1::mnuRestoreDefaultSettings.DoClick();
  EXPECT_TRUE(Form1::optGLA.Value());
  EXPECT_NE(ReadFile(UserDir() + "/MarlixRememberUserChoices.txt"), Installed("DefaultSettings.ini"));

  boxes.Answer(platform::Answer::Yes);
  Form1::mnuRestoreDefaultSettings.DoClick();
  // Each click asks once, so entry 0 belongs to the No and entry 1 to the Yes.
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[1].text, "Are you sure you want to restore default settings?");
  EXPECT_EQ(boxes.Calls()[1].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(ReadFile(UserDir() + "/MarlixRememberUserChoices.txt"), Installed("DefaultSettings.ini"));
  EXPECT_TRUE(Form1::optMaximumEntropy.Value());
  EXPECT_FALSE(Form1::mnuDeleteTmpFiles.Checked());
  ExpectCaptionsName("/home/ann/", "Dutch.txt");
  EXPECT_TRUE(InputFileDigested);  // the same file: what was read stays good
}

TEST_F(StartTest, AFailedRestoreSaysSo) {
  Form1::Form_Load("");
  // The file is removed only after the start, so that just the restoring fails. Entry 0 is then
  // the question and entry 1 the failure message.
  files::DeleteFile(ProgramDir() + "/DefaultSettings.ini");
  boxes.Answer(platform::Answer::Yes);
  Form1::mnuRestoreDefaultSettings.DoClick();
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[1].text,
            "I was unable to restore the default settings.  Try going into the Marlix folder and copying the "
            "contents of DefaultSettings.ini into MarlixRememberUserChoices.txt.  Sorry for the inconvenience.");
  EXPECT_EQ(boxes.Calls()[1].icon, platform::Icon::Exclamation);
}

// On a small screen the window is the screen less 400 each way: 8000 gives 7600 and 6000 gives
// 5600. Centring leaves (8000 - 7600) / 2 = 200 on the left, and 200 at the top likewise. On a
// large screen the design size is kept and only centred.
TEST_F(StartTest, TheWindowIsFittedToTheScreenAndCentred) {
  platform::Screen() = {8000, 6000};
  Form1::Form_Load("");
  EXPECT_EQ(Form1::Form.Width, 7600);
  EXPECT_EQ(Form1::Form.Height, 5600);
  EXPECT_EQ(Form1::Form.Left, 200);
  EXPECT_EQ(Form1::Form.Top, 200);

  NewProcess();
  platform::Screen() = {28800, 16200};
  Form1::Form_Load("");
  EXPECT_EQ(Form1::Form.Width, Form1::kDesignWidth);
  EXPECT_EQ(Form1::Form.Height, Form1::kDesignHeight);
  EXPECT_EQ(Form1::Form.Left, (28800 - Form1::kDesignWidth) / 2);
  EXPECT_EQ(Form1::Form.Top, (16200 - Form1::kDesignHeight) / 2);
}

TEST_F(StartTest, ExitSavesDeletesTemporaryFilesUnloadsAndRunsOnce) {
  Form1::ConnectHandlers();
  Form1::Form_Load("");
  Form1::Form.Show();
  Form1::mnuDeleteTmpFiles.SetChecked(true);
  Form1::CreateAFolderForOutputFiles();
  WriteFile(OutputFolder + "TinyIllustrativeFileDraftOutput.txt", "x");
  WriteFile(OutputFolder + "TinyIllustrativeFileHasse.txt", "x");
  WriteFile(OutputFolder + "ResultsForTinyIllustrativeFile.htm", "x");
  // Left open on purpose, to see that exit closes files that are still in use.
  int open = files::FreeFile();
  files::OpenForOutput(open, Path("held open.txt"));

  // A renderer that turns the unloading of the main window into its close request.
  bool closeRequestReturned = false;
  // Unloading the window during exit leads to a close request from inside the exit. That request
  // has to return instead of starting a second exit, and the flag is set only if it does.
  platform::SetWindowShowHandler(nullptr, [&](platform::Window& w) {
    if (&w == &Form1::Form && w.QueryUnload) closeRequestReturned = w.QueryUnload();
  });
  // EXPECT_THROW would not give access to the exception, and its AtOnce flag tells an orderly end
  // from an immediate one.
  try {
    Form1::cmdExit.DoClick();
    FAIL() << "the program did not end";
  } catch (const platform::ProgramEnded& ended) {
    EXPECT_FALSE(ended.AtOnce);
  }
  EXPECT_TRUE(closeRequestReturned);
  EXPECT_FALSE(Form1::Form.Loaded);
  EXPECT_FALSE(files::IsOpen(open));
  // The draft and the Hasse text count as temporary and are gone, while the results page stays.
  EXPECT_EQ(files::ListFiles(OutputFolder), std::vector<std::string>{"ResultsForTinyIllustrativeFile.htm"});
  const std::vector<std::string> settings = ReadLines(UserDir() + "/MarlixRememberUserChoices.txt");
  ASSERT_EQ(settings.size(), 54u);
  EXPECT_EQ(settings[1], "TinyIllustrativeFile");
  EXPECT_EQ(settings[31], "yes");  // delete temporary files on exit
  EXPECT_EQ(ReadLines(UserDir() + "/MarlixRecentlyOpenedFiles.txt"), std::vector<std::string>{Sample()});
}

// The flag says that the current input file has been read into memory. Loading the form again with
// the same file keeps it, and only a change of file clears it, so data from one file is not used
// for another.
TEST_F(StartTest, ChoosingAnotherFileAtStartUpMarksTheDataUnread) {
  Form1::Form_Load("");
  Exit();
  NewProcess();
  Form1::Form_Load("/home/ann/Dutch.txt");
  InputFileDigested = true;
  Form1::SetCommandLine("/home/ann/Dutch.txt");
  Form1::Form_Load();  // as restoring the defaults runs it
  EXPECT_TRUE(InputFileDigested);
  Form1::SetCommandLine("/home/ann/Kiowa.txt");
  Form1::Form_Load();
  EXPECT_FALSE(InputFileDigested);
}

}  // namespace
