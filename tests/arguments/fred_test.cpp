/*
 * Checks the ranking-argument search and its reports against results worked out by hand on small
 * examples. Some tests call the search and the ERC operations directly; the others turn a small
 * tableau into a full run and read back the plain, doc, HTML and dot files. Settings, basis,
 * section number and file numbers live in the shared state of Fred, Form1 and Module1, so a test
 * sets its options before the run. Where one test runs twice, that state carries over unless the
 * test resets it, and some tests rely on this.
 */
#include "arguments/fred.h"
#include "arguments/fred_report.h"
#include "core/form1_state.h"
#include "core/state.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "arguments/arguments_support.h"
#include "platform/events.h"

namespace {

using arguments_test::ArgumentsTest;
using arguments_test::Form;
using arguments_test::MakeData;

class FredSearch : public testing_support::MarlixTest {
 protected:
  // The search alone over the ERCs, details off, constraints A, B, C, ...
  std::vector<std::string> Basis(const std::vector<std::string>& ercs, bool skeletal) {
    // The first ERC sets the number of constraints, so the list must not be empty and its texts
    // must be of one length. The names are single letters from A, which suits up to 26
    // constraints.
    Fred::NumberOfConstraints = static_cast<int32_t>(ercs[0].size());
    Fred::Abbrev.ReDim(Fred::NumberOfConstraints);
    for (int k = 1; k <= Fred::NumberOfConstraints; ++k) Fred::Abbrev(k) = std::string(1, static_cast<char>('A' + k - 1));
    Fred::UseSkeletalBasis = skeletal;
    // The search counts ERCs from 1, so an empty text takes place 0. The basis has the same
    // layout, which is why the return skips its first entry.
    std::vector<std::string> set{""};
    set.insert(set.end(), ercs.begin(), ercs.end());
    Fred::FusionalReduction(set, static_cast<int32_t>(ercs.size()), "1", 0);
    return {Fred::BasisErc.begin() + 1, Fred::BasisErc.end()};
  }
};

// WLe and eWL fuse to WLL with residue eWL. The skeletal basis drops the L shared with the residue
// and keeps WLe, the other basis keeps WLL, and the child set adds eWL. WeL and eWL fuse to WWL,
// which equals the fusion of their residue, so neither basis keeps it. Only the children remain,
// and eWL comes first because it is formed by the first constraint.
TEST_F(FredSearch, WorkedExamples) {
  struct Case {
    std::vector<std::string> ercs;
    bool skeletal;
    std::vector<std::string> basis;
  } cases[] = {
      {{"WLe", "eWL"}, true, {"WLe", "eWL"}},
      {{"WLe", "eWL"}, false, {"WLL", "eWL"}},
      {{"WeL", "eWL"}, true, {"eWL", "WeL"}},
      {{"WeL", "eWL"}, false, {"eWL", "WeL"}},
  };
  for (const Case& c : cases) {
    // Basis does not clear earlier results, so without this each case would start with the basis
    // of the one before.
    Fred::Reset();
    EXPECT_EQ(Basis(c.ercs, c.skeletal), c.basis) << c.ercs[0] << " " << c.ercs[1] << " skeletal " << c.skeletal;
    EXPECT_FALSE(Fred::FRedStopped);
  }
}

TEST_F(FredSearch, AFusionWithoutWStopsTheSearch) {
  // WL and LW fuse to LL: nothing can be ranked; the failing fusion ends the basis.
  EXPECT_EQ(Basis({"WL", "LW"}, true), std::vector<std::string>{"LL"});
  // The basis alone could pass for an ordinary result of one ERC; this flag marks it as a failure.
  EXPECT_TRUE(Fred::FRedStopped);
}

TEST_F(FredSearch, ErcOperations) {
  Fred::NumberOfConstraints = 3;
  Fred::Abbrev.ReDim(3);
  Fred::Abbrev(1) = "A";
  Fred::Abbrev(2) = "B";
  Fred::Abbrev(3) = "C";
  // The first column has W, e, W and gives W; the second has e, W, e and gives W; the third has L,
  // e, e and gives L.
  EXPECT_EQ(Fred::FuseErcs({"", "WeL", "eWe", "Wee"}, 3), "WWL");
  EXPECT_EQ(Fred::FuseErcs({"", "eee"}, 1), "eee");
  // The residue has its L in the third column, so only that L of the fusion turns into e. The L in
  // the second column stands against a W and stays. An empty residue, as in the next check,
  // removes nothing.
  EXPECT_EQ(Fred::SkeletalBasisOf("WLL", "eWL"), "WLe");
  EXPECT_EQ(Fred::SkeletalBasisOf("WLL", ""), "WLL");
  EXPECT_TRUE(Fred::ErcEntails("WWL", "WWL"));
  // The first argument entails the second: e may become W, W must stay W, and L may become
  // anything. In the next check the second column goes from W to L, which is not allowed.
  EXPECT_TRUE(Fred::ErcEntails("eWL", "WWe"));
  EXPECT_FALSE(Fred::ErcEntails("eWL", "WLL"));
  // The class depends on which letters occur: W without L gives 1, L without W gives 2, both give
  // 3, neither gives 4.
  EXPECT_EQ(Fred::ClassifyErc("WeW"), 1);
  EXPECT_EQ(Fred::ClassifyErc("LeL"), 2);
  EXPECT_EQ(Fred::ClassifyErc("WLe"), 3);
  EXPECT_EQ(Fred::ClassifyErc("eee"), 4);
  // The last argument is how many constraints hold the letter. One name stands alone and several
  // go in braces; several W's also get the words about at least one, since any of them may do the
  // dominating.
  EXPECT_EQ(Fred::ConstraintsWithValue("WLL", 'W', 1), "A");
  EXPECT_EQ(Fred::ConstraintsWithValue("WLL", 'L', 2), "{ B, C }");
  EXPECT_EQ(Fred::ConstraintsWithValue("WWL", 'W', 2), "At least one of { A, B }");
  EXPECT_EQ(Fred::ErcForQualityFile("WeLe"), "WELE");
}

// Two inputs giving the ERCs WLe and eWL over A, B, C.
TableauData Chain() {
  // For i1 the winner is better on A (0 against 1), worse on B (1 against 0) and equal on C, hence
  // WLe. For i2 the same holds one constraint further on, hence eWL.
  return MakeData({"A", "B", "C"}, {{"i1", {"w1", {0, 1, 0}}, {{"r1", {1, 0, 0}}}},
                                    {"i2", {"w2", {0, 0, 1}}, {{"r2", {0, 1, 0}}}}});
}

class FredReport : public ArgumentsTest {
 protected:
  // The base set-up runs first so that these two values stand. A test that wants details or
  // mini-tableaux switches them on itself.
  void SetUp() override {
    ArgumentsTest::SetUp();
    Form1::chkDetailedArguments.SetValue(0);
    Form1::chkMiniTableaux.SetValue(0);
  }
};

// The skeletal basis is WLe and eWL, so each line has one constraint on either side. A over C
// follows from the two and appears neither in the report nor as an edge.
TEST_F(FredReport, FinalRankingsWithoutDetails) {
  Run(Chain());
  EXPECT_EQ(Plain(), (std::vector<std::string>{
                         "", "1. Ranking Arguments, based on the Fusional Reduction Algorithm", "",
                         "This run sought to obtain the Skeletal Basis, intended to keep each final ranking argument "
                         "as pithy as possible.",
                         "", "", "", "The final rankings obtained are as follows:", "", "      A >> B", "      B >> C",
                         ""}));
  std::vector<std::string> doc = Doc();
  ASSERT_GE(doc.size(), 9u);
  // Only the opening of the doc file is compared, from the keep-together mark to the second
  // ranking.
  EXPECT_EQ(std::vector<std::string>(doc.begin(), doc.begin() + 8),
            (std::vector<std::string>{"\\ks", "", "\\h1Ranking Arguments, based on the Fusional Reduction Algorithm",
                                      "This run sought to obtain the Skeletal Basis, intended to keep each final "
                                      "ranking argument as pithy as possible.",
                                      "\\ke", "The final rankings obtained are as follows:", "\tA >> B", "\tB >> C"}));
  EXPECT_EQ(ReadLines(Out("xHasse.txt")),
            (std::vector<std::string>{"digraph G {", "   1 [label=\"A\",fontsize = 14]",
                                      "   2 [label=\"B\",fontsize = 14]", "   3 [label=\"C\",fontsize = 14]",
                                      "   1 -> 2 [fontsize = 11]", "   2 -> 3 [fontsize = 11]", "}"}));
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "Done.");
}

