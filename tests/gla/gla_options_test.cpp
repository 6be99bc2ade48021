// The GLA window's options: where the starting values come from, candidates with one violation
// profile, and learning under a priori rankings.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "core/numbers.h"
#include "gla/apriori_gla.h"
#include "gla/duplicates.h"
#include "gla/gla_state.h"
#include "gla/initial_rankings.h"
#include "gla/schedule.h"
#include "gla/window.h"
#include "core/desktop.h"
#include "gla_fixture.h"
#include "platform/events.h"
#include "platform/files.h"

namespace gla_test {
namespace {

using namespace GLA;
namespace files = platform::files;

// Fixture shared by all tests here, directly or through the two classes derived from it. Side
// files go into the output folder under names starting with "Tiny", and the window looks for them
// there. Some are noticed when the window opens, others only after a menu click, so the order of
// writing, opening and clicking matters in each test.
class OptionsTest : public GLATest {
 protected:
  void SetUp() override {
    GLATest::SetUp();
    // The folder has to exist before the window does, since several tests put a side file there
    // first and open the window afterwards.
    std::filesystem::create_directories(Module1::OutputFolder);
  }
  std::string FullHistory() const { return Output("TinyFullHistory.xls"); }
  // A run of a few trials from a freshly opened window, with the history of all actions.
  void RunWithFullHistory(const std::string& contents = kFreeVariation) {
    Module1::NumberOfCycles = 4;
    OpenWindow(contents);
    // Clicked only while unchecked, so that an item that is already on is left on.
    if (!mnuFullHistory.Checked()) mnuFullHistory.DoClick();
    cmdRun.DoClick();
  }
  // Builds the history row that holds the starting values. After the label come two empty columns,
  // then two columns for each constraint: its value, and an empty one under the heading "now". The
  // values must be given in the constraint order of the input file.
  static std::string InitialRow(const std::vector<double>& values) {
    std::string row = "(Initial)\t\t";
    for (double v : values) row += "\t" + num::PrintItem(v) + "\t";
    return row;
  }
};

// Only the text is cut out here: what follows the first tab, without surrounding spaces. Whether
// it is a number is not judged at this stage, so "-3e1x" comes back whole. A line without a tab
// gives an empty string, even if a number follows a space.
TEST_F(OptionsTest, ALineOfAValuesFileHoldsItsValueAfterItsFirstTab) {
  struct Case {
    const char* line;
    const char* value;
  };
  for (const Case& c : std::vector<Case>{{"Max\t 98.5 ", "98.5"},
                                         {"  Max\t98.5", "98.5"},
                                         {"Max 98.5", ""},
                                         {"Max\t-3e1x", "-3e1x"},
                                         {"\t7", "7"},
                                         {"", ""}})
    EXPECT_EQ(ValueTextOfLine(c.line), c.value) << c.line;
}

// The labels are in a different order from the input file's constraints, which run NoCoda, Max,
// Onset, Dep. The values still go in by line: 50 to NoCoda, 60 to Max, 70.25 to Onset, 80 to Dep.
// The fifth line is beyond the last constraint and is ignored.
TEST_F(OptionsTest, TheValuesFileIsChosenWhenItExistsAndReadByPosition) {
  WriteFile(Output("TinyInitialRankings.txt"), "Dep\t 50\r\nOnset\t60\r\nMax\t70.25\r\nNoCoda\t80\r\nextra\t1\r\n");
  OpenWindow();
  // Nothing was clicked: finding the file on opening is enough to select choice 3, and to show and
  // check its menu item.
  EXPECT_EQ(InitialRankingChoice, 3);
  EXPECT_TRUE(mnuUseFullyCustomizedInitialRankingValues.Checked());
  EXPECT_TRUE(mnuUseFullyCustomizedInitialRankingValues.Visible);
  EXPECT_FALSE(mnuUseDefaultInitialRankingValues.Checked());
  EXPECT_EQ(lblCustomRank.Caption, "Using customized initial ranking values from file");
  EXPECT_TRUE(lblCustomRank.Visible);
  GLA::Form_Unload();
  RunWithFullHistory();
  EXPECT_EQ(ReadLines(FullHistory()).at(1), InitialRow({50, 60, 70.25, 80}));
}

// The choice is switched to the default while a run that began with the file's values is under
// way. The draft must describe the values that the run really started from, not the setting in
// force when the report is written.
TEST_F(OptionsTest, AChoiceOfStartingValuesMadeDuringARunLeavesItsReportAlone) {
  WriteFile(Output("TinyInitialRankings.txt"), "Dep\t 50\r\nOnset\t60\r\nMax\t70\r\nNoCoda\t80\r\n");
  OpenWindow();
  platform::SetYieldHandler([] { mnuUseDefaultInitialRankingValues.DoClick(); });  // for the next run
  cmdRun.DoClick();
  // The handler stays installed until it is replaced, so it is removed before anything else can
  // yield and click again.
  platform::SetYieldHandler(nullptr);
  // A finished run unloads the window, while a stopped one leaves it loaded. This makes sure that
  // the draft read next comes from a complete run.
  ASSERT_FALSE(GLA::Form.Loaded);
  const Lines draft = Draft();
  EXPECT_NE(std::find(draft.begin(), draft.end(), "Initial Rankings (final rankings also shown)"), draft.end());
  EXPECT_EQ(std::find(draft.begin(), draft.end(), "All constraints started out at the default value of 100."),
            draft.end());
}

// Too few lines is an error, unlike too many, because a constraint would be left without a value.
// The labels A and B match no constraint, but the message is only about the count: 2 lines against
// 4.
TEST_F(OptionsTest, AValuesFileWithTooFewLinesStopsTheRun) {
  WriteFile(Output("TinyInitialRankings.txt"), "A\t1\r\nB\t2\r\n");
  OpenWindow();
  cmdRun.DoClick();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Sorry, the file " + Output("TinyInitialRankings.txt") +
                               " has 2 lines of initial ranking values, but there are 4 constraints: it needs one line "
                               "for each constraint, in the order of the input file.  Click OK to continue."});
  // After the refusal the window stays open and the button has its starting caption again, so the
  // user can correct the file and run once more. The data handed to the window are still in place
  // too.
  EXPECT_TRUE(Form.Loaded);
  EXPECT_EQ(cmdRun.Caption, "&Run GLA");
  EXPECT_EQ(GLA::Handed.Rival(1, 1), "pa");
}

