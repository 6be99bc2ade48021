// A GLA run from the ranking button through "Run GLA" to the files it writes, and how the run
// ends when it is cancelled or refused.
#include <gtest/gtest.h>

#include "core/numbers.h"
#include "gla/report.h"
#include "gla/gla_state.h"
#include "gla/window.h"
#include "gla_fixture.h"
#include "maxent/maxent_window.h"
#include "platform/events.h"
#include "platform/files.h"
#include "ui/about_box.h"
#include "platform/clock.h"
#include "support/full_disk.h"
#include "ui/form1_layout.h"

#include <filesystem>
#include <map>
#include <sstream>

namespace gla_test {
namespace {

using namespace GLA;

class RunTest : public GLATest {};

// The report tests count from the size of this block. Its six lines are followed by a blank line
// at index 6 and the first section title at index 7, which is why a later test looks at
// draft[kHeader.size() + 1]. The time is a literal, so the comparison holds only while the clock
// stands at that moment.
const Lines kHeader = {"Result of Applying Gradual Learning Algorithm to Tiny.txt", "", "1-10-2013, 3:07 p.m.", "",
                       "Marlix 2.3.2, release date 1/10/2013", ""};

TEST_F(RunTest, TheRankingButtonOpensTheWindowWithTheSettings) {
  OpenWindow();
  // The streamed text is evaluated only when the expectation fails, that is when there is at least
  // one box, so front() is not called on an empty list.
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  EXPECT_TRUE(Form.Visible);
  EXPECT_EQ(Form.Caption, "Marlix 2.3.2 - GLA - Tiny.txt");
  EXPECT_EQ(txtNumberOfCycles.Text, "1000");
  EXPECT_EQ(txtUpperPlasticity.Text, "2");
  // A fraction is shown without its leading zero, and a whole number such as 2 without a decimal
  // point.
  EXPECT_EQ(txtLowerPlasticity.Text, ".002");
  EXPECT_EQ(txtTimesToTestGrammar.Text, "100");
  EXPECT_EQ(cmdRun.Caption, "&Run GLA");
  EXPECT_FALSE(lblAPrioriRankings.Visible);
  // The window's copy: the winner apart, no room beyond the largest rival count.
  EXPECT_EQ(GLA::NumberOfForms, 2);
  EXPECT_EQ(GLA::MaximumNumberOfRivals, 1);
  EXPECT_EQ(GLA::Rival(1, 1), "pa");
  EXPECT_EQ(Form1::TmpFile, 0);  // the result files are the window's now
}

TEST_F(RunTest, ARunWritesTheRankingValuesAndClosesTheWindow) {
  OpenWindow();
  cmdRun.DoClick();
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  EXPECT_FALSE(Form.Loaded);
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "I'm done.");
  EXPECT_TRUE(Module1::ResultsAvailable);
  EXPECT_TRUE(Form1::cmdRank.Enabled);
  EXPECT_TRUE(Form1::cmdViewResults.Font.Bold);
  EXPECT_EQ(GLA::TotalLearningTrials, 1000);

  // Dep was never violated by a heard form, Onset was: they separate. NoCoda and Max vary freely.
  const double noCoda = RankingValue(1), max = RankingValue(2), onset = RankingValue(3), dep = RankingValue(4);
  // Strictly separated constraints must end more than 6 apart. The pair in free variation must end
  // less than 6 apart, with Max on top because the form that keeps its consonant is heard more
  // often. Learning is random, so the test can fix bounds but no exact values.
  EXPECT_GT(dep - onset, 6);
  EXPECT_GT(max, noCoda);
  EXPECT_LT(max - noCoda, 6);

  Lines expected = kHeader;
  expected.insert(expected.end(), {"", "1. Ranking Values Found", ""});
  // The window is closed by now, but the learned values can still be read. The expected lines are
  // built from them because each run ends with other numbers.
  const Array1<int32_t> order = RankedOrder(RankingValue, 4);
  for (int i = 1; i <= 4; ++i) {
    const std::string abbrev = GLA::Abbrev(order(i));
    // The abbreviation is padded to 8 characters and followed by three blanks, so a name of 5
    // letters gets 3 + 3 blanks and its number starts at column 12. The subtraction is unsigned:
    // this holds for abbreviations of at most 8 characters.
    expected.push_back(abbrev + std::string(8 - abbrev.size(), ' ') + "   " + num::ThreeDecPlaces(RankingValue(order(i))));
  }
  EXPECT_EQ(Head(Draft(), expected.size()), expected);
  EXPECT_EQ(Html().back(), "</BODY>");