// The same data as in the previous test, but the first basis entry is now WLL. A therefore
// dominates B and C together, and the diagram gains an edge from 1 to 3.
TEST_F(FredReport, MostInformativeBasisRankings) {
  Form1::chkMostInformativeBasis.SetValue(1);
  // Marks that can be recognised in the doc file, to show that each side of a ranking is wrapped
  // in them.
  Module1::SmallCapsStart = "\\cs";
  Module1::SmallCapsEnd = "\\ce";
  Run(Chain());
  std::vector<std::string> plain = Plain();
  EXPECT_EQ(plain[3], "This run sought to obtain the Most Informative Basis, intended to minimize the set of final "
                      "ranking arguments.");
  EXPECT_EQ(std::vector<std::string>(plain.end() - 3, plain.end()),
            (std::vector<std::string>{"      A >> { B, C }", "      B >> C", ""}));
  std::vector<std::string> doc = Doc();
  EXPECT_NE(std::find(doc.begin(), doc.end(), "\t\\csA\\ce >> \\cs{ B, C }\\ce"), doc.end());
  std::vector<std::string> hasse = ReadLines(Out("xHasse.txt"));
  // The first four lines are the graph opening and the three constraints, so the edges start at
  // the fifth.
  EXPECT_EQ(std::vector<std::string>(hasse.begin() + 4, hasse.end()),
            (std::vector<std::string>{"   1 -> 2 [fontsize = 11]", "   1 -> 3 [fontsize = 11]",
                                      "   2 -> 3 [fontsize = 11]", "}"}));
}

