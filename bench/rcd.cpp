// The three Constraint Demotion rankers on generated data that some ranking derives: random
// violations, then each input's winner chosen under a random total order of the constraints. One
// iteration is one ranking, trace file included. For the Low-Faithfulness and Biased rankers every
// fourth of 20 constraints and every sixth of 50 is named as a faithfulness constraint and ranked
// above the others in the generating order, so that their faithfulness steps and the subset search
// really run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/form1_state.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "ranking/bcd.h"
#include "ranking/lfcd.h"
#include "ranking/rcd.h"

namespace {

constexpr int kCandidates = 10;

void Generate(int constraints, int inputs, int faithfulnessEvery = 0) {
  std::mt19937 random(20130110u + static_cast<unsigned>(constraints * 7919 + inputs));
  std::uniform_int_distribution<int> violations(0, 2);
  std::vector<int> order(constraints);
  std::iota(order.begin(), order.end(), 1);
  std::shuffle(order.begin(), order.end(), random);
  // Faithfulness on top: the markedness constraints then wait for them, and the faithfulness steps decide.
  if (faithfulnessEvery > 0)
    std::stable_partition(order.begin(), order.end(), [&](int k) { return k % faithfulnessEvery == 0; });

  TableauData& d = Form1::Data;
  d = TableauData();
  d.NumberOfConstraints = constraints;
  d.NumberOfForms = inputs;
  d.MaximumNumberOfForms = inputs;
  d.MaximumNumberOfRivals = kCandidates - 1;
  Module1::MaximumNumberOfConstraints = constraints;
  Module1::APrioriRanking.ReDim(constraints, constraints);
  d.ConstraintName.ReDim(constraints);
  d.Abbrev.ReDim(constraints);
  for (int k = 1; k <= constraints; ++k) {
    const bool faithfulness = faithfulnessEvery > 0 && k % faithfulnessEvery == 0;
    d.ConstraintName(k) = (faithfulness ? "Max-C" : "C") + std::to_string(k);
    d.Abbrev(k) = (faithfulness ? "Max" : "C") + std::to_string(k);
  }
  d.InputForm.ReDim(inputs);
  d.Winner.ReDim(inputs);
  d.NumberOfRivals.ReDim(inputs);
  d.WinnerViolations.ReDim(inputs, constraints);
  d.Rival.ReDim(inputs, kCandidates - 1);
  d.RivalViolations.ReDim(inputs, kCandidates - 1, constraints);

  std::vector<std::vector<int>> candidate(kCandidates, std::vector<int>(constraints + 1));
  for (int i = 1; i <= inputs; ++i) {
    for (auto& c : candidate)
      for (int k = 1; k <= constraints; ++k) c[k] = violations(random);
    // The winner is the best candidate under the order: fewest violations of the highest constraint first.
    auto better = [&](const std::vector<int>& a, const std::vector<int>& b) {
      for (int k : order)
        if (a[k] != b[k]) return a[k] < b[k];
      return false;
    };
    int best = 0;
    for (int c = 1; c < kCandidates; ++c)
      if (better(candidate[c], candidate[best])) best = c;
    d.InputForm(i) = "i" + std::to_string(i);
    d.Winner(i) = "c" + std::to_string(best + 1);
    // A winner as faithful as can be: still the best under the order, and no faithfulness
    // constraint ever prefers a loser.
    if (faithfulnessEvery > 0)
      for (int k = faithfulnessEvery; k <= constraints; k += faithfulnessEvery) candidate[best][k] = 0;
    for (int k = 1; k <= constraints; ++k) d.WinnerViolations(i, k) = candidate[best][k];
    int j = 0;
    for (int c = 0; c < kCandidates; ++c) {
      if (c == best) continue;
      ++j;
      d.Rival(i, j) = "c" + std::to_string(c + 1);
      for (int k = 1; k <= constraints; ++k) d.RivalViolations(i, j, k) = candidate[c][k];
    }
    d.NumberOfRivals(i) = j;
  }
}

enum class Ranker { Recursive, LowFaithfulness, Biased };

void Rank(benchmark::State& state, Ranker ranker) {
  const int constraints = static_cast<int>(state.range(0));
  const int inputs = static_cast<int>(state.range(1));
  const std::string folder = (std::filesystem::temp_directory_path() / "marlix-bench-rcd").string() + "/";
  std::filesystem::create_directories(folder);
  Module1::InputFilePath = folder;
  Module1::FileName = "Bench";
  Module1::FileSuffix = ".txt";
  // Ties among faithfulness subsets are warned about in a message box: answered at once here.
  platform::SetMessageBoxHandler([](const platform::MessageBoxCall&) { return platform::Answer::OK; });
  Generate(constraints, inputs, ranker == Ranker::Recursive ? 0 : constraints == 20 ? 4 : 6);
  const TableauData& d = Form1::Data;
  for (auto _ : state) {
    std::string result;
    switch (ranker) {
      case Ranker::Recursive:
        result = RecursiveConstraintDemotion::RankByRecursiveConstraintDemotion(
            d.NumberOfForms, d.InputForm, d.NumberOfRivals, d.WinnerViolations, d.Rival, d.RivalViolations,
            d.NumberOfConstraints, d.Abbrev, d.ConstraintName);
        break;
      case Ranker::LowFaithfulness:
        result = LowFaithfulnessConstraintDemotion::RankByLowFaithfulnessConstraintDemotion(
            d.NumberOfForms, d.InputForm, d.NumberOfRivals, d.WinnerViolations, d.Rival, d.RivalViolations,
            d.NumberOfConstraints, d.Abbrev, d.ConstraintName);
        break;
      case Ranker::Biased:
        result = BCD::RankByBiasedConstraintDemotion(d.NumberOfForms, d.NumberOfRivals, d.WinnerViolations,
                                                     d.RivalViolations, d.NumberOfConstraints, d.Abbrev,
                                                     d.ConstraintName);
        break;
    }
    if (result.rfind("True", 0) != 0) {
      state.SkipWithError("the generated data were not ranked");
      break;
    }
    benchmark::DoNotOptimize(result);
  }
  platform::SetMessageBoxHandler(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void BM_RecursiveConstraintDemotion(benchmark::State& state) { Rank(state, Ranker::Recursive); }
void BM_LowFaithfulnessConstraintDemotion(benchmark::State& state) { Rank(state, Ranker::LowFaithfulness); }
void BM_BiasedConstraintDemotion(benchmark::State& state) { Rank(state, Ranker::Biased); }

BENCHMARK(BM_RecursiveConstraintDemotion)
    ->ArgNames({"constraints", "inputs"})
    ->ArgsProduct({{20, 50, 100}, {100, 1000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowFaithfulnessConstraintDemotion)
    ->ArgNames({"constraints", "inputs"})
    ->ArgsProduct({{20, 50}, {100, 1000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BiasedConstraintDemotion)
    ->ArgNames({"constraints", "inputs"})
    ->ArgsProduct({{20, 50}, {100, 1000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