// Each case spoils one number in one of the three side files, leaving the rest valid. The message
// must name the file, the position and the offending text, and no learning may start.
TEST_F(OptionsTest, ASideFileWithoutAUsableNumberStopsTheRunBeforeLearning) {
  enum Side { Initial, Recent, Schedule };
  struct Case {
    Side side;
    std::string contents;
    std::string message;  // after "Sorry, line 2 of your ..., <path>, " or "Sorry, stage 2 of ..., <path>, "
  };
  // Far beyond the largest double, which is about 1.8e308, though it consists of digits only. It
  // also shows that a long number is shortened in the message to its first digits and three dots.
  const std::string digits(400000, '7');
  auto values = [](const std::string& second) {
    return "Dep\t50\r\nOnset\t" + second + "\r\nMax\t70\r\nNoCoda\t80\r\n";
  };
  // The heading "h" is not counted as a stage. The first stage is valid and the tested one is
  // stage 2, though it is the third line of the file.
  auto stages = [](const std::string& second) { return "h\r\n100\t2\t2\t2\t2\r\n" + second + "\r\n"; };
  const std::string notANumber = " where its ranking value should be.  Please fix before continuing.";
  const std::string tooLarge = ", which is too large.  Please fix before continuing.";
  // Two kinds of refusal are told apart: a number too large for a double, and text that is no
  // number. "inf" and "NaN" belong to the second kind, although C's own conversion functions
  // accept them. In the quoted text the control bytes 1 and 2 become question marks, and byte FF
  // becomes the UTF-8 form of the character with that code.
  const std::vector<Case> cases = {
      {Initial, values("1e400"), "has the number 1e400" + tooLarge},
      {Initial, values(digits), "has the number 77777777777777777777..." + tooLarge},
      {Initial, values("inf"), "has \"inf\"" + notANumber},
      {Initial, values("NaN"), "has \"NaN\"" + notANumber},
      {Initial, values("-"), "has \"-\"" + notANumber},
      {Initial, values("\x01\x02\xFF"), "has \"??\xC3\xBF\"" + notANumber},
      {Initial, values(""), "has no ranking value after a tab.  Please fix before continuing."},
      {Initial, "Dep\t50\r\nOnset 60\r\nMax\t70\r\nNoCoda\t80\r\n",
       "has no ranking value after a tab.  Please fix before continuing."},
      {Recent, values("-1e999"), "has the number -1e999" + tooLarge},
      {Schedule, stages("100\t1e400\t2\t2\t2"), "has the number 1e400" + tooLarge},
      {Schedule, stages(digits + "\t2\t2\t2\t2"), "has the number 77777777777777777777..." + tooLarge},
      {Schedule, stages("100\t2\t2\t2\t-1E+999 "), "has the number -1E+999" + tooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents.substr(0, 60));
    const std::string name = c.side == Initial  ? "TinyInitialRankings.txt"
                             : c.side == Recent ? "TinyMostRecentRankingValues.txt"
                                                : "TinyCustomLearningSchedule.txt";
    WriteFile(Output(name), c.contents);
    OpenWindow();
    // The initial rankings file needs no click, as its presence is enough when the window opens.
    // The other two files are used only once their menu item is chosen.
    if (c.side == Recent) mnuUsePreviousResultsAsInitialRankingValues.DoClick();
    if (c.side == Schedule) mnuUseCustomLearningSchedule.DoClick();
    // Drops whatever opening and clicking may have shown, so that the comparison below covers the
    // run's message alone.
    boxes.Clear();
    cmdRun.DoClick();
    const std::string where = c.side == Initial  ? "Sorry, line 2 of your initial rankings, "
                              : c.side == Recent ? "Sorry, line 2 of your most recent rankings, "
                                                 : "Sorry, stage 2 of your learning schedule, ";
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{where + Output(name) + ", " + c.message});
    EXPECT_TRUE(Form.Loaded);
    // The running flag must be down again after the early stop; otherwise the window would still
    // count as busy.
    EXPECT_FALSE(GLARunning);
    GLA::Form_Unload();
    // A leftover file would spoil the next case. An initial rankings file, for one, would be
    // selected again on opening and stop the run with its own message.
    std::filesystem::remove(Output(name));
  }
}

