// The Maximum Entropy learner's loop on generated tableaux shaped like real ones: most violation
// counts 0, the rest 1 to 3; every candidate has a frequency from 0 to 9 and the winner one of at
// least 1. One iteration is 100 learning cycles with the log probability and slope of the
// progress display after the hundredth and a yield that does nothing, so items per second are
// learning cycles per second.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "maxent/learner.h"

namespace {

struct Tableaux {
  int inputs, candidates, constraints;
  std::vector<double> frequency;  // per candidate
  std::vector<int> violations;    // per candidate and constraint
};

Tableaux Generate(int inputs, int candidates, int constraints) {
  Tableaux t{inputs, candidates, constraints, {}, {}};
  std::mt19937 random(20130110u + static_cast<unsigned>(inputs * 131 + candidates * 17 + constraints));
  std::uniform_int_distribution<int> count(1, 3), frequency(0, 9);
  std::bernoulli_distribution violated(0.25);
  for (int i = 0; i < inputs; ++i)
    for (int j = 0; j < candidates; ++j) {
      t.frequency.push_back(j == 0 ? 1 + frequency(random) : frequency(random));
      for (int k = 0; k < constraints; ++k) t.violations.push_back(violated(random) ? count(random) : 0);
    }
  return t;
}

void BM_MaxEntCycles(benchmark::State& state) {
  const Tableaux t = Generate(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                              static_cast<int>(state.range(2)));
  maxent::Learner::Source source;
  source.NumberOfForms = t.inputs;
  source.NumberOfConstraints = t.constraints;
  source.NumberOfRivals = [&](int32_t) { return t.candidates - 1; };
  source.Frequency = [&](int32_t i, int32_t j) { return t.frequency[(i - 1) * t.candidates + j]; };
  source.Violation = [&](int32_t i, int32_t j, int32_t k) {
    return t.violations[((i - 1) * t.candidates + j) * t.constraints + (k - 1)];
  };
  maxent::Learner learner(source);
  learner.CalculateObservedProportions();
  learner.CalculateObservedViolations();
  learner.InitialWeights(50);
  learner.CalculateSlowingFactor();
  double sink = 0;
  for (auto _ : state) {
    learner.Learn(
        100, [] { return true; }, [] { return 0.0; }, [] { return 50.0; },
        [&](int32_t) {
          sink += learner.LogProbabilityOfData(learner.Weight()) + learner.Slope();
          benchmark::ClobberMemory();  // the yield
        });
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * 100);
}

BENCHMARK(BM_MaxEntCycles)
    ->ArgNames({"inputs", "candidates", "constraints"})
    ->ArgsProduct({{10, 100, 1000}, {3, 10, 30}, {5, 20, 50}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