  Lines recent;
  // Unlike the report, which lists the constraints by rank with three decimals, the side file
  // keeps the order of the input file and the value as PrintItem gives it.
  for (int c = 1; c <= 4; ++c) recent.push_back(GLA::Abbrev(c) + "\t" + num::PrintItem(RankingValue(c)));
  EXPECT_EQ(ReadLines(Output("TinyMostRecentRankingValues.txt")), recent);
  Lines tabbed = recent;
  // In the tabbed file the same four lines come first and an empty line ends them, hence the five
  // lines compared.
  tabbed.push_back("");
  EXPECT_EQ(Head(ReadLines(Output("TinyTabbedOutput.txt")), 5), tabbed);
}

TEST_F(RunTest, ALearnedGrammarMatchesTheFrequenciesOfFreeVariation) {
  // /pat/ is [pat] three times in four, /a/ always [a]. Learning and testing are random: the
  // bounds hold for any run of this length (independent simulations: .72 to .78 for [pat]).
  Module1::NumberOfCycles = 20000;
  // Both settings are made before the window opens, because opening it fills its text boxes from
  // them. A change made here afterwards would not show in the boxes.
  Module1::CyclesToTest = 2000;
  OpenWindow();
  cmdRun.DoClick();
  ASSERT_FALSE(Form.Loaded);
  const Lines tabbed = ReadLines(Output("TinyTabbedOutput.txt"));
  std::map<std::string, double> predicted;
  for (const std::string& line : tabbed) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
    // Of the tabbed output, only the candidate rows have nine cells. The ranking value lines have
    // two, and the column titles are left out by their first cell. Cell 3 is the candidate and
    // cell 8 its predicted frequency. Note that getline yields no cell for an empty field at the
    // end of a line.
    if (cells.size() == 9 && cells[0] != "Input#") predicted[cells[3]] = num::Val(cells[8]);
  }
  // This has to stop the test before the lookups below: operator[] would quietly add a missing
  // candidate with the frequency 0, and the upper bound for [ta] would then pass without any data.
  ASSERT_EQ(predicted.size(), 4u) << testing::PrintToString(tabbed);
  EXPECT_NEAR(predicted["pat"], 0.75, 0.1);
  EXPECT_NEAR(predicted["pa"], 0.25, 0.1);
  // [pat] and [pa] are the two candidates of one input and share its test trials, so their sum is
  // exact up to rounding, although each share varies from run to run.
  EXPECT_NEAR(predicted["pat"] + predicted["pa"], 1, 1e-9);
  EXPECT_GT(predicted["a"], 0.97);
  EXPECT_LT(predicted["ta"], 0.03);
}

TEST_F(RunTest, CancelDuringLearningWritesNothingAndTheNextRunWritesAFullReport) {
  // Long enough that learning is still going on at the third yield, where the handler clicks.
  Module1::NumberOfCycles = 100000;
  OpenWindow();
  int yields = 0;
  platform::SetYieldHandler([&] {
    if (++yields == 3) cmdRun.DoClick();  // delivered during a yield: only asks the run to stop
  });
  cmdRun.DoClick();
  // The handler refers to the local counter, so it is taken away before that goes out of scope.
  // The second run of this test then goes through without interruption.
  platform::SetYieldHandler(nullptr);
  EXPECT_EQ(yields, 3);  // the stop is seen at the next trial
  EXPECT_TRUE(Form.Loaded);
  EXPECT_EQ(pctProgressWindow.PrintedLines, Lines{"Learning Cancelled."});
  EXPECT_EQ(cmdRun.Caption, "&Run GLA");
  EXPECT_NE(Form1::lblProgressWindow.Caption, "I'm done.");
  EXPECT_FALSE(Module1::ResultsAvailable);
  // There was no run before: the cancelled run left no result file.
  for (const char* name : {"TinyDraftOutput.txt", "ResultsForTiny.htm", "TinyMostRecentRankingValues.txt"})
    EXPECT_FALSE(platform::files::FileExists(Output(name))) << name;
  // Everything the run disabled is back.
  for (const platform::Control* c : std::initializer_list<const platform::Control*>{
           &Form1::cmdRank, &Form1::cmdDifferentFile, &Form1::mnuOpen, &mnuMagri, &mnuFullHistory})
    EXPECT_TRUE(c->Enabled) << c->Name;
  EXPECT_FALSE(Form1::ARunIsGoing());

  // The cancelled run left the window open, so the shorter run is asked for in its text box and
  // not in Module1, whose value was shown when the window opened.
  txtNumberOfCycles.SetText("1000");
  cmdRun.DoClick();
  EXPECT_FALSE(Form.Loaded);
  const Lines draft = Draft();
  // With more than 8 lines, index 7, read next, exists.
  ASSERT_GT(draft.size(), kHeader.size() + 2);
  EXPECT_EQ(draft[kHeader.size() + 1], "1. Ranking Values Found");
}

