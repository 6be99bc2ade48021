// The close of the report: the Hasse picture when there is one, the test's details and the
// parameters of the run.
#include <gtest/gtest.h>

#include "arguments/dot_runs.h"
#include "gla/after_learning.h"
#include "gla/gla_state.h"
#include "gla/window.h"
#include "report_steps_fixture.h"

namespace gla_steps_test {
namespace {

using namespace GLA;

// Fills the shared state with what a finished learning run and grammar test would leave, so that
// PrintFinalDetails can be called without running either.
class FinalDetailsTest : public StepsTest {
 protected:
  void SetUp() override {
    StepsTest::SetUp();
    // The final values put *Coda above Max-IO; the second test starts them in the opposite order.
    Put({{"*Coda", "NoCoda", 104.5}, {"Max-IO", "Max", 95.25}}, {{"pat", {{"pat", 1, {1, 0}}, {"pa", 1, {0, 1}}}}});
    Module1::CyclesToTest = 2000;
    // The report divides this error by the number of candidates and writes it as a percentage:
    // 0.125 / 2 = 0.0625, or 6.250 percent.
    GrammarTestError = 0.125;
    TotalCandidates = 2;
    TotalLearningTrials = 1500;
    NumberOfStages = 2;
    // Stages count from 1, and the five arrays must have room for both before they are filled.
    TrialsInStage.ReDim(2);
    PlastMark.ReDim(2);
    PlastFaith.ReDim(2);
    NoiseMark.ReDim(2);
    NoiseFaith.ReDim(2);
    TrialsInStage(1) = 1000;
    TrialsInStage(2) = 500;
    PlastMark(1) = PlastFaith(1) = 2;
    // In stage 2 the two plasticities differ, so exchanged markedness and faithfulness columns
    // would fail the test.
    PlastMark(2) = 0.2;
    PlastFaith(2) = 0.02;
    NoiseMark(1) = NoiseFaith(1) = NoiseMark(2) = NoiseFaith(2) = 2;
  }
};

TEST_F(FinalDetailsTest, DefaultStartingValuesAndNoPicture) {
  // Seconds, reported in minutes: 90 becomes 1.500.
  LearningTime = 90;
  PrintFinalDetails();
  // The whole draft is compared, blank lines included, so a change of spacing fails here too.
  // Neither closing note appears, as neither menu item is ticked.
  EXPECT_EQ(Draft(), (Lines{"", "1. Testing the Grammar:  Details", "", "The grammar was tested for 2000 cycles.", "",
                            "Average error per candidate:  6.250 percent", "", "Learning time:  1.500 minutes", "", "",
                            "", "2. Parameter Values Used by the GLA", "", "Initial Rankings", "",
                            "All constraints started out at the default value of 100.", "", "Schedule for GLA Parameters",
                            "", "Stage  Trials  PlastMark  PlastFaith  NoiseMark  NoiseFaith",
                            "1       1000     2.000      2.000       2.000      2.000   ",
                            "2       500      0.200      0.020       2.000      2.000   ", "", "",
                            "There were a total of 1500 learning trials.", ""}));
  // No picture was drawn: no "Hasse Diagram" section.
  EXPECT_EQ(Html().at(0), "<p><b>1. Testing the Grammar:  Details</b><p><p>");
}

TEST_F(FinalDetailsTest, SeparateStartingValuesAndBothNotes) {
  // Choice 2 replaces the sentence about the default value of 100 with a table of starting and
  // final values.
  InitialRankingChoice = 2;
  // Indexed by constraint: *Coda starts at 50 and Max-IO at 100. Max-IO is therefore listed first,
  // although *Coda ends higher, at 104.5 against 95.25.
  InitialRankingValue(1) = 50;
  InitialRankingValue(2) = 100;
  LearningTime = 30;
  // Each of these two ticks adds its own sentence after the count of trials, the exact proportions
  // first.
  mnuExactProportions.SetChecked(true);
  mnuMagri.SetChecked(true);
  PrintFinalDetails();
  // The starting values before any a priori adjustment, highest first, beside the final ones.
  EXPECT_EQ(Section(Draft(), "Constraint)  Initial Ranking  Final Ranking", ""),
            (Lines{"Constraint)  Initial Ranking  Final Ranking", "Max-IO           100.000         95.250    ",
                   "*Coda            50.000          104.500   "}));
  // The headings carry no section numbers here, unlike those of the draft.
  EXPECT_EQ(Quality(), (Lines{"", "", "\\h1Testing the Grammar:  Details", "The grammar was tested for 2000 cycles.",
                              "Average error per candidate:  6.250 percent", "Learning time:  0.500 minutes", "", "",
                              "\\h1Parameter Values Used by the GLA", "Initial Rankings (final rankings also shown)",
                              "\\ts3", "Constraint\tInitial Ranking\tFinal Ranking", "\\csMax-IO\\ce\t100.000\t95.250",
                              "\\cs*Coda\\ce\t50.000\t104.500", "\\te", "Schedule for GLA Parameters", "\\ks", "\\ts6",
                              "\\ntStage\tTrials\tPlastMark\tPlastFaith\tNoiseMark\tNoiseFaith",
                              "1\t1000\t2.000\t2.000\t2.000\t2.000", "2\t500\t0.200\t0.020\t2.000\t2.000", "\\te\\ke",
                              "There were a total of 1500 learning trials.", "",
                              "Data were presented non-stochastically, in exact proportions to their frequencies in "
                              "the input file.",
                              "", "The Magri update rule was employed."}));
}

}  // namespace
}  // namespace gla_steps_test
