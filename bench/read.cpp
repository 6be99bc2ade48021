// Reading a generated tab-delimited file of about 10 MB and of about 50 MB as opening it does
// (pre-scan, reader, winner choice, backup copy). 40 constraints, inputs of 20 candidates, small
// violation counts with blanks for 0, one winner per input marked by frequency 1.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "input/digest.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/msgbox.h"

namespace {

// Times repeated reading of one large generated file. GenerateFile builds the text in memory, and
// the benchmark writes it to a temporary folder that also serves as program, user and scratch
// folder. State and controls are reset once before the loop, not between passes.
constexpr int kConstraints = 40, kCandidates = 20;

std::string GenerateFile(long long bytes) {
  std::mt19937 random(20130110u);
  std::uniform_int_distribution<int> violations(0, 3);
  // Two tabs here and one before each name leave three columns free for input, candidate and
  // frequency.
  std::string text = "\t\t";
  for (int k = 1; k <= kConstraints; ++k) text += "\tConstraint" + std::to_string(k);
  text += "\r\n\t\t";
  for (int k = 1; k <= kConstraints; ++k) text += "\tC" + std::to_string(k);
  text += "\r\n";
  // The size is tested only between inputs, so the last input is always complete and the text may
  // run slightly past `bytes`.
  for (int i = 1; static_cast<long long>(text.size()) < bytes; ++i)
    for (int j = 1; j <= kCandidates; ++j) {
      // Only the first candidate's row carries the input name and the frequency 1; the other rows
      // leave both fields blank.
      text += (j == 1 ? "input" + std::to_string(i) : std::string()) + "\tcandidate" + std::to_string(j) + "\t" +
              (j == 1 ? "1" : "");
      for (int k = 1; k <= kConstraints; ++k) {
        const int v = violations(random);
        // The tab is written even for a zero, which keeps the columns aligned: counts 0, 2, 0
        // become tab, tab, 2, tab.
        text += "\t" + (v ? std::to_string(v) : std::string());
      }
      text += "\r\n";
    }
  return text;
}

void BM_ReadTabDelimited(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "marlix-bench-read-XXXXXX").string();
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  dir += "/";
  platform::folders::SetProgramFolder(dir);
  platform::folders::SetUserFolder(dir);
  platform::folders::SetScratchFolder(dir);
  // Answers any message box at once, so that a pass does not wait for a user.
  platform::SetMessageBoxHandler([](const platform::MessageBoxCall&) { return platform::Answer::OK; });
  Module1::Reset();
  Form1::ResetState();
  Form1::ResetControls();
  // Shifting by 20 turns megabytes into bytes: 10 becomes 10,485,760.
  const std::string text = GenerateFile(state.range(0) << 20);
  platform::files::WriteAllBytes(dir + "Bench.txt", text);
  std::string path = dir, name = "Bench", suffix = ".txt";
  Module1::OutputFolder = dir + "FilesForBench/";
  std::filesystem::create_directories(Module1::OutputFolder);
  for (auto _ : state) {
    // The globals are set again so that each pass starts from the same names, whatever the last
    // one left there.
    Module1::InputFilePath = path;
    Module1::FileName = name;
    Module1::FileSuffix = suffix;
    if (!Form1::DigestTheInputFile(path, name, suffix)) {
      state.SkipWithError("the file was not read");
      break;
    }
  }
  // Throughput uses the real text length, not the requested size.
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(text.size()));
  platform::SetMessageBoxHandler(nullptr);
  std::filesystem::remove_all(dir);
}

BENCHMARK(BM_ReadTabDelimited)->ArgName("MB")->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
