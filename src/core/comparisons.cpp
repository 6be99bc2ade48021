#include "core/comparisons.h"

namespace ranking {

Comparisons::Comparisons(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                         const Array2<int32_t>& WinnerViolations, const Array3<int32_t>& RivalViolations,
                         int32_t NumberOfConstraints)
    : words_(ConstraintSet::Words(NumberOfConstraints)) {
  std::size_t pairs = 0;
  for (int32_t i = 1; i <= NumberOfForms; ++i) pairs += NumberOfRivals(i) > 0 ? NumberOfRivals(i) : 0;
  form_.reserve(pairs);
  rival_.reserve(pairs);
  masks_.assign(pairs * 2 * words_, 0);
  std::size_t p = 0;
  std::vector<int32_t> winner(static_cast<std::size_t>(NumberOfConstraints > 0 ? NumberOfConstraints + 1 : 1));
  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    if (NumberOfRivals(i) >= 1)
      for (int32_t k = 1; k <= NumberOfConstraints; ++k) winner[k] = WinnerViolations(i, k);
    for (int32_t j = 1; j <= NumberOfRivals(i); ++j, ++p) {
      form_.push_back(i);
      rival_.push_back(j);
      uint64_t* w = &masks_[p * 2 * words_];
      uint64_t* l = w + words_;
      if (NumberOfConstraints < 1) continue;
      // A whole row, checked once: the loop below reads constraints 1..n.
      RivalViolations(i, j, NumberOfConstraints);
      const int32_t* rival = RivalViolations.Row(i, j);
      for (int32_t k = 1; k <= NumberOfConstraints; ++k) {
        const uint64_t bit = uint64_t{1} << (k & 63);
        w[k >> 6] |= bit & (0 - static_cast<uint64_t>(winner[k] < rival[k]));
        l[k >> 6] |= bit & (0 - static_cast<uint64_t>(rival[k] < winner[k]));
      }
    }
  }
}

}  // namespace ranking
