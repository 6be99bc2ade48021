// The FRed search on generated consistent data: 1,000 inputs of 10 candidates each, violations
// drawn at random, the winner of each input the best candidate under a fixed ranking.
#include <benchmark/benchmark.h>

#include <random>

#include "arguments/fred.h"
#include "core/tableau_data.h"

namespace {

// Measures how long FRed takes to build an ERC set and reduce it, with 20 and with 40 constraints.
// ConsistentData makes the tableaux once, before timing starts. Each timed pass resets Fred's
// shared static state, hands over the constraint count and abbreviations, builds the original ERCs
// and passes them to the reduction. That order matters: the reset must precede the settings, and
// the reduction takes the set just built.
TableauData ConsistentData(int constraints, int inputs, int candidates) {
  std::mt19937 random(20130110);
  std::uniform_int_distribution<int> violations(0, 2);
  TableauData d;
  const int rivals = candidates - 1;
  d.NumberOfConstraints = constraints;
  d.NumberOfForms = inputs;
  d.MaximumNumberOfRivals = rivals;
  d.Abbrev.ReDim(constraints);
  for (int k = 1; k <= constraints; ++k) d.Abbrev(k) = "C" + std::to_string(k);
  d.InputForm.ReDim(inputs);
  d.Winner.ReDim(inputs);
  d.WinnerViolations.ReDim(inputs, constraints);
  d.NumberOfRivals.ReDim(inputs);
  d.Rival.ReDim(inputs, rivals);
  d.RivalViolations.ReDim(inputs, rivals, constraints);
  for (int f = 1; f <= inputs; ++f) {
    // Distinct profiles; under the ranking C1 >> C2 >> ... the lexicographically least one wins.
    std::vector<std::vector<int>> profiles;
    // Repeated profiles are drawn again, because no constraint could prefer a winner to a rival
    // with the same violations. The loop needs at least `candidates` possible profiles: 2
    // constraints with counts 0 to 2 allow only 9, so 10 candidates would never be reached.
    while (static_cast<int>(profiles.size()) < candidates) {
      std::vector<int> p(constraints);
      for (int& v : p) v = violations(random);
      bool seen = false;
      for (const auto& q : profiles) seen = seen || q == p;
      if (!seen) profiles.push_back(p);
    }
    std::size_t best = 0;
    // Vector comparison starts at element 0, which is C1, so {0,1,2} beats {0,2,0}.
    for (std::size_t c = 1; c < profiles.size(); ++c)
      if (profiles[c] < profiles[best]) best = c;
    // With the winner moved to slot 0, slots 1 to `rivals` are exactly the rivals, and r indexes
    // both arrays.
    std::swap(profiles[0], profiles[best]);
    d.InputForm(f) = "in" + std::to_string(f);
    d.Winner(f) = "win" + std::to_string(f);
    for (int k = 1; k <= constraints; ++k) d.WinnerViolations(f, k) = profiles[0][k - 1];
    d.NumberOfRivals(f) = rivals;
    for (int r = 1; r <= rivals; ++r) {
      d.Rival(f, r) = "riv" + std::to_string(r);
      for (int k = 1; k <= constraints; ++k) d.RivalViolations(f, r, k) = profiles[r][k - 1];
    }
  }
  return d;
}

void BM_FusionalReduction(benchmark::State& state) {
  const TableauData d = ConsistentData(static_cast<int>(state.range(0)), 1000, 10);
  for (auto _ : state) {
    Fred::Reset();  // details off, Skeletal Basis, no result files
    Fred::NumberOfConstraints = d.NumberOfConstraints;
    Fred::Abbrev = d.Abbrev;
    if (!Fred::BuildOriginalErcSet(d.NumberOfForms, d.InputForm, d.Winner, d.WinnerViolations, d.NumberOfRivals,
                                   d.Rival, d.RivalViolations)) {
      state.SkipWithError("the generated data gave no ERC set");
      // SkipWithError only records the error; the loop has to be left explicitly.
      break;
    }
    Fred::FusionalReduction(Fred::OriginalErc, Fred::NumberOfOriginalErcs, "1", 0);
    if (Fred::FRedStopped) {
      state.SkipWithError("the generated data are not consistent");
      break;
    }
    benchmark::DoNotOptimize(Fred::NumberOfBasisErcs);
  }
  // Both counters describe the last pass, whose results are still in Fred's static state.
  state.counters["ERCs"] = Fred::NumberOfOriginalErcs;
  state.counters["basis"] = Fred::NumberOfBasisErcs;
}

BENCHMARK(BM_FusionalReduction)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
