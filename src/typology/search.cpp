// The search and the one consistency routine that the search and the grammars of the listing share.
//
// A winner-rival comparison is kept as two constraint sets: W, the constraints on which the rival
// has more violations than the winner, and L, those on which it has fewer. Recursive Constraint
// Demotion then places, round by round, every unranked constraint that no remaining comparison has
// in L, and drops the comparisons that a constraint placed in the round has in W. A comparison with
// an empty L (a rival that ties with its winner, or one that only loses) can hold nothing back, so
// it is left out from the start. An a priori ranking m >> x is the comparison W = {m}, L = {x}.
#include <algorithm>
#include <bit>
#include <new>

#include "core/numbers.h"
#include "core/state.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/memory.h"
#include "platform/msgbox.h"
#include "typology/typology.h"

namespace FactorialTypology {

namespace {

using Word = uint64_t;

int32_t WordsFor(int32_t constraints) { return (constraints + 63) / 64; }

// Comparisons stored one after another, each as its W words followed by its L words.
class Comparisons {
 public:
  explicit Comparisons(int32_t constraints) : n_(constraints), words_(WordsFor(constraints)) {}
  int32_t Count() const { return static_cast<int32_t>(bits_.size() / (2 * words_)); }
  const Word* At(int32_t k) const { return bits_.data() + static_cast<std::size_t>(k) * 2 * words_; }

  // The comparison of a winner with a rival, given their violations by constraint (from 1).
  template <class WinnerViolation, class RivalViolation>
  void Add(const WinnerViolation& winner, const RivalViolation& rival) {
    const std::size_t start = bits_.size();
    bits_.resize(start + 2 * words_, 0);
    Word* w = bits_.data() + start;
    Word* l = w + words_;
    bool anyL = false;
    for (int32_t c = 1; c <= n_; ++c) {
      const int32_t a = winner(c), b = rival(c);
      const Word bit = Word{1} << ((c - 1) % 64);
      if (b > a) w[(c - 1) / 64] |= bit;
      if (b < a) {
        l[(c - 1) / 64] |= bit;
        anyL = true;
      }
    }
    if (!anyL) bits_.resize(start);
  }
  void AddRanking(int32_t above, int32_t below) {
    const std::size_t start = bits_.size();
    bits_.resize(start + 2 * words_, 0);
    bits_[start + (above - 1) / 64] |= Word{1} << ((above - 1) % 64);
    bits_[start + words_ + (below - 1) / 64] |= Word{1} << ((below - 1) % 64);
  }
  void AppendPointers(std::vector<const Word*>& into) const {
    for (int32_t k = 0; k < Count(); ++k) into.push_back(At(k));
  }

 private:
  int32_t n_, words_;
  std::vector<Word> bits_;
};

// Recursive Constraint Demotion over a list of comparisons, with room kept from call to call.
class Ranker {
 public:
  explicit Ranker(int32_t constraints)
      : n_(constraints), words_(WordsFor(constraints)), unranked_(words_), held_(words_), placed_(words_) {}

  // True when the comparisons are consistent. `active` is used up. When `record` is given it gets
  // the strata: on failure, the round in which ranking stopped, every unranked constraint in it.
  bool Rank(std::vector<const Word*>& active, StrataRecord* record) {
    std::fill(unranked_.begin(), unranked_.end(), ~Word{0});
    if (n_ % 64 != 0) unranked_[words_ - 1] = (Word{1} << (n_ % 64)) - 1;
    for (int32_t round = 1;; ++round) {
      std::fill(held_.begin(), held_.end(), 0);
      for (const Word* e : active)
        for (int32_t k = 0; k < words_; ++k) held_[k] |= e[words_ + k];
      bool anyHeld = false, anyPlaced = false;
      for (int32_t k = 0; k < words_; ++k) {
        held_[k] &= unranked_[k];
        placed_[k] = unranked_[k] & ~held_[k];
        anyHeld |= held_[k] != 0;
        anyPlaced |= placed_[k] != 0;
      }
      if (record) {
        // On failure nothing was placed and every unranked constraint takes the round's number.
        Mark(anyPlaced ? placed_ : unranked_, round, *record);
        record->NumberOfStrata = round;
      }
      if (!anyHeld) return true;
      if (!anyPlaced) return false;
      for (int32_t k = 0; k < words_; ++k) unranked_[k] &= ~placed_[k];
      std::size_t kept = 0;
      for (const Word* e : active) {
        bool ruledOut = false;
        for (int32_t k = 0; k < words_ && !ruledOut; ++k) ruledOut = (e[k] & placed_[k]) != 0;
        if (!ruledOut) active[kept++] = e;
      }
      active.resize(kept);
    }
  }

