// The two rankers and the a priori rankings from the main window: a tab-delimited file on disk,
// the algorithm chosen, the ranking button, and the report the user then reads.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "ranking/apriori.h"
#include "ranking/cd_fixture.h"
#include "ranking/compute_ranking.h"
#include "startup/current_file.h"

namespace cd_test {
namespace {

using namespace Form1;

// The five constraints of LoadFiveConstraints, as a file.
const char* const kFiveConstraints =
    "\t\t\tNoLabial\tNoCoda\tMax-IO\tDep-IO\tIdent(voice)\r\n"
    "\t\t\t*Lab\t*Cod\tMax\tDep\tIdent\r\n"
    "a\taw\t1\t1\t0\t0\t0\t0\r\n"
    "\tax\t0\t0\t1\t1\t0\t0\r\n"
    "b\tbw\t1\t0\t0\t0\t0\t1\r\n"
    "\tbx\t0\t0\t0\t0\t1\t0\r\n"
    "c\tcw\t1\t0\t1\t0\t0\t0\r\n"
    "\tcx\t0\t0\t0\t0\t0\t1\r\n";

// A and B prefer the winner, C the rival: B alone would do, unless C must outrank B.
const char* const kThree =
    "\t\t\tA\tB\tC\r\n"
    "\t\t\tA\tB\tC\r\n"
    "i\tw\t1\t0\t0\t1\r\n"
    "\tr\t0\t1\t1\t0\r\n";

class CdRunTest : public CdTest {
 protected:
  void SetUp() override {
    CdTest::SetUp();
    Module1::SafePlace = Dir() + "user";
    BindRankingHandlers();
    chkArguerOn.SetValue(0);
  }
  std::vector<int32_t> Strata() const {
    std::vector<int32_t> strata;
    for (int k = 1; k <= Data.NumberOfConstraints; ++k) strata.push_back(Form1::Stratum(k));
    return strata;
  }
  static bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(CdRunTest, TheThreeRankersFindThreeRankings) {
  Use(kFiveConstraints);
  struct Case {
    platform::OptionButton* algorithm;
    std::string name;
    std::vector<int32_t> strata;
  } cases[] = {
      {&optConstraintDemotion, "Recursive Constraint Demotion", {2, 3, 1, 1, 2}},
      {&optFaithfulnessLow, "Low Faithfulness Constraint Demotion", {4, 3, 5, 1, 2}},
      {&optBiasedConstraintDemotion, "Biased Constraint Demotion", {2, 5, 1, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.algorithm->SetValue(true);
    cmdRank.DoClick();
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_TRUE(ConvergenceFlag);
    EXPECT_EQ(Strata(), c.strata);
    EXPECT_EQ(Draft().front(), "Results of Applying " + c.name + " to Tiny.txt");
    EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
  }
}

// Low-Faithfulness Constraint Demotion honours C over B; the report shows the table, and the
// check of unnecessary constraints honours it too.
TEST_F(CdRunTest, APrioriRankingsInTheLowFaithfulnessRun) {
  Use(kThree);
  WriteAPrioriFile("\tA\tB\tC\r\nA\r\nB\r\nC\t\t1\r\n");
  TickAPriori(true);
  optFaithfulnessLow.SetValue(true);
  cmdRank.DoClick();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Strata(), (std::vector<int32_t>{1, 3, 2}));
  const Lines draft = Draft();
  const auto section = std::find(draft.begin(), draft.end(), "2. A Priori Rankings");
  ASSERT_NE(section, draft.end());
  EXPECT_EQ(Lines(section + 5, section + 9), (Lines{"   A   B   C", "A           ", "B           ", "C     yes   "}));
  EXPECT_TRUE(Has(draft, "   A  Necessary"));
  EXPECT_TRUE(mnuConstrainAlgorithmsByAPrioriRankings.Checked());
}

// Yes to Biased Constraint Demotion's question: the whole run as without a priori rankings, even
// those an earlier run read, the item keeping its tick for later runs.
TEST_F(CdRunTest, BiasedRunWithoutAPrioriRankings) {
  Use(kThree);
  WriteAPrioriFile("\tA\tB\tC\r\nA\r\nB\r\nC\t\t1\r\n");
  TickAPriori(true);
  chkArguerOn.SetValue(1);
  chkDetailedArguments.SetValue(1);
  auto aPrioriReason = [](const Lines& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& l) { return l.find("(a priori ranking)") != std::string::npos; });
  };
  optConstraintDemotion.SetValue(true);
  cmdRank.DoClick();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Strata(), (std::vector<int32_t>{1, 3, 2}));
  EXPECT_TRUE(Has(Draft(), "2. A Priori Rankings"));
  EXPECT_TRUE(aPrioriReason(Draft()));

  optBiasedConstraintDemotion.SetValue(true);
  boxes.Answer(platform::Answer::Yes);
  cmdRank.DoClick();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(Strata(), (std::vector<int32_t>{1, 1, 2}));
  const Lines draft = Draft();
  EXPECT_FALSE(Has(draft, "2. A Priori Rankings"));
  EXPECT_TRUE(Has(draft, "   A  Not necessary"));
  EXPECT_TRUE(Has(draft, "Original set of ERCs"));
  EXPECT_FALSE(aPrioriReason(draft));
  EXPECT_TRUE(mnuConstrainAlgorithmsByAPrioriRankings.Checked());
  EXPECT_FALSE(APrioriRankingsSetAside);
}

// Saving the strata: every successful run rewrites the file, which the next run reads as it stands.
TEST_F(CdRunTest, StrataSavedAsAPrioriRankingsAreReadBack) {
  Use(kFiveConstraints);
  mnuSaveAPrioriRankings.DoClick();
  optFaithfulnessLow.SetValue(true);
  cmdRank.DoClick();
  EXPECT_EQ(ReadLines(Output("TinyAPriori.txt")),
            (Lines{"\t*Lab\t*Cod\tMax\tDep\tIdent", "*Lab\t\t\t1\t\t", "*Cod\t1\t\t1\t\t", "Max\t\t\t\t\t",
                   "Dep\t1\t1\t1\t\t1", "Ident\t1\t1\t1\t\t"}));

  TickAPriori(true);
  optConstraintDemotion.SetValue(true);
  cmdRank.DoClick();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Strata(), (std::vector<int32_t>{4, 3, 5, 1, 2}));
}

}  // namespace
}  // namespace cd_test
