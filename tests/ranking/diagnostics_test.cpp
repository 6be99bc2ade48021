// Diagnostic tableaux after a failed ranking without a minimal-pair contradiction.
#include "core/form1_controls.h"
#include "core/state.h"
#include "platform/files.h"
#include "ranking/diagnostics.h"
#include "ranking/minimal_pairs.h"
#include "ranking_fixture.h"

namespace ranking_test {
namespace {

class DiagnosticsTest : public RankingTest {
 protected:
  void SetUp() override {
    RankingTest::SetUp();
    Module1::AlgorithmName = "Recursive Constraint Demotion";
    Form1::mnuSaveAsTxtSortedByRank.SetChecked(true);  // and still no sorted copy of these tableaux
  }
  // The failed ranking's strata: `strata` per constraint, the last of them the stratum that failed.
  Results Diagnose(const std::vector<int>& strata) {
    Form1::Stratum.ReDim(Form1::kMaximumStrataConstraints);
    for (std::size_t k = 0; k < strata.size(); ++k) Form1::Stratum(static_cast<int>(k) + 1) = strata[k];
    Form1::NumberOfStrata = *std::max_element(strata.begin(), strata.end());
    OpenResultFiles();
    const TableauData& d = Form1::Data;
    Form1::PrepareDiagnosticTableaux(d.NumberOfConstraints, d.Abbrev, d.ConstraintName, Form1::NumberOfStrata,
                                     Form1::Stratum, d.NumberOfForms, d.InputForm, d.Winner, d.WinnerViolations,
                                     d.WinnerFrequency, d.NumberOfRivals, d.MaximumNumberOfRivals, d.Rival,
                                     d.RivalViolations, d.RivalFrequency, Form1::TmpFile, Form1::DocFile,
                                     Form1::HTMFile);
    return CloseResultFiles();
  }
  bool SortedCopyWritten() const { return platform::files::FileExists(Output("TinySorted.txt")); }
};

const Lines kHeadingsAndParagraph = {
    "",
    "1. Diagnostic Tableaux",
    "",
    "The following tables are provided for diagnosis.  They omit all constraints ",
    "that were ranked before the algorithm crashed, and all data that are explained ",
    "by rankable constraints.  They also exclude all constraints that prefer neither winners nor losers in the "
    "remaining data.",
    "",
    "",
    "2. Tableaux",
    ""};

Lines Head(const Lines& lines, std::size_t n) { return Lines(lines.begin(), lines.begin() + std::min(n, lines.size())); }

TEST_F(DiagnosticsTest, OnlyTheUnexplainedPairsAndTheConstraintsThatTellThemApart) {
  // R is ranked; U1..U4 are left unranked in stratum 2.
  Load({{"Ranked", "R"}, {"Un1", "U1"}, {"Un2", "U2"}, {"Un3", "U3"}, {"Un4", "U4"}},
       {// ra1: R decides it for the winner, although U2 prefers the rival. ra2 stays: U2 prefers
        // the rival, U1 the winner.
        {"a", {"wa", {0, 0, 1, 0, 0}}, {{"ra1", {1, 1, 0, 0, 0}}, {"ra2", {0, 1, 0, 0, 0}}}},
        // No unranked constraint prefers the rival: no tableau for b.
        {"b", {"wb", {0, 0, 0, 0, 0}}, {{"rb1", {0, 1, 0, 0, 0}}}},
        // rc1 stays (U3 prefers it); rc2 is left out (only U2, for the winner).
        {"c", {"wc", {0, 0, 0, 1, 0}}, {{"rc1", {0, 0, 0, 0, 0}}, {"rc2", {0, 0, 1, 1, 0}}}}});
  Form1::Data.RivalFrequency(1, 2) = 3;
  Form1::Data.WinnerFrequency(3) = 0.5;
  Results r = Diagnose({1, 2, 2, 2, 2});

  EXPECT_EQ(Head(r.tmp, kHeadingsAndParagraph.size()), kHeadingsAndParagraph);
  Lines heads;
  for (const std::string& line : r.tmp)
    if (!line.empty() && line[0] == '/') heads.push_back(line);
  EXPECT_EQ(heads, (Lines{"/a/: ", "/c/: "}));
  // U4 prefers neither candidate anywhere and R is ranked: only U1..U3 head the columns; only the
  // unexplained rivals stay.
  std::string printed;
  for (std::size_t i = kHeadingsAndParagraph.size(); i < r.tmp.size(); ++i) printed += r.tmp[i] + "\n";
  for (const char* kept : {"U1", "U2", "U3", "ra2", "rc1"}) EXPECT_NE(printed.find(kept), std::string::npos) << kept;
  for (const char* gone : {"U4", "ra1", "rb1", "rc2", "wb"}) EXPECT_EQ(printed.find(gone), std::string::npos) << gone;
  EXPECT_FALSE(SortedCopyWritten());
  for (const std::string& line : r.doc) {
    EXPECT_EQ(line.find("\\sh"), std::string::npos) << line;
    EXPECT_EQ(line.find('!'), std::string::npos) << line;
  }
  EXPECT_EQ(Head(r.doc, 5), (Lines{"", "\\h1Diagnostic Tableaux",
                                   "The following tables are provided for diagnosis.  They omit all constraints "
                                   "that were ranked before the algorithm crashed, and all data that are explained "
                                   "by rankable constraints.  They also exclude all constraints that prefer "
                                   "neither winners nor losers in the remaining data.",
                                   "", "\\h1Tableaux"}));
  EXPECT_EQ(Head(r.htm, 3),
            (Lines{"<p><b>1. Diagnostic Tableaux</b><p><p>",
                   "<p><p>The following tables are provided for diagnosis.  They omit all constraints that were "
                   "ranked before the algorithm crashed, and all data that are explained by rankable constraints.  "
                   "They also exclude all constraints that prefer neither winners nor losers in the remaining data.",
                   "<p><b>2. Tableaux</b><p><p>"}));
}

// Biased Constraint Demotion with specific faithfulness favoured fails here at once: the two
// faithfulness constraints have the same violations, so each blocks the other, and no rival is
// preferred by anything.
TEST_F(DiagnosticsTest, NoPairLeftGivesTheHeadingsAndAnEmptyPrinting) {
  Load({{"Max", "Max"}, {"Ident", "Id"}}, {{"pa", {"pa", {0, 0}}, {{"a", {1, 1}}}}});
  OpenResultFiles();
  EXPECT_FALSE(Form1::LookForMinimalPairs());
  Results pairs = CloseResultFiles();
  EXPECT_EQ(pairs.tmp, Lines{});

  Results r = Diagnose({1, 1});
  EXPECT_EQ(r.tmp, kHeadingsAndParagraph);
  EXPECT_EQ(r.doc.size(), 5u);
  EXPECT_EQ(r.htm.size(), 3u);
  // The printer had no forms and no constraints: it wrote nothing after the headings.
  EXPECT_FALSE(SortedCopyWritten());
}

}  // namespace
}  // namespace ranking_test
