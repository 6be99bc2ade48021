// The learned grammar in tableau form: the constraints put into one strict order by their final
// ranking values and each input's candidates evaluated under it without noise. Each heading
// carries the probability that its constraint outranks the next one down, each candidate the
// share of the grammar test it won. Then the pairwise probabilities and "Active Constraints".
// PrepareApproximateTableaux itself is declared with the run's other report steps in after_learning.h.
#pragma once
#include <cstdint>
#include <string>

#include "platform/array.h"

namespace GLA {

// A second strict order, by repeated choice of the largest value: equal values in constraint order
// (unlike the ranked order); a constraint at -1,000,000 or below keeps position 0.
platform::Array1<int32_t> StrataByValue(const platform::Array1<double>& RankingValue, int32_t n);
// The headings: the short name, then " (p)" with p the probability of outranking the next one down
// in SlotFiller, or "(1)" beyond the table; the lowest constraint's short name alone.
platform::Array1<std::string> HeadingLabels(const platform::Array1<int32_t>& SlotFiller);

// "Active  " or "Inactive" (both eight characters wide).
std::string ActiveLabel(bool MyBoolean);
void PrintActiveConstraints(const platform::Array1<int32_t>& SlotFiller, const platform::Array1<bool>& Active);

}  // namespace GLA
