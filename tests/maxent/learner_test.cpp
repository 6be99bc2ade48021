/*
 * Checks the learner's arithmetic against numbers worked out by hand. Make wraps a list of
 * tableaux in the callbacks the learner reads, and Prepare runs the four setup steps that come
 * before learning. The tests then either step Cycle by themselves and look at weights and expected
 * counts, or go through Learn to see when it reports, stops or throws.
 */
#include "maxent/learner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using maxent::Learner;
using maxent::LearningStopped;

struct Candidate {
  double frequency;
  std::vector<int> violations;
};
using Input = std::vector<Candidate>;  // the winner first

Learner Make(const std::vector<Input>& inputs, int constraints) {
  Learner::Source s;
  s.NumberOfForms = static_cast<int32_t>(inputs.size());
  s.NumberOfConstraints = constraints;
  // Forms and constraints are counted from 1, candidates from 0 with the winner at 0, so the
  // rivals number one less than the candidates.
  s.NumberOfRivals = [&](int32_t i) { return static_cast<int32_t>(inputs[i - 1].size()) - 1; };
  s.Frequency = [&](int32_t i, int32_t j) { return inputs[i - 1][j].frequency; };
  s.Violation = [&](int32_t i, int32_t j, int32_t k) { return inputs[i - 1][j].violations[k - 1]; };
  return Learner(s);
}

// The preparation of a run with these limits.
void Prepare(Learner& l, double maximum) {
  // A failed assertion here leaves only Prepare, not the calling test. The order matters: a
  // constraint without observed violations starts at the maximum, so the violations must be
  // counted before the weights are set.
  ASSERT_TRUE(l.CalculateObservedProportions());
  l.CalculateObservedViolations();
  l.InitialWeights(maximum);
  l.CalculateSlowingFactor();
}

// The rival holds 1 of 4 occurrences. Its predicted share e^-w / (1 + e^-w) equals 1/4 when e^w =
// 3, so the weight must tend to ln 3, about 1.0986.
const std::vector<Input> kWorkedExample = {{{3, {0}}, {1, {1}}}};

TEST(LearnerTest, WorkedExampleTendsToLnThree) {
  Learner l = Make(kWorkedExample, 1);
  Prepare(l, 50);
  EXPECT_EQ(l.ObservedViolations()[0], 1);
  EXPECT_EQ(l.SlowingFactor(), 1);
  EXPECT_EQ(l.Weight()[0], 1.0);
  // At weight 1 this is -1 - 4 * ln(1 + e^-1) = -2.253047.
  EXPECT_NEAR(l.LogProbabilityOfData(l.Weight()), -2.253047, 5e-7);
  l.Cycle(0, 50);
  EXPECT_NEAR(l.ExpectedViolations()[0], 1.075766, 5e-7);
  // The weight grows by ln(expected / observed) over the slowing factor: 1 + ln(1.075766 / 1) / 1
  // = 1.073033.
  EXPECT_NEAR(l.Weight()[0], 1.073033, 5e-7);
  l.Cycle(0, 50);
  EXPECT_NEAR(l.Weight()[0], 1.092156, 5e-7);
  // Near ln 3 a cycle leaves about a quarter of the remaining gap, so 200 cycles are ample.
  for (int c = 0; c < 200; ++c) l.Cycle(0, 50);
  EXPECT_NEAR(l.Weight()[0], std::log(3.0), 1e-9);
  l.CalculatePredictedRivalProportions(l.Weight());
  EXPECT_NEAR(l.PredictedProportion(1, 1), 0.25, 1e-9);
  EXPECT_NEAR(l.Slope(), 0, 1e-12);
}

