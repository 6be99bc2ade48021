// Contradictions shown by minimal pairs after a failed ranking.
#include "core/state.h"
#include "ranking/minimal_pairs.h"
#include "ranking_fixture.h"

namespace ranking_test {
namespace {

// The search writes through the file numbers in Form1, so these tests need the result files open
// around the call, which Look() takes care of.
class MinimalPairsTest : public RankingTest {
 protected:
  // Runs the search with the result files open and returns its answer and what it wrote.
  std::pair<bool, Results> Look() {
    // The order matters: opening creates the output folder and sets the three file numbers, the
    // search writes to them, and closing must come before reading back so that the text is
    // complete on disk.
    OpenResultFiles();
    bool found = Form1::LookForMinimalPairs();
    return {found, CloseResultFiles()};
  }
  // The lines that hold `what`.
  static Lines With(const Lines& lines, const std::string& what) {
    // Keeps the order and any repeats, so a caller can check both the sequence and the number of
    // matching lines.
    Lines out;
    for (const std::string& line : lines)
      if (line.find(what) != std::string::npos) out.push_back(line);
    return out;
  }
};

// Stands as a line of its own in the draft and word processor files, but follows paragraph tags in
// the HTML file.
const char* const kLocalized =
    "The problem can be localized in the form of one or more minimal pairs that cannot be consistently ranked.";

// In /one/ the rival is worse on Alpha and the winner worse on Beta, so only Alpha >> Beta lets w1
// win; /two/ is the mirror image. Each tableau puts the constraint that must rank higher in its
// first column, so the columns swap from A, B to B, A. The exclamation mark follows the rival's
// violation there, the one that rules it out.
TEST_F(MinimalPairsTest, TwoOppositeMinimalPairsAreOneContradiction) {
  Load({{"Alpha", "A"}, {"Beta", "B"}},
       {{"one", {"w1", {0, 1}}, {{"r1", {1, 0}}}}, {"two", {"w2", {1, 0}}, {{"r2", {0, 1}}}}});
  auto [found, r] = Look();
  EXPECT_TRUE(found);
  EXPECT_EQ(r.tmp, (Lines{"", "1. Contradiction Located", "", kLocalized, "", "The following is a contradiction:", "",
                          "", "The ranking Alpha >> Beta is needed, because /one/  -->  [w1], not *[r1]", "",
                          "    A |B ", ">w1   |1 ", "*r1 1!|  ", "",
                          "The ranking Beta >> Alpha is needed, because /two/  -->  [w2], not *[r2]", "",
                          "    B |A ", ">w2   |1 ", "*r2 1!|  "}));
  // The word processor file differs in layout: its heading has no number, the derivation stands on
  // a line below the ranking, and violations are asterisks instead of digits.
  EXPECT_EQ(r.doc, (Lines{"",
                          "\\h1Contradiction Located",
                          kLocalized,
                          "The following is a contradiction:",
                          "",
                          "   The ranking Alpha >> Beta is needed:",
                          "     /one/  \t\\ys\u00AE\\ye  [w1], not *[r1]",
                          "\\ts3",
                          "/one/\tA\tB",
                          "\\wsF\\we w1\t\t*\\sh",
                          "*r1\t*!\t\\sh",
                          "\\te",
                          "",
                          "   The ranking Beta >> Alpha is needed:",
                          "     /two/  \t\\ys\u00AE\\ye  [w2], not *[r2]",
                          "\\ts3",
                          "/two/\tB\tA",
                          "\\wsF\\we w2\t\t*\\sh",
                          "*r2\t*!\t\\sh",
                          "\\te"}));
  // Guards the iterator range below, which would run past the end of a shorter file. The table
  // markup is left unchecked; only the opening lines and the ranking sentences are compared.
  ASSERT_GE(r.htm.size(), 5u);
  EXPECT_EQ(Lines(r.htm.begin(), r.htm.begin() + 5),
            (Lines{"<p><b>1. Contradiction Located</b><p><p>", "<p><p>" + std::string(kLocalized),
                   "<p><p>The following is a contradiction:",
                   "<p>The ranking Alpha >> Beta is needed, because /one/  -->  [w1], not *[r1]<p>", "<p>"}));
  EXPECT_EQ(With(r.htm, "The ranking"),
            (Lines{"<p>The ranking Alpha >> Beta is needed, because /one/  -->  [w1], not *[r1]<p>",
                   "<p>The ranking Beta >> Alpha is needed, because /two/  -->  [w2], not *[r2]<p>"}));
}

// One row of the test below; `what` names the failing row in the test output.
struct NoContradictionCase {
  const char* what;
  std::vector<Tableau> tableaux;
};

// A contradiction takes two minimal pairs in opposite directions, and each row spoils that
// differently. In the first, Gamma also differs in /one/ (0 against 1), leaving only Beta >> Alpha
// from /two/. In the second both forms need Alpha >> Beta; Gamma has 5 on both sides of /two/, and
// a tie counts as no difference whatever its size. In the third /one/ has no constraint that
// prefers the loser, and /two/ differs on all three.
TEST_F(MinimalPairsTest, NoContradictionWritesNothing) {
  const NoContradictionCase cases[] = {
      {"the rival also differs on a third constraint",
       {{"one", {"w1", {0, 1, 0}}, {{"r1", {1, 0, 1}}}}, {"two", {"w2", {1, 0, 0}}, {{"r2", {0, 1, 0}}}}}},
      {"minimal pairs in one direction only",
       {{"one", {"w1", {0, 1, 0}}, {{"r1", {1, 0, 0}}}}, {"two", {"w2", {0, 2, 5}}, {{"r2", {3, 0, 5}}}}}},
      {"both constraints prefer the winner",
       {{"one", {"w1", {0, 0, 0}}, {{"r1", {1, 1, 0}}}}, {"two", {"w2", {1, 0, 0}}, {{"r2", {0, 1, 1}}}}}},
  };
  for (const NoContradictionCase& c : cases) {
    SCOPED_TRACE(c.what);
    Load({{"Alpha", "A"}, {"Beta", "B"}, {"Gamma", "C"}}, c.tableaux);
    auto [found, r] = Look();
    EXPECT_FALSE(found);
    // The files were opened, so they exist, but not even a heading may be written.
    EXPECT_EQ(r.tmp, Lines{});
    EXPECT_EQ(r.doc, Lines{});
    EXPECT_EQ(r.htm, Lines{});
  }
}

TEST_F(MinimalPairsTest, AtMostFourDerivationsPerDirection) {
  std::vector<Tableau> tableaux;
  // Six pairs need A >> B: four inputs with one rival each, and one input with two.
  for (int i = 1; i <= 4; ++i)
    tableaux.push_back({"i" + std::to_string(i), {"w" + std::to_string(i), {0, 1}}, {{"r", {1, 0}}}});
  // Both rivals are minimal pairs for A >> B: r has 1 and 0 against the winner's 0 and 2, s has 2
  // and 1. Only the direction of each difference counts, not its size.
  tableaux.push_back({"i5", {"w5", {0, 2}}, {{"r", {1, 0}}, {"s", {2, 1}}}});
  // The one pair for B >> A. Without it there would be no contradiction and nothing to print.
  tableaux.push_back({"i6", {"w6", {1, 0}}, {{"r", {0, 1}}}});
  Load({{"A", "A"}, {"B", "B"}}, tableaux);
  auto [found, r] = Look();
  EXPECT_TRUE(found);
  // Forms i1 to i4 fill the limit, so both rivals of i5 are left out. The ranking is stated once
  // per direction, and further derivations follow without it.
  EXPECT_EQ(With(r.tmp, "-->"), (Lines{"The ranking A >> B is needed, because /i1/  -->  [w1], not *[r]",
                                       "/i2/  -->  [w2], not *[r]", "/i3/  -->  [w3], not *[r]",
                                       "/i4/  -->  [w4], not *[r]",
                                       "The ranking B >> A is needed, because /i6/  -->  [w6], not *[r]"}));
  // Four derivations for A >> B and one for B >> A.
  EXPECT_EQ(With(r.doc, "\\ys").size(), 5u);
  EXPECT_EQ(With(r.htm, "-->"), (Lines{"<p>The ranking A >> B is needed, because /i1/  -->  [w1], not *[r]<p>",
                                       "/i2/  -->  [w2], not *[r]<p>", "/i3/  -->  [w3], not *[r]<p>",
                                       "/i4/  -->  [w4], not *[r]<p>",
                                       "<p>The ranking B >> A is needed, because /i6/  -->  [w6], not *[r]<p>"}));
  // Each derivation is followed by its tableau.
  EXPECT_EQ(With(r.doc, "\\ts3").size(), 5u);
}

TEST_F(MinimalPairsTest, SeveralContradictionsShareOneSection) {
  // Found first: C3 >> C1 (input x); the lower-numbered constraint still leads its contradiction.
  Load({{"C1", "C1"}, {"C2", "C2"}, {"C3", "C3"}},
       {{"x", {"wx", {1, 0, 0}}, {{"rx", {0, 0, 1}}}},
        {"y", {"wy", {0, 0, 1}}, {{"ry", {1, 0, 0}}}},
        {"z", {"wz", {0, 0, 1}}, {{"rz", {0, 1, 0}}}},
        {"v", {"wv", {0, 1, 0}}, {{"rv", {0, 0, 1}}}}});
  auto [found, r] = Look();
  EXPECT_TRUE(found);
  // The heading and the explanation appear once, while the sentence that opens a contradiction is
  // repeated for each of the two.
  EXPECT_EQ(With(r.tmp, "Contradiction Located"), Lines{"1. Contradiction Located"});
  EXPECT_EQ(With(r.tmp, "localized").size(), 1u);
  EXPECT_EQ(With(r.tmp, "The following is a contradiction:").size(), 2u);
  // Contradictions go by constraint number, C1 with C3 and then C2 with C3, not by the order of
  // the inputs: /y/ is printed before /x/ although it was loaded after it.
  EXPECT_EQ(With(r.tmp, "-->"), (Lines{"The ranking C1 >> C3 is needed, because /y/  -->  [wy], not *[ry]",
                                       "The ranking C3 >> C1 is needed, because /x/  -->  [wx], not *[rx]",
                                       "The ranking C2 >> C3 is needed, because /z/  -->  [wz], not *[rz]",
                                       "The ranking C3 >> C2 is needed, because /v/  -->  [wv], not *[rv]"}));
  EXPECT_EQ(With(r.doc, "is needed:"),
            (Lines{"   The ranking C1 >> C3 is needed:", "   The ranking C3 >> C1 is needed:",
                   "   The ranking C2 >> C3 is needed:", "   The ranking C3 >> C2 is needed:"}));
}

TEST_F(MinimalPairsTest, PhoneticFontFormsAreTransliteratedOutsideTheWordProcessorFile) {
  Module1::SymbolTag1 = "\\ss";
  Module1::SymbolTag2 = "\\se";
  Load({{"Max<", "M"}, {"Dep", "D"}},
       {{"pAt", {"pAt", {0, 1}}, {{"pA", {1, 0}}}}, {"tA", {"tA", {1, 0}}, {{"tA<", {0, 1}}}}});
  auto [found, r] = Look();
  EXPECT_TRUE(found);
  EXPECT_EQ(With(r.tmp, "-->"),
            (Lines{"The ranking Max< >> Dep is needed, because /pat/  -->  [pat], not *[pa]",
                   "The ranking Dep >> Max< is needed, because /ta/  -->  [ta], not *[ta\u00D8]"}));
  EXPECT_EQ(With(r.doc, "\\ys"), (Lines{"     /\\sspAt\\se/  \t\\ys\u00AE\\ye  [\\sspAt\\se], not *[\\sspA\\se]",
                                        "     /\\sstA\\se/  \t\\ys\u00AE\\ye  [\\sstA\\se], not *[\\sstA<\\se]"}));
  // Here the < of the constraint name is escaped for HTML, but the >> between the names is written
  // as it is.
  EXPECT_EQ(With(r.htm, "-->"),
            (Lines{"<p>The ranking Max&lt; >> Dep is needed, because /pat/  -->  [pat], not *[pa]<p>",
                   "<p>The ranking Dep >> Max&lt; is needed, because /ta/  -->  [ta], not *[ta\u00D8]<p>"}));
}

}  // namespace
}  // namespace ranking_test
