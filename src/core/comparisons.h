// Each winner-rival pair's comparison, built once: the constraints that prefer the winner and
// those that prefer the rival, as bit masks over the constraints. The rankers, the check for
// unnecessary constraints and the minimal-pair search read these in place of the violations, so
// one pass over a pair's masks stands for a pass over its constraints.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/tableau_data.h"

namespace ranking {

// A set of constraints 1..n, one bit each.
class ConstraintSet {
 public:
  ConstraintSet() = default;
  explicit ConstraintSet(int32_t constraints) : words_(Words(constraints), 0) {}
  static int32_t Words(int32_t constraints) { return constraints / 64 + 1; }
  bool Has(int32_t k) const { return words_[k >> 6] >> (k & 63) & 1; }
  void Add(int32_t k) { words_[k >> 6] |= uint64_t{1} << (k & 63); }
  void Remove(int32_t k) { words_[k >> 6] &= ~(uint64_t{1} << (k & 63)); }
  void Clear() { std::fill(words_.begin(), words_.end(), 0); }
  uint64_t* data() { return words_.data(); }
  const uint64_t* data() const { return words_.data(); }

 private:
  std::vector<uint64_t> words_;
};

// Calls visit(k) for every constraint k in a mask of `words` words, in ascending order.
template <class Visit>
void ForEachConstraint(const uint64_t* mask, int32_t words, Visit visit) {
  for (int32_t w = 0; w < words; ++w)
    for (uint64_t bits = mask[w]; bits; bits &= bits - 1) visit(w * 64 + std::countr_zero(bits));
}

inline bool Meets(const uint64_t* a, const uint64_t* b, int32_t words) {
  for (int32_t w = 0; w < words; ++w)
    if (a[w] & b[w]) return true;
  return false;
}

inline bool Any(const uint64_t* mask, int32_t words) {
  for (int32_t w = 0; w < words; ++w)
    if (mask[w]) return true;
  return false;
}

inline int32_t Count(const uint64_t* mask, int32_t words) {
  int32_t c = 0;
  for (int32_t w = 0; w < words; ++w) c += std::popcount(mask[w]);
  return c;
}

class Comparisons {
 public:
  // The pairs of forms 1..NumberOfForms, each form's rivals 1..NumberOfRivals(form) in order.
  Comparisons(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals, const Array2<int32_t>& WinnerViolations,
              const Array3<int32_t>& RivalViolations, int32_t NumberOfConstraints);

  int32_t Pairs() const { return static_cast<int32_t>(form_.size()); }
  int32_t Words() const { return words_; }
  int32_t Form(int32_t p) const { return form_[p]; }
  int32_t Rival(int32_t p) const { return rival_[p]; }
  // The constraints that prefer the winner (fewer violations of the winner), and the rival.
  const uint64_t* PrefersWinner(int32_t p) const { return &masks_[static_cast<std::size_t>(p) * 2 * words_]; }
  const uint64_t* PrefersRival(int32_t p) const { return PrefersWinner(p) + words_; }

 private:
  int32_t words_ = 1;
  std::vector<int32_t> form_, rival_;
  std::vector<uint64_t> masks_;
};

// Masks of one fixed number of words, each found again by its words: a hash set of open addressing
// that numbers its masks 0, 1, 2, ... in the order they were first added.
class MaskIndex {
 public:
  explicit MaskIndex(int32_t words = 1, std::size_t expected = 0);
  // The number of the mask equal to `mask`, and whether it was added now (it was not there before).
  std::pair<int32_t, bool> Insert(const uint64_t* mask);
  int32_t Size() const { return static_cast<int32_t>(masks_.size() / static_cast<std::size_t>(words_)); }
  const uint64_t* Mask(int32_t number) const { return &masks_[static_cast<std::size_t>(number) * words_]; }

 private:
  std::size_t SlotOf(const uint64_t* mask) const;
  void Grow();

  int32_t words_;
  std::vector<uint64_t> masks_;
  std::vector<int32_t> slots_;  // a mask's number, -1 for an empty slot; a power of two of them
};

}  // namespace ranking