TEST(LearnerTest, WeightLimits) {
  // Constraint 1 is violated by the observed rival, constraint 2 only by a rival never seen.
  const std::vector<Input> data = {{{3, {0, 0}}, {1, {1, 0}}, {0, {0, 1}}}};
  struct Case {
    const char* what;
    double minimum, maximum;
    std::vector<double> afterOneCycle;
  };
  // The update takes the first weight to about 1.07 and the limits are applied afterwards: 2 to 50
  // lifts it to 2, and 10 to 5 gives 5 because the maximum wins.
  const std::vector<Case> cases = {
      {"never violated: starts at the maximum and stays", 0, 50, {1.073033, 50}},
      {"minimum above maximum: every weight at the maximum", 10, 5, {5, 5}},
      {"minimum above 1: the first cycle still predicts at 1.0", 2, 50, {2, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Learner l = Make(data, 2);
    Prepare(l, c.maximum);
    EXPECT_EQ(l.Weight(), (std::vector<double>{1, c.maximum}));
    l.Cycle(c.minimum, c.maximum);
    EXPECT_NEAR(l.Weight()[0], c.afterOneCycle[0], 5e-7);
    EXPECT_EQ(l.Weight()[1], c.afterOneCycle[1]);
  }
  // The expected totals of that first cycle are those of weight 1.0 (and e^-50 for the unseen rival).
  Learner l = Make(data, 2);
  Prepare(l, 50);
  l.Cycle(2, 50);
  // The winner's harmony is 0, so the three candidates weigh 1, e^-1 and e^-50. Four occurrences
  // times the first rival's share give its expected count.
  const double p = std::exp(-1.0) / (1 + std::exp(-1.0) + std::exp(-50.0));
  EXPECT_NEAR(l.ExpectedViolations()[0], 4 * p, 1e-12);
  for (int c = 0; c < 50; ++c) l.Cycle(2, 50);
  EXPECT_EQ(l.Weight()[0], 2);  // ln 3 lies below the minimum
}

TEST(LearnerTest, HarmoniesFarApartGiveFiniteProbabilities) {
  // At weight 50, harmonies of 50,000 and 50,050: exp(-H) is 0 for both candidates.
  Learner l = Make({{{1, {1000}}, {1, {1001}}}, {{1, {0}}, {0, {1000}}}}, 1);
  Prepare(l, 50);
  // Equal limits pin the weight at 50 whatever the update computes.
  l.Cycle(50, 50);
  ASSERT_EQ(l.Weight()[0], 50);
  l.CalculatePredictedRivalProportions(l.Weight());
  for (int i = 1; i <= 2; ++i) {
    double sum = 0;
    for (int j = 0; j <= 1; ++j) {
      EXPECT_TRUE(std::isfinite(l.PredictedProportion(i, j)));
      sum += l.PredictedProportion(i, j);
    }
    EXPECT_DOUBLE_EQ(sum, 1);
  }
  // Only the difference of the harmonies counts: 50,050 - 50,000 = 50. In the second input it is
  // 50,000, and e^-50000 is exactly 0 as a double.
  EXPECT_NEAR(l.PredictedProportion(1, 1), std::exp(-50.0) / (1 + std::exp(-50.0)), 1e-30);
  EXPECT_EQ(l.PredictedProportion(2, 1), 0);
  const double logProbability = l.LogProbabilityOfData(l.Weight());
  // The second input must add 0: its winner has probability 1, and its rival, with probability 0,
  // has frequency 0 and may not bring in 0 times the logarithm of 0.
  EXPECT_NEAR(logProbability, -50 - 2 * std::log1p(std::exp(-50.0)), 1e-9);
}

TEST(LearnerTest, WhatCannotBeComputedStopsTheRun) {
  using Why = LearningStopped::Why;
  struct Case {
    const char* what;
    std::vector<Input> data;
    Why why;
    double maximum = 50;
  };
  // In the first case e^-1000 underflows to 0, so the update would need ln 0. In the second, 1 +
  // -1 makes the slowing factor, a divisor, 0. In the third, the frequencies total -2, so the
  // expected count is negative and has no logarithm.
  const std::vector<Case> cases = {
      // Violated by the observed winner, but its rival is far better: no violations expected.
      {"expected count 0", {{{1, {0, 1000}}, {0, {0, 0}}}}, Why::NoExpectedViolations},
      {"largest violation sum 0", {{{1, {1, -1}}, {1, {0, 0}}}}, Why::NoViolations},
      {"negative expected count", {{{1, {1}}, {-3, {0}}}}, Why::WeightNotFinite},
      // An unseen constraint starts at the maximum: twice 1E+308 is no double.
      {"harmony beyond a double", {{{1, {0, 1}}, {0, {2, 0}}}}, Why::HarmonyNotFinite, 1e308},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Learner l = Make(c.data, static_cast<int>(c.data[0][0].violations.size()));
    Prepare(l, c.maximum);
    const std::vector<double> before = l.Weight();
    bool caught = false;
    try {
      l.Learn(
          10, [] { return true; }, [] { return 0.0; }, [&] { return c.maximum; }, [](int32_t) {});
    } catch (const LearningStopped& e) {
      caught = true;
      EXPECT_EQ(e.Reason, c.why);
      EXPECT_EQ(e.Cycle, 1);
    }
    EXPECT_TRUE(caught);
    // The failing cycle may not leave a partial update behind.
    EXPECT_EQ(l.Weight(), before);
  }
}

TEST(LearnerTest, TheLoopStopsAtItsCancelAndReportsEveryHundredthCycle) {
  Learner l = Make(kWorkedExample, 1);
  Prepare(l, 50);
  std::vector<int32_t> reported;
  int started = 0;
  bool going = true;
  const bool all = l.Learn(
      1000, [&] { ++started; return going; }, [] { return 0.0; }, [] { return 50.0; },
      [&](int32_t cycle) {
        reported.push_back(cycle);
        if (cycle == 300) going = false;
      });
  EXPECT_FALSE(all);
  EXPECT_EQ(reported, (std::vector<int32_t>{100, 200, 300}));
  // The callback is asked before each cycle: 300 times with yes, then once more with the no that
  // ends the loop.
  EXPECT_EQ(started, 301);

  // 150 cycles: one report; 0 or fewer: none, and the weights stay.
  for (auto [cycles, reports] : {std::pair{150, 1u}, std::pair{0, 0u}, std::pair{-3, 0u}}) {
    Learner m = Make(kWorkedExample, 1);
    Prepare(m, 50);
    reported.clear();
    EXPECT_TRUE(m.Learn(cycles, [] { return true; }, [] { return 0.0; }, [] { return 50.0; },
                        [&](int32_t cycle) { reported.push_back(cycle); }));
    EXPECT_EQ(reported.size(), reports);
    if (cycles <= 0) EXPECT_EQ(m.Weight()[0], 1.0);
  }
}

TEST(LearnerTest, AnInputWithoutFrequenciesAddsNothingButIsPredicted) {
  Learner l = Make({{{3, {0}}, {1, {1}}}, {{0, {0}}, {0, {2}}}}, 1);
  Prepare(l, 50);
  EXPECT_EQ(l.ObservedProportion(2, 0), 0);
  EXPECT_EQ(l.ObservedProportion(2, 1), 0);
  EXPECT_EQ(l.ObservedViolations()[0], 1);
  // The factor is the largest violation sum of any candidate, seen or not, so the unseen rival
  // with 2 violations sets it.
  EXPECT_EQ(l.SlowingFactor(), 2);
  l.Cycle(0, 50);
  EXPECT_NEAR(l.ExpectedViolations()[0], 4 * std::exp(-1.0) / (1 + std::exp(-1.0)), 1e-12);
  l.CalculatePredictedRivalProportions(l.Weight());
  EXPECT_GT(l.PredictedProportion(2, 1), 0);
  EXPECT_DOUBLE_EQ(l.PredictedProportion(2, 0) + l.PredictedProportion(2, 1), 1);

  Learner none = Make({{{0, {0}}, {0, {1}}}}, 1);
  // With a total frequency of 0 there are no proportions to compute, and the call says so by
  // returning false.
  EXPECT_FALSE(none.CalculateObservedProportions());
}

}  // namespace
