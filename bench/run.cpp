// The whole ranking run as the ranking button does it with the default options (ranking arguments
// with details and mini-tableaux, diagnostics, tableaux with axes switched, candidates sorted by
// harmony), dot left out, on generated tab-delimited files of two shapes: 100 constraints x 1,000
// inputs x 10 candidates, and one shaped like a large metrical grammar (62 inputs of up to a thousand
// candidates, many sharing a violation profile, 12 constraints). Each input's winner is its best
// candidate under a random total order, so a ranking exists. The file is read once before timing;
// one iteration is one run, its result files written. A third shape adds one input of 25,000
// candidates to 500 small ones, for the memory a run needs.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "arguments/dot_runs.h"
#include "arguments/fred.h"
#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "ranking/compute_ranking.h"
#include "report/mini_tableaux.h"
#include "report/print_tableaux.h"
#include "startup/current_file.h"
#include "startup/startup.h"

namespace {

struct Shape {
  int constraints, inputs, minCandidates, maxCandidates, violationsUpTo;
};

std::string GenerateFile(const Shape& shape, unsigned seed, int largeInput) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> violations(0, shape.violationsUpTo);
  std::uniform_int_distribution<int> candidates(shape.minCandidates, shape.maxCandidates);
  std::vector<int> order(shape.constraints);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random);
  std::string text = "\t\t";
  for (int k = 1; k <= shape.constraints; ++k) text += "\tConstraint" + std::to_string(k);
  text += "\r\n\t\t";
  for (int k = 1; k <= shape.constraints; ++k) text += "\tC" + std::to_string(k);
  text += "\r\n";
  for (int i = 1; i <= shape.inputs + (largeInput > 0); ++i) {
    const int n = i > shape.inputs ? largeInput : candidates(random);
    std::vector<std::vector<int>> c(n, std::vector<int>(shape.constraints));
    for (auto& row : c)
      for (int& v : row) v = violations(random);
    auto better = [&](const std::vector<int>& a, const std::vector<int>& b) {
      for (int k : order)
        if (a[k] != b[k]) return a[k] < b[k];
      return false;
    };
    int best = 0;
    for (int j = 1; j < n; ++j)
      if (better(c[j], c[best])) best = j;
    // A rival with the winner's own profile would leave no ranking: it gets one more of the top constraint.
    for (int j = 0; j < n; ++j)
      if (j != best && c[j] == c[best]) ++c[j][order[0]];
    for (int j = 0; j < n; ++j) {
      text += (j == 0 ? "in" + std::to_string(i) : std::string()) + "\tcand" + std::to_string(j + 1) + "\t" +
              (j == best ? "1" : "");
      for (int v : c[j]) text += "\t" + (v ? std::to_string(v) : std::string());
      text += "\r\n";
    }
  }
  return text;
}

void Run(benchmark::State& state, const Shape& shape, int largeInput = 0) {
  std::string dir = (std::filesystem::temp_directory_path() / "marlix-bench-run-XXXXXX").string();
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  dir += "/";
  std::filesystem::create_directories(dir + "user");
  // No dot here: the run writes the Hasse source and leaves the picture out.
  ::setenv("PATH", (dir + "nowhere").c_str(), 1);
  platform::folders::SetProgramFolder(dir);
  platform::folders::SetUserFolder(dir + "user");
  platform::folders::SetScratchFolder(dir + "user");
  platform::SetEndingThrows(true);
  platform::SetMessageBoxHandler([](const platform::MessageBoxCall& m) {
    fprintf(stderr, "%s\n", m.text.c_str());
    return platform::Answer::OK;
  });
  Module1::Reset();
  Form1::ResetState();
  Form1::ResetControls();
  PrintTableaux::Reset();
  PrintMiniTableaux::Reset();
  Form1::ResetStartupState();
  Fred::Reset();
  Form1::ResetDotRuns();
  Module1::SafePlace = dir + "user";
  Module1::ProgramFolder = dir;
  Module1::DotLocation.clear();
  Form1::BindRankingHandlers();
  Form1::optConstraintDemotion.SetValue(true);
  Form1::mnuSortCandidatesByHarmony.SetChecked(true);

  platform::files::WriteAllBytes(dir + "Bench.txt", GenerateFile(shape, 20130110u + shape.constraints, largeInput));
  Form1::LetWindowsDictateTheFile(dir + "Bench.txt");
  Module1::InputFileDigested = false;
  Form1::cmdRank_Click();  // reads the file
  if (!Module1::ResultsAvailable || !Form1::ConvergenceFlag) state.SkipWithError("the generated file was not ranked");

  for (auto _ : state) Form1::cmdRank_Click();

  long long bytes = 0;
  platform::files::CloseAll();  // the replaced files are gone
  for (const auto& entry : std::filesystem::directory_iterator(Module1::OutputFolder))
    bytes += static_cast<long long>(entry.file_size());
  state.counters["bytes_written"] = static_cast<double>(bytes);
  platform::SetMessageBoxHandler(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void BM_RankingRun(benchmark::State& state) { Run(state, {100, 1000, 10, 10, 2}); }
void BM_RankingRunMetrical(benchmark::State& state) { Run(state, {12, 62, 20, 1000, 2}); }

BENCHMARK(BM_RankingRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankingRunMetrical)->Unit(benchmark::kMillisecond);

// Memory: 500 inputs of 10 candidates and one of 25,000, 12 constraints, read and ranked. The peak
// is the process's, so run this one alone (--benchmark_filter=OneLargeInput) to read it.
void BM_RankingRunOneLargeInput(benchmark::State& state) {
  Run(state, {12, 500, 10, 10, 2}, 25000);
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_RankingRunOneLargeInput)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