TEST_F(FredReport, SeveralWinnerPreferringConstraintsGiveDottedEdges) {
  // WeL and WWL: A >> C, and At least one of { A, B } >> C; the solid edge stays solid.
  Fred::Reset();
  Fred::NumberOfConstraints = 3;
  Fred::Abbrev.ReDim(3);
  Fred::Abbrev(1) = "A";
  Fred::Abbrev(2) = "B";
  Fred::Abbrev(3) = "C";
  // Both orders must give the same output. With WWL first, the edge from 1 to 3 is met as one of
  // several alternatives before WeL makes it certain.
  for (auto order : {std::vector<std::string>{"", "WeL", "WWL"}, std::vector<std::string>{"", "WWL", "WeL"}}) {
    // The basis is filled in by hand and no search runs, so the count has to be set to match the
    // two ERCs after the placeholder.
    Fred::BasisErc = order;
    Fred::NumberOfBasisErcs = 2;
    int tmp = platform::files::FreeFile();
    platform::files::OpenForOutput(tmp, Out("plain.txt"));
    Fred::TmpFile = tmp;
    Module1::HasseFile = platform::files::FreeFile();
    platform::files::OpenForOutput(Module1::HasseFile, Out("xHasse.txt"));
    // The opening line is written by the test because the diagram routine is called on its own
    // here. The check below skips it together with the three constraint lines.
    platform::files::WriteLine(Module1::HasseFile, "digraph G {");
    Fred::PrintFRedFinalResult();
    Fred::WriteHasseDiagramOfArguments();
    platform::files::Close(tmp);
    std::vector<std::string> plain = ReadLines(Out("plain.txt"));
    // Rankings with a single dominator come first and the alternatives follow after a blank line,
    // whichever order the basis has.
    EXPECT_EQ(std::vector<std::string>(plain.end() - 3, plain.end()),
              (std::vector<std::string>{"      A >> C", "", "      At least one of { A, B } >> C"}));
    std::vector<std::string> hasse = ReadLines(Out("xHasse.txt"));
    EXPECT_EQ(std::vector<std::string>(hasse.begin() + 4, hasse.end()),
              (std::vector<std::string>{"   1 -> 3 [fontsize = 11]",
                                        "   2 -> 3 [fontsize = 11,style=dotted,label=\"or\"]", "}"}));
  }
}

