// The learner windows beside the rest of the program: the GLA and the Maximum Entropy windows open
// side by side and run one after the other, and a run after another file was opened.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/events.h"
#include "platform/files.h"
#include "startup/current_file.h"

#include "gla/window.h"
#include "gla_fixture.h"
#include "maxent/maxent_window.h"

namespace gla_test {
namespace {

class TwoLearnersTest : public GLATest {
 protected:
  void SetUp() override {
    GLATest::SetUp();
    MyMaxEnt::Install();
  }
  // Both windows handed their data, GLA first.
  void OpenBoth() {
    OpenWindow();
    Form1::optMaximumEntropy.SetValue(true);
    Form1::cmdRank.DoClick();
    ASSERT_TRUE(GLA::Form.Visible);
    ASSERT_TRUE(MyMaxEnt::Form.Visible);
  }
  void RunMaxEnt() {
    MyMaxEnt::txtPrecision.SetText("100");
    MyMaxEnt::cmdRun.DoClick();
  }
  bool HasLine(const std::string& line) const {
    const Lines draft = Draft();
    return std::find(draft.begin(), draft.end(), line) != draft.end();
  }
};

// Each report numbers its sections from 1, whatever the other window wrote in between.
TEST_F(TwoLearnersTest, EachReportNumbersItsSectionsFromOne) {
  OpenBoth();
  RunMaxEnt();
  EXPECT_TRUE(HasLine("1. Constraints and weights"));
  GLA::cmdRun.DoClick();
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  EXPECT_EQ(Draft().front(), "Result of Applying Gradual Learning Algorithm to Tiny.txt");
  EXPECT_TRUE(HasLine("1. Ranking Values Found"));
}

TEST_F(TwoLearnersTest, TheMaxEntReportAfterAGLARunNumbersItsSectionsFromOne) {
  OpenBoth();
  GLA::cmdRun.DoClick();
  EXPECT_TRUE(HasLine("1. Ranking Values Found"));
  RunMaxEnt();
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  EXPECT_EQ(Draft().front(), "Result of Applying Maximum Entropy to Tiny.txt");
  EXPECT_TRUE(HasLine("1. Constraints and weights"));
}

// A learner window left idle while a ranking run writes its results: leaving the window later
// keeps those results.
TEST_F(TwoLearnersTest, LeavingAnIdleLearnerWindowKeepsTheResultsOfALaterRankingRun) {
  for (bool gla : {true, false}) {
    SCOPED_TRACE(gla ? "GLA" : "Maximum Entropy");
    (gla ? Form1::optGLA : Form1::optMaximumEntropy).SetValue(true);
    Use(kFreeVariation);
    Form1::cmdRank.DoClick();
    Form1::optConstraintDemotion.SetValue(true);
    boxes.Answer(platform::Answer::Yes);  // the ranker takes the most frequent winners
    Form1::cmdRank.DoClick();
    const Lines ranked = Draft();
    ASSERT_FALSE(ranked.empty());
    EXPECT_EQ(ranked.front(), "Results of Applying Recursive Constraint Demotion to Tiny.txt");
    (gla ? GLA::cmdExit : MyMaxEnt::cmdExit).DoClick();
    EXPECT_EQ(Draft(), ranked);
  }
}

// One run at a time: Run GLA clicked while the Maximum Entropy learner yields does nothing.
TEST_F(TwoLearnersTest, RunGLADoesNothingWhileTheMaxEntLearnerRuns) {
  OpenBoth();
  int yields = 0;
  platform::SetYieldHandler([&] {
    if (++yields == 2) GLA::cmdRun.DoClick();
  });
  MyMaxEnt::txtPrecision.SetText("1000");
  MyMaxEnt::cmdRun.DoClick();
  platform::SetYieldHandler(nullptr);
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  EXPECT_EQ(GLA::cmdRun.Caption, "&Run GLA");
  EXPECT_TRUE(GLA::Form.Visible);
  EXPECT_EQ(Draft().front(), "Result of Applying Maximum Entropy to Tiny.txt");
  EXPECT_TRUE(HasLine("4. Tableaux"));
  EXPECT_FALSE(HasLine("1. Ranking Values Found"));
  // Afterwards it runs.
  GLA::cmdRun.DoClick();
  EXPECT_EQ(Draft().front(), "Result of Applying Gradual Learning Algorithm to Tiny.txt");
}

// A run stopped while it learns, by Cancel, by "Exit to main screen" or by the close box, writes
// nothing: the result files, side files and histories of the run before stay byte for byte, the main
// window says the run was cancelled, and a later Run starts afresh.
TEST_F(TwoLearnersTest, AStoppedRunKeepsThePreviousResults) {
  struct Window {
    platform::OptionButton* choice;
    platform::Window* form;
    platform::CommandButton *run, *exit;
    platform::TextBox* cycles;
    const char* longRun;
    const char* firstSection;
  };
  const Window gla{&Form1::optGLA, &GLA::Form, &GLA::cmdRun, &GLA::cmdExit, &GLA::txtNumberOfCycles, "100000",
                   "1. Ranking Values Found"};
  const Window maxent{&Form1::optMaximumEntropy, &MyMaxEnt::Form, &MyMaxEnt::cmdRun, &MyMaxEnt::cmdExit,
                      &MyMaxEnt::txtPrecision, "1000", "1. Constraints and weights"};
  enum class Stop { Cancel, Exit, CloseBox };
  struct Case {
    const char* name;
    const Window& window;
    Stop stop;
  };
  for (const Case& c : {Case{"GLA Cancel", gla, Stop::Cancel}, Case{"GLA Exit", gla, Stop::Exit},
                        Case{"GLA close box", gla, Stop::CloseBox}, Case{"MaxEnt Cancel", maxent, Stop::Cancel},
                        Case{"MaxEnt Exit", maxent, Stop::Exit}, Case{"MaxEnt close box", maxent, Stop::CloseBox}}) {
    SCOPED_TRACE(c.name);
    const Window& w = c.window;
    auto open = [&] {
      w.choice->SetValue(true);
      Form1::cmdRank.DoClick();
      ASSERT_TRUE(w.form->Visible);
      GLA::mnuGenerateHistory.SetChecked(true);
      GLA::mnuFullHistory.SetChecked(true);
    };
    Use(kFreeVariation);
    open();
    w.cycles->SetText("100");
    w.run->DoClick();
    ASSERT_FALSE(w.form->Loaded);
    const auto previous = Snapshot();
    if (&w == &gla) ASSERT_TRUE(previous.count("TinyHistory.xls") && previous.count("TinyFullHistory.xls"));

    open();
    w.cycles->SetText(w.longRun);
    bool stopped = false;
    platform::SetYieldHandler([&] {
      if (stopped) return;
      stopped = true;
      if (c.stop == Stop::Cancel) w.run->DoClick();
      else if (c.stop == Stop::Exit) w.exit->DoClick();
      else EXPECT_FALSE(w.form->QueryUnload());
    });
    w.run->DoClick();
    platform::SetYieldHandler(nullptr);
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
    EXPECT_EQ(Form1::lblProgressWindow.Caption, "Learning cancelled.");
    EXPECT_EQ(w.form->Loaded, c.stop == Stop::Cancel);
    EXPECT_TRUE(Form1::cmdRank.Enabled);
    EXPECT_TRUE(Snapshot() == previous);
    if (c.stop == Stop::Cancel) {
      const auto& progress = &w == &gla ? GLA::pctProgressWindow.PrintedLines : MyMaxEnt::pctProgressWindow.PrintedLines;
      EXPECT_EQ(progress, Lines{"Learning Cancelled."});
      w.cycles->SetText("100");
      w.run->DoClick();
      EXPECT_FALSE(w.form->Loaded);
      EXPECT_EQ(Form1::lblProgressWindow.Caption, "I'm done.");
      EXPECT_TRUE(HasLine(w.firstSection));
    }
    for (const auto& e : std::filesystem::directory_iterator(Module1::OutputFolder))
      EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
  }
}

// A disk that fills up during a learner's run: one fault for the handler boundary to report, the results of the run before kept,
// the main window usable again.
TEST_F(TwoLearnersTest, AFullDiskDuringALearnersRunKeepsThePreviousResults) {
  for (bool gla : {true, false}) {
    SCOPED_TRACE(gla ? "GLA" : "Maximum Entropy");
    (gla ? Form1::optGLA : Form1::optMaximumEntropy).SetValue(true);
    Use(kFreeVariation);
    Form1::cmdRank.DoClick();
    gla ? GLA::cmdRun.DoClick() : RunMaxEnt();
    const Lines previous = Draft();
    ASSERT_FALSE(previous.empty());
    boxes.Clear();
    Form1::cmdRank.DoClick();
    int yields = 0;
    platform::SetYieldHandler([&] {
      if (++yields == 1) platform::files::SimulateFullDisk(200);
    });
    std::string fault;  // what the handler boundary reports
    try {
      gla ? GLA::cmdRun.DoClick() : RunMaxEnt();
    } catch (const std::exception& e) {
      fault = e.what();
    }
    platform::SetYieldHandler(nullptr);
    platform::files::SimulateFullDisk(-1);
    EXPECT_TRUE(fault.starts_with("Cannot write " + Output("")) && fault.ends_with(": No space left on device"))
        << fault;
    EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
    EXPECT_EQ(Draft(), previous);
    EXPECT_TRUE(Form1::cmdRank.Enabled);
    EXPECT_FALSE(Form1::ARunIsGoing());
    if (GLA::Form.Loaded) GLA::Form.Unload();
    if (MyMaxEnt::Form.Loaded) MyMaxEnt::Form.Unload();
  }
}

}  // namespace
}  // namespace gla_test