// The close request is made inside the run's own loop, where unloading the form would take the
// data from under it. The request is refused at that point but not lost: nothing closes the window
// again after cmdRun.DoClick(), yet the form is expected to be unloaded once the click has
// returned.
TEST_F(RunTest, ClosingTheWindowDuringARunCancelsItFirst) {
  Module1::NumberOfCycles = 100000;
  OpenWindow();
  platform::SetYieldHandler([] {
    if (!Form_QueryUnload()) return;  // refused while the run goes; the run stops and unwinds
    ADD_FAILURE() << "the window closed under the running loop";
  });
  cmdRun.DoClick();
  platform::SetYieldHandler(nullptr);
  EXPECT_FALSE(Form.Loaded);
  EXPECT_FALSE(GLARunning);
  EXPECT_FALSE(platform::files::FileExists(Output("TinyDraftOutput.txt")));
}

TEST_F(RunTest, WhileARunGoesTheMainWindowStartsNothing) {
  Module1::NumberOfCycles = 1000;
  OpenWindow();
  bool checked = false;
  platform::SetYieldHandler([&] {
    // The handler is called at every yield of the run; one look is enough.
    if (checked) return;
    checked = true;
    EXPECT_FALSE(Form1::cmdRank.Enabled);
    EXPECT_FALSE(Form1::cmdDifferentFile.Enabled);
    EXPECT_FALSE(mnuMagri.Enabled);
    EXPECT_FALSE(mnuUseCustomLearningSchedule.Enabled);  // the progress box shows the run's schedule
    // The click procedure is called directly and not through the button, so that its own refusal
    // is tested and not merely the disabled state of the control.
    Form1::cmdRank_Click();  // refused: no second hand-over under the run
    EXPECT_EQ(Form.Caption, "Marlix 2.3.2 - GLA - Tiny.txt");
  });
  cmdRun.DoClick();
  platform::SetYieldHandler(nullptr);
  // Without a single yield the expectations inside the handler would never have been evaluated,
  // and the test would pass empty.
  EXPECT_TRUE(checked);
  EXPECT_TRUE(Form1::cmdRank.Enabled);
  EXPECT_TRUE(mnuMagri.Enabled);
  EXPECT_TRUE(mnuUseCustomLearningSchedule.Enabled);
}

TEST_F(RunTest, RunGLAWaitsForAnotherRunToEnd) {
  OpenWindow();
  {
    // The lifetime of this object stands for the other run: the controls are disabled while it
    // exists and given back at the closing brace. That is why the same click is ignored inside the
    // block and carries out a full run after it.
    Form1::RunControlsDisabled otherRun;  // a ranking or learner run yielding in another window
    cmdRun.DoClick();
    EXPECT_EQ(cmdRun.Caption, "&Run GLA");
    EXPECT_FALSE(GLARunning);
    EXPECT_TRUE(Form.Loaded);
    EXPECT_TRUE(pctProgressWindow.PrintedLines.empty());
    EXPECT_FALSE(Form1::cmdRank.Enabled);  // still the other run's
  }
  cmdRun.DoClick();
  EXPECT_FALSE(Form.Loaded);
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "I'm done.");
}

