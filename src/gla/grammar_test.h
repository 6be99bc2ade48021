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

// The candidate (0..rivals) that wins under the constraints order[1..n], where violations(c, k) is
// candidate c's count of constraint k: of two candidates that no constraint tells apart, the
// earlier one.
template <class Violations>
int32_t OutputUnder(int32_t rivals, int32_t n, const int32_t* order, const Violations& violations) {
  int32_t best = 0;
  for (int32_t c = 1; c <= rivals; ++c) {
    for (int32_t k = 1; k <= n; ++k) {
      const int32_t vb = violations(best, order[k]), vc = violations(c, order[k]);
      if (vb != vc) {
        if (vc < vb) best = c;
        break;
      }
    }
  }
  return best;
}

// The trials and the proportions: fills GeneratedProportion, TotalCandidates and ActiveConstraint
// (which it only ever sets). `showProgress` switches the progress box on.
GrammarTestCounts RunGrammarTest(const platform::Array1<double>& RankingValue, int32_t CyclesToTest,
                                 bool showProgress);

}  // namespace GLA