// The four stages ask for 0, -500, 0.5 and 0.4 trials, and none of them amounts to a whole trial.
// A negative count and fractions of up to a half therefore count as nothing, and a schedule made
// only of such stages is refused before learning.
TEST_F(OptionsTest, AScheduleWithoutOneLearningTrialIsRefused) {
  const std::string path = Output("TinyCustomLearningSchedule.txt");
  WriteFile(path, "h\r\n0\t2\t2\t2\t2\r\n-500\t.2\t.2\t2\t2\r\n0.5\t.02\t.02\t2\t2\r\n0.4\t.002\t.002\t2\t2\r\n");
  OpenWindow();
  mnuUseCustomLearningSchedule.DoClick();
  boxes.Clear();
  cmdRun.DoClick();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Sorry, your file for the learning schedule, " + path +
                                                    ", has no learning trials: at least one of its stages needs one "
                                                    "trial or more."});
  EXPECT_TRUE(Form.Loaded);
  EXPECT_EQ(cmdRun.Caption, "&Run GLA");
}

// Goes through the life of the file of most recent values: missing at first, written by a run,
// used by the next run, and deleted between the choice and the run.
TEST_F(OptionsTest, ThePreviousRunsValuesStartTheNextRun) {
  OpenWindow();
  mnuUsePreviousResultsAsInitialRankingValues.DoClick();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Sorry, I can't find the file that stores the ranking values from the previous run."});
  // The click found no file, so the choice stays at the default and the run that follows can start
  // normally. That run writes the file used below.
  EXPECT_EQ(InitialRankingChoice, 1);
  cmdRun.DoClick();
  const Lines recent = ReadLines(Output("TinyMostRecentRankingValues.txt"));

  boxes.Clear();
  Module1::NumberOfCycles = 4;
  OpenWindow();
  mnuUsePreviousResultsAsInitialRankingValues.DoClick();
  EXPECT_EQ(InitialRankingChoice, 4);
  EXPECT_EQ(lblCustomRank.Caption, "Using result of previous run as initial ranking values");
  mnuFullHistory.DoClick();
  cmdRun.DoClick();
  EXPECT_TRUE(boxes.Calls().empty());
  std::string row = "(Initial)\t\t";
  // The expected row takes the text after each tab as it stands, without converting it to a
  // number, so the history must show the same digits that the previous run stored.
  for (const std::string& line : recent) row += "\t" + line.substr(line.find('\t') + 1) + "\t";
  EXPECT_EQ(ReadLines(FullHistory()).at(1), row);

  // Chosen, and then the file went missing.
  OpenWindow();
  // The file is looked for at the click and again when the run starts. Here the click succeeds and
  // only the run fails, with a longer message that gives the path.
  mnuUsePreviousResultsAsInitialRankingValues.DoClick();
  std::filesystem::remove(Output("TinyMostRecentRankingValues.txt"));
  boxes.Clear();
  cmdRun.DoClick();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Sorry, I can't find the file containing your most recent rankings.  It is supposed to "
                               "be at " +
                               Output("TinyMostRecentRankingValues.txt") + ".  Click OK to continue."});
  EXPECT_EQ(cmdRun.Caption, "&Run GLA");
}

