/*
 * Compares what a run writes with stored or hand-worked text. The tests work through the window's
 * controls as the fixture offers them: Use sets the current file, Rank opens the window, and Run
 * fills its boxes and clicks. One test compares five output files with golden copies, one calls
 * the number formatter directly, and one runs no cycle at all, so that the report shows the
 * starting weights and can be written out by hand.
 */
#include <gtest/gtest.h>

#include "maxent/maxent_report.h"
#include "maxent_fixture.h"
#include "platform/files.h"

namespace maxent_test {
namespace {

class ReportTest : public MaxEntTest {
 protected:
  std::string Golden(const std::string& name) const {
    return platform::files::ReadAllBytes(std::string(MARLIX_FIXTURES) + "/maxent/" + name);
  }
};

TEST_F(ReportTest, TheWorkedExampleInTheThreeResultFilesAndTheSideFiles) {
  Use(kWorkedExample);
  Rank();
  ASSERT_TRUE(MyMaxEnt::Form.Visible);
  Run("2");
  EXPECT_TRUE(boxes.Texts().empty());
  // The fixture holds the wall clock still, so a date or time in these files cannot make them
  // differ from the golden copies.
  for (const char* f : {"TinyDraftOutput.txt", "TinyQualityOutput.txt", "ResultsForTiny.htm", "TinyTabbedOutput.txt",
                        "TinyMostRecentWeights.txt"}) {
    SCOPED_TRACE(f);
    EXPECT_EQ(ReadFile(Output(f)), Golden(std::string("WorkedExample_") + f));
  }
  // The main window as every run leaves it; the MaxEnt window is gone.
  EXPECT_FALSE(MyMaxEnt::Form.Loaded);
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "I'm done.");
  EXPECT_TRUE(Form1::cmdViewResults.Default);
  EXPECT_TRUE(Form1::cmdViewResults.Font.Bold);
  EXPECT_EQ(Form1::cmdViewResults.Font.Size, 10);
  EXPECT_EQ(Form1::Form.ActiveControl, &Form1::cmdViewResults);
  EXPECT_TRUE(Module1::ResultsAvailable);
  EXPECT_TRUE(Form1::cmdRank.Enabled);
  EXPECT_FALSE(Form1::ARunIsGoing());
}

TEST_F(ReportTest, DecimalPlaces) {
  struct Case {
    const char* box;
    double x;
    const char* text;
  };
  // A blank box, a word and 0 all give no decimals. The boxes 11, -1 and 2.5 are not used as a
  // number of places, and the value comes out plain, without a leading zero or a comma. Halves go
  // to the even digit: 2.5 gives 2, 3.5 gives 4 and -0.25 gives -0.2.
  const std::vector<Case> cases = {
      {"3", 1234.5678, "1,234.568"}, {"3", 0.5, "0.500"},   {"", 2.5, "2"},          {"0", 3.5, "4"},
      {"abc", 0.4, "0"},             {"1", -0.25, "-0.2"},  {"10", 0.5, "0.5000000000"},
      {"11", 0.5, ".5"},             {"-1", 1234.5, "1234.5"}, {"2.5", 0.125, ".125"},  {"6", 1e-7, "0.000000"},
  };
  for (const Case& c : cases) {
    MyMaxEnt::txtDecimalPlaces.SetText(c.box);
    double x = c.x;
    EXPECT_EQ(MyMaxEnt::NDecimalPlaces(x), c.text) << "box \"" << c.box << "\", " << c.x;
  }
}

// Weights 1, 1 and 50 (no cycle runs; C is never violated by a seen form): the two equal weights
// come out reversed.
constexpr const char* kThreeConstraints =
    "\t\t\tAnchor\tBranch\tCoda\r\n"
    "\t\t\tA\tB\tC\r\n"
    "i\tw\t1\t1\t\t\r\n"
    "\tr\t1\t\t3\t\r\n"
    "\ts\t0\t\t\t12\r\n";

TEST_F(ReportTest, EqualWeightsInTheExchangeSortsOrderAndTheTableauxFollow) {
  Use(kThreeConstraints);
  Rank();
  Run("0");
  EXPECT_EQ(MyMaxEnt::pctProgressWindow.PrintedLines, Lines{"Learning..."});  // no progress shown
  const Lines draft = Draft();
  // Returns the lines below a heading, or none when the heading is missing or too few lines
  // follow, so the comparison fails instead of reading past the end.
  auto after = [&](const std::string& heading, std::size_t count) {
    auto at = std::find(draft.begin(), draft.end(), heading);
    EXPECT_NE(at, draft.end()) << heading;
    if (at == draft.end() || draft.end() - at <= static_cast<long>(count)) return Lines{};
    return Lines(at + 1, at + 1 + count);
  };
  // This section keeps the order of the input file; the sorted order begins with section 3.
  EXPECT_EQ(after("1. Constraints and weights", 5), (Lines{"", "", "   1.000\tAnchor", "   1.000\tBranch",
                                                           "  50.000\tCoda"}));
  EXPECT_EQ(after("3. Weights Found (in sorted order)", 4),
            (Lines{"", "50.000       Coda", "1.000        Branch", "1.000        Anchor"}));
  // Harmonies are 1 * 1, 3 * 1 and 12 * 50 = 600. With e^-1 = 0.368 and e^-3 = 0.050, w is
  // predicted at 0.368 / 0.418 = 0.881. The columns follow the sorted weights, and twelve
  // violations appear as a number where three appear as stars.
  EXPECT_EQ(after("4. Tableaux", 6),
            (Lines{"", "Input  Candidate  Harmony  exp(-H)  Predicted  Observed    C       B      A  ",
                   "                                                         50.000  1.000  1.000",
                   "i          w       1.000    0.368     0.881     0.500                     *  ",
                   "           r       3.000    0.050     0.119     0.500             ***        ",
                   "           s      600.000   0.000     0.000     0.000      12                "}));
  // The side files keep the input order A, B, C, unlike the tableaux above.
  EXPECT_EQ(ReadLines(Output("TinyTabbedOutput.txt")),
            (Lines{"Input\tCandidate\tFreq. in input file\tTarget proportion\tPredicted proportion\tA\tB\tC",
                   "\t\t\t\tWeights:\t1.000\t1.000\t50.000", "i\tw\t 1 \t0.500\t0.881\t 1\t\t",
                   "i\tr\t 1 \t0.500\t0.119\t\t 3\t", "i\ts\t 0 \t0.000\t0.000\t\t\t 12"}));
  EXPECT_EQ(ReadLines(Output("TinyMostRecentWeights.txt")), (Lines{"A\t 1 ", "B\t 1 ", "C\t 50 "}));
}

}  // namespace
}  // namespace maxent_test
