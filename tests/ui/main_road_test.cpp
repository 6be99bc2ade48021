// The main road as a new user walks it: start, open a tab-delimited file from the dialog, rank it
// with Recursive Constraint Demotion, view the results in the window and as a web page, edit the
// file, reload it and rank again.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/files.h"
#include "input/keyword.h"
#include "input/praat.h"
#include "input/tab_copies.h"
#include "ranking/apriori.h"
#include "ranking/compute_ranking.h"
#include "ui/apriori_menu.h"
#include "startup/startup.h"
#include "ui/main_window_fixture.h"

namespace {

using namespace Form1;

// Max >> NoCoda >> Onset.
const char* const kFirstVersion =
    "\t\t\tMax-IO\tNoCoda\tOnset\r\n"
    "\t\t\tMax\tNoCoda\tOnset\r\n"
    "pat\tpat\t1\t0\t1\t0\r\n"
    "\tpa\t0\t1\t0\t0\r\n"
    "a\ta\t1\t0\t0\t1\r\n"
    "\tat\t0\t0\t1\t0\r\n";
// As edited: NoCoda now wins over Max.
const char* const kEditedVersion =
    "\t\t\tMax-IO\tNoCoda\tOnset\r\n"
    "\t\t\tMax\tNoCoda\tOnset\r\n"
    "pat\tpa\t1\t1\t0\t0\r\n"
    "\tpat\t0\t0\t1\t0\r\n"
    "a\ta\t1\t0\t0\t1\r\n"
    "\tat\t0\t0\t1\t0\r\n";

class MainRoad : public ui_testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    for (const auto& entry : std::filesystem::directory_iterator(MARLIX_DATA_DIR))
      if (entry.is_regular_file())
        std::filesystem::copy_file(entry.path(), Path("program/") + entry.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
    platform::clock::SetWallClock([] { return platform::clock::WallTime{2013, 1, 10, 15, 7, 0}; });
  }
  // The plain result file as the viewer shows it.
  std::string Viewed(const std::string& path) {
    std::string text;
    for (const std::string& line : ReadLines(path)) text += line + "\n";
    return text;
  }
};

TEST_F(MainRoad, OpenRankViewEditReloadRankAgain) {
  // Start as the program does.
  ResetControls();
  ConnectHandlers();
  BindRankingHandlers();
  Form_Load("");
  platform::DisableUnconnected(Form);

  ::mkdir(Path("work").c_str(), 0755);
  WriteFile("work/Tiny.txt", kFirstVersion);
  dialogs.Choose(Path("work/Tiny.txt"));
  cmdDifferentFile.DoClick();
  EXPECT_EQ(Form.Caption, "Marlix 2.3.2 -  " + Path("work/") + "Tiny.txt");
  ASSERT_EQ(cmdRank.Caption, "Rank Tiny.txt");

  optConstraintDemotion.SetValue(true);
  cmdRank.DoClick();
  EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
  const std::string draft = Path("work/FilesForTiny/TinyDraftOutput.txt");
  const std::string first = Viewed(draft);
  ASSERT_NE(first.find("\n      Max >> NoCoda\n      NoCoda >> Onset\n"), std::string::npos);

  ResultsViewer = "InternalViewer";
  cmdViewResults.DoClick();
  EXPECT_EQ(txtViewOutput.Text, first);
  EXPECT_TRUE(txtViewOutput.Visible);

  FakeOpener();
  mnuViewAsWebPage.DoClick();
  EXPECT_EQ(Log("opened.log"), Arg(Path("work/FilesForTiny/ResultsForTiny.htm")));
  mnuReturnToMainMenu.DoClick();

  // The "editor" saves the new version of the file it was given.
  std::remove(Path("opened.log").c_str());
  FakeOpener(std::string("printf '%s' '") + kEditedVersion + "' > \"$1\"");
  mnuEditCurrentFile.DoClick();
  EXPECT_EQ(Log("opened.log"), Arg(Path("work/Tiny.txt")));
  ASSERT_TRUE(mnuReload.Visible && mnuReload.Enabled);
  mnuReload.DoClick();
  EXPECT_EQ(Data.Winner(1), "pa");

  cmdRank.DoClick();
  EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
  mnuViewHere.DoClick();
  const std::string second = Viewed(draft);
  EXPECT_NE(second.find("\n      NoCoda >> { Max, Onset }\n"), std::string::npos);
  EXPECT_EQ(txtViewOutput.Text, second);
  EXPECT_TRUE(boxes.Calls().empty());
}

}  // namespace