// Refused text keeps the dialog open, accepted text closes it and stores both values. The last
// values accepted, 1 and 90, are the ones that the reopened dialog and the run at the end rely on.
TEST_F(OptionsTest, TheDialogTakesWellFormedNumbersOnly) {
  OpenWindow();
  mnuSpecifySeparateMarkFaithInitialRankings.DoClick();
  EXPECT_TRUE(frmInitialRankings::Form.Visible);
  EXPECT_EQ(frmInitialRankings::Form.Caption, "Marlix 2.3.2 - Customize Initial Rankings");
  EXPECT_FALSE(frmInitialRankings::Form.ControlBox);
  // The dialog stays open through this loop, since each OK is refused. "12." fails because the
  // point has no digit after it.
  for (const char* bad : {"", "12.", "abc"}) {
    frmInitialRankings::txtMark.SetText(bad);
    frmInitialRankings::cmdOK.DoClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"You must enter a number in each box."}) << bad;
    EXPECT_TRUE(frmInitialRankings::Form.Loaded);
    boxes.Clear();
  }
  frmInitialRankings::cmdRevertMark.DoClick();
  EXPECT_EQ(frmInitialRankings::txtMark.Text, "100");
  struct Case {
    const char* mark;
    double value;
  };
  // A sign and a missing leading zero are accepted. "1..5" is accepted too and read up to its
  // second point, which gives 1. It stands last, so 1 is the markedness value in the rest of the
  // test.
  for (const Case& c : std::vector<Case>{{"-5", -5}, {".5", 0.5}, {"1..5", 1}}) {
    // OK unloaded the dialog in the pass before, so it has to be opened anew for each value.
    mnuSpecifySeparateMarkFaithInitialRankings.DoClick();
    frmInitialRankings::txtMark.SetText(c.mark);
    frmInitialRankings::txtFaith.SetText("90");
    frmInitialRankings::cmdOK.DoClick();
    EXPECT_TRUE(boxes.Calls().empty()) << c.mark;
    EXPECT_FALSE(frmInitialRankings::Form.Loaded);
    EXPECT_EQ(InitialMarkednessValue, c.value);
    EXPECT_EQ(InitialFaithfulnessValue, 90);
  }
  EXPECT_EQ(InitialRankingChoice, 2);
  EXPECT_TRUE(mnuUseSeparateMarkFaithInitialRankings.Visible);
  EXPECT_TRUE(mnuUseSeparateMarkFaithInitialRankings.Checked());
  EXPECT_FALSE(mnuUseDefaultInitialRankingValues.Checked());
  EXPECT_EQ(lblCustomRank.Caption, "Separate initial rankings for Markedness and Faithfulness");
  // Shown again, it holds the values given.
  mnuSpecifySeparateMarkFaithInitialRankings.DoClick();
  // The box is filled from the stored number, not from the text typed earlier: "1..5" comes back
  // as "1".
  EXPECT_EQ(frmInitialRankings::txtMark.Text, "1");
  // Cancel leaves the stored values alone, as the run below still starts from 1 and 90.
  frmInitialRankings::cmdCancel.DoClick();
  EXPECT_FALSE(frmInitialRankings::Form.Loaded);

  // The run gives faithfulness constraints (Max, Dep) their value, the others theirs.
  Module1::NumberOfCycles = 4;
  mnuFullHistory.DoClick();
  cmdRun.DoClick();
  // In the order NoCoda, Max, Onset, Dep, the faithfulness value 90 falls on the second and fourth
  // constraints and the markedness value 1 on the first and third.
  EXPECT_EQ(ReadLines(FullHistory()).at(1), InitialRow({1, 90, 1, 90}));
}

// The click does three things: it writes a template with 100 for every constraint if there is no
// file, opens the file in the spreadsheet program, and selects it as the source of starting
// values. An existing file must never be overwritten, since it may hold the user's own numbers.
TEST_F(OptionsTest, TheTemplateOfTheValuesFileIsWrittenOnce) {
  // A spreadsheet program that notes the file it was given.
  WriteFile("sheet", "#!/bin/sh\necho \"$1\" > '" + Path("opened") + "'\n");
  // The script can be started as a program only with execute permission.
  std::filesystem::permissions(Path("sheet"), std::filesystem::perms::owner_all);
  Module1::SpreadsheetLocation = Path("sheet");
  OpenWindow();
  mnuFullyCustomizedInitialRankingValues.DoClick();
  const std::string path = Output("TinyInitialRankings.txt");
  EXPECT_EQ(ReadLines(path), (Lines{"NoCoda\t100", "Max\t100", "Onset\t100", "Dep\t100"}));
  // The program runs beside the test, so its note may appear some time after the click. The loop
  // waits in steps of 10 ms, for about 5 seconds at most.
  for (int wait = 0; wait < 500 && !platform::files::FileExists(Path("opened")); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadFile("opened"), path + "\n");
  EXPECT_EQ(InitialRankingChoice, 3);
  EXPECT_TRUE(mnuUseFullyCustomizedInitialRankingValues.Checked());
  // Stands for a file the user has edited. The second click must find it and leave its contents as
  // they are.
  WriteFile(path, "mine\r\n");
  mnuFullyCustomizedInitialRankingValues.DoClick();
  EXPECT_EQ(ReadFile(path), "mine\r\n");
  // Going back to the default clears the check mark and hides the label, but the values file
  // itself stays on disk.
  mnuUseDefaultInitialRankingValues.DoClick();
  EXPECT_EQ(InitialRankingChoice, 1);
  EXPECT_FALSE(lblCustomRank.Visible);
  EXPECT_FALSE(mnuUseFullyCustomizedInitialRankingValues.Checked());
}

