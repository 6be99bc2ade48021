// The approximate tableaux under the final ranking, their headings and candidates' shares, and the
// active constraints.
#include <gtest/gtest.h>

#include "gla/after_learning.h"
#include "gla/approximate_tableaux.h"
#include "gla/gla_state.h"
#include "gla/grammar_test.h"
#include "gla/report.h"
#include "gla/window.h"
#include "report_steps_fixture.h"

namespace gla_steps_test {
namespace {

using namespace GLA;

// Adds one set of data in which B and C tie at 3, so that the order given to tied constraints
// shows in the results.
class ApproximateTableauxTest : public StepsTest {
 protected:
  // A 5, B 3, C 3, D 4. /ba/: [ba] violates B, [pa] C, [ma] D. /da/: [da] violates A, [na] and
  // [na2] B alike.
  void PutFourConstraints() {
    // A constraint is given by full name, short name and ranking value; a candidate by name,
    // frequency and its violations in the order A, B, C, D.
    Put({{"Alpha", "A", 5}, {"Beta", "B", 3}, {"Gamma", "C", 3}, {"Delta", "D", 4}},
        {{"ba", {{"ba", 1, {0, 1, 0, 0}}, {"pa", 0, {0, 0, 1, 0}}, {"ma", 0, {0, 0, 0, 1}}}},
         {"da", {{"da", 1, {1, 0, 0, 0}}, {"na", 0, {0, 1, 0, 0}}, {"na2", 0, {0, 1, 0, 0}}}}});
  }
};

TEST_F(ApproximateTableauxTest, OrdersStrataAndLabelsOfTiedValues) {
  PutFourConstraints();
  const Array1<int32_t> slots = RankedOrder(RankingValue, 4);
  // Slots go from rank to constraint. Exchanging B with the higher D turns 1, 2, 3, 4 into 1, 4,
  // 3, 2, which leaves C ahead of B despite their tie.
  EXPECT_EQ((std::vector<int32_t>{slots(1), slots(2), slots(3), slots(4)}), (std::vector<int32_t>{1, 4, 3, 2}));
  const Array1<int32_t> strata = StrataByValue(RankingValue, 4);
  // Strata go the other way, from constraint to rank, and here the tied B comes before C.
  EXPECT_EQ((std::vector<int32_t>{strata(1), strata(2), strata(3), strata(4)}), (std::vector<int32_t>{1, 3, 4, 2}));
  const Array1<std::string> labels = HeadingLabels(slots);
  // Labels are indexed by constraint. The number compares a constraint with the next one down in
  // the slots, so B, the lowest, has none.
  EXPECT_EQ((Lines{labels(1), labels(2), labels(3), labels(4)}), (Lines{"A (0.639)", "B", "C (0.501)", "D (0.639)"}));
  // The 0 only fills index 0; the ranked constraints stand at 1 to 4.
  const int32_t order[] = {0, slots(1), slots(2), slots(3), slots(4)};
  auto of = [](int32_t f) { return [f](int32_t c, int32_t k) { return RivalViolations(f, c, k); }; };
  // D rules out [ma] and C rules out [pa], which leaves candidate 0. With B above C the result
  // would be 1.
  EXPECT_EQ(OutputUnder(2, 4, order, of(1)), 0);
  EXPECT_EQ(OutputUnder(2, 4, order, of(2)), 1);  // of [na] and [na2], the earlier
}

TEST_F(ApproximateTableauxTest, LabelsBeyondTheTableAndValuesNeverKept) {
  // Hi leads Lo by 13.23, which is labelled with a bare 1. The value -1000000 earns stratum 0
  // instead of a third stratum.
  Put({{"Hi", "Hi", 113.23}, {"Lo", "Lo", 100}, {"Gone", "Gone", -1000000}}, {{"a", {{"a", 1, {0, 0, 0}}}}});
  const Array1<int32_t> slots = RankedOrder(RankingValue, 3);
  const Array1<std::string> labels = HeadingLabels(slots);
  EXPECT_EQ(labels(1), "Hi(1)");
  const Array1<int32_t> strata = StrataByValue(RankingValue, 3);
  EXPECT_EQ((std::vector<int32_t>{strata(1), strata(2), strata(3)}), (std::vector<int32_t>{1, 2, 0}));
}

TEST_F(ApproximateTableauxTest, TheSectionsOfACompletedTest) {
  PutFourConstraints();
  // Rows are forms and columns are candidates, with the winner at 0. Candidates whose share is 0
  // get no number in the heading.
  GeneratedProportion.ReDim(2, 2);
  GeneratedProportion(1, 1) = 1;  // [pa] won every trial
  GeneratedProportion(2, 0) = 0.25;
  GeneratedProportion(2, 1) = 0.75;
  ActiveConstraint(3) = true;
  PrepareApproximateTableaux();
  const Lines draft = Draft();
  EXPECT_EQ(draft.at(1), "1. Tableaux");
  // Columns by the strata (A, D, B, C), labels by the ranked order; shares after the names.
  EXPECT_EQ(Section(draft, "/ba/: ", ""), (Lines{"/ba/: ", "          |ba|pa (1.000)|ma", "A (0.639) |  |          |  ",
                                                 "D (0.639) |  |          |1 ", "B         |1 |          |  ",
                                                 "C (0.501) |  |    1     |  "}));
  EXPECT_EQ(Section(draft, "/da/: ", "")[1], "          |na (0.750)|na2|da (0.250)");
  // A row gives the probability of outranking the column's constraint. Columns run D, C, B, so a
  // difference of 1 gives 0.639, of 2 gives 0.761 and a tie 0.501.
  EXPECT_EQ(Section(draft, "A  0.639  0.761  0.761", ""),
            (Lines{"A  0.639  0.761  0.761", "D         0.639  0.639", "C                0.501"}));
  EXPECT_EQ(Section(draft, "Alpha  Inactive", ""),
            (Lines{"Alpha  Inactive", "Delta  Inactive", "Gamma  Active  ", "Beta   Inactive"}));
  const Lines quality = Quality();
  // The same triangle, with \sh in the cells left of the diagonal.
  EXPECT_EQ(Section(quality, "\\ts4", "\\te\\ke"),
            (Lines{"\\ts4", "\t\\csD\\ce\t\\csC\\ce\t\\csB\\ce", "\\csA\\ce\t0.639\t0.761\t0.761",
                   "\\csD\\ce\t\\sh\t0.639\t0.639", "\\csC\\ce\t\\sh\t\\sh\t0.501"}));
  // Two rows are left from here to the end of the table: Gamma and, ranked below it, Beta.
  EXPECT_EQ(Section(quality, "\\csGamma\\ce\tActive", "\\te\\ke").size(), 2u);
}

TEST_F(ApproximateTableauxTest, WithoutTableauxTheProbabilitiesAndActiveConstraintsAreStillWritten) {
  PutFourConstraints();
  GeneratedProportion.ReDim(2, 2);
  // With the tableaux left out, the probability section moves up to number 1 and the active
  // constraints to number 2.
  mnuIncludeTableaux.SetChecked(false);
  PrepareApproximateTableaux();
  const Lines draft = Draft();
  EXPECT_EQ(std::count(draft.begin(), draft.end(), "1. Tableaux"), 0);
  EXPECT_EQ(draft.at(1), "1. Ranking Value to Ranking Probability Conversion");
  EXPECT_EQ(Section(draft, "2. Active Constraints"),
            (Lines{"2. Active Constraints", "", "A constraint is active if it causes the winning candidate to defeat a rival ",
                   "in at least one competition.", "", "Alpha  Inactive", "Delta  Inactive", "Gamma  Inactive",
                   "Beta   Inactive", "", ""}));
  EXPECT_EQ(Section(Quality(), "\\ts2"), (Lines{"\\ts2", "Constraint\tStatus", "\\csAlpha\\ce\tInactive",
                                                "\\csDelta\\ce\tInactive", "\\csGamma\\ce\tInactive",
                                                "\\csBeta\\ce\tInactive", "\\te\\ke"}));
}

}  // namespace
}  // namespace gla_steps_test
