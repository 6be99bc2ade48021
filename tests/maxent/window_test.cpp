/*
 * Drives the Maximum Entropy window as a user would: Use makes a file current, Rank hands its
 * tableaux to the window, and Run fills the boxes and clicks the button. Many tests then break
 * into a run, either from the yield handler that learning calls every 100 cycles or with a
 * simulated full disk, and compare the output folder with what the run before left there. The
 * window, the main form and the settings are global state, so a test also checks that the button
 * captions, the ranking button and ARunIsGoing come back. A completed run unloads the window, so
 * Rank must come again before the next Run, whereas a cancelled or stopped run leaves it open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "gla/gla_state.h"
#include "gla/window.h"
#include "ui/form1_layout.h"
#include "maxent/maxent_report.h"
#include "maxent_fixture.h"
#include "platform/events.h"
#include "platform/files.h"
#include "startup/settings.h"
#include "support/full_disk.h"
#include "ui/form1_layout.h"

namespace maxent_test {
namespace {

using namespace MyMaxEnt;

// Control names without a qualifier, such as Form, cmdRun and pctProgressWindow, are those of the
// Maximum Entropy window; those of the main window and the GLA window are written with Form1 and
// GLA.
class WindowTest : public MaxEntTest {
 protected:
  // Compares whole lines exactly, so leading blanks and tabs count, as in "   1.092\tNoCoda".
  bool Has(const Lines& lines, const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  std::string Settings() const { return Module1::SafePlace + "/" + Form1::kSettingsName; }
  // Every file of the output folder, by name (the temporaries of files being written left out).
  static std::map<std::string, std::string> Snapshot() {
    // Comparing two of these maps compares both names and contents, so a file that was added or
    // removed shows up as well as a changed one.
    return testing_support::FolderContents(Module1::OutputFolder, testing_support::Hidden::LeftOut);
  }
};

TEST_F(WindowTest, TheHandOverShowsTheWindowWithTheCurrentFileAndTheSettings) {
  // Set before the hand-over, because the window takes the number for its iteration box when it is
  // shown.
  Module1::NumberOfCycles = 5000;
  Use(kWorkedExample);
  Rank();
  EXPECT_TRUE(Form.Visible);
  EXPECT_EQ(Form.Caption, "Marlix 2.3.2 - MaxEnt - Tiny.txt");
  EXPECT_EQ(txtPrecision.Text, "5000");
  EXPECT_EQ(txtDecimalPlaces.Text, "3");
  EXPECT_EQ(cmdRun.Caption, "Run maxent");
  EXPECT_TRUE(mnuIncludeTableaux.Checked());
  // The menu item starts out checked although the flag shared with GLA is still false. Two clicks
  // bring the item back to checked and set the flag.
  EXPECT_FALSE(Module1::IncludeTableauxInGLAOutput);
  mnuIncludeTableaux.DoClick();
  EXPECT_FALSE(mnuIncludeTableaux.Checked());
  mnuIncludeTableaux.DoClick();
  EXPECT_TRUE(Module1::IncludeTableauxInGLAOutput);
  // The main window may start another run while the window waits.
  EXPECT_TRUE(Form1::cmdRank.Enabled);
  EXPECT_FALSE(Form1::ARunIsGoing());
}

TEST_F(WindowTest, TheHelpItemOpensTheManualAsTheMainWindowDoes) {
  // Nothing puts a manual into this folder, so the click has to end in the message and opens no
  // viewer.
  Module1::ProgramFolder = Path("program");
  Use(kWorkedExample);
  Rank();
  EXPECT_TRUE(mnuViewManualAsPDF.Enabled);
  mnuViewManualAsPDF.DoClick();
  EXPECT_EQ(boxes.Texts(), Lines{"Sorry, I can't find\n\n" + Path("program/MarlixManual_2.3.2.pdf") +
                                 ",\n\nwhich is the PDF version of the manual.\n\nYou may have better luck trying to "
                                 "open this file outside of Marlix.\n\nClick OK to return to the main Marlix "
                                 "screen."});
}

TEST_F(WindowTest, TheIterationBoxIsRoundedHalvesToEven) {
  // Text without a number counts as 0, and text after a leading number is ignored, so " 7 cycles"
  // gives 7. A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const std::vector<std::pair<const char*, int>> cases = {{"abc", 0}, {"2.5", 2}, {"3.5", 4}, {" 7 cycles", 7},
                                                          {"-3", -3}};
  for (auto [text, cycles] : cases) {
    txtPrecision.SetText(text);
    EXPECT_TRUE(ObtainValuesFromInterface()) << text;
    EXPECT_EQ(Module1::NumberOfCycles, cycles) << text;
  }
  EXPECT_TRUE(boxes.Texts().empty());
  txtPrecision.SetText("1e10");
  EXPECT_FALSE(ObtainValuesFromInterface());
  EXPECT_EQ(boxes.Texts(), Lines{"Please specify a number of iterations no larger than 2,147,483,647."});
  // The refusal comes before anything is stored, so the -3 of the last case above is still there.
  EXPECT_EQ(Module1::NumberOfCycles, -3);
}

TEST_F(WindowTest, ABlankWeightBoxIsRefused) {
  Use(kWorkedExample);
  Rank();
  platform::files::DeleteFile(Settings());  // the ranking run saved them
  for (auto [box, message] : {std::pair{&txtWeightMinimum, "Please specify a minimum weight.  A typically-used "
                                                             "value is zero."},
                              std::pair{&txtWeightMaximum, "Please specify a maximum weight.  A typically-used "
                                                             "value is 50."}}) {
    boxes.Clear();
    // Both boxes are filled anew in each round, so that only the one under test is blank when the
    // button is clicked. Two spaces count as blank.
    txtWeightMinimum.SetText("0");
    txtWeightMaximum.SetText("50");
    box->SetText("  ");
    cmdRun.DoClick();
    ASSERT_EQ(boxes.Texts(), Lines{message});
    EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(boxes.Calls()[0].title, "Marlix");
  }
  EXPECT_FALSE(platform::files::FileExists(Settings()));  // nothing saved
  // This is the caption of a window that has not run yet. A run that was cancelled or stopped
  // leaves "&Run Maxent" instead, so the caption also shows that none began.
  EXPECT_EQ(cmdRun.Caption, "Run maxent");
  EXPECT_TRUE(Form.Visible);
}

TEST_F(WindowTest, AClickWithABlankWeightBoxDuringLearningDoesNotCancel) {
  Use(kWorkedExample);
  Rank();
  // During learning the same button means Cancel, but the boxes are checked before the click is
  // acted on. The box is filled again afterwards, so the blank lasts for this one click only.
  AtYield(100, [] {
    txtWeightMaximum.SetText("");
    cmdRun.DoClick();
    txtWeightMaximum.SetText("50");
  });
  Run("300");
  EXPECT_EQ(boxes.Texts(), Lines{"Please specify a maximum weight.  A typically-used value is 50."});
  EXPECT_FALSE(Form.Loaded);  // the run completed
  EXPECT_TRUE(Has(Draft(), "4. Tableaux"));
}

TEST_F(WindowTest, CancelAtTheYieldOfCycle300Of1000) {
  Use(kWorkedExample);
  Rank();
  Lines progress;
  bool refused = false;
  // The handler counts yields, so 300 means the third one. The progress lines are copied here
  // because cancelling replaces them.
  AtYield(300, [&] {
    progress = pctProgressWindow.PrintedLines;
    EXPECT_EQ(cmdRun.Caption, "Cancel");
    // Nothing may start another run or change the file meanwhile.
    EXPECT_TRUE(Form1::ARunIsGoing());
    EXPECT_FALSE(Form1::cmdRank.Enabled);
    EXPECT_FALSE(Form1::cmdDifferentFile.Enabled);
    EXPECT_FALSE(Form1::mnuOpen.Enabled);
    // Calls the handler itself, which the disabled button would not do. The report file of the run
    // must still be open afterwards, which shows that the call did not disturb the run.
    Form1::cmdRank_Click();
    refused = MyMaxEnt::TmpFile > 0 && platform::files::IsOpen(MyMaxEnt::TmpFile);
    cmdRun.DoClick();
  });
  Run("1000");
  EXPECT_TRUE(refused);
  // The figures can be checked by hand. The gradient is zero when pat gets 1/4 of the probability,
  // which needs a weight of ln 3 = 1.099. The log probability is then 3 ln 0.75 + ln 0.25 =
  // -2.249.
  EXPECT_EQ(progress, (Lines{"Completed learning cycle # 300 ", "", "Log probability of data:  -2.249", "",
                             "Slope of gradient:  0.000", "", "Current weights:", "      1.099   NoCoda", "", "", "",
                             "", ""}));
  EXPECT_EQ(pctProgressWindow.PrintedLines, Lines{"Learning Cancelled."});
  EXPECT_TRUE(Form.Visible);
  EXPECT_EQ(cmdRun.Caption, "&Run Maxent");
  // The files handed over by the main window were used up by the cancelled run, so the next one
  // must open its own.
  EXPECT_FALSE(UseMainWindowOutputFiles);
  EXPECT_FALSE(Form1::ARunIsGoing());
  EXPECT_TRUE(Form1::cmdRank.Enabled);
  // There was no run before: the cancelled run left no result file.
  for (const char* name : {"TinyDraftOutput.txt", "ResultsForTiny.htm", "TinyTabbedOutput.txt"})
    EXPECT_FALSE(platform::files::FileExists(Output(name))) << name;

  // The next run opens the result files again and writes the whole report.
  platform::SetYieldHandler(nullptr);
  // No Rank is needed here, because the window is still open and still holds the tableaux.
  Run("2");
  const Lines again = Draft();
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.front(), "Result of Applying Maximum Entropy to Tiny.txt");
  EXPECT_TRUE(Has(again, "1. Constraints and weights"));
  // Two cycles do not quite reach 1.099. The figure agrees with starting at weight 1 and adding
  // ln(expected / observed violations) in each cycle: 1.076 expected against 1 observed gives
  // 1.073, and the second step gives 1.092.
  EXPECT_TRUE(Has(again, "   1.092\tNoCoda"));
  EXPECT_TRUE(Has(again, "4. Tableaux"));
  EXPECT_FALSE(Form.Loaded);
}

TEST_F(WindowTest, TheGLAWindowLeftOpenCannotStartARunWhileMaxEntLearns) {
  GLA::InstallWindow();
  Use(kWorkedExample);
  Form1::optGLA.SetValue(true);
  // Opens the GLA window and leaves it open. The second Rank, with the other option chosen, then
  // opens the Maximum Entropy window beside it.
  Rank();
  ASSERT_TRUE(GLA::Form.Visible);
  Form1::optMaximumEntropy.SetValue(true);
  Rank();
  ASSERT_TRUE(Form.Visible);
  Lines glaProgress;
  AtYield(100, [&] {
    GLA::cmdRun.DoClick();
    // Taken right after the click: a GLA run that had started would have printed its progress
    // here.
    glaProgress = GLA::pctProgressWindow.PrintedLines;
    EXPECT_FALSE(Form1::cmdRank.Enabled);
    EXPECT_TRUE(Form1::ARunIsGoing());
  });
  Run("200");
  EXPECT_TRUE(glaProgress.empty());
  EXPECT_EQ(GLA::cmdRun.Caption, "&Run GLA");
  EXPECT_FALSE(Form.Loaded);  // the MaxEnt run completed
  EXPECT_TRUE(Form1::cmdRank.Enabled);
  EXPECT_FALSE(Form1::ARunIsGoing());
}

TEST_F(WindowTest, AfterAnotherFileIsOpenedTheWindowLearnsNothingIntoItsFiles) {
  Use(kWorkedExample);
  Rank();
  // Changes the current file behind the open window, which still holds the tableaux of Tiny.
  Use("\t\t\tX\r\n\t\t\tX\r\none\ttwo\t1\t\r\n", "Other");
  Run("2");
  EXPECT_EQ(boxes.Texts(), Lines{"Sorry, this Maximum Entropy window holds the tableaux of " + Path("Tiny.txt") +
                                 ", but the current file is now " + Path("Other.txt") +
                                 ".  To learn from the current file, click the ranking button of the main window "
                                 "again."});
  // The window closes after the refusal, since its tableaux no longer belong to the current file.
  // The user has to go through the ranking button again.
  EXPECT_FALSE(MyMaxEnt::Form.Loaded);
  EXPECT_TRUE(Form1::cmdRank.Enabled);
  EXPECT_FALSE(platform::files::FileExists(Output("OtherMostRecentWeights.txt")));
  EXPECT_FALSE(platform::files::FileExists(Output("OtherTabbedOutput.txt")));
  // The files handed over for Tiny go unused, as after leaving without a run: there were none before.
  EXPECT_FALSE(platform::files::FileExists(Dir() + "FilesForTiny/TinyDraftOutput.txt"));
}

// The learner has written its summary, but the report is not whole: the run before stays.
TEST_F(WindowTest, CancelAtTheYieldOfTheLastCycleKeepsThePreviousReport) {
  Use(kWorkedExample);
  Rank();
  Run("2");
  const Lines previous = Draft();
  Rank();
  // Cycle 300 is both a yield and the last cycle, so the cancel arrives when no learning is left
  // to stop. It must still be honoured, and the report of the 2-cycle run must survive.
  AtYield(300, [] { cmdRun.DoClick(); });
  Run("300");
  EXPECT_EQ(Draft(), previous);
  EXPECT_EQ(pctProgressWindow.PrintedLines, Lines{"Learning Cancelled."});
  EXPECT_TRUE(Form.Visible);
}

TEST_F(WindowTest, ClosingTheWindowDuringARunCancelsItFirst) {
  Use(kWorkedExample);
  Rank();
  // Starts as true, so the test also fails if the yield is never reached.
  bool closed = true;
  AtYield(200, [&] { closed = Form.QueryUnload(); });
  Run("1000");
  // The request to close is turned down while the run is going, since its code is still working
  // with the window. The run is cancelled instead, and the window is gone by the time Run returns.
  EXPECT_FALSE(closed);
  EXPECT_FALSE(Form.Loaded);
  EXPECT_FALSE(platform::files::FileExists(Output("TinyDraftOutput.txt")));
  EXPECT_TRUE(Form1::cmdRank.Enabled);
  EXPECT_FALSE(Form1::ARunIsGoing());
}

TEST_F(WindowTest, LeavingWithoutARunKeepsTheResultsOfTheRunBefore) {
  Use(kWorkedExample);
  Rank();
  Run("2");
  const Lines draft = Draft(), html = Html();
  // The closing tag shows that the first run left a whole page, so the comparison below is not
  // between two broken ones.
  ASSERT_EQ(html.back(), "</BODY>");
  Rank();
  cmdExit.DoClick();
  EXPECT_FALSE(Form.Loaded);
  EXPECT_EQ(Draft(), draft);
  EXPECT_EQ(Html(), html);
  EXPECT_TRUE(Form1::cmdRank.Enabled);
}

// The results, side files included, of the run before stay byte for byte.
TEST_F(WindowTest, AWeightThatCannotBeComputedStopsTheRunWithAMessage) {
  Use(kWorkedExample);
  Rank();
  Run("5");
  // The observed winner violates C a thousand times; its rival does not: at weight 1 no violation
  // of C is expected at all.
  Use("\t\t\tC\r\n\t\t\tC\r\ni\tw\t1\t1000\r\n\tr\t0\t\r\n");
  Rank();
  // Taken after Rank, because reading the new Tiny.txt rewrites its backup in the same folder. The
  // result files are still those of the first run.
  const auto previous = Snapshot();
  ASSERT_TRUE(previous.count("TinyMostRecentWeights.txt"));
  boxes.Clear();
  // At weight 1 the winner's share is e to the power -1000, which is too small for a double and
  // becomes 0. The rival then takes all the probability and violates C zero times, against 1000
  // observed violations.
  Run("5");
  EXPECT_EQ(boxes.Texts(),
            Lines{"Sorry, learning has stopped in learning cycle 1: the observed forms violate the constraint C, but "
                  "the current weights predict no violations of it at all, so its next weight cannot be "
                  "computed.\n\nNo weights are reported for this run.  Please check the frequencies and violation "
                  "counts of your input file, and the limits on weights."});
  EXPECT_EQ(pctProgressWindow.PrintedLines, Lines{"Learning stopped."});
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "Learning stopped.");
  EXPECT_TRUE(Form.Visible);
  EXPECT_EQ(cmdRun.Caption, "&Run Maxent");
  EXPECT_FALSE(Form1::ARunIsGoing());
  EXPECT_TRUE(Form1::cmdRank.Enabled);
  cmdExit.DoClick();
  EXPECT_TRUE(Snapshot() == previous);
}

TEST_F(WindowTest, AFullDiskEndsTheRunWithItsFaultAndLeavesThePreviousResults) {
  const std::vector<std::string> names = {"TinyDraftOutput.txt", "TinyQualityOutput.txt", "ResultsForTiny.htm",
                                          "TinyTabbedOutput.txt", "TinyMostRecentWeights.txt"};
  // What a run of 200 cycles writes after its yield at cycle 100.
  Use(kWorkedExample);
  Rank();
  long long before = 0;
  AtYield(100, [&] {
    // Counts what the three open result files have received by cycle 100. Taking this from the
    // final sizes of all five files gives the bytes a run still writes after that yield.
    for (int file : {TmpFile, DocFile, HTMFile}) before += platform::files::BytesWritten(file);
  });
  Run("200");
  std::vector<std::string> complete;
  long long after = 0;
  for (const std::string& name : names) {
    complete.push_back(ReadFile(Output(name)));
    after += static_cast<long long>(complete.back().size());
  }
  const long long rest = after - before;
  // Makes sure that half of the rest, and the rest less 9 bytes, are really different points
  // within the writing of the results.
  ASSERT_GT(rest, 1000);

  // Removes the counting handler, which refers to the byte count measured above.
  platform::SetYieldHandler(nullptr);
  Rank();
  // Two cycles give other weights than 200 do, so the previous files can be told apart from the
  // complete ones.
  Run("2");
  std::vector<std::string> previous;
  for (const std::string& name : names) previous.push_back(ReadFile(Output(name)));
  platform::SetFaultHandler(Form1::HandlerFault);
  // The disk full at once, in the middle of the report, before the closing "</BODY>", and just as
  // it is written. Each file is then either the previous one or complete.
  const long long bodyEnd = 9;
  for (long long room : {0LL, rest / 2, rest - bodyEnd, rest}) {
    SCOPED_TRACE(room);
    boxes.Clear();
    Rank();
    // A counter of its own for each round, because the one in the fixture is never set back to 0.
    int yields = 0;
    platform::SetYieldHandler([&] {
      // The limit starts at the first yield, the same point from which the remaining bytes were
      // measured, so room and rest count the same writes.
      if (++yields == 1) platform::files::SimulateFullDisk(room);
    });
    // The click goes through RunHandler so that the fault reaches the handler set above and
    // becomes a message box, as it does for a real click.
    platform::RunHandler([this] { Run("200"); });
    platform::files::SimulateFullDisk(-1);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0].substr(0, 39), "Program error, which the software calls");
    for (std::size_t f = 0; f < names.size(); ++f) {
      const std::string now = ReadFile(Output(names[f]));
      // With less room than everything up to the closing tag, every file must still be the
      // previous one. In the last two rounds the other files may already be complete, but the page
      // must still be the old one.
      if (room < rest - bodyEnd || names[f] == "ResultsForTiny.htm") EXPECT_EQ(now, previous[f]) << names[f];
      else EXPECT_TRUE(now == previous[f] || now == complete[f]) << names[f];
    }
    EXPECT_TRUE(Form.Visible);
    EXPECT_EQ(cmdRun.Caption, "&Run Maxent");
    EXPECT_EQ(pctProgressWindow.PrintedLines, Lines{"Learning stopped."});
    EXPECT_FALSE(Form1::ARunIsGoing());
    EXPECT_TRUE(Form1::cmdRank.Enabled);
    // No file number may stay open after the fault, or the next round would start with files of a
    // dead run.
    for (int number = 1; number < 10; ++number) EXPECT_FALSE(platform::files::IsOpen(number)) << number;
  }
}

TEST_F(WindowTest, ZeroTotalFrequencyEndsTheProgramAndThePreviousResultsStay) {
  Use(kWorkedExample);
  Rank();
  Run("2");
  const std::vector<std::string> names = {"TinyDraftOutput.txt", "TinyQualityOutput.txt", "ResultsForTiny.htm",
                                          "TinyTabbedOutput.txt", "TinyMostRecentWeights.txt"};
  std::vector<std::string> previous;
  for (const std::string& name : names) previous.push_back(ReadFile(Output(name)));

  // Both candidates have frequency 0, so there is nothing to learn from. Unlike the faults above,
  // this ends the whole program, and the results of the earlier run must survive that too.
  Use("\t\t\tC\r\n\t\t\tC\r\ni\tw\t0\t\r\n\tr\t0\t1\r\n");
  Rank();
  EXPECT_THROW(Run("5"), platform::ProgramEnded);
  for (std::size_t f = 0; f < names.size(); ++f) EXPECT_EQ(ReadFile(Output(names[f])), previous[f]) << names[f];
  EXPECT_EQ(boxes.Texts(), Lines{"Sorry, but the total frequency of forms in your data is zero, making learning "
                                 "impossible.  Please correct your input file before running the program, which "
                                 "will now exit."});
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Exclamation);
}

// Each fault that ends a run, or that refuses it before it starts: the previous run's files stay
// byte for byte, no temporary is left once the window is left, and the window runs again.
TEST_F(WindowTest, AFaultEndingARunKeepsThePreviousFilesAndTheWindow) {
  namespace fs = std::filesystem;
  struct Case {
    std::string what;
    long long room;  // bytes before the disk is full; negative: a folder stands in the weights file's place
  };
  for (const Case& c : {Case{"side file", -1}, Case{"disk full at once", 0}, Case{"disk full early", 300},
                        Case{"disk full late", 3000}}) {
    Use(kWorkedExample);
    Rank();
    Run("5");
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(Module1::OutputFolder))
      if (e.is_regular_file()) before[e.path().filename().string()] = ReadFile(e.path().string());
    boxes.Clear();
    Rank();
    if (c.room < 0) {
      // A folder with the name of the weights file makes writing that file fail while the disk
      // still has room. Its entry is taken out of the expected files, since there is no longer a
      // file to compare.
      fs::remove(Output("TinyMostRecentWeights.txt"));
      fs::create_directories(Output("TinyMostRecentWeights.txt"));
      before.erase("TinyMostRecentWeights.txt");
    }
    MyMaxEnt::txtPrecision.SetText("5");
    // The limit is set after Rank, so only what the click on Run writes can meet the full disk.
    if (c.room >= 0) platform::files::SimulateFullDisk(c.room);
    platform::SetFaultHandler(Form1::HandlerFault);
    platform::RunHandler([] { cmdRun.DoClick(); });
    platform::files::SimulateFullDisk(-1);
    platform::SetFaultHandler(nullptr);
    // A disk too full for the settings refuses them first; their own box says so and the run goes on.
    const bool settingsRefused = c.room >= 0 && c.room < platform::files::FileLength(Settings());
    ASSERT_EQ(boxes.Calls().size(), settingsRefused ? 2u : 1u) << c.what;
    if (settingsRefused)
      EXPECT_EQ(boxes.Calls()[0].text.rfind("Sorry, I can't save your previous settings.", 0), 0u) << c.what;
    EXPECT_EQ(boxes.Calls().back().text.rfind("Program error, which the software calls ", 0), 0u) << c.what;
    for (const auto& [name, bytes] : before) EXPECT_EQ(ReadFile(Output(name)), bytes) << c.what << ": " << name;
    EXPECT_NE(cmdRun.Caption, "Cancel") << c.what;
    EXPECT_FALSE(Form1::ARunIsGoing()) << c.what;
    EXPECT_TRUE(Form1::cmdRank.Enabled) << c.what;
    // Removes the folder again so that the next run can write its weights file.
    if (c.room < 0) fs::remove(Output("TinyMostRecentWeights.txt"));
    // The next run, with room again, writes a full report.
    boxes.Clear();
    Rank();
    Run("5");
    EXPECT_TRUE(boxes.Texts().empty()) << c.what;
    EXPECT_TRUE(Has(Draft(), "4. Tableaux")) << c.what;
    // A name that begins with a dot marks a temporary of a file being written. None may be left
    // after a completed run.
    for (const auto& e : fs::directory_iterator(Module1::OutputFolder))
      EXPECT_NE(e.path().filename().string()[0], '.') << c.what << " left " << e.path();
  }
}

TEST_F(WindowTest, AFullDiskDuringAStoppedRunLeavesTheRunButtonBackAndThePreviousFiles) {
  // The same tableaux as in the test of a weight that cannot be computed: learning stops in its
  // first cycle.
  const char* const stops = "\t\t\tC\r\n\t\t\tC\r\ni\tw\t1\t1000\r\n\tr\t0\t\r\n";
  Use(kWorkedExample);
  Rank();
  Run("5");
  platform::SetFaultHandler(Form1::HandlerFault);
  // Leaves a window that is still open and hands the file over anew, so that each trial run starts
  // from the same state.
  auto prepare = [&] {
    if (Form.Loaded) cmdExit.DoClick();
    Use(stops);
    Rank();
    txtPrecision.SetText("5");
  };
  // The stop's own message is the one message a run with room shows.
  auto run = [this] {
    platform::RunHandler([] { cmdRun.DoClick(); });
    // Clears the box only if the stop's message stands alone. Any further message means that the
    // disk was too small, and it has to stay visible to the search for the room needed.
    if (boxes.Calls().size() == 1 && boxes.Calls()[0].text.rfind("Sorry, learning has stopped", 0) == 0) boxes.Clear();
  };
  const long long room = testing_support::RoomARunNeeds(boxes, prepare, run);
  prepare();
  const auto previous = Snapshot();
  ASSERT_TRUE(previous.count("TinyDraftOutput.txt"));
  boxes.Clear();
  // One byte less than the run needs, so the fault comes at the very end, after learning has
  // already stopped with its own message.
  platform::files::SimulateFullDisk(room - 1);
  // Clicks directly instead of calling run, which could clear the boxes checked below.
  platform::RunHandler([] { cmdRun.DoClick(); });
  platform::files::SimulateFullDisk(-1);
  ASSERT_FALSE(boxes.Calls().empty());
  EXPECT_EQ(boxes.Calls().back().text.rfind("Program error, which the software calls Cannot write ", 0), 0u)
      << boxes.Calls().back().text;
  EXPECT_EQ(cmdRun.Caption, "&Run Maxent");
  EXPECT_FALSE(Form1::ARunIsGoing());
  cmdExit.DoClick();
  EXPECT_TRUE(Snapshot() == previous);
}

TEST_F(WindowTest, AFileNameHoldingPARAStandsWholeInTheHeader) {
  Use(kWorkedExample, "PARAMS");
  Rank();
  Run("5");
  const Lines draft = Draft("PARAMS");
  // The draft breaks the sentence into lines, so the file and folder names stand on a line of
  // their own, while the quality report has the sentence on one line. The folder name must come
  // out whole in both.
  EXPECT_TRUE(Has(draft, "TabbedOutput.txt, located in the folder FilesForPARAMS.")) << draft[9];
  EXPECT_TRUE(Has(ReadLines(Output("PARAMSQualityOutput.txt")),
                  "For more detailed examination of results, please use a spreadsheet program to open the file "
                  "TabbedOutput.txt, located in the folder FilesForPARAMS."));
}

// A disk that fills up at any of the run's last bytes: the result files and the side files stay
// those of the run before, all of them.
TEST_F(WindowTest, ADiskFullAtTheLastBytesKeepsThePreviousResultAndSideFiles) {
  platform::SetFaultHandler(Form1::HandlerFault);
  // Reads the five files in a fixed order, so that two results can be compared as plain vectors.
  auto read = [this] {
    std::vector<std::string> all;
    for (const char* name : {"TinyDraftOutput.txt", "TinyQualityOutput.txt", "ResultsForTiny.htm",
                             "TinyTabbedOutput.txt", "TinyMostRecentWeights.txt"})
      all.push_back(ReadFile(Output(name)));
    return all;
  };
  auto prepare = [this] {
    // A completed run has already unloaded the window, while one that met a fault leaves it open
    // and must be left first.
    if (Form.Loaded) cmdExit.DoClick();
    Use(kWorkedExample);
    Rank();
    txtPrecision.SetText("5");
  };
  auto run = [] { platform::RunHandler([] { cmdRun.DoClick(); }); };
  const long long room = testing_support::RoomARunNeeds(boxes, prepare, run);
  // The previous run learned for one cycle more: its weights differ from the attacked run's.
  Rank();
  // Six cycles against the five set in prepare.
  Run("6");
  const std::vector<std::string> previous = read();
  // Repeats prepare and run with the disk filling up close to the measured room, and compares what
  // read returns with the files of the 6-cycle run.
  testing_support::ExpectALateFullDiskKeeps(boxes, prepare, run, room, read, previous);
}

}  // namespace
}  // namespace maxent_test