// Covers the way round a missing spreadsheet program: a Yes/No question comes up, and No passes
// the file to xdg-open. The click also writes the schedule template and switches the custom
// schedule on.
TEST_F(OptionsTest, EditingTheScheduleWritesItsTemplateAndTurnsItOn) {
  // No spreadsheet program: the question, answered No, hands the file to the desktop.
  std::filesystem::create_directories(Path("bin"));
  WriteFile("bin/xdg-open", "#!/bin/sh\necho \"$1\" > '" + Path("opened") + "'\n");
  std::filesystem::permissions(Path("bin/xdg-open"), std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH");
  ::setenv("PATH", (Path("bin") + ":" + oldPath).c_str(), 1);
  UseWindowsPrograms::SetWaitLimitForTests(5);
  Module1::SpreadsheetLocation = Path("no such program");
  OpenWindow();
  // The answer is set before the click because the question is asked, and must be answered, while
  // the click is being handled.
  boxes.Answer(platform::Answer::No);
  mnuEditFileWithCustomLearningSchedule.DoClick();
  ::setenv("PATH", oldPath.c_str(), 1);
  const std::string path = Output("TinyCustomLearningSchedule.txt");
  EXPECT_EQ(ReadLines(path), (Lines{"Trials\tPlastMark\tPlastFaith\tNoiseMark\tNoiseFaith", "15000\t2\t2\t2\t2",
                                    "15000\t.2\t.2\t2\t2", "15000\t.02\t.02\t2\t2", "15000\t.002\t.002\t2\t2"}));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].buttons, platform::Buttons::YesNo);
  EXPECT_NE(boxes.Calls()[0].text.find(Path("no such program") + "\n\nBut I can't find it there."), std::string::npos);
  EXPECT_EQ(ReadFile("opened"), path + "\n");
  EXPECT_TRUE(UseCustomLearningSchedule);
  EXPECT_TRUE(mnuUseCustomLearningSchedule.Checked());
  // With a schedule of its own, each stage has its own plasticity, so the box shows a marker in
  // place of a single number.
  EXPECT_EQ(txtUpperPlasticity.Text, "(cust.)");
  EXPECT_TRUE(lblCustomLearningSchedule.Visible);
  // The template runs as four stages of 15000 trials.
  bool ok = false;
  // Starts out false, so the check below passes only if the call itself reports success. The total
  // is 4 × 15000 = 60000.
  DetermineLearningSchedule(ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(TotalLearningTrials, 60000);
}

// Duplicates straight on the window's copy, as the run's preparation leaves it.
class DuplicatesTest : public OptionsTest {
 protected:
  // One input "in", its candidates with their profiles on one constraint.
  void Candidates(const std::vector<std::pair<std::string, int>>& candidates, const std::vector<double>& frequency) {
    // Candidates are numbered from 0 and the rival count is the highest index, one less than the
    // number of candidates. The lists must hold at least one candidate and a frequency for each.
    // Everything is written into the window's own arrays, replacing what the previous case left
    // there.
    const int r = static_cast<int>(candidates.size()) - 1;
    NumberOfForms = 1;
    NumberOfConstraints = 1;
    MaximumNumberOfRivals = r;
    InputForm.ReDim(1);
    InputForm(1) = "in";
    NumberOfRivals.ReDim(1);
    NumberOfRivals(1) = r;
    Rival.ReDim(1, r);
    RivalViolations.ReDim(1, r, 1);
    CandidateFrequency.ReDim(1, r);
    for (int k = 0; k <= r; ++k) {
      Rival(1, k) = candidates[k].first;
      RivalViolations(1, k, 1) = candidates[k].second;
      CandidateFrequency(1, k) = frequency[k];
    }
  }
  // Reads only up to the current rival count, so candidates that the merge dropped do not appear
  // even if their slots are still filled.
  Lines Merged() {
    Lines out;
    for (int k = 0; k <= NumberOfRivals(1); ++k) out.push_back(Rival(1, k) + "=" + num::NumText(CandidateFrequency(1, k)));
    return out;
  }
  void Merge() { AmalgamateCandidates(NumberOfForms, MaximumNumberOfRivals, NumberOfRivals, Rival, RivalViolations,
                                      CandidateFrequency, NumberOfConstraints); }
};

// A candidate with a profile seen before adds its name and frequency to the first one that has it,
// and the rest move up. In the first case c joins a, giving 1 + 3 = 4, and b keeps its place after
// them. In the third case everything ends up in slot 0 with 1 + 2 + 3 = 6. The last case shows
// that names are trimmed even when nothing is merged.
TEST_F(DuplicatesTest, TheMergeJoinsEachProfileIntoItsFirstCandidate) {
  struct Case {
    std::vector<std::pair<std::string, int>> candidates;
    std::vector<double> frequency;
    Lines merged;
  };
  for (const Case& c : std::vector<Case>{
           {{{"w", 0}, {"a", 1}, {"b", 2}, {"c", 1}}, {5, 1, 2, 3}, {"w=5", "a & c=4", "b=2"}},
           {{{"w", 0}, {"a", 1}, {"b", 1}, {"c", 2}}, {5, 1, 2, 3}, {"w=5", "a & b=3", "c=3"}},
           {{{"w", 1}, {"x", 1}, {"y", 1}}, {1, 2, 3}, {"w & x & y=6"}},
           {{{"w", 0}, {" r ", 1}}, {1, 0}, {"w=1", "r=0"}}}) {
    Candidates(c.candidates, c.frequency);
    Merge();
    EXPECT_EQ(Merged(), c.merged);
  }
}

