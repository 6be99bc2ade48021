// Small tableaux put straight into the main window's data, and the current file pointed into the
// test's folder, for the tests of the rankers and their reports; and a run from the ranking button.
#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "ranking/compute_ranking.h"
#include "startup/current_file.h"
#include "support/fixture.h"

namespace ranking_test {

using Lines = std::vector<std::string>;

struct Candidate {
  std::string name;
  std::vector<int> violations;
};
struct Tableau {
  std::string input;
  Candidate winner;
  std::vector<Candidate> rivals;
};
struct Constraint {
  std::string name, abbrev;
};

class RankingTest : public testing_support::MarlixTest {
 protected:
  void SetUp() override {
    MarlixTest::SetUp();
    Module1::InputFilePath = Dir();
    Module1::FileName = "Tiny";
    Module1::FileSuffix = ".txt";
    Module1::OutputFolder = Dir() + "FilesForTiny/";
  }

  // Fills Form1::Data as a read of these tableaux would (winner apart, rivals in order).
  static void Load(const std::vector<Constraint>& constraints, const std::vector<Tableau>& tableaux) {
    Load(constraints, tableaux, static_cast<int>(constraints.size()), 3);
  }
  // The same, with room for so many more forms and rivals.
  static void Load(const std::vector<Constraint>& constraints, const std::vector<Tableau>& tableaux, int spareForms,
                   int spareRivals) {
    TableauData& d = Form1::Data;
    const int n = static_cast<int>(constraints.size());
    const int forms = static_cast<int>(tableaux.size());
    int rivals = 0;
    for (const Tableau& t : tableaux) rivals = std::max(rivals, static_cast<int>(t.rivals.size()));
    d = TableauData();
    Module1::MaximumNumberOfConstraints = n;
    d.MaximumNumberOfForms = forms + spareForms;
    d.MaximumNumberOfRivals = rivals + spareRivals;
    d.NumberOfConstraints = n;
    d.NumberOfForms = forms;
    d.ConstraintName.ReDim(n);
    d.Abbrev.ReDim(n);
    d.IsFaithfulness.ReDim(n);
    Module1::APrioriRanking.ReDim(n, n);
    d.InputForm.ReDim(d.MaximumNumberOfForms);
    d.Winner.ReDim(d.MaximumNumberOfForms);
    d.WinnerFrequency.ReDim(d.MaximumNumberOfForms);
    d.NumberOfRivals.ReDim(d.MaximumNumberOfForms);
    d.WinnerViolations.ReDim(d.MaximumNumberOfForms, n);
    d.Rival.ReDim(d.MaximumNumberOfForms, d.MaximumNumberOfRivals);
    d.RivalFrequency.ReDim(d.MaximumNumberOfForms, d.MaximumNumberOfRivals);
    d.RivalViolations.ReDim(d.MaximumNumberOfForms, d.MaximumNumberOfRivals, n);
    for (int k = 1; k <= n; ++k) {
      d.ConstraintName(k) = constraints[k - 1].name;
      d.Abbrev(k) = constraints[k - 1].abbrev;
    }
    for (int i = 1; i <= forms; ++i) {
      const Tableau& t = tableaux[i - 1];
      d.InputForm(i) = t.input;
      d.Winner(i) = t.winner.name;
      d.WinnerFrequency(i) = 1;
      for (int k = 1; k <= n; ++k) d.WinnerViolations(i, k) = t.winner.violations.at(k - 1);
      d.NumberOfRivals(i) = static_cast<int>(t.rivals.size());
      for (int j = 1; j <= d.NumberOfRivals(i); ++j) {
        d.Rival(i, j) = t.rivals[j - 1].name;
        for (int k = 1; k <= n; ++k) d.RivalViolations(i, j, k) = t.rivals[j - 1].violations.at(k - 1);
      }
    }
  }

  std::string Output(const std::string& name) const { return Module1::OutputFolder + name; }
  Lines Draft() const { return ReadLines(Output("TinyDraftOutput.txt")); }
  // A ranker's trace, and the head every trace begins with.
  Lines Trace() const { return ReadLines(Output("HowIRankedTiny.txt")); }
  Lines TraceHead(const std::string& algorithm) const {
    return {"******Application of " + algorithm + "******", "", "Input file:  " + Dir() + "Tiny.txt", ""};
  }

  // As opening a file would: "Tiny.txt" becomes current and is read at the next run.
  void Use(const std::string& contents) {
    WriteFile("Tiny.txt", contents);
    Form1::LetWindowsDictateTheFile(Path("Tiny.txt"));
    Module1::InputFileDigested = false;
  }

  // The three result files of a run, opened in the output folder.
  void OpenResultFiles() {
    namespace files = platform::files;
    std::filesystem::create_directories(Module1::OutputFolder);
    for (auto [file, name] : {std::pair{&Form1::TmpFile, "draft.txt"}, std::pair{&Form1::DocFile, "quality.txt"},
                              std::pair{&Form1::HTMFile, "results.htm"}}) {
      *file = files::FreeFile();
      files::OpenForOutput(*file, Output(name));
    }
  }
  // Closes the three and reads them back.
  struct Results {
    Lines tmp, doc, htm;
  };
  Results CloseResultFiles() {
    platform::files::Close({Form1::TmpFile, Form1::DocFile, Form1::HTMFile});
    return {ReadLines(Output("draft.txt")), ReadLines(Output("quality.txt")), ReadLines(Output("results.htm"))};
  }
};

// Four constraints: Max >> NoCoda >> Onset, with Dep never violated.
inline constexpr const char* kThreeStrata =
    "\t\t\tMax-IO\tNoCoda\tOnset\tDep-IO\r\n"
    "\t\t\tMax\tNoCoda\tOnset\tDep\r\n"
    "pat\tpat\t1\t0\t1\t0\t0\r\n"
    "\tpa\t0\t1\t0\t0\t0\r\n"
    "\tp\t0\t2\t0\t0\t0\r\n"
    "a\ta\t1\t0\t0\t1\t0\r\n"
    "\tat\t0\t0\t1\t0\t0\r\n";

// A and B contradict each other: each needs the other on top, by a minimal pair.
inline constexpr const char* kContradiction =
    "\t\t\tA\tB\r\n"
    "\t\t\tA\tB\r\n"
    "i1\tw1\t1\t0\t1\r\n"
    "\tr1\t0\t1\t0\r\n"
    "i2\tw2\t1\t1\t0\r\n"
    "\tr2\t0\t0\t1\r\n";

// A run from the ranking button, as the user starts it: Constraint Demotion without ranking
// arguments, the handlers bound and the clock fixed.
class RankingRunTest : public RankingTest {
 protected:
  void SetUp() override {
    RankingTest::SetUp();
    Module1::SafePlace = Dir() + "user";
    platform::clock::SetWallClock([] { return platform::clock::WallTime{2013, 1, 10, 15, 7, 0}; });
    Form1::BindRankingHandlers();
    Form1::optConstraintDemotion.SetValue(true);
    Form1::chkArguerOn.SetValue(0);
  }
};

}  // namespace ranking_test
