// "Ranking Value to Ranking Probability Conversion": the probability that each constraint
// outranks each one below it, as a triangular table in the three result files and as the GLA's
// own Hasse source <name>Hasse.txt (edges labelled with the probabilities, dotted below 0.95),
// which dot then draws.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/array.h"

namespace GLA {

// The dot source of the learned grammar, line by line, for the constraints in ranked order
// `SlotFiller` (highest value first).
std::vector<std::string> HasseSourceLines(const platform::Array1<int32_t>& SlotFiller);
// The section, the Hasse source, and the drawing.
void PrintPairwiseRankingProbabilities(const platform::Array1<int32_t>& SlotFiller);

}  // namespace GLA