// Three candidates with one profile make three pairs: x with w, y with w, and y with x. Each is
// reported, the first under "There's a problem" and the others under "Moreover", but the user is
// asked only once.
TEST_F(DuplicatesTest, EveryPairIsReportedAndTheUserIsAsked) {
  std::filesystem::create_directories(Module1::OutputFolder);
  files::ClosesFile tmp{files::FreeFile()};
  files::OpenForOutput(tmp.number, Output("draft.txt"));
  int doc = 0, htm = 0;
  Candidates({{"w", 1}, {"x", 1}, {"y", 1}}, {1, 2, 3});
  boxes.Answer(platform::Answer::Yes);
  EXPECT_TRUE(HuntForDuplicateViolations(NumberOfForms, InputForm, NumberOfRivals, Rival, RivalViolations, doc,
                                         tmp.number, htm));
  // Closed by hand, ahead of the automatic closing at the end of the scope, so that all its text
  // is on disk before it is read back.
  tmp.Close();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].title, "Marlix:  Problem with your input file");
  EXPECT_EQ(boxes.Calls()[0].buttons, platform::Buttons::YesNoCancel);
  EXPECT_EQ(ReadLines(Output("draft.txt")),
            (Lines{"", "1. Candidates with duplicate violations", "",
                   "There's a problem with the input file. For input #1, /in/, this candidate: ", "   [x] ",
                   "violates the same constraints, the same number of times, as this candidate:", "   [w]", "",
                   "Moreover, for input #1, /in/, this candidate: ", "   [y] ",
                   "violates the same constraints, the same number of times, as this candidate:", "   [w]", "",
                   "Moreover, for input #1, /in/, this candidate: ", "   [y] ",
                   "violates the same constraints, the same number of times, as this candidate:", "   [x]", "",
                   "User elected to address this problem by amalgamating candidates with a single violation profile ",
                   "into a single virtual candidate.", ""}));
  // Inputs and candidates holding "PARA" are not split.
  boxes.Clear();
  files::ClosesFile named{files::FreeFile()};
  files::OpenForOutput(named.number, Output("named.txt"));
  Candidates({{"PARAw", 1}, {"PARAx", 1}}, {1, 2});
  InputForm(1) = "PARAin";
  boxes.Answer(platform::Answer::No);
  HuntForDuplicateViolations(NumberOfForms, InputForm, NumberOfRivals, Rival, RivalViolations, doc, named.number, htm);
  named.Close();
  // The section number goes on from the first report, so this one is 2. The answer No leaves the
  // candidates apart, and the report records that choice.
  EXPECT_EQ(ReadLines(Output("named.txt")),
            (Lines{"", "2. Candidates with duplicate violations", "",
                   "There's a problem with the input file. For input #1, /PARAin/, this candidate: ", "   [PARAx] ",
                   "violates the same constraints, the same number of times, as this candidate:", "   [PARAw]", "",
                   "User elected to ignore this.", ""}));
  // Without duplicates nothing is written and nothing asked.
  boxes.Clear();
  Candidates({{"w", 1}, {"x", 2}}, {1, 2});
  // Neither output number belongs to an opened file, which fits a call that must return before it
  // writes or asks anything.
  EXPECT_FALSE(HuntForDuplicateViolations(NumberOfForms, InputForm, NumberOfRivals, Rival, RivalViolations, doc, doc,
                                          htm));
  EXPECT_TRUE(boxes.Calls().empty());
}

// Here only the input and one of the two candidates hold "PARA", at the end of one name and at the
// start of the other. Both reports must print the names unbroken.
TEST_F(DuplicatesTest, NamesHoldingPARAStandWhole) {
  std::filesystem::create_directories(Module1::OutputFolder);
  files::ClosesFile tmp{files::FreeFile()};
  files::OpenForOutput(tmp.number, Output("draft.txt"));
  files::ClosesFile doc{files::FreeFile()};
  files::OpenForOutput(doc.number, Output("quality.txt"));
  int htm = 0;
  Candidates({{"PARAw", 1}, {"x", 1}}, {1, 2});
  InputForm(1) = "iPARA";
  boxes.Answer(platform::Answer::No);
  HuntForDuplicateViolations(NumberOfForms, InputForm, NumberOfRivals, Rival, RivalViolations, doc.number, tmp.number,
                             htm);
  tmp.Close();
  doc.Close();
  EXPECT_EQ(ReadLines(Output("draft.txt")),
            (Lines{"", "1. Candidates with duplicate violations", "",
                   "There's a problem with the input file. For input #1, /iPARA/, this candidate: ", "   [x] ",
                   "violates the same constraints, the same number of times, as this candidate:", "   [PARAw]", "",
                   "User elected to ignore this.", ""}));
  // The quality file carries the whole finding on one line, while the draft spreads it over
  // several. It is the third line, after the section heading and the blank lines around it.
  EXPECT_EQ(ReadLines(Output("quality.txt"))[2],
            "There's a problem with the input file. For input #1, /iPARA/, this candidate:    [x] violates the same "
            "constraints, the same number of times, as this candidate:   [PARAw]");
}

// An input file with two heading rows and one input. Candidates x and y have the same profile, a
// violation of A only, with frequencies 1 and 2; w, with frequency 3, violates B only. Merging
// gives "x & y" the frequency 3.
const char* const kDuplicates =
    "\t\t\tA\tB\r\n"
    "\t\t\tA\tB\r\n"
    "i\tw\t3\t0\t1\r\n"
    "\tx\t1\t1\t0\r\n"
    "\ty\t2\t1\t0\r\n";

