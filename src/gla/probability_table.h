// The table that turns a difference of two ranking values into the probability that the higher
// constraint outranks the lower one under the learner's evaluation noise (standard deviation 2 on
// each value): p(d) = (1 + erf(d / 4)) / 2, tabled in 481 rows and looked up, never computed at
// report time.
#pragma once
#include <cstdint>
#include <string>

#include "platform/array.h"

namespace GLA {

inline constexpr int32_t kProbabilityRows = 481;  // the limit of the tables and tableau headings
inline constexpr int32_t kHasseRows = 443;        // the limit of the Hasse diagram's edges

// Rows 1..481: the difference at which a row starts, and the row's probability text
// ("0.5", "0.501", ... "0.999999", ">.999999").
extern platform::Array1<double> ProbabilityThreshold;
extern platform::Array1<std::string> ProbabilityText;

// Fills the two tables; they come out the same at every call.
void LookUpProbabilities();

// The first row up to `limit` whose threshold is greater than d; 0 when there is none.
int32_t ProbabilityRow(double d, int32_t limit);

}  // namespace GLA
