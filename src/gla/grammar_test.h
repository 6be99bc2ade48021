// The test of a learned grammar: every input evaluated CyclesToTest times under noise with the
// final ranking values, the share of each candidate among the outputs set against the share of
// its input frequency, and the constraints that ever decided a comparison marked active. Writes
// "Matchup to Input Frequencies" and the table part of <name>TabbedOutput.txt, then closes it.
// GLATestGrammar itself is declared with the run's other report steps in after_learning.h.
#pragma once
#include <cstdint>

#include "platform/array.h"

namespace GLA {

// The outcome of one test, kept apart from the report so that a test can look at it whole.
struct GrammarTestCounts {
  platform::Array2<int32_t> TestWins;           // (form, candidate)
  platform::Array2<double> TargetProportion;    // (form, candidate)
  double SumOfSquaredErrors = 0;
};

// The candidate that wins under the constraints taken in `order`: of two candidates that no
// constraint tells apart, the earlier one.
int32_t OutputUnder(int32_t form, const platform::Array1<int32_t>& order);

// The trials and the proportions: fills GeneratedProportion, TotalCandidates and ActiveConstraint
// (which it only ever sets). `showProgress` switches the progress box on.
GrammarTestCounts RunGrammarTest(const platform::Array1<double>& RankingValue, int32_t CyclesToTest,
                                 bool showProgress);

}  // namespace GLA
