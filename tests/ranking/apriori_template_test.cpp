// "Make or edit a file containing a priori rankings": the template, the question, and the file
// opened in the spreadsheet program or through the desktop.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/desktop.h"
#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "ranking/apriori.h"
#include "ranking/cd_fixture.h"
#include "startup/current_file.h"

namespace cd_test {
namespace {

using namespace Form1;

class TemplateTest : public CdTest {
 protected:
  void SetUp() override {
    CdTest::SetUp();
    const char* p = std::getenv("PATH");
    oldPath_ = p ? p : "";
    std::filesystem::create_directories(Path("bin"));
    ::setenv("PATH", (Path("bin") + ":" + oldPath_).c_str(), 1);
    UseWindowsPrograms::SetWaitLimitForTests(5);
    BindAPrioriRankingsHandlers();
    WriteFile("Tiny.txt", "\t\t\tNoCoda\tMax-IO\tDep-IO\r\n\t\t\tA\tB\tC\r\ni\tw\t1\t0\t0\t1\r\n\tr\t0\t1\t1\t0\r\n");
    LetWindowsDictateTheFile(Path("Tiny.txt"));
    Module1::InputFileDigested = false;
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    CdTest::TearDown();
  }
  // A program that notes the file it was given; `exitCode` is what it then returns.
  void FakeProgram(const std::string& name, int exitCode) {
    WriteFile(name, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + Path("opened.txt") + "'\nexit " +
                        std::to_string(exitCode) + "\n");
    ::chmod(Path(name).c_str(), 0755);
  }
  // What the program was given, once it has run.
  std::string Opened() {
    for (int k = 0; k < 500 && !std::filesystem::exists(Path("opened.txt")); ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::filesystem::exists(Path("opened.txt")) ? ReadFile(Path("opened.txt")) : "";
  }
  std::string APrioriPath() const { return Output("TinyAPriori.txt"); }

  std::string oldPath_;
};

// Made from the input file, read first; left unedited it reads back without any ranking.
TEST_F(TemplateTest, MakesTheTemplateAndOffersToEditIt) {
  boxes.Answer(platform::Answer::No);
  mnuTemplateForAprioriRankings.DoClick();
  EXPECT_EQ(Data.NumberOfConstraints, 3);
  EXPECT_TRUE(Module1::InputFileDigested);
  EXPECT_EQ(ReadFile(APrioriPath()), "\tA\tB\tC\r\nA\t\t\t\r\nB\t\t\t\r\nC\t\t\t\r\n");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Template for a priori rankings prepared. \n\nYou can find it at " + APrioriPath() + ".\n\n" +
                APrioriRankings::kTemplateInstructions +
                "\n\nClick Yes to edit this file with your spreadsheet, no to return to Marlix.");
  EXPECT_EQ(boxes.Calls()[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Information);
  EXPECT_TRUE(mnuConstrainAlgorithmsByAPrioriRankings.Checked());
  EXPECT_EQ(lblProgressWindow.Caption, "");

  EXPECT_TRUE(APrioriRankings::ReadAPrioriRankings(Data.NumberOfConstraints, Data.Abbrev));
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_FALSE(Module1::APrioriRanking(i, j));
}

// Yes opens the new file in the configured spreadsheet program, the path as one argument.
TEST_F(TemplateTest, YesOpensItInTheSpreadsheetProgram) {
  FakeProgram("sheet program", 0);
  Module1::SpreadsheetLocation = Path("sheet program");
  boxes.Answer(platform::Answer::Yes);
  mnuTemplateForAprioriRankings.DoClick();
  EXPECT_EQ(Opened(), APrioriPath() + "\n");
  EXPECT_EQ(boxes.Calls().size(), 1u);
}

// A file that exists is opened as it stands, without a question, never replaced.
TEST_F(TemplateTest, AnExistingFileIsOnlyOpened) {
  FakeProgram("bin/xdg-open", 0);
  WriteAPrioriFile("\tA\tB\tC\r\nA\t\t1\r\nB\r\nC\r\n");
  mnuTemplateForAprioriRankings.DoClick();
  EXPECT_EQ(Opened(), APrioriPath() + "\n");
  EXPECT_EQ(ReadFile(APrioriPath()), "\tA\tB\tC\r\nA\t\t1\r\nB\r\nC\r\n");
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_FALSE(Module1::InputFileDigested);
  EXPECT_TRUE(mnuConstrainAlgorithmsByAPrioriRankings.Checked());
}

// A desktop that cannot open the file gets the same message as a fault.
TEST_F(TemplateTest, TroubleEditingSaysWhereTheFileIs) {
  FakeProgram("bin/xdg-open", 3);
  WriteAPrioriFile("\tA\tB\tC\r\nA\r\nB\r\nC\r\n");
  mnuTemplateForAprioriRankings.DoClick();
  EXPECT_EQ(boxes.Texts(), (Lines{"I'm having trouble editing the file for a priori rankings.  You may wish to try to "
                                  "open it outside Marlix.  It can be found at:\n\n" +
                                  APrioriPath() + "\n\nClick OK to return to the main Marlix screen."}));
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Exclamation);
}

TEST_F(TemplateTest, NoTemplateWithoutTheInputFile) {
  std::filesystem::remove(Path("Tiny.txt"));
  mnuTemplateForAprioriRankings.DoClick();
  EXPECT_EQ(boxes.Texts(), (Lines{"I can't make an a priori rankings file, because I can't find the input file.  It is "
                                  "supposed to be located at:\n\n" +
                                  Path("Tiny.txt") +
                                  "\n\nTry using the Work With Different File button to locate your input file."}));
  EXPECT_FALSE(std::filesystem::exists(APrioriPath()));
  EXPECT_FALSE(mnuConstrainAlgorithmsByAPrioriRankings.Checked());
}

}  // namespace
}  // namespace cd_test