 private:
  void Mark(const std::vector<Word>& set, int32_t round, StrataRecord& record) const {
    for (int32_t k = 0; k < words_; ++k)
      for (Word bits = set[k]; bits != 0; bits &= bits - 1)
        record.Stratum(k * 64 + std::countr_zero(bits) + 1) = round;
  }
  int32_t n_, words_;
  std::vector<Word> unranked_, held_, placed_;
};

Comparisons APrioriComparisons() {
  Comparisons c(NumberOfConstraints);
  if (APrioriInForce)
    for (const auto& [above, below] : APrioriPairs) c.AddRanking(above, below);
  return c;
}

// The comparisons of candidate j of the input against every other candidate from 1 to `count`.
Comparisons ComparisonsOf(int32_t input, int32_t j, int32_t count) {
  Comparisons c(NumberOfConstraints);
  for (int32_t r = 1; r <= count; ++r) {
    if (r == j) continue;
    c.Add([&](int32_t k) { return CandidateViolations(input, j, k); },
          [&](int32_t k) { return CandidateViolations(input, r, k); });
  }
  return c;
}

struct DroppedCandidate {
  std::string name;
  double frequency;
  std::vector<int32_t> violations;
};

// Calls the yield at least every 100 ms of work.
class Pacer {
 public:
  explicit Pacer(const std::function<void()>& yield) : yield_(yield), last_(platform::clock::MonotonicSeconds()) {}
  void Tick() {
    if (!yield_ || ++ticks_ % 8 != 0) return;
    const double now = platform::clock::MonotonicSeconds();
    if (now - last_ < 0.1) return;
    yield_();
    last_ = platform::clock::MonotonicSeconds();
  }

