// The grammar test: outputs under noise against the input frequencies, the section "Matchup to
// Input Frequencies" and the rest of <name>TabbedOutput.txt.
#include <gtest/gtest.h>

#include "gla/after_learning.h"
#include "gla/gla_state.h"
#include "gla/window.h"
#include "platform/events.h"
#include "report_steps_fixture.h"

namespace gla_steps_test {
namespace {

using namespace GLA;

// Runs a grammar of fixed ranking values through GLATestGrammar and compares its return value, the
// generated proportions and the printed matchup with what the violations force. A test first puts
// a grammar into the GLA globals, then runs the trials, then reads the results. Draft, Quality and
// Html close their own file before reading it, while tabbed.txt is read only after
// ResultFilesClosed. Values 100 apart make the winner certain under noise; equal values leave it
// to chance.
class MatchupTest : public StepsTest {
 protected:
  // /pat/ heard as [pat] and [pa] alike; /a/ never heard. NoCoda far above Max: [pa] always.
  // Ident is violated by every candidate alike.
  void PutTwoInputs() {
    Module1::SymbolTag1 = "\\ss";
    Module1::SymbolTag2 = "\\se";
    // Violations stand in constraint order: NoCoda, Max, Ident. [pat] breaks NoCoda and [pa]
    // breaks Max, so the higher NoCoda picks [pa]; for /a/ the faithful [a] wins because [ta] adds
    // a Max violation.
    Put({{"NoCoda", "NoCoda", 100}, {"Max-IO", "Max", 0}, {"Ident-IO", "Ident", -100}},
        {{"pat", {{"pat", 1, {1, 0, 1}, 7}, {"pa", 1, {0, 1, 1}, 5}}},
         {"a", {{"a", 0, {0, 0, 1}}, {"ta", 0, {0, 1, 1}}}}});
  }
};

TEST_F(MatchupTest, TheSectionAndTheTabbedOutputOfTwoInputs) {
  PutTwoInputs();
  // The result is the sum of squared gaps between target and predicted proportions: /pat/ gives
  // .5² + .5² = .5, and /a/ gives 1² + 0² = 1.
  EXPECT_EQ(GLATestGrammar(RankingValue, true, 10), 1.5);
  EXPECT_EQ(TotalCandidates, 4);
  EXPECT_EQ(TabbedOutputFile, 0);
  ResultFilesClosed();

  // Targets are shares within one input, so frequencies 1 and 1 become .5 each. An input whose
  // frequencies sum to 0 gets targets of 0.
  EXPECT_EQ(ReadFile(Path("tabbed.txt")),
            "Input#\tInput\tCand#\tCand\tFreq. from input file\tLearning tokens\tOutput of grammar test\t"
            "Target proportion\tPredicted proportion\r\n"
            " 1 \tpat\t 0 \tpat\t 1 \t 7 \t 0 \t .5 \t 0 \r\n"
            " 1 \tpat\t 1 \tpa\t 1 \t 5 \t 10 \t .5 \t 1 \r\n"
            " 2 \ta\t 0 \ta\t 0 \t 0 \t 10 \t 0 \t 1 \r\n"
            " 2 \ta\t 1 \tta\t 0 \t 0 \t 0 \t 0 \t 0 \r\n");
  // The draft leaves a count of zero blank, padded with spaces, where the quality file and the
  // HTML print 0.
  EXPECT_EQ(Draft(), (Lines{"", "", "1. Matchup to Input Frequencies", "",
                            "", "   /pat/ Input Fr. Gen Fr.  Input #     Gen. #",
                            "   pat     0.500   0.000          7           ",
                            "   pa      0.500   1.000          5         10",
                            "", "   /a/   Input Fr. Gen Fr.  Input #     Gen. #",
                            "   a       0.000   1.000                    10",
                            "   ta      0.000   0.000" + std::string(22, ' ')}));
  EXPECT_EQ(Quality(), (Lines{"", "\\ks", "", "\\h1Matchup to Input Frequencies",
                              "\\ts5",
                              "/\\sspat\\se/\tInput Frequencies\tGenerated Frequencies\tInput Number (exact)\tGenerated Number",
                              "\\sspat\\se\t0.500\t0.000\t7\t0", "\\sspa\\se\t0.500\t1.000\t5\t10", "\\te\\ke",
                              "\\ks", "\\ts5",
                              "/\\ssa\\se/\tInput Frequencies\tGenerated Frequencies\tInput Number (exact)\tGenerated Number",
                              "\\ssa\\se\t0.000\t1.000\t0\t10", "\\ssta\\se\t0.000\t0.000\t0\t0", "\\te\\ke"}));
  const Lines html = Html();
  EXPECT_EQ(html.front(), "<p><b>1. Matchup to Input Frequencies</b><p><p>");
  EXPECT_EQ(std::count(html.begin(), html.end(), "</table>"), 2);
  // The row of [ta] is zero throughout, which shows that the HTML prints zero counts instead of
  // dropping the cells.
  EXPECT_EQ(Section(html, "ta", "</tr>"),
            (Lines{"ta", "</td>", "<td align=\"center\"", ">", "0.000", "</td>", "<td align=\"center\"", ">", "0.000",
                   "</td>", "<td align=\"center\"", ">", "0", "</td>", "<td align=\"center\"", ">", "0", "</td>"}));
}

// Display and yield run on different periods. With 2000 trials the yields fall at 501, 1002 and
// 1503, so they see the counts 500, 1000 and 1500; the next would come at 2004, after the end.
TEST_F(MatchupTest, TheProgressBoxCountsEveryFiveHundredTrialsAndTheTestYieldsEveryFiveHundredAndOne) {
  struct Case {
    int32_t trials;
    Lines atYields, atEnd;
  };
  const Case cases[] = {
      {499, {}, {"Testing the grammar..."}},
      {2000,
       {"Completed 500 test trials / 2000 ", "Completed 1000 test trials / 2000 ",
        "Completed 1500 test trials / 2000 "},
       {"Completed 2000 test trials / 2000 "}},
  };
  for (const Case& c : cases) {
    PutTwoInputs();
    Lines seen;
    platform::SetYieldHandler([&] { seen.push_back(pctProgressWindow.PrintedLines.back()); });
    GLATestGrammar(RankingValue, true, c.trials);
    EXPECT_EQ(seen, c.atYields) << c.trials;
    // The box holds one line at the end, so each new count replaces the one before it.
    EXPECT_EQ(pctProgressWindow.PrintedLines, c.atEnd) << c.trials;
  }
}

TEST_F(MatchupTest, AStopAskedForDuringTheTestLetsItFinish) {
  PutTwoInputs();
  // The flag drops at the first yield, long before trial 2000.
  platform::SetYieldHandler([] { GLARunning = false; });
  GLATestGrammar(RankingValue, true, 2000);
  EXPECT_FALSE(GLARunning);
  ResultFilesClosed();
  // The row carries all 2000 trials. Section runs from it to the end of the file, so 3 means this
  // row plus the two of /a/; a row that is not found would give 0.
  EXPECT_EQ(Section(ReadLines(Path("tabbed.txt")), " 1 \tpat\t 1 \tpa\t 1 \t 5 \t 2000 \t .5 \t 1 ").size(), 3u);
}

TEST_F(MatchupTest, UnderRealNoiseBothVariantsComeOutAndADuplicateNever) {
  // Two constraints of one value in conflict; Ident tells no candidate apart; [ta] and [ta2] are
  // the same profile.
  Put({{"NoCoda", "NoCoda", 100}, {"Max-IO", "Max", 100}, {"Ident-IO", "Ident", 100}},
      {{"pat", {{"pat", 1, {1, 0, 1}}, {"pa", 1, {0, 1, 1}}}},
       {"ta", {{"ta", 1, {0, 0, 0}}, {"ta2", 0, {0, 0, 0}}}}});
  const double error = GLATestGrammar(RankingValue, false, 1000);
  // With an even chance, 1000 trials spread the share by only about .016 around .5, so a bound of
  // .4 leaves room for random runs.
  EXPECT_GT(GeneratedProportion(1, 0), 0.4);
  EXPECT_GT(GeneratedProportion(1, 1), 0.4);
  EXPECT_EQ(GeneratedProportion(1, 0) + GeneratedProportion(1, 1), 1);
  EXPECT_EQ(GeneratedProportion(2, 0), 1);
  EXPECT_EQ(GeneratedProportion(2, 1), 0);
  const double off = GeneratedProportion(1, 0) - 0.5;
  // The two shares of /pat/ miss .5 by the same amount in opposite directions, and /ta/ matches
  // its targets 1 and 0 exactly, so only twice the square of one gap remains.
  EXPECT_DOUBLE_EQ(error, 2 * off * off);
  EXPECT_TRUE(ActiveConstraint(1));
  EXPECT_TRUE(ActiveConstraint(2));
  // Ident gives the rivals of each input equal marks, so it never decides between them, whatever
  // its noisy rank.
  EXPECT_FALSE(ActiveConstraint(3));
  // Nothing is written without ShouldIPrint; the tabbed output stays open for its owner.
  EXPECT_TRUE(files::IsOpen(TabbedOutputFile));
  EXPECT_EQ(Draft(), Lines{});
}

TEST_F(MatchupTest, NoTrialsGenerateNothing) {
  PutTwoInputs();
  EXPECT_EQ(GLATestGrammar(RankingValue, true, 0), 0.5);  // .5² twice; /a/ has no targets
  ResultFilesClosed();
  // With no trials the predicted proportion is written as 0, and the rows are still complete.
  EXPECT_EQ(Section(ReadLines(Path("tabbed.txt")), " 1 \tpat\t 1 \tpa\t 1 \t 5 \t 0 \t .5 \t 0 ").size(), 3u);
}

}  // namespace
}  // namespace gla_steps_test
