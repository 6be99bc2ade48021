// The report steps of a completed run after the ranking values, in the order the run calls them:
// the grammar test with its "Matchup to Input Frequencies" section (it also finishes and closes
// <name>TabbedOutput.txt, which PrintGLAResults opened), the approximate tableaux with the
// pairwise ranking probabilities, the GLA Hasse diagram and the active constraints, and the final
// details. They read the state of gla_state.h as learning left it.
#pragma once
#include <cstdint>

#include "platform/array.h"

namespace GLA {

// Tests the learned grammar CyclesToTest times; writes the section and the rest of the tabbed
// output when ShouldIPrint; returns the sum of squared errors.
double GLATestGrammar(platform::Array1<double>& RankingValue, bool ShouldIPrint, int32_t CyclesToTest);
// Tableaux (when ticked), "Ranking Value to Ranking Probability Conversion" with the Hasse source
// and its drawing, and "Active Constraints".
void PrepareApproximateTableaux();
// The Hasse picture, "Testing the Grammar:  Details" and "Parameter Values Used by the GLA".
void PrintFinalDetails();

}  // namespace GLA