// Both windows are opened from the one ranking button, first for maximum entropy and then for the
// GLA, and both stay loaded. Leaving the first while the second learns must not enable the button,
// because the GLA run still holds it; it comes back when that run ends.
TEST_F(RunTest, TheMaximumEntropyWindowLeftMeanwhileGivesNoRunButtonBack) {
  MyMaxEnt::Install();
  Form1::optMaximumEntropy.SetValue(true);
  Use(kFreeVariation);
  Form1::cmdRank.DoClick();
  ASSERT_TRUE(MyMaxEnt::Form.Loaded);
  Form1::optGLA.SetValue(true);
  Form1::cmdRank.DoClick();
  bool left = false;
  platform::SetYieldHandler([&] {
    if (left) return;
    left = true;
    MyMaxEnt::cmdExit.DoClick();
    EXPECT_FALSE(Form1::cmdRank.Enabled);  // the GLA still learns
  });
  cmdRun.DoClick();
  platform::SetYieldHandler(nullptr);
  EXPECT_TRUE(left);
  EXPECT_FALSE(MyMaxEnt::Form.Loaded);
  EXPECT_TRUE(Form1::cmdRank.Enabled);
}

TEST_F(RunTest, ExactProportionsGivenUpUnderACustomScheduleAreNotReported) {
  OpenWindow("\t\t\tA\tB\r\n\t\t\tA\tB\r\ni\tx\t2.5\t1\t0\r\n\ty\t1\t0\t1\r\n");
  // The first line is a header whose content does not matter here. The second is a single stage:
  // 100 trials, then the two plasticities and the two noise values, for markedness and
  // faithfulness in turn.
  WriteFile(Dir() + "FilesForTiny/TinyCustomLearningSchedule.txt", "h\r\n100\t2\t2\t2\t2\r\n");
  mnuExactProportions.DoClick();
  mnuUseCustomLearningSchedule.DoClick();
  cmdRun.DoClick();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  // rfind with the start position 0 can match only at the very beginning, so a result of 0 means
  // that the message starts with this text.
  EXPECT_EQ(boxes.Texts()[0].rfind("Caution:  you've requested exact frequency matching", 0), 0u);
  EXPECT_FALSE(Form.Loaded);
  EXPECT_FALSE(mnuExactProportions.Checked());
  EXPECT_FALSE(lblExact.Visible);
  EXPECT_TRUE(Module1::ExactProportions);  // the setting stays for data that allow it
  for (const std::string& line : Draft()) EXPECT_EQ(line.find("exact proportions"), std::string::npos) << line;
}

TEST_F(RunTest, AfterAnotherFileIsOpenedTheWindowLearnsNothingIntoItsFiles) {
  OpenWindow();
  WriteFile("Other.txt", kFreeVariation);
  // This changes the current file but not the window's own copy of the data, which still holds the
  // tableaux of Tiny.txt. Learning now would put one file's results under the name of the other,
  // so the run is refused and the window closes.
  Form1::LetWindowsDictateTheFile(Path("Other.txt"));  // Work with Different File
  cmdRun.DoClick();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Sorry, this GLA window holds the tableaux of " + Path("Tiny.txt") +
                               ", but the current file is now " + Path("Other.txt") +
                               ".  To learn from the current file, click the ranking button of the main window "
                               "again."});
  EXPECT_FALSE(Form.Loaded);
  EXPECT_TRUE(Form1::cmdRank.Enabled);
  EXPECT_FALSE(platform::files::FileExists(Dir() + "FilesForOther/OtherMostRecentRankingValues.txt"));
  EXPECT_FALSE(platform::files::FileExists(Dir() + "FilesForOther/OtherDraftOutput.txt"));
}

TEST_F(RunTest, AfterAnotherFileIsOpenedTheMenusMakeNoFileForIt) {
  OpenWindow();
  WriteFile("Other.txt", kFreeVariation);
  Form1::LetWindowsDictateTheFile(Path("Other.txt"));
  // The menu item works on a schedule file named after the current file, so it makes the same
  // check as the run button, with the same message and the same closing of the window.
  mnuEditFileWithCustomLearningSchedule.DoClick();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Sorry, this GLA window holds the tableaux of " + Path("Tiny.txt") +
                               ", but the current file is now " + Path("Other.txt") +
                               ".  To learn from the current file, click the ranking button of the main window "
                               "again."});
  EXPECT_FALSE(Form.Loaded);
  EXPECT_FALSE(platform::files::FileExists(Dir() + "FilesForOther/OtherCustomLearningSchedule.txt"));
}

