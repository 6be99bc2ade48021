// The GLA report's title block and its "Ranking Values Found" section, with the head of
// <name>TabbedOutput.txt (left open for the grammar test) and <name>MostRecentRankingValues.txt.
#pragma once
#include <string>

#include "core/numbers.h"
#include "platform/array.h"

namespace GLA {

using num::Int8;
using num::ThreeDecPlaces;

// The title and the date, version and running-header lines, in the three result files.
void PrintAHeader(const std::string& MyAlgorithmName);
// The ranking values from highest to lowest under ThingFound & " Found", and the two side files.
void PrintGLAResults(platform::Array1<double>& RankingValue, const std::string& ThingFound);
// The constraints by descending value, ties in the order the exchanges leave them (A 5, B 3, C 3,
// D 4 gives A, D, C, B). Index 0 of the result is unused.
platform::Array1<int32_t> RankedOrder(const platform::Array1<double>& RankingValue, int32_t n);

}  // namespace GLA
