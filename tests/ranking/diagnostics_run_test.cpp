// The diagnostics as a failed ranking run from the ranking button writes them.
#include <algorithm>

#include "core/form1_controls.h"
#include "platform/clock.h"
#include "ranking/compute_ranking.h"
#include "ranking_fixture.h"
#include "startup/current_file.h"

namespace ranking_test {
namespace {

using namespace Form1;

// A must outrank B and C (minimal pairs), but B or C must outrank A; D is ranked first and decides i4.
const char* const kNoMinimalPairContradiction =
    "\t\t\tA\tB\tC\tD\r\n"
    "\t\t\tA\tB\tC\tD\r\n"
    "i1\tw1\t1\t1\t0\t0\t0\r\n"
    "\tr1\t0\t0\t1\t1\t0\r\n"
    "i2\tw2\t1\t0\t1\t0\t0\r\n"
    "\tr2\t0\t1\t0\t0\t0\r\n"
    "i3\tw3\t1\t0\t0\t1\t0\r\n"
    "\tr3\t0\t1\t0\t0\t0\r\n"
    "i4\tw4\t1\t1\t0\t0\t0\r\n"
    "\tr4\t0\t0\t1\t0\t1\r\n";

// These tests go the user's way: tableau text is put in as the current file, the options are set,
// the ranking button is clicked, and the report is read back through Draft. Message boxes are
// recorded in `boxes`, so a test can check that none appeared.
class DiagnosticsRunTest : public RankingRunTest {
 protected:
  // The click runs the whole ranking at once, so a test must choose its algorithm and menu items
  // before calling this.
  void Rank(const std::string& contents, bool diagnostics) {
    Use(contents);
    chkDiagnosticTableaux.SetValue(diagnostics ? 1 : 0);
    cmdRank.DoClick();
  }
  // The numbered section headings of the plain file.
  static Lines Headings(const Lines& lines) {
    // A heading starts with a digit from 1 to 9 and has ". " somewhere after it: "2. Tableaux" is
    // kept, ">w1   |1 " is not.
    Lines out;
    for (const std::string& line : lines)
      if (!line.empty() && line[0] >= '1' && line[0] <= '9' && line.find(". ") != std::string::npos)
        out.push_back(line);
    return out;
  }
};

TEST_F(DiagnosticsRunTest, WhatAFailedRankingGoesOnTo) {
  // A minimal-pair contradiction ends the report even with the box ticked. Without one, the tick
  // decides between the diagnostic tableaux and a hint that names the box.
  struct Case {
    const char* data;
    bool ticked;
    Lines headings;
  } cases[] = {
      {kContradiction, true, {"1. Result", "2. Contradiction Located"}},
      {kNoMinimalPairContradiction, true, {"1. Result", "2. Diagnostic Tableaux", "3. Tableaux"}},
      {kNoMinimalPairContradiction, false, {"1. Result"}},
  };
  for (const Case& c : cases) {
    // The last heading differs from case to case, so it serves as the label.
    SCOPED_TRACE(c.headings.back());
    Rank(c.data, c.ticked);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_FALSE(ConvergenceFlag);
    const Lines draft = Draft();
    EXPECT_EQ(Headings(draft), c.headings);
    const bool hints = std::find(draft.begin(), draft.end(), "Diagnostics if Ranking Fails box.") != draft.end();
    EXPECT_EQ(hints, !c.ticked);
    // A failed ranking must still close the HTML page and make the results available.
    EXPECT_EQ(ReadLines(Output("ResultsForTiny.htm")).back(), "</BODY>");
    EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
    EXPECT_TRUE(Module1::ResultsAvailable);
  }
}

TEST_F(DiagnosticsRunTest, AContradictionIsReportedAfterTheResult) {
  Rank(kContradiction, true);
  const Lines draft = Draft();
  // Only the end of the report is compared. A alone prefers w1 and B alone prefers r1, so A must
  // outrank B; /i2/ demands the reverse. In each small tableau the constraint that must rank
  // higher comes first, and "!" marks the rival's fatal violation.
  const Lines tail = {"1. Result",
                      "",
                      "There is no ranking of the proposed constraints which yields the correct outputs.  ",
                      "You can learn more about why the constraints fail by selecting Show How Ranking Was Done "
                      "from the View menu.",
                      "",
                      "",
                      "2. Contradiction Located",
                      "",
                      "The problem can be localized in the form of one or more minimal pairs that cannot be "
                      "consistently ranked.",
                      "",
                      "The following is a contradiction:",
                      "",
                      "",
                      "The ranking A >> B is needed, because /i1/  -->  [w1], not *[r1]",
                      "",
                      "    A |B ",
                      ">w1   |1 ",
                      "*r1 1!|  ",
                      "",
                      "The ranking B >> A is needed, because /i2/  -->  [w2], not *[r2]",
                      "",
                      "    B |A ",
                      ">w2   |1 ",
                      "*r2 1!|  "};
  // Stepping back past the start of a shorter report would be undefined, so the size check has to
  // stop the test first.
  ASSERT_GE(draft.size(), tail.size());
  EXPECT_EQ(Lines(draft.end() - tail.size(), draft.end()), tail);
}

// /i2/ needs A over B and /i3/ needs A over C, both minimal pairs. /i1/ needs B or C over A, a
// choice that no single pair expresses, so no contradiction can be located.
TEST_F(DiagnosticsRunTest, WithoutAContradictionTheUnexplainedDataAreTabulated) {
  Rank(kNoMinimalPairContradiction, true);
  // The stratum that failed is counted. D prefers no rival and forms the first; then A prefers r1,
  // B r2 and C r3, so nothing can fill the second.
  EXPECT_EQ(NumberOfStrata, 2);
  // i4, which D decides, is left out with D; A, B and C stand unranked, without "!" marks.
  const Lines tail = {"3. Tableaux", "", "", "/i1/: ", "  |>w1| r1", "A |1  |   ", "B |   |1  ", "C |   |1  ", "",
                      "/i2/: ", "  |>w2| r2", "A |   |1  ", "B |1  |   ", "C |   |   ", "",
                      "/i3/: ", "  |>w3| r3", "A |   |1  ", "B |   |   ", "C |1  |   "};
  const Lines draft = Draft();
  ASSERT_GE(draft.size(), tail.size());
  EXPECT_EQ(Lines(draft.end() - tail.size(), draft.end()), tail);
}

// Favouring specific faithfulness, Max-IO and Max-C (the same violations) block each other and
// Dep-IO: data that the other rankers rank are ranked, not reported as unrankable.
TEST_F(DiagnosticsRunTest, BiasedConstraintDemotionFavouringSpecificFaithfulnessRanksWhatOthersRank) {
  optBiasedConstraintDemotion.SetValue(true);
  mnuSpecificBCD.SetChecked(true);
  // Dep-IO rules out [pa.ta] and Max-IO rules out [pa]. NoCoda, which prefers both rivals, can
  // then be ranked, and Max-C comes last with nothing left to explain.
  Rank("\t\t\tNoCoda\tMax-IO\tMax-C\tDep-IO\r\n\t\t\tNoCoda\tMax-IO\tMax-C\tDep-IO\r\n"
       "/pat/\tpat\t1\t1\t0\t0\t0\r\n\tpa\t0\t0\t1\t1\t0\r\n\tpa.ta\t0\t0\t0\t0\t1\r\n",
       true);
  EXPECT_TRUE(ConvergenceFlag);
  const Lines draft = Draft();
  // Name and abbreviation are the same in this data, so each constraint shows the same text twice.
  const Lines strata = {"   Stratum #1", "      Dep-IO                                    Dep-IO",
                        "   Stratum #2", "      Max-IO                                    Max-IO",
                        "   Stratum #3", "      NoCoda                                    NoCoda",
                        "   Stratum #4", "      Max-C                                     Max-C"};
  const auto first = std::find(draft.begin(), draft.end(), strata.front());
  ASSERT_NE(first, draft.end());
  EXPECT_EQ(Lines(first, first + static_cast<long>(strata.size())), strata);
  // The diagnostics box is ticked, but a successful ranking goes on to the ordinary tableaux and
  // the constraint check instead.
  EXPECT_EQ(Headings(draft),
            (Lines{"1. Result", "2. Tableaux", "3. Status of Proposed Constraints:  Necessary or Unnecessary"}));
  // Max-IO and Max-C tie as partners of Dep-IO: the first is kept, and the user is told.
  ASSERT_EQ(boxes.Calls().size(), 1u);
  // Only the first 79 characters are compared, which cuts the last word short; the number must
  // equal the length of the expected text.
  EXPECT_EQ(boxes.Calls()[0].text.substr(0, 79),
            "Caution:  The BCD algorithm has selected arbitrarily among tied Faithfulness co");
  EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
}

}  // namespace
}  // namespace ranking_test