// A refused run writes nothing: the result files, side files and history files of the run before
// stay byte for byte.
TEST_F(RunTest, RefusedRunsSayWhyAndKeepThePreviousResults) {
  // Each case opens the window on its file, applies setUp to the open window and expects the run
  // to show exactly one box with this message.
  struct Case {
    const char* name;
    std::string file;
    std::function<void()> setUp;
    std::string message;
  };
  const std::string schedulePath = Dir() + "FilesForTiny/TinyCustomLearningSchedule.txt";
  auto custom = [this, schedulePath](std::string contents) {
    // The contents are captured by value, since the closure runs in the loop further down, long
    // after the argument of custom() is gone.
    return [this, schedulePath, contents] {
      WriteFile(schedulePath, contents);
      mnuUseCustomLearningSchedule.DoClick();
    };
  };
  const std::vector<Case> cases = {
      {"all frequencies 0",
       "\t\t\tA\tB\r\n\t\t\tA\tB\r\ni\tx\t0\t1\t0\r\n\ty\t0\t0\t1\r\n", [] {},
       "Sorry, every candidate of the input file has the frequency 0, so there is no learning datum to present to the "
       "GLA.  Please give the observed candidates their frequencies."},
      {"no test trials", kFreeVariation, [] { txtTimesToTestGrammar.SetText("0"); },
       "Please enter a whole number above 0 in the box labeled \"Number of times to test grammar\"."},
      {"empty schedule", kFreeVariation, custom(""),
       "Sorry, your file for the learning schedule, " + schedulePath +
           ", is empty.  It needs a header line and then one line for each stage of learning."},
      {"schedule of a header only", kFreeVariation, custom("Trials\tPlastMark\tPlastFaith\tNoiseMark\tNoiseFaith\r\n"),
       "Sorry, your file for the learning schedule, " + schedulePath +
           ", has no stages: after its header line it needs one line for each stage of learning."},
      {"schedule with a blank cell", kFreeVariation, custom("h\r\n100\t2\t\t2\t2\r\n"),
       "Sorry, your input file for the learning schedule contains one or more blank cells.  Please fix before "
       "continuing."},
      {"schedule ending in an empty line", kFreeVariation, custom("h\r\n100\t2\t2\t2\t2\r\n\r\n"),
       "Sorry, your input file for the learning schedule contains one or more blank cells.  Please fix before "
       "continuing."},
      {"negative plasticity", kFreeVariation, custom("h\r\n100\t2\t2\t2\t2\r\n100\t-1\t2\t2\t2\r\n"),
       "Sorry, stage 2 of your learning schedule, " + schedulePath +
           ", has a negative plasticity.  Please fix before continuing."},
      {"letters for the test trials", kFreeVariation, [] { txtTimesToTestGrammar.SetText("xyz"); },
       "Please enter a whole number above 0 in the box labeled \"Number of times to test grammar\"."},
      // Last: the file stays, and every later window would start from it.
      {"initial rankings too short", kFreeVariation,
       [this] {
         WriteFile("FilesForTiny/TinyInitialRankings.txt", "NoCoda\t100\r\nMax\t90\r\n");
         // Initial rankings are taken up when a window starts, so the one already open is unloaded
         // and a new one opened after the file is written. Two lines for four constraints are too
         // few.
         GLA::Form_Unload();
         OpenWindow();
       },
       "Sorry, the file " + Dir() + "FilesForTiny/TinyInitialRankings.txt has 2 lines of initial ranking values, but "
       "there are 4 constraints: it needs one line for each constraint, in the order of the input file.  Click OK "
       "to continue."},
  };
  auto withHistories = [] {
    mnuGenerateHistory.SetChecked(true);
    mnuFullHistory.SetChecked(true);
  };
  OpenWindow();
  withHistories();
  // One complete run with both histories switched on provides the files that every refused run
  // below has to leave alone.
  cmdRun.DoClick();
  ASSERT_FALSE(Form.Loaded);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Some cases put "0" or "xyz" into the box for the test trials. The setting is restored before
    // the next window fills its box from it, so that each case has a single reason for its
    // refusal.
    Module1::CyclesToTest = 100;
    OpenWindow(c.file);
    c.setUp();
    // Called after setUp because the last case opens a new window there. With the histories on, a
    // run that got past its checks would also touch the history files.
    withHistories();
    // Taken after setUp, so that a schedule or rankings file written by the case counts as part of
    // the folder before the run.
    const auto previous = Snapshot();
    // Makes sure that there is something to keep; a comparison of folders without these files
    // would prove nothing.
    ASSERT_TRUE(previous.count("TinyHistory.xls") && previous.count("TinyFullHistory.xls") &&
                previous.count("TinyMostRecentRankingValues.txt"));
    boxes.Clear();
    cmdRun.DoClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
    ExpectTheWindowIdleAndTheFolderAsBefore(previous);
    boxes.Clear();
  }
}

