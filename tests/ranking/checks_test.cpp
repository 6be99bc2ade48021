// The checks around a ranking: harmonic bounding, stringency relations, unnecessary constraints.
#include "core/form1_controls.h"
#include "ranking/ranking_report.h"
#include "ranking/unnecessary.h"
#include "ranking_fixture.h"

namespace ranking_test {
namespace {

// Each test puts small tableaux into Form1::Data, opens the three result files, runs one check
// directly and compares what it wrote, line by line. CloseResultFiles ends the writing and hands
// back the plain, doc and htm files as lines, so it comes after the check. The stringency listing
// goes to a file of its own and is read separately. Section numbers, the a priori table and its
// menu tick are state shared between calls, so a test that runs a check twice sets them again.
class ChecksTest : public RankingTest {
 protected:
  // This literal has to match the name the program writes letter for letter, its spelling
  // included.
  Lines Stringency() const { return ReadLines(Output("StringencyRelationsAmongContraintsForTiny.txt")); }
  // Reads the tableaux from Form1::Data at the time of the call, so Load must come first.
  void FindUnnecessary() {
    const TableauData& d = Form1::Data;
    Form1::FindUnnecessaryConstraints(d.ConstraintName, d.Abbrev, d.WinnerViolations, d.NumberOfRivals,
                                      d.RivalViolations);
  }
};

// Adjacent literals join, so this is one line of the listing; the listing starts with it even when
// no pair is found.
const char* const kStringencyHead =
    "The following constraints show a stringency relationship -- not necessarily a logical one, but in the data "
    "given.";

TEST_F(ChecksTest, BoundingAndEqualRivalsAreReportedAndEndTheGrammar) {
  OpenResultFiles();
  // Against /pata/, [pa] is better on C1 and worse on nothing, so it bounds the winner. [t] is
  // worse than [ta] on C2 and goes unreported, yet /ta/ still counts, which makes /ki/ input #3.
  // [kii] ties with [ki] on every constraint.
  Load({{"C1", "C1"}, {"C2", "C2"}, {"C3", "C3"}},
       {{"pata", {"pata", {1, 0, 0}}, {{"pa", {0, 0, 0}}}},
        {"ta", {"ta", {0, 0, 0}}, {{"t", {0, 1, 0}}}},
        {"ki", {"ki", {0, 1, 0}}, {{"kii", {0, 1, 0}}}}});
  EXPECT_TRUE(Form1::CheckSubsetRelations());
  Results r = CloseResultFiles();
  EXPECT_EQ(r.tmp, (Lines{"", "There's a problem with the constraint set.", "",
                          "For input #1, /pata/, losing candidate [pa]",
                          "harmonically bounds winning candidate [pata].", "",
                          "Moreover, for input #3, /ki/, losing candidate [kii]",
                          "has exactly the same violations as winning candidate [ki].", "", "",
                          "Therefore, a grammar with just these constraints won't work.", ""}));
  // The doc file gets only the conclusion; the candidates are named in the other two files.
  EXPECT_EQ(r.doc, (Lines{"", "Therefore, a grammar with just these constraints won't work."}));
  EXPECT_EQ(r.htm,
            (Lines{"<p>", "There's a problem with the constraint set.", "<p>",
                   "For input #1, /pata/, losing candidate [pa] harmonically bounds winning candidate [pata].", "<p>",
                   "<p>",
                   "Moreover, for input #3, /ki/, losing candidate [kii] has exactly the same violations as winning "
                   "candidate [ki].",
                   "<p>", "<p><p>", "<p><p>Therefore, a grammar with just these constraints won't work."}));
  // C1 and C2 go different ways in different rows; C3 is never violated.
  EXPECT_EQ(Stringency(), (Lines{kStringencyHead, "",
                                 "The following constraints are never violated (and are ignored in the listing below).",
                                 "C3", "", "(No such constraint pairs were found, other than vacuous ones.)"}));
}

TEST_F(ChecksTest, NoBoundingRivalLeavesTheResultFilesAlone) {
  OpenResultFiles();
  // A prefers w and B prefers r, so neither candidate bounds the other. Input j has no rivals at
  // all and must simply be passed over.
  Load({{"A", "A"}, {"B", "B"}}, {{"i", {"w", {0, 1}}, {{"r", {1, 0}}}}, {"j", {"v", {0, 0}}, {}}});
  EXPECT_FALSE(Form1::CheckSubsetRelations());
  Results r = CloseResultFiles();
  EXPECT_EQ(r.tmp, Lines{});
  EXPECT_EQ(r.doc, Lines{});
  EXPECT_EQ(r.htm, Lines{});
  // The listing is written even though nothing is bounded. Both constraints are violated
  // somewhere, so the remark about vacuous pairs is absent.
  EXPECT_EQ(Stringency(), (Lines{kStringencyHead, "", "(No such constraint pairs were found.)"}));
}

TEST_F(ChecksTest, StringencyPairs) {
  OpenResultFiles();
  // Rows (winner, rival 1, rival 2) per constraint: P 1,1,0  Q 0,1,0  R 1,1,0  S 2,0,0.
  Load({{"P", "P"}, {"Q", "Q"}, {"R", "R"}, {"S", "S"}},
       {{"i", {"w", {1, 0, 1, 2}}, {{"r1", {1, 1, 1, 0}}, {"r2", {0, 0, 0, 0}}}}});
  // r2 has no violations and so bounds w, but only the listing matters here. Q is below P and R in
  // the winner's row and equal elsewhere. S is above the others for w (2) and below them for r1
  // (0), so it pairs with none.
  Form1::CheckSubsetRelations();
  EXPECT_EQ(Stringency(), (Lines{kStringencyHead, "", "Q\t has a strict subset of the violations of \tP",
                                 "Q\t has a strict subset of the violations of \tR", "",
                                 "P\t has exactly the same violations as  \tR"}));
}

TEST_F(ChecksTest, TotalsPastThirtyTwoBitsKeepTheirPairs) {
  OpenResultFiles();
  // Each count fits in 32 bits, but P's total is 4000000000, past the limit of 2147483647. Wrapped
  // round, it would be negative and fall below Q's total of 2, and the pair would be lost.
  Load({{"P", "P"}, {"Q", "Q"}}, {{"i", {"w", {2000000000, 1}}, {{"r", {2000000000, 1}}}}});
  Form1::CheckSubsetRelations();
  EXPECT_EQ(Stringency(), (Lines{kStringencyHead, "", "Q\t has a strict subset of the violations of \tP", ""}));
}

// One grammar with the status lines it should give. The loop adds the blank lines and the heading,
// so `plain` starts at the first constraint and keeps its closing blank line.
struct UnnecessaryCase {
  const char* what;
  std::vector<Constraint> constraints;
  std::vector<Tableau> tableaux;
  Lines plain;  // the plain file after the section heading
};

TEST_F(ChecksTest, UnnecessaryConstraints) {
  // Necessary constraints are listed first, and names are padded to the longest. In the first
  // case, without Max nothing prefers [pat], and without NoCoda [pa] ties with its rival, which
  // counts as failure. In the second, A or B alone rules out r, but with both gone w and r tie. In
  // the third, only C tells v from s, so A and Dep can go together.
  const std::vector<UnnecessaryCase> cases = {
      {"an unnecessary faithfulness constraint that a winner violates, and no conclusion",
       {{"Max", "Max"}, {"Dep", "Dep"}, {"NoCoda", "NoCoda"}},
       {{"pat", {"pat", {0, 0, 1}}, {{"pa", {1, 0, 0}}}},
        {"pa", {"pa", {0, 0, 0}}, {{"pat", {0, 0, 1}}}},
        {"x", {"xa", {0, 1, 0}}, {{"xat", {0, 1, 1}}}}},
       {"   Max     Necessary", "   NoCoda  Necessary",
        "   Dep     Not necessary (but included to show Faithfulness violations",
        "              of a winning candidate)", ""}},
      {"two that can each go alone but not together",
       {{"A", "A"}, {"B", "B"}, {"C", "C"}},
       {{"i", {"w", {0, 0, 0}}, {{"r", {1, 1, 0}}}}, {"j", {"v", {0, 0, 0}}, {{"s", {0, 0, 1}}}}},
       {"   C  Necessary", "   A  Not necessary", "   B  Not necessary", "", "",
        "A check has determined that, although the grammar will still work with the",
        "removal of ANY ONE of the constraints marked above as unnecessary, the",
        "grammar will NOT work if they are removed en masse.", ""}},
      {"two never violated, which can go together",
       {{"A", "A"}, {"Dep", "Dep"}, {"C", "C"}},
       {{"j", {"v", {0, 0, 0}}, {{"s", {0, 0, 1}}}}},
       {"   C    Necessary", "   A    Not necessary", "   Dep  Not necessary", "",
        "A check has determined that the grammar will still work even if the ",
        "constraints marked above as unnecessary are removed en masse.", ""}},
  };
  for (const UnnecessaryCase& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.constraints, c.tableaux);
    OpenResultFiles();
    // The heading takes its number from this running counter; without the reset the second case
    // would not be headed "1.".
    Module1::SectionNumber = 0;
    FindUnnecessary();
    Results r = CloseResultFiles();
    Lines expected = {"", "1. Status of Proposed Constraints:  Necessary or Unnecessary", ""};
    expected.insert(expected.end(), c.plain.begin(), c.plain.end());
    EXPECT_EQ(r.tmp, expected);
  }
}

TEST_F(ChecksTest, UnnecessaryConstraintsInTheOtherTwoFiles) {
  OpenResultFiles();
  // Visible markers show that the doc file wraps each constraint name, and nothing else, in small
  // capitals.
  Module1::SmallCapsStart = "\\cs";
  Module1::SmallCapsEnd = "\\ce";
  // Same violations as the first case above, but the full names now differ from the abbreviations,
  // so the expected lines show that these two files print the full ones.
  Load({{"Max-IO", "Max"}, {"Dep-IO", "Dep"}, {"NoCoda", "NoCoda"}},
       {{"pat", {"pat", {0, 0, 1}}, {{"pa", {1, 0, 0}}}},
        {"pa", {"pa", {0, 0, 0}}, {{"pat", {0, 0, 1}}}},
        {"x", {"xa", {0, 1, 0}}, {{"xat", {0, 1, 1}}}}});
  FindUnnecessary();
  Results r = CloseResultFiles();
  EXPECT_EQ(r.doc, (Lines{"", "\\h1Status of Proposed Constraints:  Necessary or Unnecessary", "\\ts2",
                          "\\ntConstraint\tStatus", "\\csMax-IO\\ce\tNecessary", "\\csNoCoda\\ce\tNecessary",
                          "\\csDep-IO\\ce\tNot necessary (but included to show Faithfulness violations of a winning "
                          "candidate)",
                          "\\te"}));
  const Lines cells = {"Constraint", "Status", "Max-IO", "Necessary", "NoCoda", "Necessary", "Dep-IO",
                       "Not necessary (but included to show Faithfulness violations of a winning candidate)"};
  // Keeps the lines that are neither empty nor start with a tag, which leaves the cell texts in
  // reading order. This depends on each cell's text standing on a line of its own.
  Lines htmlCells;
  for (const std::string& line : r.htm)
    if (!line.empty() && line.front() != '<') htmlCells.push_back(line);
  EXPECT_EQ(htmlCells, cells);
  EXPECT_EQ(r.htm.front(), "<p><b>1. Status of Proposed Constraints:  Necessary or Unnecessary</b><p><p>");
  // Constraints count from 1. Dep-IO's mark goes with the remark on faithfulness in its status,
  // while NoCoda must stay unmarked.
  EXPECT_TRUE(Form1::Data.IsFaithfulness(1));
  EXPECT_TRUE(Form1::Data.IsFaithfulness(2));
  EXPECT_FALSE(Form1::Data.IsFaithfulness(3));
}

TEST_F(ChecksTest, AnAPrioriRankingCanMakeAConstraintNecessary) {
  OpenResultFiles();
  // A and B both prefer the winner, C the loser. B alone would do, unless C must outrank B.
  Load({{"A", "A"}, {"B", "B"}, {"C", "C"}}, {{"i", {"w", {0, 0, 1}}, {{"r", {1, 1, 0}}}}});
  // The row outranks the column: C over B. The menu item is not ticked yet, so the first run must
  // ignore this entry.
  Module1::APrioriRanking(3, 2) = true;
  FindUnnecessary();
  // Index 3 is the first status line, after a blank line, the heading and another blank line.
  EXPECT_EQ(CloseResultFiles().tmp.at(3), "   A  Not necessary");

  OpenResultFiles();
  Module1::SectionNumber = 0;
  // The tick alone brings the table into force; the tableaux and the table are the same as in the
  // first run.
  Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(true);
  FindUnnecessary();
  // C prefers r and must stand above B, so B can no longer protect w and A has to. With A kept, B
  // and C can both go, since A alone decides for w.
  EXPECT_EQ(CloseResultFiles().tmp,
            (Lines{"", "1. Status of Proposed Constraints:  Necessary or Unnecessary", "", "   A  Necessary",
                   "   B  Not necessary", "   C  Not necessary", "",
                   "A check has determined that the grammar will still work even if the ",
                   "constraints marked above as unnecessary are removed en masse.", ""}));
}

}  // namespace
}  // namespace ranking_test
