// The report steps after learning, run on a grammar put straight into the GLA window's data: the
// data as the preliminaries leave them (winner at candidate 0), final ranking values chosen by the
// test, and the three result files open in the test's folder.
#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/state.h"
#include "gla/gla_state.h"
#include "gla/window.h"
#include "platform/files.h"
#include "ranking/ranking_fixture.h"
#include "report/result_files.h"

namespace gla_steps_test {

using Lines = std::vector<std::string>;
namespace files = platform::files;

struct Cand {
  std::string name;
  double frequency = 0;
  std::vector<int32_t> violations;
  int32_t tokens = 0;  // learning tokens
};
struct In {
  std::string form;
  std::vector<Cand> candidates;  // the first is the input file's winner
};
struct Con {
  std::string name, abbrev;
  double value = 0;  // the final ranking value
};

class StepsTest : public ranking_test::RankingTest {
 protected:
  void SetUp() override {
    RankingTest::SetUp();
    GLA::ResetState();
    std::filesystem::create_directories(Module1::OutputFolder);
    Module1::SmallCapsStart = "\\cs";
    Module1::SmallCapsEnd = "\\ce";
    Module1::AlgorithmName = "GLA";
    GLA::TmpFile = Open("draft.txt");
    GLA::DocFile = Open("quality.txt");
    GLA::HTMFile = Open("results.htm");
    GLA::TabbedOutputFile = Open("tabbed.txt");
    GLA::GLARunning = true;
    GLA::mnuIncludeTableaux.SetChecked(true);
  }

  int Open(const std::string& name) {
    int number = files::FreeFile();
    files::OpenForOutput(number, Path(name));
    return number;
  }
  // Closes the file (when still open) and reads it.
  Lines Closed(const std::string& name, int number) {
    if (number > 0 && files::IsOpen(number)) files::Close(number);
    return ReadLines(Path(name));
  }
  // A side file finished by a step takes its place when the run's result files close.
  static void ResultFilesClosed() { Module1::CloseResultFiles({}, false); }
  Lines Draft() { return Closed("draft.txt", GLA::TmpFile); }
  Lines Quality() { return Closed("quality.txt", GLA::DocFile); }
  Lines Html() { return Closed("results.htm", GLA::HTMFile); }

  // The lines from the first that is `first` up to (not including) the first after it that is `end`.
  static Lines Section(const Lines& lines, const std::string& first, const std::string& end = "\x01") {
    auto from = std::find(lines.begin(), lines.end(), first);
    auto to = std::find(from == lines.end() ? from : from + 1, lines.end(), end);
    return Lines(from, to);
  }

  // The window's data and the per-run arrays as a run leaves them before its report steps.
  static void Put(const std::vector<Con>& constraints, const std::vector<In>& inputs) {
    using namespace GLA;
    const int32_t n = static_cast<int32_t>(constraints.size());
    const int32_t forms = static_cast<int32_t>(inputs.size());
    int32_t rivals = 0;
    for (const In& i : inputs) rivals = std::max(rivals, static_cast<int32_t>(i.candidates.size()) - 1);
    NumberOfConstraints = n;
    NumberOfForms = forms;
    MaximumNumberOfRivals = rivals;
    ConstraintName.ReDim(n);
    Abbrev.ReDim(n);
    RankingValue.ReDim(n);
    InitialRankingValue.ReDim(n);
    ActiveConstraint.ReDim(n);
    IsFaithfulness.ReDim(n);
    for (int32_t k = 1; k <= n; ++k) {
      ConstraintName(k) = constraints[k - 1].name;
      Abbrev(k) = constraints[k - 1].abbrev;
      RankingValue(k) = constraints[k - 1].value;
      InitialRankingValue(k) = 100;
    }
    InputForm.ReDim(forms);
    Winner.ReDim(forms);
    WinnerFrequency.ReDim(forms);
    NumberOfRivals.ReDim(forms);
    WinnerViolations.ReDim(forms, n);
    Rival.ReDim(forms, rivals);
    RivalFrequency.ReDim(forms, rivals);
    RivalViolations.ReDim(forms, rivals, n);
    CandidateFrequency.ReDim(forms, rivals);
    LearningTokens.ReDim(forms, rivals);
    for (int32_t f = 1; f <= forms; ++f) {
      const In& in = inputs[f - 1];
      InputForm(f) = in.form;
      NumberOfRivals(f) = static_cast<int32_t>(in.candidates.size()) - 1;
      for (int32_t c = 0; c <= NumberOfRivals(f); ++c) {
        const Cand& cand = in.candidates[c];
        Rival(f, c) = cand.name;
        CandidateFrequency(f, c) = cand.frequency;
        LearningTokens(f, c) = cand.tokens;
        if (c == 0) {
          Winner(f) = cand.name;
          WinnerFrequency(f) = cand.frequency;
        } else {
          RivalFrequency(f, c) = cand.frequency;
        }
        for (int32_t k = 1; k <= n; ++k) {
          RivalViolations(f, c, k) = cand.violations[k - 1];
          if (c == 0) WinnerViolations(f, k) = cand.violations[k - 1];
        }
      }
    }
  }
};

}  // namespace gla_steps_test