// A plasticity too large for a double: the run stops at the first ranking value that is not a
// finite number, says where, and the results of the run before stay.
TEST_F(RunTest, ARankingValueThatIsNotFiniteStopsTheRun) {
  // The heard candidate violates NoCoda and its rival nothing: every trial demotes NoCoda.
  const char* const demoted = "\t\t\tNoCoda\r\n\t\t\tNoCoda\r\ni\tw\t1\t1\r\n\tr\t0\t\r\n";
  OpenWindow(demoted);
  cmdRun.DoClick();
  ASSERT_FALSE(Form.Loaded);
  OpenWindow(demoted);
  // The plasticity 1e+308 is itself a finite double. From an ordinary starting value, one demotion
  // by it gives about -1e+308 and a second would give -2e+308, beyond the limit of about 1.8e+308,
  // so the value becomes minus infinity within the first stage.
  WriteFile("FilesForTiny/TinyCustomLearningSchedule.txt", "h\r\n1000\t1e+308\t2\t2\t.002\r\n");
  mnuUseCustomLearningSchedule.DoClick();
  const auto previous = Snapshot();
  boxes.Clear();
  cmdRun.DoClick();
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{
                "Sorry, learning has stopped in learning stage 1: the ranking value of the constraint NoCoda is not a "
                "finite number.\n\nNo ranking values are reported for this run.  Please check the plasticities of "
                "your learning schedule and your initial ranking values."});
  EXPECT_EQ(pctProgressWindow.PrintedLines, Lines{"Learning stopped."});
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "Learning stopped.");
  ExpectTheWindowIdleAndTheFolderAsBefore(previous);
}

}  // namespace
}  // namespace gla_test

namespace gla_test {
namespace {

class WindowTest : public GLATest {};

TEST_F(WindowTest, AFaultDuringARunKeepsThePreviousResultsAndTheWindow) {
  OpenWindow();
  cmdRun.DoClick();
  const Lines previous = Draft();
  OpenWindow();
  // The side file of the ranking values cannot be written: a folder stands in its place.
  std::filesystem::remove(Output("TinyMostRecentRankingValues.txt"));
  // The file has to be removed first, since a folder cannot be created over it. Opening the path
  // for output then fails in the middle of the run.
  std::filesystem::create_directories(Output("TinyMostRecentRankingValues.txt"));
  platform::SetFaultHandler(Form1::HandlerFault);
  // The click goes through RunHandler so that the failure reaches the handler set above, which
  // reports it in a box, instead of leaving the test as an exception.
  platform::RunHandler([] { cmdRun.DoClick(); });
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text.rfind("Program error, which the software calls ", 0), 0u) << boxes.Calls()[0].text;
  // The draft is not the file that failed. It stays as it was because the files of a run take
  // their places together or not at all.
  EXPECT_EQ(Draft(), previous);
  EXPECT_TRUE(Form.Loaded);
  EXPECT_EQ(cmdRun.Caption, "&Run GLA");
  EXPECT_FALSE(GLARunning);
  EXPECT_TRUE(Form1::cmdRank.Enabled);
  EXPECT_TRUE(mnuMagri.Enabled);
  EXPECT_FALSE(Form1::ARunIsGoing());
}

TEST_F(WindowTest, TheHelpItemsAreTheMainWindowsOwn) {
  Module1::ProgramFolder = Dir() + "program";  // no manual installed there
  OpenWindow();
  mnuViewManualAsPDF.DoClick();
  mnuViewManualAsWordFile.DoClick();
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{
                "Sorry, I can't find\n\n" + Dir() + "program/MarlixManual_2.3.2.pdf,\n\nwhich is the PDF version of "
                "the manual.\n\nYou may have better luck trying to open this file outside of Marlix.\n\nClick OK to "
                "return to the main Marlix screen.",
                "Currently, Help consists of showing you the manual (which has contents and links).\n\nBut I can't "
                "find the manual in its proper place, i.e. \n\n" + Dir() + "program/MarlixManual.doc\n\nPlease check "
                "the folder in which you installed Marlix; if all else fails, you might try reinstalling Marlix to "
                "fix this problem."}));
  mnuAboutMarlix.DoClick();
  EXPECT_TRUE(frmAboutMarlix::Form.Visible);
  frmAboutMarlix::cmdOK.DoClick();
}