// Follows the whole search for WLe and eWL: the root fuses to WLL, has residue eWL and keeps WLe.
// Its only child, formed by A, is eWL alone; no column splits there, so the residue is empty and
// eWL is kept as it is.
TEST_F(FredReport, DetailedArgumentationInThePlainFile) {
  Form1::chkDetailedArguments.SetValue(1);
  Run(Chain());
  std::vector<std::string> plain = Plain();
  std::vector<std::string> expected{
      "",
      "1. Ranking Arguments, based on the Fusional Reduction Algorithm",
      "",
      "This run sought to obtain the Skeletal Basis, intended to keep each final ranking argument as pithy as "
      "possible.",
      "",
      "Original set of ERCs",
      "",
      "Index  ERC  Reason            ",
      "1      WLe  for /i1/, w1 >> r1",
      "2      eWL  for /i2/, w2 >> r2",
      "",
      "Recursive ranking search",
      "",
      "Recursive search has now reached this location in the search tree:  1",
      "",
      "",
      "   Fusion of this ERC set is:  WLL",
      "",
      "   The following ERCs form the total information-loss residue:",
      "",
      "      eWL",
      "",
      "   Fusion of total residue:  eWL",
      "",
      "",
      "   Skeletal basis of the fusion:  WLe",
      "",
      "   WLe includes at least one L and thus is not entailed by eWL.",
      "",
      "   Thus it may be retained in the Skeletal Basis of ERCs.",
      "",
      "Recursive search has now reached this location in the search tree:  1, 1",
      "",
      "Current set of ERCs is based on constraint #1, A",
      "",
      "Working with the following ERC set:",
      "",
      "      eWL",
      "",
      "   Fusion of this ERC set is:  eWL",
      "",
      "   The following ERCs form the total information-loss residue:",
      "",
      "",
      "",
      "   eWL has a null residue ",
      "and thus may be retained in the Skeletal Basis of ERCs.",
      "",
      "",
      "",
      "2. Ranking argumentation:  Final result",
  };
  // The expected text ends at the heading of the final result, so the report may be longer. The
  // size is checked first because the loop indexes up to the end of the expected lines.
  ASSERT_GE(plain.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(plain[i], expected[i]) << "line " << i;
  std::vector<std::string> doc = Doc();
  // This finds the first such heading, which belongs to the root set. The doc file writes e as a
  // capital E, since its ERCs pass through ErcForQualityFile.
  auto at = std::find(doc.begin(), doc.end(), "   The following ERCs form the total information-loss residue:");
  ASSERT_NE(at, doc.end());
  EXPECT_EQ(std::vector<std::string>(at, at + 11),
            (std::vector<std::string>{"   The following ERCs form the total information-loss residue:", "\t\tEWL", "",
                                      "\tFusion of total residue:", "\t\tEWL", "", "\tSkeletal basis of the fusion:",
                                      "\t\tWLE", "", "\tWLE includes at least one L and thus is not entailed by EWL.",
                                      "\tThus it may be retained in the Skeletal Basis of ERCs."}));
}

TEST_F(FredReport, TheDetailStopsAtItsLimitAndTheResultIsReportedInFull) {
  Form1::chkDetailedArguments.SetValue(1);
  // A run without the limit comes first and gives the text that the limited one is compared with.
  Run(Chain());
  const std::vector<std::string> full = Plain();
  const std::string stop =
      "The detailed argumentation stops here: it would pass 100 MB. Untick \"Show details of argumentation\" to "
      "leave it out.";
  Fred::DetailLimitBytes = 1;  // passed by the table of the original ERCs already
  // The number would otherwise go on from the first run, and the heading searched for below would
  // not start with 2.
  Module1::SectionNumber = 0;
  Run(Chain());
  const std::vector<std::string> plain = Plain();
  auto search = std::find(plain.begin(), plain.end(), "Recursive ranking search");
  ASSERT_NE(search, plain.end());
  // The notice follows directly on the heading of the search, so not even the root location is
  // written once the limit is passed.
  EXPECT_EQ(std::vector<std::string>(search, search + 4),
            (std::vector<std::string>{"Recursive ranking search", "", stop, ""}));
  // Both the root and its child would have written details, yet the notice must appear only once.
  EXPECT_EQ(std::count(plain.begin(), plain.end(), stop), 1);
  // From the final result on, the report is the one without a limit.
  auto result = std::find(plain.begin(), plain.end(), "2. Ranking argumentation:  Final result");
  auto fullResult = std::find(full.begin(), full.end(), "2. Ranking argumentation:  Final result");
  ASSERT_NE(result, plain.end());
  ASSERT_NE(fullResult, full.end());
  // The limit cuts the detail alone: the search still runs to its end, so the final result matches
  // line for line.
  EXPECT_EQ(std::vector<std::string>(result, plain.end()), std::vector<std::string>(fullResult, full.end()));
  const std::vector<std::string> doc = Doc(), html = Html();
  EXPECT_EQ(std::count(doc.begin(), doc.end(), stop), 1);
  // The HTML file writes the quotation marks as character references, so the notice cannot be
  // looked up there in its plain form.
  EXPECT_EQ(std::count(html.begin(), html.end(),
                       "<p><p>The detailed argumentation stops here: it would pass 100 MB. Untick &quot;Show details "
                       "of argumentation&quot; to leave it out."),
            1);
}

TEST_F(FredReport, MostInformativeRetentionTestInDetail) {
  Fred::ShowArgumentDetails = true;
  Fred::UseSkeletalBasis = false;
  int tmp = platform::files::FreeFile();
  platform::files::OpenForOutput(tmp, Out("plain.txt"));
  int doc = platform::files::FreeFile();
  platform::files::OpenForOutput(doc, Out("doc.txt"));
  Fred::TmpFile = tmp;
  Fred::DocFile = doc;
  // The residue is the first argument and the fusion the second. An ERC entails itself; in the
  // next call the second column goes from W to L, so that fusion is not entailed.
  EXPECT_TRUE(Fred::FusionIsEntailedByResidue("eWL", "eWL"));
  EXPECT_FALSE(Fred::FusionIsEntailedByResidue("eWL", "WLe"));
  platform::files::Close({tmp, doc});
  EXPECT_EQ(ReadLines(Out("plain.txt")),
            (std::vector<std::string>{"", "   eWL  is entailed by eWL and thus is not a valid conclusion.", "", "",
                                      "   WLe is not entailed by eWL.", ""}));
  // The first sentence changes only the letters of the residue and the second only those of the
  // fusion. The reference test expects the same spelling, so a change here has to be made in both
  // places.
  EXPECT_EQ(ReadLines(Out("doc.txt")),
            (std::vector<std::string>{"", "\teWL  is entailed by EWL and thus is not a valid conclusion.", "",
                                      "\tWLE is not entailed by eWL."}));
}

TEST_F(FredReport, ReasonsCollectEqualPairsAndAPrioriRankings) {
  Form1::chkDetailedArguments.SetValue(1);
  Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(true);
  Module1::APrioriRanking.ReDim(3, 3);
  // A ranked over B beforehand is the ERC WLe, the same as w1 against r1 (0,1,0 and 1,0,0) and w2
  // against r3 (0,2,0 and 1,1,0). The size of the difference plays no part, so all three share one
  // line of the table.
  Module1::APrioriRanking(1, 2) = true;
  TableauData d = MakeData({"A", "B", "C"}, {{"i1", {"w1", {0, 1, 0}}, {{"r1", {1, 0, 0}}, {"r2", {2, 1, 1}}}},
                                             {"i2", {"w2", {0, 2, 0}}, {{"r3", {1, 1, 0}}}}});
  Run(d);
  std::vector<std::string> plain = Plain();
  auto at = std::find(plain.begin(), plain.end(), "Original set of ERCs");
  ASSERT_NE(at, plain.end());
  // The reasons are joined in the order in which they were met, the a priori ranking first. The
  // heading is padded to the width of the longest entry.
  EXPECT_EQ(std::vector<std::string>(at + 2, at + 4),
            (std::vector<std::string>{"Index  ERC  Reason                                ",
                                      "1      WLe  (a priori ranking), w1 >> r1, w2 >> r3"}));
  EXPECT_EQ(at[4], "");  // r2 is harmonically bounded by its winner: no ERC
}

// The three cases give the ERCs Le, ee and We. Without a W the winner cannot win, whether the
// rival is better or equal; without an L there is nothing to rank.
TEST_F(FredReport, DataThatCannotBeArguedEndAfterTheWarning) {
  struct Case {
    TableauData data;
    std::string warning;
  } cases[] = {
      {MakeData({"A", "B"}, {{"i1", {"w1", {1, 0}}, {{"r1", {0, 0}}}}}),
       "Warning:  the constraints cannot be ranked because for input "},
      {MakeData({"A", "B"}, {{"i1", {"w1", {1, 0}}, {{"r1", {1, 0}}}}}),
       "Warning:  the constraint cannot be ranked because for input "},
      {MakeData({"A", "B"}, {{"i1", {"w1", {0, 0}}, {{"r1", {1, 0}}}}}),
       "None of the constraints prefers a loser, so no ranking is possible or necessary."},
  };
  // One tail per case, in the same order. They hold the rest of a warning that the report breaks
  // over several lines; the third warning fits on one, so only the closing empty line remains.
  const std::vector<std::string> tails[] = {
      {"/i1/, the rival candidate [r1] harmonically bounds the winning candidate ", "[w1].", ""},
      {"/i1/, the rival candidate [r1] has the exact same violations as the winning ", "candidate w1.", ""},
      {""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Module1::HasseDiagramMade = true;
    Run(cases[i].data);
    std::vector<std::string> plain = Plain();
    std::vector<std::string> expected{cases[i].warning};
    expected.insert(expected.end(), tails[i].begin(), tails[i].end());
    // The first five lines are the heading and the sentence about the basis, with the blank lines
    // around them, and are the same for all cases.
    EXPECT_EQ(std::vector<std::string>(plain.begin() + 5, plain.end()), expected) << i;
    // The caption stays at the starting message and never reaches Done, because the run ends
    // before the search.
    EXPECT_EQ(Form1::lblProgressWindow.Caption, "Applying the FRed algorithm for ranking arguments...");
    // The dot source is an empty graph, and is closed.
    EXPECT_EQ(ReadLines(Out("xHasse.txt")), (std::vector<std::string>{"digraph G {", "}"}));
    EXPECT_EQ(Module1::HasseFile, 0);
    EXPECT_FALSE(platform::files::FileExists(Out("xHasse.gif")));
  }
}

TEST_F(FredReport, AFailedSearchReportsItAndDrawsWhatWasFound) {
  Form1::chkDetailedArguments.SetValue(1);
  // WLe and LWe fuse to LLe.
  Run(MakeData({"A", "B", "C"}, {{"i1", {"w1", {0, 1, 0}}, {{"r1", {1, 0, 0}}}},
                                 {"i2", {"w2", {1, 0, 0}}, {{"r2", {0, 1, 0}}}}}));
  std::vector<std::string> plain = Plain();
  auto at = std::find(plain.begin(), plain.end(), "2. Ranking argumentation:  Final result");
  ASSERT_NE(at, plain.end());
  // The only basis entry is LLe. It has no W, so nothing can stand on the dominating side and the
  // list of final rankings is empty.
  EXPECT_EQ(std::vector<std::string>(at + 1, plain.end()),
            (std::vector<std::string>{"", "The constraints cannot be ranked to yield the desired outcomes.", "",
                                      "Here are the ERCs found up to the point of failure.", "", "      LLe", "",
                                      "The final rankings obtained are as follows:", "", ""}));
  std::vector<std::string> html = Html();
  EXPECT_NE(std::find(html.begin(), html.end(), "Must dominate these constraints"), html.end());
}

TEST_F(FredReport, ARepeatedChildSetIsNotExploredTwice) {
  // The remark about a repeated set is part of the details, so they must be on to see it.
  Form1::chkDetailedArguments.SetValue(1);
  // The ERCs WeeL, eWeL and eeWL.
  Run(MakeData({"A", "B", "C", "D"}, {{"i1", {"w1", {0, 0, 0, 1}}, {{"r1", {1, 0, 0, 0}}}},
                                      {"i2", {"w2", {0, 0, 0, 1}}, {{"r2", {0, 1, 0, 0}}}},
                                      {"i3", {"w3", {0, 0, 0, 1}}, {{"r3", {0, 0, 1, 0}}}}}));
  std::vector<std::string> plain = Plain();
  // At 1, 1 the set {eWeL, eeWL} splits on B into {eeWL}; at 1, 2 the set {WeeL, eeWL} splits on A
  // into the same set, already explored at 1, 1, 2.
  EXPECT_NE(std::find(plain.begin(), plain.end(), "   ([1, 2, 1] not novel so not checked)"), plain.end());
}

TEST_F(FredReport, TwoSearchesKeepTheirOwnBasis) {
  Run(Chain());
  Run(MakeData({"A", "B"}, {{"i1", {"w1", {1, 0}}, {{"r1", {0, 1}}}}}));
  // The first run left two ERCs. A count of 1 shows that the second run started from an empty
  // basis instead of adding to it.
  EXPECT_EQ(Fred::NumberOfBasisErcs, 1);
  // The winner has 1,0 and the rival 0,1, so A prefers the rival and B the winner.
  EXPECT_EQ(Fred::BasisErc[1], "LW");
  std::vector<std::string> plain = Plain();
  EXPECT_EQ(std::vector<std::string>(plain.end() - 3, plain.end()),
            (std::vector<std::string>{"", "      B >> A", ""}));
}

TEST_F(FredReport, ProgressCaptionEvery200ChildSets) {
  std::vector<std::string> captions;
  // Captions are collected while the search yields, and only those that start with Working, so the
  // messages at the start and end of a run do not count.
  platform::SetYieldHandler([&] {
    if (Form1::lblProgressWindow.Caption.rfind("Working", 0) == 0) captions.push_back(Form1::lblProgressWindow.Caption);
  });
  // The chain splits only on A and so forms one child set per run. The first run goes from 198 to
  // 199 without a message; the second reaches 200, shows the caption and returns to 0. This works
  // only because a run leaves the counter as it is.
  Fred::ChildSetsSinceProgress = 198;
  Run(Chain());  // forms one child set
  EXPECT_EQ(Fred::ChildSetsSinceProgress, 199);
  EXPECT_TRUE(captions.empty());
  Run(Chain());
  EXPECT_EQ(Fred::ChildSetsSinceProgress, 0);
  EXPECT_EQ(captions, std::vector<std::string>{"Working on ranking arguments.\n\r\n\r 1\n\r\n\rI'll be done before "
                                               "the first digit reaches 4"});
}

TEST_F(FredReport, TypologyRunLeavesTheDotSourceAlone) {
  Run(Chain());
  std::vector<std::string> before = ReadLines(Out("xHasse.txt"));
  Form1::RunningFactorialTypology = true;
  Run(MakeData({"A", "B"}, {{"i1", {"w1", {1, 0}}, {{"r1", {0, 1}}}}}), true);
  // The data of the second run would give a different graph, so an unchanged file shows that the
  // typology run did not write one.
  EXPECT_EQ(ReadLines(Out("xHasse.txt")), before);
  std::vector<std::string> plain = Plain();
  // The section number continues from the run before, which is why this heading is not number 1.
  EXPECT_EQ(plain[1], "3. Ranking Arguments, based on the Fusional Reduction Algorithm");
  EXPECT_EQ(plain[plain.size() - 2], "      B >> A");
}

}  // namespace

namespace {

TEST_F(FredReport, MiniTableauxForPairsWithOneWinnerPreferringConstraint) {
  Form1::chkMiniTableaux.SetValue(1);
  // i1/r1: A alone prefers the winner, B the rival, C is violated once by both, D by neither.
  // i1/r2: A and C prefer the winner.  i2/r3: A alone, no rival-preferring constraint.
  // i2/r4: B alone prefers the winner, A the rival.
  Run(MakeData({"A", "B", "C", "D"}, {{"i1", {"w1", {0, 1, 1, 0}}, {{"r1", {1, 0, 1, 0}}, {"r2", {1, 0, 2, 0}}}},
                                      {"i2", {"w2", {1, 0, 0, 0}}, {{"r3", {1, 1, 0, 0}}, {"r4", {0, 1, 0, 0}}}}}));
  std::vector<std::string> plain = Plain();
  auto at = std::find(plain.begin(), plain.end(), "2. Mini-Tableaux");
  ASSERT_NE(at, plain.end());
  // Only r1 and r4 get a tableau. In the first, C stays although it is a tie, because both
  // candidates violate it, while D is left out; in the second neither C nor D is violated. r2
  // fails because two constraints prefer its winner, and r3 because none prefers the rival.
  EXPECT_EQ(std::vector<std::string>(at, plain.end()),
            (std::vector<std::string>{
                "2. Mini-Tableaux", "", "The following small tableaux may be useful in presenting ranking arguments. ",
                "They include all winner-rival comparisons in which there is just one ",
                "winner-preferring constraint and at least one loser-preferring constraint.  ",
                "Constraints not violated by either candidate are omitted.", "", "", "/i1/: ", "  |>w1| r1",
                "A |   |1  ", "B |1  |   ", "C |1  |1  ", "", "/i2/: ", "  |>w2| r4", "A |1  |   ", "B |   |1  "}));
}

TEST_F(FredReport, NoMiniTableauxWhenNoPairQualifies) {
  Form1::chkMiniTableaux.SetValue(1);
  // The winner has 0,0,1 and the rival 1,1,0, so A and B both prefer the winner. C prefers the
  // rival, but one winner-preferring constraint too many is enough to rule the pair out.
  Run(MakeData({"A", "B", "C"}, {{"i1", {"w1", {0, 0, 1}}, {{"r1", {1, 1, 0}}}}}));
  std::vector<std::string> plain = Plain();
  EXPECT_EQ(std::vector<std::string>(plain.end() - 5, plain.end()),
            (std::vector<std::string>{"Constraints not violated by either candidate are omitted.", "",
                                      "No such tableaux could be created.  You may wish to remedy this ",
                                      "by adding more candidates to your input file.", ""}));
}

}  // namespace

namespace {

TEST_F(FredReport, ADotSourceThatCannotBeOpenedSkipsTheDiagram) {
  platform::files::MakeFolder(Out("xHasse.txt"));  // a folder where the source should go
  Run(Chain());
  // The failure to open the source is passed over without a message box, and the file number ends
  // at 0 as after an ordinary close.
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Module1::HasseFile, 0);
  EXPECT_FALSE(platform::files::FileExists(Out("xHasse.gif")));
  // Both reports still end with the last ranking, so losing the diagram costs nothing else.
  std::vector<std::string> doc = Doc();
  EXPECT_EQ(doc.back(), "\tB >> C");
  std::vector<std::string> plain = Plain();
  EXPECT_EQ(plain[plain.size() - 2], "      B >> C");
}

}  // namespace
