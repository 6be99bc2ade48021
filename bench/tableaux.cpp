// Printing the tableaux of a generated data set of 200 inputs x 20 candidates x 30 constraints
// into the three result files (in a private temporary folder), under each crowded-tableau option.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/form1_controls.h"
#include "core/state.h"
#include "core/tableau_data.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "report/print_tableaux.h"

namespace {

// Times PrintRankedTableaux on one fixed set of made-up tableaux, once for each of three option
// buttons. Generate fills the set the first time PrintAll runs and the later benchmarks reuse it,
// so their times differ by the option and not by the data. PrintAll sets the program-wide controls
// and names once, then opens, prints and closes the files inside the timed loop.
constexpr int kForms = 200, kCandidates = 20, kConstraints = 30;

struct DataSet {
  TableauData d;
  Array1<int32_t> stratum;
};

DataSet Generate() {
  DataSet s;
  TableauData& d = s.d;
  // Seeding comes before the first draw, so each run prints the same violations; reordering the
  // draws below would change the data.
  platform::random::FixSeed(2013);
  d.NumberOfForms = kForms;
  d.NumberOfConstraints = kConstraints;
  // Room for 19 + 3 = 22 rivals, though each input fills 19: NumberOfRivals, not the array's
  // width, tells where the rivals end.
  d.MaximumNumberOfRivals = kCandidates - 1 + 3;
  d.ConstraintName.ReDim(kConstraints);
  d.Abbrev.ReDim(kConstraints);
  s.stratum.ReDim(kConstraints);
  for (int c = 1; c <= kConstraints; ++c) {
    d.ConstraintName(c) = "Constraint number " + std::to_string(c);
    d.Abbrev(c) = "C" + std::to_string(c);  // a row of 111 characters: crowded
    // Integer division makes ten strata of three: constraints 1 to 3 give 1, constraint 4 gives 2
    // and constraint 30 gives 10.
    s.stratum(c) = 1 + (c - 1) / 3;
  }
  d.InputForm.ReDim(kForms);
  d.Winner.ReDim(kForms);
  d.WinnerFrequency.ReDim(kForms);
  d.WinnerViolations.ReDim(kForms, kConstraints);
  d.NumberOfRivals.ReDim(kForms);
  d.Rival.ReDim(kForms, d.MaximumNumberOfRivals);
  d.RivalFrequency.ReDim(kForms, d.MaximumNumberOfRivals);
  d.RivalViolations.ReDim(kForms, d.MaximumNumberOfRivals, kConstraints);
  auto count = [] { return static_cast<int32_t>(platform::random::Uniform() * 4); };
  for (int f = 1; f <= kForms; ++f) {
    d.InputForm(f) = "input" + std::to_string(f);
    d.Winner(f) = "winner" + std::to_string(f);
    d.WinnerFrequency(f) = 1;
    for (int c = 1; c <= kConstraints; ++c) d.WinnerViolations(f, c) = count();
    // Every other input has short candidates, so "where needed" switches half the tableaux.
    d.NumberOfRivals(f) = kCandidates - 1;
    for (int r = 1; r < kCandidates; ++r) {
      d.Rival(f, r) = (f % 2 ? "r" : "rival-candidate-") + std::to_string(r);
      for (int c = 1; c <= kConstraints; ++c) d.RivalViolations(f, r, c) = count();
    }
  }
  return s;
}

void PrintAll(benchmark::State& state, platform::OptionButton& option) {
  static DataSet s = Generate();
  TableauData& d = s.d;
  std::string dir = (std::filesystem::temp_directory_path() / "marlix-bench-XXXXXX").string();
  // mkdtemp writes the unique ending over the X's in place, so dir must be modifiable and the
  // paths below use the changed name.
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  Form1::ResetControls();
  // Chosen after the reset, so that the reset cannot undo it.
  option.SetValue(true);
  Module1::AlgorithmName = "Recursive Constraint Demotion";
  Module1::HtmlTableTag = "<TABLE BORDER>";
  namespace files = platform::files;
  long long bytes = 0;
  for (auto _ : state) {
    int tmp = files::FreeFile();
    files::OpenForOutput(tmp, dir + "/tmp.txt");
    // Each number is opened before the next is asked for, so nothing here depends on FreeFile
    // reserving a number it has handed out.
    int doc = files::FreeFile();
    files::OpenForOutput(doc, dir + "/doc.txt");
    int htm = files::FreeFile();
    files::OpenForOutput(htm, dir + "/htm.htm");
    PrintTableaux::PrintRankedTableaux(d.NumberOfForms, d.NumberOfConstraints, d.ConstraintName, d.Abbrev,
                                       s.stratum, d.InputForm, d.Winner, d.WinnerFrequency, d.WinnerViolations,
                                       d.MaximumNumberOfRivals, d.NumberOfRivals, d.Rival, d.RivalFrequency,
                                       d.RivalViolations, tmp, doc, htm, Module1::AlgorithmName, false, 0, true,
                                       true);
    files::Close({tmp, doc, htm});
  }
  // Every iteration writes the same three paths, so these lengths are one iteration's output, not
  // a sum over the loop.
  for (const char* name : {"/tmp.txt", "/doc.txt", "/htm.htm"}) bytes += files::FileLength(dir + name);
  state.counters["bytes_written"] = static_cast<double>(bytes);
  std::filesystem::remove_all(dir);
}

void BM_TableauxSwitchWhereNeeded(benchmark::State& state) { PrintAll(state, Form1::optSwitchSomeAxes); }
void BM_TableauxNeverSwitch(benchmark::State& state) { PrintAll(state, Form1::optNeverSwitchAxes); }
void BM_TableauxSwitchAll(benchmark::State& state) { PrintAll(state, Form1::optSwitchAll); }

BENCHMARK(BM_TableauxSwitchWhereNeeded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableauxNeverSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableauxSwitchAll)->Unit(benchmark::kMillisecond);

}  // namespace