// A disk that fills up at any of the run's last bytes: the three result files and the side files
// stay those of the run before, all of them, and no temporary is left.
TEST_F(WindowTest, ADiskFullAtTheLastBytesKeepsThePreviousResultAndSideFiles) {
  platform::clock::SetMonotonicClock([] { return 0.0; });
  platform::SetFaultHandler(Form1::HandlerFault);
  auto read = [this] {
    return std::vector<std::string>{ReadFile(Output("TinyDraftOutput.txt")), ReadFile(Output("TinyQualityOutput.txt")),
                                    ReadFile(Output("ResultsForTiny.htm")), ReadFile(Output("TinyTabbedOutput.txt")),
                                    ReadFile(Output("TinyMostRecentRankingValues.txt"))};
  };
  auto prepare = [this] {
    // A failed run leaves its window open, a successful one closes it. Leaving an open window
    // first gives each attempt the same fresh start.
    if (Form.Loaded) cmdExit.DoClick();
    OpenWindow();
    txtTimesToTestGrammar.SetText("50");
  };
  auto run = [] { platform::RunHandler([] { cmdRun.DoClick(); }); };
  // Measured before the run whose results must stay, so that no measuring run can replace them.
  const long long room = testing_support::RoomARunNeeds(boxes, prepare, run);
  // The previous run tested its grammar more often: its files differ from the attacked run's.
  OpenWindow();
  txtTimesToTestGrammar.SetText("100");
  cmdRun.DoClick();
  const std::vector<std::string> previous = read();
  testing_support::ExpectALateFullDiskKeeps(boxes, prepare, run, room, read, previous, Module1::OutputFolder, [] {
    EXPECT_FALSE(GLARunning);
    EXPECT_TRUE(Form1::cmdRank.Enabled);
    if (Form.Loaded) cmdExit.DoClick();
  });
}

TEST_F(WindowTest, TheProgressBoxFollowsTheWindowsSize) {
  OpenWindow();
  Form.SetSize(10000, 8000);
  EXPECT_EQ(pctProgressWindow.Width, 10000 - 4920 - 390);
  EXPECT_EQ(pctProgressWindow.Height, 8000 - 240 - 780);
  // The box would get 5420 - 4920 - 390 = 110 in width and 900 - 240 - 780 = -120 in height; both
  // are raised to the minimum of 200.
  Form.SetSize(4920 + 500, 900);
  EXPECT_EQ(pctProgressWindow.Width, 200);
  EXPECT_EQ(pctProgressWindow.Height, 200);
}

TEST_F(WindowTest, SettingsMissingFromTheSettingsFileShowAsZero) {
  Module1::NumberOfCycles = Module1::CyclesToTest = 0;
  Module1::InitialPlasticity = Module1::FinalPlasticity = 0;
  OpenWindow();
  for (platform::TextBox* t : {&txtNumberOfCycles, &txtUpperPlasticity, &txtLowerPlasticity, &txtTimesToTestGrammar})
    EXPECT_EQ(t->Text, "0") << t->Name;
}

TEST_F(WindowTest, TheOptionItemsToggleTheirSettings) {
  OpenWindow();
  mnuMagri.DoClick();
  EXPECT_TRUE(mnuMagri.Checked());
  EXPECT_TRUE(Module1::UseMagriUpdateRule);
  mnuIncludeTableaux.DoClick();
  EXPECT_TRUE(Module1::IncludeTableauxInGLAOutput);
  mnuExactProportions.DoClick();
  EXPECT_TRUE(Module1::ExactProportions);
  EXPECT_TRUE(lblExact.Visible);
  // The second click takes the setting back, and the label has to follow it both ways.
  mnuExactProportions.DoClick();
  EXPECT_FALSE(lblExact.Visible);
  mnuTestWugOnly.DoClick();
  EXPECT_TRUE(mnuTestWugOnly.Checked());
  // Exit gives the main window its run buttons and closes the window with its unused files.
  cmdExit.DoClick();
  EXPECT_FALSE(Form.Loaded);
  EXPECT_TRUE(Form1::cmdRank.Enabled);
}

}  // namespace
}  // namespace gla_test
