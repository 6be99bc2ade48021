// The ends of a ranking run that the main road does not reach: a failed first read, and a step
// that meets a result file held by another program.
#include "core/form1_controls.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "ranking/compute_ranking.h"
#include "ranking/rcd.h"
#include "ranking_fixture.h"
#include "startup/current_file.h"

namespace ranking_test {
namespace {

using namespace Form1;

// Names, abbreviations, then one row per candidate with input, candidate, frequency and
// violations. An empty input cell continues the form above. NoCoda prefers the loser pa and is
// kept out of stratum 1, while Max explains pa, so Max comes first and NoCoda second.
const char* const kTwoStrata =
    "\t\t\tMax\tNoCoda\r\n"
    "\t\t\tMax\tNoCoda\r\n"
    "pat\tpat\t1\t0\t1\r\n"
    "\tpa\t0\t1\t0\r\n";

class ReviewRunTest : public RankingRunTest {};

TEST_F(ReviewRunTest, AFailedFirstReadLeavesTheHtmlHeadOnly) {
  Use(kTwoStrata);
  // Removed after it became the current file, so the run starts normally and fails at its first
  // read.
  std::filesystem::remove(Path("Tiny.txt"));
  cmdRank.DoClick();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  // Just the beginning is compared, since the rest of the message depends on where the file was.
  EXPECT_EQ(boxes.Calls()[0].text.rfind("Sorry, I can't find the file ", 0), 0u);
  EXPECT_EQ(Draft(), Lines{});
  EXPECT_EQ(ReadLines(Output("TinyQualityOutput.txt")), Lines{});
  // The page's head is written before the data are read. An early end therefore leaves the page
  // open at its body, without the closing tag of a finished run.
  const Lines html = ReadLines(Output("ResultsForTiny.htm"));
  ASSERT_FALSE(html.empty());
  EXPECT_EQ(html.front(), "<HEAD>");
  EXPECT_EQ(html.back(), "<body>");
  // A file number of 0 or below belongs to no open file, so it is not asked about.
  for (int f : {TmpFile, DocFile, HTMFile}) EXPECT_FALSE(f > 0 && platform::files::IsOpen(f));
  EXPECT_TRUE(cmdRank.Enabled);
  EXPECT_NE(lblProgressWindow.Caption, "I'm done.");
  EXPECT_FALSE(Module1::ResultsAvailable);
  // The trace belongs to the ranker, which was not reached.
  EXPECT_FALSE(platform::files::FileExists(Output("HowIRankedTiny.txt")));
}

TEST_F(ReviewRunTest, AFileHeldByAnotherProgramIsNamedAndTheStepRunsAgain) {
  Use(kTwoStrata);
  // The tableau printer yields before its harmony sort; there the fault comes once.
  mnuSortCandidatesByHarmony.SetChecked(true);
  // A run without trouble gives the draft that the disturbed run must reproduce.
  cmdRank.DoClick();
  const Lines sorted = Draft();
  int faults = 1;
  platform::SetYieldHandler([&] {
    // The first yield finds 1 and raises the error. The count is then 0 or less, so the repeated
    // step passes the same point undisturbed.
    if (faults-- > 0) platform::Raise(platform::err::PermissionDenied, "held");
  });
  boxes.Clear();
  cmdRank.DoClick();
  EXPECT_EQ(boxes.Texts(),
            Lines{"Error.  Probably what is happening is this:  I'm trying to open the file " + Output("") +
                  "ResultsForTiny.htm for purposes of storing my results, but a file of this name is already "
                  "open.  I suggest you try to find this file, close it, then click OK."});
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Exclamation);
  // An equal draft shows that the repeated step neither doubled nor lost any lines.
  EXPECT_EQ(Draft(), sorted);
  EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
  EXPECT_TRUE(Module1::ResultsAvailable);
}

// Recursive Constraint Demotion under a priori rankings, as its trace tells it.
class ReviewRcdTest : public RankingTest {
 protected:
  std::string Rank() {
    const TableauData& d = Data;
    return RecursiveConstraintDemotion::RankByRecursiveConstraintDemotion(
        d.NumberOfForms, d.InputForm, d.NumberOfRivals, d.WinnerViolations, d.Rival, d.RivalViolations,
        d.NumberOfConstraints, d.Abbrev, d.ConstraintName);
  }
  // The a priori rankings file, with the item ticked.
  void APriori(const std::string& bytes) {
    Data.APrioriRankingList.ReDim(0, 1);
    // Empty bytes mean that no file is written while the item is ticked all the same, which is the
    // case the last test needs.
    if (!bytes.empty()) {
      std::filesystem::create_directories(Module1::OutputFolder);
      WriteFile(Output("TinyAPriori.txt"), bytes);
    }
    mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(true);
  }
  // The trace after its head.
  Lines Passes() const {
    Lines trace = ReadLines(Output("HowIRankedTiny.txt"));
    // A trace shorter than its head is returned whole. This keeps the start iterator within the
    // list and lets a failed comparison show what was there.
    return trace.size() < 4 ? trace : Lines(trace.begin() + 4, trace.end());
  }
};

const char* const kNoAPrioriExclusion =
    "  Search found no constraints that must be demoted due to an a priori ranking.";

TEST_F(ReviewRcdTest, AConstraintDominatedAPrioriThatAlsoPrefersALoser) {
  // C over A a priori; A prefers the loser as well, so only its loser line is written.
  Load({{"A", "A"}, {"B", "B"}, {"C", "C"}}, {{"a", {"aw", {1, 0, 0}}, {{"ar", {0, 1, 0}}}}});
  // The row dominates the column, so the 1 in row C under A puts C over A. Rows may stop before
  // their last cells.
  APriori("\tA\tB\tC\r\nA\r\nB\r\nC\t1\r\n");
  // Success, two strata, then the strata of A, B and C. A prefers ar with 0 against 1 and waits, B
  // explains ar in stratum 1, and A follows in stratum 2.
  EXPECT_EQ(Rank(), "True\t 2\t2\t1\t1");
  EXPECT_TRUE(boxes.Calls().empty());
  const Lines passes = Passes();
  const Lines first = {"",
                       "******Now doing Stratum #1******",
                       "",
                       "  A is excluded from stratum; prefers loser *[ar] for /a/.",
                       "",
                       kNoAPrioriExclusion,
                       "",
                       "  B favors no losers, joins new stratum.",
                       "  C favors no losers, joins new stratum.",
                       ""};
  ASSERT_GE(passes.size(), first.size());
  // The comparison stops here because the summary of the strata so far comes next in the trace.
  // The second stratum is searched for as a block for the same reason.
  EXPECT_EQ(Lines(passes.begin(), passes.begin() + first.size()), first);
  const Lines second = {"******Now doing Stratum #2******",
                        "",
                        "  Search found no unranked constraints that prefer losers.",
                        "",
                        kNoAPrioriExclusion,
                        "",
                        "  A favors no losers, joins new stratum.",
                        ""};
  EXPECT_NE(std::search(passes.begin(), passes.end(), second.begin(), second.end()), passes.end());
}

TEST_F(ReviewRcdTest, FailureUnderAPrioriRankings) {
  // A prefers the loser, and A over B a priori keeps out the only constraint that could explain it.
  Load({{"A", "A"}, {"B", "B"}}, {{"a", {"aw", {1, 0}}, {{"ar", {0, 1}}}}});
  APriori("\tA\tB\r\nA\t\t1\r\nB\r\n");
  // The ranking stops in its first pass, yet the result still carries 1 for both constraints. The
  // first field is what tells failure from success.
  EXPECT_EQ(Rank(), "False\t1\t1\t1");
  EXPECT_EQ(Passes(), (Lines{"", "******Now doing Stratum #1******", "",
                             "  A is excluded from stratum; prefers loser *[ar] for /a/.", "",
                             "  B is excluded from stratum.",
                             "    It is dominated a priori by A, which has yet to be ranked.", "", "",
                             "Ranking has failed.  ",
                             "At least under the a priori rankings specified, this constraint set cannot derive "
                             "only winners."}));
}

TEST_F(ReviewRcdTest, WithoutAUsableFileTheItemIsUntickedAndTheTraceHasNoAPrioriStep) {
  // A prefers ar and B prefers br, so both are kept out of stratum 1 and the ranking fails without
  // help from any a priori ranking.
  Load({{"A", "A"}, {"B", "B"}},
       {{"a", {"aw", {1, 0}}, {{"ar", {0, 1}}}}, {"b", {"bw", {0, 1}}, {{"br", {1, 0}}}}});
  APriori("");
  EXPECT_EQ(Rank(), "False\t1\t1\t1");
  EXPECT_EQ(boxes.Calls().size(), 1u);
  EXPECT_FALSE(mnuConstrainAlgorithmsByAPrioriRankings.Checked());
  // The a priori step leaves no line at all, and the verdict lacks the words about a priori
  // rankings that the test above expects.
  EXPECT_EQ(Passes(), (Lines{"", "******Now doing Stratum #1******", "",
                             "  A is excluded from stratum; prefers loser *[ar] for /a/.",
                             "  B is excluded from stratum; prefers loser *[br] for /b/.", "", "",
                             "Ranking has failed.  ", "This constraint set cannot derive only winners."}));
}

}  // namespace
}  // namespace ranking_test
