// The factorial typology's search with its summary: random tableaux (20 inputs of 5 candidates,
// violations 0 to 2) for 12 and 20 constraints, and the "independent pairs" family (input i has two
// candidates, violating only constraint 2i-1 or only 2i) for 8, 10 and 12 inputs, whose 256 to
// 4,096 patterns are every combination. One iteration: the data copied and prepared, the search,
// and the summary written into the three result files. For the family, also the T-orders with
// <name>TOrder.txt, and the listing of every pattern with its grammar (without tableaux).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/form1_state.h"
#include "core/state.h"
#include "platform/files.h"
#include "typology/typology.h"
#include "typology/typology_report.h"

namespace {

namespace files = platform::files;

// Builds tableaux in the shared Form1::Data and times the factorial typology's search on them.
// Size discards the old data and allocates every array, a generator fills in names and violations,
// and SearchWithSummary then reads Form1::Data, so a generator has to run before it. Generating
// lies outside the timed loop; copying, preparing, searching and writing lie inside it.
void Size(TableauData& d, int constraints, int inputs, int rivals) {
  // Starting from a new object keeps a larger earlier benchmark's values out of this one.
  d = TableauData();
  d.NumberOfConstraints = constraints;
  d.NumberOfForms = inputs;
  d.MaximumNumberOfForms = inputs;
  d.MaximumNumberOfRivals = rivals;
  Module1::MaximumNumberOfConstraints = constraints;
  // One row and one column per constraint, so its size has to follow the constraint count of each
  // benchmark.
  Module1::APrioriRanking.ReDim(constraints, constraints);
  d.ConstraintName.ReDim(constraints);
  d.Abbrev.ReDim(constraints);
  for (int k = 1; k <= constraints; ++k) d.ConstraintName(k) = d.Abbrev(k) = "C" + std::to_string(k);
  d.InputForm.ReDim(inputs);
  d.Winner.ReDim(inputs);
  d.WinnerFrequency.ReDim(inputs);
  d.NumberOfRivals.ReDim(inputs);
  d.WinnerViolations.ReDim(inputs, constraints);
  d.Rival.ReDim(inputs, rivals);
  d.RivalFrequency.ReDim(inputs, rivals);
  d.RivalViolations.ReDim(inputs, rivals, constraints);
}

void GenerateRandom(int constraints, int inputs, int candidates) {
  // The constraint count is part of the seed, so 12 and 20 constraints draw different sequences,
  // while repeated calls with the same count rebuild the same data.
  std::mt19937 random(20261226u + static_cast<unsigned>(constraints));
  std::uniform_int_distribution<int> violations(0, 2);
  TableauData& d = Form1::Data;
  // The winner is stored apart from the rivals, so 5 candidates need 4 rival slots: c1 is the
  // winner and c2 to c5 are rivals 1 to 4.
  Size(d, constraints, inputs, candidates - 1);
  for (int i = 1; i <= inputs; ++i) {
    d.InputForm(i) = "i" + std::to_string(i);
    d.Winner(i) = "c1";
    for (int k = 1; k <= constraints; ++k) d.WinnerViolations(i, k) = violations(random);
    d.NumberOfRivals(i) = candidates - 1;
    for (int r = 1; r < candidates; ++r) {
      d.Rival(i, r) = "c" + std::to_string(r + 1);
      for (int k = 1; k <= constraints; ++k) d.RivalViolations(i, r, k) = violations(random);
    }
  }
}

void GenerateIndependentPairs(int inputs) {
  TableauData& d = Form1::Data;
  Size(d, 2 * inputs, inputs, 1);
  for (int i = 1; i <= inputs; ++i) {
    d.InputForm(i) = "i" + std::to_string(i);
    d.Winner(i) = "a" + std::to_string(i);
    // Only the ones are written; the other cells rely on the fresh arrays holding zero. For input
    // 3 the winner a3 violates C5 and the rival b3 violates C6, so the order of C5 and C6 alone
    // decides between them. No two inputs share a constraint, hence 8 inputs give 2^8 = 256
    // patterns.
    d.WinnerViolations(i, 2 * i - 1) = 1;
    d.NumberOfRivals(i) = 1;
    d.Rival(i, 1) = "b" + std::to_string(i);
    d.RivalViolations(i, 1, 2 * i) = 1;
  }
}

void SearchWithSummary(benchmark::State& state, bool listing = false) {
  // The closing slash matters, because file names are appended directly to this string.
  const std::string folder = (std::filesystem::temp_directory_path() / "marlix-bench-typology").string() + "/";
  std::filesystem::create_directories(folder);
  Module1::OutputFolder = folder;
  Module1::FileName = "Bench";
  const TableauData& d = Form1::Data;
  int32_t patterns = 0;
  for (auto _ : state) {
    int numbers[3];
    const char* names[3] = {"draft.txt", "quality.txt", "results.htm"};
    for (int f = 0; f < 3; ++f) {
      numbers[f] = files::FreeFile();
      files::OpenForOutput(numbers[f], folder + names[f]);
    }
    // The next two calls are given no tableaux: they work on what this call leaves in
    // FactorialTypology. Copying therefore comes first, and is repeated in each iteration so that
    // every search starts from freshly prepared data.
    FactorialTypology::CopyTheData(d.NumberOfForms, d.NumberOfConstraints, d.InputForm, d.Winner,
                                   d.WinnerFrequency, d.WinnerViolations, d.NumberOfRivals, d.Rival,
                                   d.RivalFrequency, d.RivalViolations, d.ConstraintName, d.Abbrev, numbers[0],
                                   numbers[1], numbers[2]);
    FactorialTypology::PutWinnersAmongCandidates();
    FactorialTypology::TakeAPrioriRankings(false);
    const FactorialTypology::PatternTable found = FactorialTypology::FindOutputPatterns();
    FactorialTypology::PrintFactorialTypologySummary(found);
    if (listing) {
      // Both listings reuse the patterns already found, so the extra time of this variant is the
      // listings' own and not a second search.
      FactorialTypology::ComputeTOrder(found);
      FactorialTypology::ListOutputPatternsWithGrammars(FactorialTypology::NumberOfConstraints, found);
    }
    files::Close({numbers[0], numbers[1], numbers[2]});
    // Assigned rather than added up, so the counter shows the patterns of one search however many
    // iterations run.
    patterns = found.NumberOfPatterns();
  }
  state.counters["patterns"] = patterns;
  std::error_code ec;
  // With an error code, a failed removal does not throw; a folder left behind is accepted by
  // create_directories next time.
  std::filesystem::remove_all(folder, ec);
}

void BM_TypologyRandom(benchmark::State& state) {
  GenerateRandom(static_cast<int>(state.range(0)), 20, 5);
  SearchWithSummary(state);
}

void BM_TypologyIndependentPairs(benchmark::State& state) {
  GenerateIndependentPairs(static_cast<int>(state.range(0)));
  SearchWithSummary(state);
}

void BM_TypologyIndependentPairsWithTOrdersAndListing(benchmark::State& state) {
  GenerateIndependentPairs(static_cast<int>(state.range(0)));
  SearchWithSummary(state, true);
}

BENCHMARK(BM_TypologyRandom)->ArgName("constraints")->Arg(12)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypologyIndependentPairs)->ArgName("inputs")->Arg(8)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);

// Run at 12 inputs alone, where the listing has 2^12 = 4,096 patterns to write.
BENCHMARK(BM_TypologyIndependentPairsWithTOrdersAndListing)->ArgName("inputs")->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