namespace {

TEST_F(MainRoad, ViewingDuringARunLeavesTheRunButtonsDisabled) {
  BindRankingHandlers();
  ::mkdir(Path("work").c_str(), 0755);
  WriteFile("work/Tiny.txt", kFirstVersion);
  Use(Path("work/"), "Tiny", ".txt");
  optConstraintDemotion.SetValue(true);
  chkArguerOn.SetValue(1);  // the ranking arguments yield

  int views = 0;
  bool rankEnabled = true, openEnabled = true;
  platform::SetYieldHandler([&] {
    if (views++ > 0) return;
    boxes.Answer(platform::Answer::No);  // not the results of an earlier run
    cmdViewResults.DoClick();
    mnuShowHowRankingWasDone.DoClick();
    rankEnabled = cmdRank.Enabled || cmdFacType.Enabled;
    openEnabled = mnuOpen.Enabled || cmdDifferentFile.Enabled || mnuReload.Enabled || mnuSaveAs.Enabled;
  });
  cmdRank.DoClick();
  platform::SetYieldHandler(nullptr);

  ASSERT_GT(views, 0);
  EXPECT_FALSE(rankEnabled);
  EXPECT_FALSE(openEnabled);
  EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
  EXPECT_TRUE(cmdRank.Enabled);
}

}  // namespace

namespace {

TEST_F(MainRoad, NothingReadsTheFileOrReplacesTheDataWhileARunGoes) {
  BindRankingHandlers();
  ::mkdir(Path("work").c_str(), 0755);
  WriteFile("work/Tiny.txt", kFirstVersion);
  Use(Path("work/"), "Tiny", ".txt");
  optConstraintDemotion.SetValue(true);
  chkArguerOn.SetValue(1);  // the ranking arguments yield

  int yields = 0;
  std::vector<std::string> enabled;
  platform::SetYieldHandler([&] {
    if (yields++ > 0) return;
    for (platform::Control* c : ControlsThatChangeTheData())
      if (c->Enabled) enabled.push_back(c->Name);
    // The file changes on disk; handlers reached by another path than their control must refuse.
    WriteFile("work/Tiny.txt", kEditedVersion);
    for (void (*handler)() : {mnuSaveAsTxt_Click, mnuSaveAsIn_Click, mnuSaveAsPraat_Click,
                              mnuTemplateForAprioriRankings_Click, mnuRestoreDefaultSettings_Click,
                              mnuConstrainAlgorithmsByAPrioriRankings_Click, cmdRank_Click})
      handler();
  });
  cmdRank.DoClick();
  platform::SetYieldHandler(nullptr);

  ASSERT_GT(yields, 0);
  EXPECT_EQ(enabled, std::vector<std::string>{});
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
  EXPECT_EQ(Data.Winner(1), "pat");  // the data the run began with
  EXPECT_EQ(ReadFile("work/Tiny.txt"), kEditedVersion);
  EXPECT_FALSE(platform::files::FileExists(Path("work/Tiny.in")));
  EXPECT_FALSE(std::filesystem::exists(Output("apriori.txt")));
  EXPECT_FALSE(mnuConstrainAlgorithmsByAPrioriRankings.Checked());
  // Afterwards each is as it was.
  EXPECT_TRUE(mnuSaveAsTxt.Enabled);
  EXPECT_TRUE(mnuOpen.Enabled);
  EXPECT_TRUE(cmdRank.Enabled);
}

}  // namespace
