// Learning trials per second of the Gradual Learning Algorithm (the learning loop alone, no report)
// on generated data of two shapes that real grammars have: 5 constraints with 36 inputs of 4
// candidates, and 12 constraints with 62 inputs of about 250 candidates; each with and without
// exact proportions and the Magri rule. MARLIX_BENCH_FILE names a tableaux file to time as well.
// And test trials per second of the grammar test (every input evaluated once per trial) on the
// grammar learned from each shape.
//
// The program also serves bench/gla_vs_praat.sh:
//   bench_gla --write-shapes FOLDER   writes both shapes as tab-delimited files and, through the
//                                     program's own Praat export, as Praat files
//   bench_gla --time FILE TRIALS      learns TRIALS trials (four stages, plasticity 2 to .002) on
//                                     FILE and prints "trials-per-second N"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/form1_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "gla/gla_state.h"
#include "gla/grammar_test.h"
#include "gla/learning.h"
#include "gla/learning_data.h"
#include "gla/run.h"
#include "input/digest.h"
#include "input/praat.h"
#include "input/tab_copies.h"
#include "platform/msgbox.h"
#include "startup/current_file.h"

namespace {

struct Shape {
  const char* name;
  int constraints, inputs, candidates, spread;  // candidates per input: candidates +- spread
};
constexpr Shape kSmall{"GLASmall", 5, 36, 4, 0};
constexpr Shape kLarge{"GLALarge", 12, 62, 250, 10};

// Random violations 0..3; every winner heard 1 to 20 times, and a few rivals heard too (the free
// variation the GLA is for).
void Generate(const Shape& shape) {
  std::mt19937 random(20130110u + static_cast<unsigned>(shape.constraints * 7919 + shape.inputs));
  std::uniform_int_distribution<int> violation(0, 3), winnerFrequency(1, 20), rivalFrequency(1, 5),
      count(shape.candidates - shape.spread, shape.candidates + shape.spread);
  std::bernoulli_distribution heard(shape.candidates > 10 ? 0.02 : 0.25);
  const int n = shape.constraints, forms = shape.inputs, most = shape.candidates + shape.spread - 1;
  TableauData& d = Form1::Data;
  d = TableauData();
  d.NumberOfConstraints = n;
  d.NumberOfForms = forms;
  d.MaximumNumberOfForms = forms;
  d.MaximumNumberOfRivals = most;
  Module1::MaximumNumberOfConstraints = n;
  Module1::APrioriRanking.ReDim(n, n);
  d.ConstraintName.ReDim(n);
  d.Abbrev.ReDim(n);
  d.IsFaithfulness.ReDim(n);
  for (int k = 1; k <= n; ++k) {
    // Every third constraint a faithfulness constraint, so both plasticities are used.
    d.ConstraintName(k) = (k % 3 == 0 ? "Max-C" : "C") + std::to_string(k);
    d.Abbrev(k) = (k % 3 == 0 ? "Max" : "C") + std::to_string(k);
  }
  d.InputForm.ReDim(forms);
  d.Winner.ReDim(forms);
  d.WinnerFrequency.ReDim(forms);
  d.NumberOfRivals.ReDim(forms);
  d.WinnerViolations.ReDim(forms, n);
  d.Rival.ReDim(forms, most);
  d.RivalFrequency.ReDim(forms, most);
  d.RivalViolations.ReDim(forms, most, n);
  for (int i = 1; i <= forms; ++i) {
    d.InputForm(i) = "i" + std::to_string(i);
    d.Winner(i) = "c1";
    d.WinnerFrequency(i) = winnerFrequency(random);
    for (int k = 1; k <= n; ++k) d.WinnerViolations(i, k) = violation(random);
    d.NumberOfRivals(i) = count(random) - 1;
    for (int j = 1; j <= d.NumberOfRivals(i); ++j) {
      d.Rival(i, j) = "c" + std::to_string(j + 1);
      d.RivalFrequency(i, j) = heard(random) ? rivalFrequency(random) : 0;
      for (int k = 1; k <= n; ++k) d.RivalViolations(i, j, k) = violation(random);
    }
  }
}

// The main window's data handed to the GLA and prepared as a run prepares them.
void Prepare(bool exact) {
  GLA::Handed = Form1::Data;
  GLA::RecreatePerRunArrays();
  for (int32_t c = 1; c <= GLA::NumberOfConstraints; ++c)
    GLA::IsFaithfulness(c) = Form1::FaithfulnessConstraint(GLA::ConstraintName(c));
  GLA::InstallWinnerAsRival();
  GLA::FrequencyThresholds();
  GLA::Ticks = GLA::RunTicks{};
  GLA::Ticks.ExactProportions = exact;
  if (exact) GLA::FormDataPresentationArray();
}

// Four stages of `perStage` trials, plasticity 2, .2, .02, .002, every value starting at 100.
void Schedule(int32_t perStage) {
  GLA::NumberOfStages = 4;
  GLA::TrialsInStage.ReDim(4);
  for (auto* a : {&GLA::PlastMark, &GLA::PlastFaith, &GLA::NoiseMark, &GLA::NoiseFaith}) a->ReDim(4);
  const double plasticity[] = {0, 2, 0.2, 0.02, 0.002};
  for (int s = 1; s <= 4; ++s) {
    GLA::TrialsInStage(s) = perStage;
    GLA::PlastMark(s) = GLA::PlastFaith(s) = plasticity[s];
    GLA::NoiseMark(s) = GLA::NoiseFaith(s) = 2;
  }
  GLA::TotalLearningTrials = 4 * perStage;
}

void Learn() {
  for (int32_t c = 1; c <= GLA::NumberOfConstraints; ++c) GLA::RankingValue(c) = 100;
  GLA::GLARunning = true;
  GLA::GLACore();
}

constexpr int32_t kPerStage = 25000;

void Trials(benchmark::State& state, const Shape* shape, bool exact, bool magri) {
  if (shape) Generate(*shape);
  Prepare(exact);
  GLA::Ticks.Magri = magri;
  Schedule(kPerStage);
  for (auto _ : state) {
    Learn();
    benchmark::DoNotOptimize(GLA::RankingValue(1));
  }
  state.SetItemsProcessed(state.iterations() * 4 * kPerStage);
}

void BM_GLALearning(benchmark::State& state) {
  Trials(state, state.range(0) == 0 ? &kSmall : &kLarge, state.range(1) != 0, state.range(2) != 0);
}
BENCHMARK(BM_GLALearning)
    ->ArgNames({"large", "exact", "magri"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_GLAGrammarTest(benchmark::State& state) {
  Generate(state.range(0) == 0 ? kSmall : kLarge);
  Prepare(false);
  Schedule(kPerStage);
  Learn();
  const int32_t trials = 2000;
  for (auto _ : state) {
    GLA::GLARunning = true;
    benchmark::DoNotOptimize(GLA::RunGrammarTest(GLA::RankingValue, trials, false).SumOfSquaredErrors);
  }
  state.SetItemsProcessed(state.iterations() * trials);
}
BENCHMARK(BM_GLAGrammarTest)->ArgNames({"large"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Makes `path` the current file and reads it into the main window's data.
bool Read(const std::string& path) {
  Form1::LetWindowsDictateTheFile(std::filesystem::absolute(path).string());
  return Form1::DigestTheInputFile(Module1::InputFilePath, Module1::FileName, Module1::FileSuffix);
}

int WriteShapes(const std::string& folder) {
  std::filesystem::create_directories(folder);
  for (const Shape* shape : {&kSmall, &kLarge}) {
    Generate(*shape);
    Form1::LetWindowsDictateTheFile(std::filesystem::absolute(folder).string() + "/" + shape->name + ".txt");
    std::string stem = shape->name;
    int32_t unused = 0;
    Form1::SaveAsTabDelimitedTextFile(stem, unused, Form1::Data.Winner);
    Form1::SaveAsPraatFiles(stem, unused, Form1::Data.Winner);
    std::printf("%s%s\n", Module1::InputFilePath.c_str(), shape->name);
  }
  return 0;
}

int Time(const std::string& path, int32_t trials) {
  if (!Read(path)) return 1;
  Prepare(false);
  Schedule(trials / 4);
  Learn();  // once to warm up
  const auto start = std::chrono::steady_clock::now();
  Learn();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("trials-per-second %.0f\n", 4.0 * (trials / 4) / seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Reading and exporting say "Done!" and the like; nobody is there to answer.
  platform::SetMessageBoxHandler([](const platform::MessageBoxCall&) { return platform::Answer::OK; });
  Module1::SafePlace = (std::filesystem::temp_directory_path() / "marlix-bench-gla").string();
  std::filesystem::create_directories(Module1::SafePlace);
  if (argc == 3 && std::string(argv[1]) == "--write-shapes") return WriteShapes(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "--time") return Time(argv[2], std::atoi(argv[3]));
  if (const char* file = std::getenv("MARLIX_BENCH_FILE")) {
    if (!Read(file)) {
      std::fprintf(stderr, "MARLIX_BENCH_FILE: %s could not be read\n", file);
      return 1;
    }
    for (int exact : {0, 1})
      for (int magri : {0, 1})
        benchmark::RegisterBenchmark(("BM_GLALearningOnFile/exact:" + std::to_string(exact) + "/magri:" +
                                      std::to_string(magri)).c_str(),
                                     [data = Form1::Data, exact, magri](benchmark::State& s) {
                                       Form1::Data = data;
                                       Trials(s, nullptr, exact, magri);
                                     })
            ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