// Merging changes the window's working copy, never the data handed to it. The first run merges and
// is cancelled; the second is answered No and must find x and y separate again, which works only
// if each run starts from a new copy of the handed data.
TEST_F(DuplicatesTest, ASecondRunMergesTheHandedDataAgain) {
  // Long enough for the run to be still going when it yields and the handler presses the button,
  // which cancels a run in progress.
  Module1::NumberOfCycles = 100000;
  OpenWindow(kDuplicates);
  boxes.Answer(platform::Answer::Yes);
  platform::SetYieldHandler([] { cmdRun.DoClick(); });  // cancelled at once
  cmdRun.DoClick();
  platform::SetYieldHandler(nullptr);
  // A cancelled run leaves the window open, and the second run needs it.
  ASSERT_TRUE(Form.Loaded);
  EXPECT_EQ(Merged(), (Lines{"w=3", "x & y=3"}));
  boxes.Answer(platform::Answer::No);
  txtNumberOfCycles.SetText("4");
  cmdRun.DoClick();
  EXPECT_EQ(Merged(), (Lines{"w=3", "x=1", "y=2"}));
  EXPECT_EQ(Handed.NumberOfRivals(1), 2);
}

// Cancel ends the whole program, which shows up here as an exception. The question comes before
// the old draft is replaced, so the earlier results survive.
TEST_F(DuplicatesTest, CancelInTheQuestionEndsTheProgramAndKeepsThePreviousResults) {
  WriteFile(Output("TinyDraftOutput.txt"), "previous\r\n");
  OpenWindow(kDuplicates);
  boxes.Answer(platform::Answer::Cancel);
  try {
    cmdRun.DoClick();
    FAIL() << "the program went on";
  } catch (const platform::ProgramEnded& e) {
    EXPECT_TRUE(e.AtOnce);
  }
  EXPECT_EQ(ReadFile(Output("TinyDraftOutput.txt")), "previous\r\n");
}

// A priori rankings: the adjustments on values set directly.
class APrioriTest : public OptionsTest {
 protected:
  // Puts n constraints at 100 with a required distance of 20 and no pair ranked yet. An entry (i,
  // j) set to true then means that i must stay above j. The matrix has to be fresh each time:
  // pairs left over from the other order would contradict the new ones.
  void Constraints(int n) {
    NumberOfConstraints = n;
    RankingValue.ReDim(n);
    Module1::APrioriRanking.ReDim(n, n);
    for (int c = 1; c <= n; ++c) RankingValue(c) = 100;
    MustDifferBy = 20;
  }
};

// One pass over the pairs is not always enough. If A is raised over B first, it gets 120; then B
// is raised over C to 120 as well, and A must move again, to 140. The lowest constraint stays at
// 100.
TEST_F(APrioriTest, RaisingKeepsEveryPairApartWhateverTheOrder) {
  // A >> B >> C with the constraints in the order A, B, C and in the order C, B, A.
  for (bool reversed : {false, true}) {
    Constraints(3);
    const int a = reversed ? 3 : 1, b = 2, c = reversed ? 1 : 3;
    Module1::APrioriRanking(a, b) = Module1::APrioriRanking(b, c) = true;
    AdjustAPrioriRankings_Up();
    EXPECT_EQ(RankingValue(a), 140);
    EXPECT_EQ(RankingValue(b), 120);
    EXPECT_EQ(RankingValue(c), 100);
  }
}

// Lowering moves only the lower member of a pair, and only when it is too close. At 120 and 80 the
// distance is 40, so nothing changes; at 95 the lower one has to go down to 95 - 20 = 75.
TEST_F(APrioriTest, LoweringTheHigherPullsTheLowerDown) {
  Constraints(2);
  Module1::APrioriRanking(1, 2) = true;
  RankingValue(1) = 120;
  RankingValue(2) = 80;
  AdjustAPrioriRankings_Down();  // B far below: nothing moves
  EXPECT_EQ(RankingValue(2), 80);
  RankingValue(1) = 95;
  AdjustAPrioriRankings_Down();
  EXPECT_EQ(RankingValue(2), 75);
  EXPECT_EQ(RankingValue(1), 95);
  // Short of the distance by less than the tolerance: far enough apart.
  RankingValue(2) = 75.00005;
  // The distance is 95 - 75.00005 = 19.99995, short by 0.00005. Neither direction may react to so
  // small a gap, or rounding errors alone would keep shifting the values.
  AdjustAPrioriRankings_Up();
  AdjustAPrioriRankings_Down();
  EXPECT_EQ(RankingValue(1), 95);
  EXPECT_EQ(RankingValue(2), 75.00005);
}

// The winner w violates A and its rival r violates B, so learning pushes A down and B up. This
// works against the ranking A >> B that the tests impose, and the adjustments have something to
// do.
const char* const kTwo =
    "\t\t\tA\tB\r\n"
    "\t\t\tA\tB\r\n"
    "i\tw\t1\t1\t0\r\n"
    "\tr\t0\t0\t1\r\n";

