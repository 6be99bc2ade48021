// The checks around a Constraint Demotion ranking on 100 constraints x 1,000 inputs x 10
// candidates: the unnecessary-constraint check after a ranking that succeeds (each winner the best
// candidate under a random total order), and the minimal-pair search after one that fails (winners
// drawn at random). One iteration is one check, its report written into three result files.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/form1_state.h"
#include "core/state.h"
#include "platform/files.h"
#include "ranking/minimal_pairs.h"
#include "ranking/unnecessary.h"

namespace {

// Times two checks that work on shared global data. Measure makes a temporary folder, resets the
// program's state and has Generate fill Form1::Data, all outside the timing. The resets come
// before Generate, so the generated tableaux are what the check finds. Each timed pass then opens
// the three result files, runs the check it was given and closes them again.
constexpr int kConstraints = 100, kInputs = 1000, kCandidates = 10;

void Generate(bool consistent) {
  // The flag shifts the seed by one, so the two benchmarks get different data, yet each gets the
  // same data on every run.
  std::mt19937 random(20130110u + consistent);
  std::uniform_int_distribution<int> violations(0, 2);
  std::vector<int> order(kConstraints);
  std::iota(order.begin(), order.end(), 1);
  std::shuffle(order.begin(), order.end(), random);
  TableauData& d = Form1::Data;
  d = TableauData();
  d.NumberOfConstraints = kConstraints;
  d.NumberOfForms = d.MaximumNumberOfForms = kInputs;
  d.MaximumNumberOfRivals = kCandidates - 1;
  Module1::MaximumNumberOfConstraints = kConstraints;
  Module1::APrioriRanking.ReDim(kConstraints, kConstraints);
  d.ConstraintName.ReDim(kConstraints);
  d.Abbrev.ReDim(kConstraints);
  for (int k = 1; k <= kConstraints; ++k) d.ConstraintName(k) = d.Abbrev(k) = "C" + std::to_string(k);
  d.InputForm.ReDim(kInputs);
  d.Winner.ReDim(kInputs);
  d.NumberOfRivals.ReDim(kInputs);
  d.WinnerViolations.ReDim(kInputs, kConstraints);
  d.Rival.ReDim(kInputs, kCandidates - 1);
  d.RivalViolations.ReDim(kInputs, kCandidates - 1, kConstraints);
  // Slot 0 of each row stays unused, so the 1-based k indexes these rows, `order` and the tableau
  // arrays alike.
  std::vector<std::vector<int>> c(kCandidates, std::vector<int>(kConstraints + 1));
  for (int i = 1; i <= kInputs; ++i) {
    for (auto& row : c)
      for (int k = 1; k <= kConstraints; ++k) row[k] = violations(random);
    // Without `consistent` candidate 0 stays the winner; its violations are random, so nothing
    // ties the choice to a ranking.
    int best = 0;
    if (consistent) {
      // The first constraint in `order` on which the two differ decides. If order starts 7, 3 and
      // both have 1 violation of 7, then 0 against 2 on constraint 3 makes the first one better.
      // Equal profiles give false, so the earlier candidate keeps its place.
      auto better = [&](const std::vector<int>& a, const std::vector<int>& b) {
        for (int k : order)
          if (a[k] != b[k]) return a[k] < b[k];
        return false;
      };
      for (int j = 1; j < kCandidates; ++j)
        if (better(c[j], c[best])) best = j;
    }
    d.InputForm(i) = "i" + std::to_string(i);
    d.Winner(i) = "c" + std::to_string(best + 1);
    for (int k = 1; k <= kConstraints; ++k) d.WinnerViolations(i, k) = c[best][k];
    // Rivals are numbered without a gap where the winner was: with best = 2, candidates 0, 1 and 3
    // become rivals 1, 2 and 3, but keep the names c1, c2 and c4.
    int j = 0;
    for (int r = 0; r < kCandidates; ++r) {
      if (r == best) continue;
      ++j;
      d.Rival(i, j) = "c" + std::to_string(r + 1);
      for (int k = 1; k <= kConstraints; ++k) d.RivalViolations(i, j, k) = c[r][k];
    }
    d.NumberOfRivals(i) = j;
  }
}

template <class Check>
void Measure(benchmark::State& state, bool consistent, Check check) {
  std::string dir = (std::filesystem::temp_directory_path() / "marlix-bench-checks-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, hence the writable string.
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  Module1::Reset();
  Form1::ResetState();
  Generate(consistent);
  namespace files = platform::files;
  for (auto _ : state) {
    // The same three paths are opened again on each pass, so files do not pile up, and the cost of
    // opening and closing counts in the measured time.
    for (auto [file, name] : {std::pair{&Form1::TmpFile, "/tmp.txt"}, std::pair{&Form1::DocFile, "/doc.txt"},
                              std::pair{&Form1::HTMFile, "/htm.htm"}}) {
      *file = files::FreeFile();
      files::OpenForOutput(*file, dir + name);
    }
    check();
    files::Close({Form1::TmpFile, Form1::DocFile, Form1::HTMFile});
  }
  std::filesystem::remove_all(dir);
}

void BM_UnnecessaryConstraints(benchmark::State& state) {
  Measure(state, true, [] {
    const TableauData& d = Form1::Data;
    Form1::FindUnnecessaryConstraints(d.ConstraintName, d.Abbrev, d.WinnerViolations, d.NumberOfRivals,
                                      d.RivalViolations);
  });
}
void BM_MinimalPairs(benchmark::State& state) {
  Measure(state, false, [] { benchmark::DoNotOptimize(Form1::LookForMinimalPairs()); });
}

BENCHMARK(BM_UnnecessaryConstraints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalPairs)->Unit(benchmark::kMillisecond);

}  // namespace
