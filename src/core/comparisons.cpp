/*
 * Turns violation counts into bit masks and numbers distinct masks. Comparisons fills one flat
 * array in a single pass over the forms; MaskIndex stores its masks end to end and finds them
 * through a separate table of slots, which can be rebuilt without renumbering a mask.
 */
#include "core/comparisons.h"


namespace ranking {

Comparisons::Comparisons(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                         const Array2<int32_t>& WinnerViolations, const Array3<int32_t>& RivalViolations,
                         int32_t NumberOfConstraints)
    : words_(ConstraintSet::Words(NumberOfConstraints)) {
  std::size_t pairs = 0;
  // A negative count adds nothing, which matches the rival loop below.
  for (int32_t i = 1; i <= NumberOfForms; ++i) pairs += NumberOfRivals(i) > 0 ? NumberOfRivals(i) : 0;
  form_.reserve(pairs);
  rival_.reserve(pairs);
  // Each pair takes two runs of words, the winner's first. With 70 constraints a run is 2 words,
  // so pair 3 starts at word 12 and its rival mask at 14.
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
        // Subtracting 1 from 0 gives all ones and subtracting 0 gives none, so the bit is kept or
        // dropped without a branch. Constraint 70 is bit 6 of word 1.
        w[k >> 6] |= bit & (0 - static_cast<uint64_t>(winner[k] < rival[k]));
        l[k >> 6] |= bit & (0 - static_cast<uint64_t>(rival[k] < winner[k]));
      }
    }
  }
}

MaskIndex::MaskIndex(int32_t words, std::size_t expected) : words_(words) {
  std::size_t slots = 16;
  while (slots < 2 * expected) slots *= 2;
  slots_.assign(slots, -1);
  masks_.reserve(expected * static_cast<std::size_t>(words));
}

// The slot holding the mask, or the empty slot where it belongs.
std::size_t MaskIndex::SlotOf(const uint64_t* mask) const {
  uint64_t h = 0;
  for (int32_t w = 0; w < words_; ++w) {
    h = (h ^ mask[w]) * 0x9E3779B97F4A7C15ull;
    // The shift carries high bits down, because the slot is taken from the low ones.
    h ^= h >> 29;
  }
  const std::size_t last = slots_.size() - 1;
  // The mask replaces a modulo because the size is a power of two. The loop ends only at a match
  // or an empty slot, so the table must never be full.
  for (std::size_t s = static_cast<std::size_t>(h ^ h >> 32) & last;; s = (s + 1) & last) {
    const int32_t n = slots_[s];
    if (n < 0) return s;
    const uint64_t* other = Mask(n);
    int32_t w = 0;
    while (w < words_ && mask[w] == other[w]) ++w;
    if (w == words_) return s;
  }
}

void MaskIndex::Grow() {
  std::vector<int32_t> old = std::move(slots_);
  slots_.assign(old.size() * 2, -1);
  for (int32_t n : old)
    if (n >= 0) slots_[SlotOf(Mask(n))] = n;
}

// The argument must not point into this index's own masks: the insertion can move them. Pointers
// from an earlier Mask call can go stale for the same reason.
std::pair<int32_t, bool> MaskIndex::Insert(const uint64_t* mask) {
  std::size_t s = SlotOf(mask);
  if (slots_[s] >= 0) return {slots_[s], false};
  const int32_t n = Size();
  masks_.insert(masks_.end(), mask, mask + words_);
  // Half full at most, so that a search meets an empty slot soon.
  if (2 * static_cast<std::size_t>(n + 1) > slots_.size()) {
    Grow();
    // The slot found earlier belonged to the smaller table. The ninth mask is the first to outgrow
    // 16 slots.
    s = SlotOf(mask);
  }
  slots_[s] = n;
  return {n, true};
}

}  // namespace ranking