TEST_F(APrioriTest, ARunUnderAPrioriRankings) {
  // The 1 in row A under column B asks for A >> B. The constraint names in the file have to match
  // those of the input file.
  WriteFile(Output("TinyAPriori.txt"), "\tA\tB\r\nA\t\t1\r\nB\r\n");
  Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(true);
  RunWithFullHistory(kTwo);
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  const Lines full = ReadLines(FullHistory());
  ASSERT_GE(full.size(), 3u);
  EXPECT_EQ(full[0], "Generated\tHeard\tAdj. Num\tA\tnow\tB\tnow\t");
  // The adjustment is made before learning: A goes up by 20, from 100 to 120, to clear B. It has a
  // row of its own ahead of the starting values, which already include it.
  EXPECT_EQ(full[1], "Apriori\tA >> B\t\t 20 \t 120 \t\t");
  EXPECT_EQ(full[2], InitialRow({120, 100}));
  // Holds for the final values, with the same small tolerance that the adjustments allow.
  EXPECT_GE(RankingValue(1) - RankingValue(2), 20 - 0.0001);
  const Lines draft = Draft();
  EXPECT_NE(std::find(draft.begin(), draft.end(), "2. A Priori Rankings"), draft.end());
}

// The file names X where the input file has B, so its reader refuses it. The run is not stopped:
// it goes on as an ordinary one, and neither the history nor the draft mentions a priori rankings.
TEST_F(APrioriTest, ARefusedAPrioriFileLeavesTheRunWithoutThem) {
  WriteFile(Output("TinyAPriori.txt"), "\tA\tX\r\nA\t\t1\r\nX\r\n");
  Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(true);
  RunWithFullHistory(kTwo);
  ASSERT_EQ(boxes.Calls().size(), 1u);  // the reader's own message
  // The refusal takes the check mark from the main window's item, while the item in the GLA window
  // keeps its own.
  EXPECT_FALSE(Form1::mnuConstrainAlgorithmsByAPrioriRankings.Checked());
  EXPECT_TRUE(mnuDoGLAWithAPrioriRankings.Checked());
  // rfind with position 0 can only match at the start of the row, so this checks that no row
  // begins with "Apriori".
  for (const std::string& row : ReadLines(FullHistory())) EXPECT_NE(row.rfind("Apriori", 0), 0u) << row;
  for (const std::string& line : Draft()) EXPECT_EQ(line.find("A Priori Rankings"), std::string::npos);
}

// A trailing space, an exponent and an empty box are all refused, though a lenient number
// conversion would take the first two. The run stops before learning and the button is ready
// again.
TEST_F(APrioriTest, TheDistanceMustBeAPlainDecimal) {
  WriteFile(Output("TinyAPriori.txt"), "\tA\tB\r\nA\t\t1\r\nB\r\n");
  Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(true);
  for (const char* bad : {"20 ", "1e3", ""}) {
    OpenWindow(kTwo);
    txtValueThatImplementsAPrioriRankings.SetText(bad);
    boxes.Clear();
    cmdRun.DoClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Please enter a valid number in the box labeled \"Constraints "
                                                      "ranked a priori must differ by\""})
        << bad;
    EXPECT_EQ(cmdRun.Caption, "&Run GLA");
  }
}

// Both items are clicked from inside the run. On an idle window without the file, the second would
// bring up a message; during a run neither may show a box, create the file or change the setting.
TEST_F(APrioriTest, WhileARunGoesTheAPrioriItemsChangeNothing) {
  OpenWindow(kTwo);
  platform::SetYieldHandler([] {
    mnuEditAprioriRankings.DoClick();
    mnuDoGLAWithAPrioriRankings.DoClick();
  });
  cmdRun.DoClick();
  platform::SetYieldHandler(nullptr);
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  EXPECT_FALSE(files::FileExists(Output("TinyAPriori.txt")));
  EXPECT_FALSE(Form1::mnuConstrainAlgorithmsByAPrioriRankings.Checked());
}

// The setting is shown in two windows, and a click in the GLA window must change both check marks
// together. Without the file the click is refused and nothing is checked.
TEST_F(APrioriTest, TheMenuItemNeedsTheFileAndKeepsTheMainWindowsInStep) {
  OpenWindow(kTwo);
  mnuDoGLAWithAPrioriRankings.DoClick();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "I can't use a priori rankings until you make a file that specifies them.  You can do "
                               "this by selecting \"Make or edit a file containing a priori rankings\" from the "
                               "\"A Priori Rankings\" menu."});
  EXPECT_FALSE(mnuDoGLAWithAPrioriRankings.Checked());
  // No pair is marked in this file. For the menu item it is enough that the file exists.
  WriteFile(Output("TinyAPriori.txt"), "\tA\tB\r\nA\r\nB\r\n");
  mnuDoGLAWithAPrioriRankings.DoClick();
  EXPECT_TRUE(mnuDoGLAWithAPrioriRankings.Checked());
  EXPECT_TRUE(Form1::mnuConstrainAlgorithmsByAPrioriRankings.Checked());
  EXPECT_TRUE(txtValueThatImplementsAPrioriRankings.Visible);
  mnuDoGLAWithAPrioriRankings.DoClick();
  EXPECT_FALSE(Form1::mnuConstrainAlgorithmsByAPrioriRankings.Checked());
  EXPECT_FALSE(lblAPrioriRankings.Visible);
}

}  // namespace
}  // namespace gla_test