 private:
  const std::function<void()>& yield_;
  double last_;
  unsigned ticks_ = 0;
};

long long& MemoryForPatterns() {
  static long long bytes = -1;
  return bytes;
}

// The rest is left to the data, the comparisons, the result files' buffers and the reports, which
// also grow with the patterns.
long long PatternBound() { return MemoryForPatterns() >= 0 ? MemoryForPatterns() : platform::memory::Room() / 2; }

// `more` is what needed the memory that was not there.
std::string TooLargeText(const std::string& more) {
  std::string text = "The factorial typology of " + Module1::FileName + Module1::FileSuffix +
                     " is too large to compute here: ";
  if (Reached.Input == 0)
    text += "memory ran out before the search had found any output pattern";
  else
    text += "by input #" + num::NumText(Reached.Input) + " of " + num::NumText(NumberOfForms) + ", /" +
            InputForm(Reached.Input) + "/, the search had found " + num::NumText(Reached.Patterns) +
            " output patterns, and " + more + " would need more memory than the program can have here";
  return text + ". The results of the previous run are kept.";
}

PatternTable Search(const SearchProgress& progress) {
  const int32_t forms = NumberOfForms, n = NumberOfConstraints;
  const long long bound = PatternBound();
  Ranker ranker(n);
  const Comparisons aPriori = APrioriComparisons();
  std::vector<const Word*> active;
  Pacer pacer(progress.Yield);

  // First phase: a candidate that no ranking lets win even its own input is taken out.
  std::vector<std::vector<DroppedCandidate>> dropped(forms + 1);
  for (int32_t i = 1; i <= forms; ++i) {
    for (int32_t j = 1; j <= NumberOfCandidates(i);) {
      const Comparisons own = ComparisonsOf(i, j, NumberOfCandidates(i));
      active.clear();
      own.AppendPointers(active);
      aPriori.AppendPointers(active);
      pacer.Tick();
      if (ranker.Rank(active, nullptr)) {
        ++j;
        continue;
      }
      DroppedCandidate d{Candidate(i, j), CandidateFrequency(i, j), std::vector<int32_t>(n + 1)};
      for (int32_t c = 1; c <= n; ++c) d.violations[c] = CandidateViolations(i, j, c);
      dropped[i].push_back(std::move(d));
      for (int32_t k = j; k < NumberOfCandidates(i); ++k) {
        Candidate(i, k) = Candidate(i, k + 1);
        CandidateFrequency(i, k) = CandidateFrequency(i, k + 1);
        for (int32_t c = 1; c <= n; ++c) CandidateViolations(i, k, c) = CandidateViolations(i, k + 1, c);
      }
      NumberOfCandidates(i) -= 1;
    }
  }

  // The comparisons of every remaining candidate as its input's winner, made once.
  std::vector<std::vector<Comparisons>> own(forms + 1);
  for (int32_t i = 1; i <= forms; ++i)
    for (int32_t j = 0; j <= NumberOfCandidates(i); ++j)
      own[i].push_back(j == 0 ? Comparisons(n) : ComparisonsOf(i, j, NumberOfCandidates(i)));

  // Extension input by input: a pattern of inputs 1 to t-1 takes each candidate of input t with
  // which its comparisons stay consistent.
  PatternTable patterns(forms);
  patterns.Bound(bound, 0);
  std::vector<int32_t> row(forms, 0);
  if (forms >= 1) {
    for (int32_t j = 1; j <= NumberOfCandidates(1); ++j) {
      row[0] = j;
      patterns.Add(row.data());
    }
  }
  std::vector<const Word*> base;
  for (int32_t t = 2; t <= forms; ++t) {
    Reached = {t - 1, patterns.NumberOfPatterns()};
    if (progress.StepStarts) progress.StepStarts(t);
    PatternTable old = std::move(patterns);
    patterns = PatternTable(forms);
    patterns.Bound(bound, old.Bytes());
    patterns.Reserve(static_cast<std::size_t>(old.NumberOfPatterns()) * 2);
    for (int32_t p = 1; p <= old.NumberOfPatterns(); ++p) {
      const int32_t* oldRow = old.Row(p);
      base.clear();
      for (int32_t l = 1; l < t; ++l) own[l][oldRow[l - 1]].AppendPointers(base);
      aPriori.AppendPointers(base);
      std::copy(oldRow, oldRow + forms, row.begin());
      for (int32_t k = 1; k <= NumberOfCandidates(t); ++k) {
        active.assign(base.begin(), base.end());
        own[t][k].AppendPointers(active);
        pacer.Tick();
        if (!ranker.Rank(active, nullptr)) continue;
        row[t - 1] = k;
        patterns.Add(row.data());
      }
    }
  }

  // The candidates taken out come back after the others, in the order they were taken out.
  for (int32_t i = 1; i <= forms; ++i) {
    for (DroppedCandidate& d : dropped[i]) {
      const int32_t k = ++NumberOfCandidates(i);
      Candidate(i, k) = std::move(d.name);
      CandidateFrequency(i, k) = d.frequency;
      for (int32_t c = 1; c <= n; ++c) CandidateViolations(i, k, c) = d.violations[c];
    }
  }
  Reached = {forms, patterns.NumberOfPatterns()};
  return patterns;
}

}  // namespace

void SimulateMemoryForPatterns(long long bytes) { MemoryForPatterns() = bytes; }

TooLargeToCompute TooLargeToReport() { return TooLargeToCompute(TooLargeText("reporting them")); }

PatternTable FindOutputPatterns(const SearchProgress& progress) {
  Reached = SearchReached();
  try {
    return Search(progress);
  } catch (const std::bad_alloc&) {
    throw TooLargeToCompute(TooLargeText("input #" + num::NumText(Reached.Input + 1)));
  }
}

StrataRecord FindStrataForPattern(int32_t NumberOfForms_, const Array1<int32_t>& NumberOfRivals,
                                  const Array2<int32_t>& WinnerViolations_, const Array3<int32_t>& RivalViolations) {
  StrataRecord record;
  try {
    const int32_t n = NumberOfConstraints;
    record.Stratum.ReDim(n);
    Comparisons comparisons = APrioriComparisons();
    for (int32_t i = 1; i <= NumberOfForms_; ++i)
      for (int32_t r = 1; r <= NumberOfRivals(i); ++r)
        comparisons.Add([&](int32_t c) { return WinnerViolations_(i, c); },
                        [&](int32_t c) { return RivalViolations(i, r, c); });
    std::vector<const Word*> active;
    comparisons.AppendPointers(active);
    Ranker ranker(n);
    record.ConvergenceFlag = ranker.Rank(active, &record);
  } catch (const platform::Fault&) {
    // Returned as it stands: not converged, so the listing says so and ends the program.
    platform::MsgBox("Program error.  You can ask for help at " + Module1::SupportContactText +
                         ", specifying error #44487.  Please send a copy of your input file with your message.",
                     platform::Buttons::OK, platform::Icon::Critical);
  }
  return record;
}

}  // namespace FactorialTypology
