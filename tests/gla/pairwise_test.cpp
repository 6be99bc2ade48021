// The pairwise ranking probabilities: their table in the three files and the GLA's Hasse source.
#include <gtest/gtest.h>

#include "arguments/hasse_source.h"
#include "gla/gla_state.h"
#include "gla/pairwise.h"
#include "gla/report.h"
#include "report_steps_fixture.h"

namespace gla_steps_test {
namespace {

using namespace GLA;

class PairwiseTest : public StepsTest {
 protected:
  // A single input whose one candidate violates nothing: there are no rivals, so the ranking
  // values alone decide what is printed.
  void PutValues(const std::vector<Con>& constraints) {
    std::vector<int32_t> none(constraints.size(), 0);
    Put(constraints, {{"a", {{"a", 1, none}}}});
  }
  Lines Source() { return HasseSourceLines(RankedOrder(RankingValue, NumberOfConstraints)); }
};

TEST_F(PairwiseTest, AnEdgeIsDottedBelowPointNinetyFiveAndCertainOnlyBetweenNeighbours) {
  struct Case {
    double higher;
    const char* edge;
  };
  // With Lo at 0, the value of Hi is the distance between the two. Equal values are labelled
  // 0.501, not 0.5. The edge turns from dotted to solid between 4.61 (0.949) and 4.62 (0.95), and
  // the label becomes a plain 1 between 8.69 and 8.70.
  const Case cases[] = {
      {0, "   1 -> 2 [fontsize=11,style=dotted,label=0.501,fontsize=11]"},
      {4.61, "   1 -> 2 [fontsize=11,style=dotted,label=0.949,fontsize=11]"},
      {4.62, "   1 -> 2 [fontsize=11,label=0.95,fontsize=11]"},
      {8.69, "   1 -> 2 [fontsize=11,label=0.999,fontsize=11]"},
      {8.70, "   1 -> 2 [fontsize=11,label= 1 ]"},
  };
  for (const Case& c : cases) {
    PutValues({{"Hi", "Hi", c.higher}, {"Lo", "Lo", 0}});
    EXPECT_EQ(Source(), (Lines{"digraph G {", "   1 [label=\"Hi\",fontsize = 14]", "   2 [label=\"Lo\",fontsize = 14]",
                               c.edge, "}"}))
        << c.higher;
  }
}

// Nodes keep the numbers of the constraint order (D is 1, B is 2, Max"IO is 3, C is 4), while the
// edges are listed by rank. Max"IO is certain to outrank all the others, but only the edge to its
// neighbour B is drawn, 3 -> 2. The uncertain pairs B-C, B-D and C-D each get theirs. The
// quotation mark in the name is escaped for the source.
TEST_F(PairwiseTest, TheTableAndTheSourceFollowTheRankedOrder) {
  // Ranked order Max"IO (8.7), B (0), C (0), D (-4.62): the constraint order is another.
  PutValues({{"D", "D", -4.62}, {"B", "B", 0}, {"Max\"IO", "Max\"IO", 8.7}, {"C", "C", 0}});
  PrintPairwiseRankingProbabilities(RankedOrder(RankingValue, NumberOfConstraints));
  // Waiting to go in place with the run's result files.
  EXPECT_EQ(ReadLines(platform::files::CurrentVersion(HasseSource::SourcePath())),
            (Lines{"digraph G {", "   1 [label=\"D\",fontsize = 14]", "   2 [label=\"B\",fontsize = 14]",
                   "   3 [label=\"Max\\\"IO\",fontsize = 14]", "   4 [label=\"C\",fontsize = 14]",
                   "   3 -> 2 [fontsize=11,label= 1 ]", "   2 -> 4 [fontsize=11,style=dotted,label=0.501,fontsize=11]",
                   "   2 -> 1 [fontsize=11,label=0.95,fontsize=11]", "   4 -> 1 [fontsize=11,label=0.95,fontsize=11]",
                   "}"}));
  // The file number is given back as soon as the source is written.
  EXPECT_EQ(Module1::HasseFile, 0);
  EXPECT_EQ(pctProgressWindow.PrintedLines, Lines{"Creating Hasse diagram..."});

  // Rows leave out the lowest constraint and columns the highest, so four constraints make a 3 by
  // 3 table. Cells below the diagonal are shaded here and blank in the draft. The distance of 8.7
  // reads 0.9991 in the table although its edge is labelled 1, and 8.7 + 4.62 = 13.32 is shown as
  // >.999999.
  EXPECT_EQ(Quality(),
            (Lines{"", "\\ks", "", "\\h1Ranking Value to Ranking Probability Conversion",
                   "The computed ranking values imply the pairwise ranking probabilities given below.  In the table, "
                   "the probability given is that of the constraint in the row headings outranking the constraint in "
                   "the column headings.",
                   "", "\\ts4", "\t\\csB\\ce\t\\csC\\ce\t\\csD\\ce", "\\csMax\"IO\\ce\t0.9991\t0.9991\t>.999999",
                   "\\csB\\ce\t\\sh\t0.501\t0.95", "\\csC\\ce\t\\sh\t\\sh\t0.95", "\\te\\ke"}));
  EXPECT_EQ(Draft(), (Lines{"", "1. Ranking Value to Ranking Probability Conversion", "",
                            "The computed ranking values imply the pairwise ranking probabilities given below.  ",
                            "In the table, the probability given is that of the constraint in the row headings "
                            "outranking the ",
                            "constraint in the column headings.", "",
                            "          B       C        D    ", "Max\"IO  0.9991  0.9991  >.999999",
                            "B               0.501     0.95  ", "C                         0.95  ", ""}));
}

// One constraint has nothing to outrank: the source has a node but no edge, and the table shrinks
// to an empty heading line without rows.
TEST_F(PairwiseTest, OneConstraint) {
  PutValues({{"Max", "Max", 100}});
  PrintPairwiseRankingProbabilities(RankedOrder(RankingValue, NumberOfConstraints));
  // Waiting to go in place with the run's result files.
  EXPECT_EQ(ReadLines(platform::files::CurrentVersion(HasseSource::SourcePath())),
            (Lines{"digraph G {", "   1 [label=\"Max\",fontsize = 14]", "}"}));
  EXPECT_EQ(Section(Quality(), "\\ts1"), (Lines{"\\ts1", "", "\\te\\ke"}));
  EXPECT_EQ(Section(Draft(), "constraint in the column headings."), (Lines{"constraint in the column headings.", "", " ", ""}));
}

}  // namespace
}  // namespace gla_steps_test
