// Small tableaux written as text, and a ranking-argument run into the three result files.
#pragma once
#include <string>
#include <vector>

#include "arguments/fred.h"
#include "core/form1_controls.h"
#include "core/state.h"
#include "platform/files.h"
#include "support/fixture.h"

namespace arguments_test {

// One output form, with one violation count for each constraint, in the order of the abbreviations
// given to MakeData.
struct Candidate {
  std::string name;
  std::vector<int> violations;
};
struct Form {
  std::string input;
  Candidate winner;
  std::vector<Candidate> rivals;
};

// Turns the zero-based test vectors into the one-based arrays of TableauData. Each violations
// vector must hold at least as many counts as there are abbreviations, since it is indexed without
// a check.
inline TableauData MakeData(const std::vector<std::string>& abbrevs, const std::vector<Form>& forms) {
  TableauData d;
  const int n = static_cast<int>(abbrevs.size()), f = static_cast<int>(forms.size());
  int rivals = 0;
  // The rival arrays are as wide as the longest list. With forms of 1 and 3 rivals the width is 3,
  // and slots 2 and 3 of the first form stay unfilled; NumberOfRivals tells how many count.
  for (const Form& form : forms) rivals = std::max(rivals, static_cast<int>(form.rivals.size()));
  d.NumberOfConstraints = n;
  d.NumberOfForms = f;
  d.MaximumNumberOfRivals = rivals;
  d.ConstraintName.ReDim(n);
  d.Abbrev.ReDim(n);
  // The abbreviation serves as the full name too, so reports show the same text for both.
  for (int k = 1; k <= n; ++k) d.ConstraintName(k) = d.Abbrev(k) = abbrevs[k - 1];
  d.InputForm.ReDim(f);
  d.Winner.ReDim(f);
  // The frequency arrays get their size but no values from the forms.
  d.WinnerFrequency.ReDim(f);
  d.WinnerViolations.ReDim(f, n);
  d.NumberOfRivals.ReDim(f);
  d.Rival.ReDim(f, rivals);
  d.RivalFrequency.ReDim(f, rivals);
  d.RivalViolations.ReDim(f, rivals, n);
  for (int i = 1; i <= f; ++i) {
    const Form& form = forms[i - 1];
    d.InputForm(i) = form.input;
    d.Winner(i) = form.winner.name;
    for (int k = 1; k <= n; ++k) d.WinnerViolations(i, k) = form.winner.violations[k - 1];
    d.NumberOfRivals(i) = static_cast<int>(form.rivals.size());
    for (int r = 1; r <= d.NumberOfRivals(i); ++r) {
      d.Rival(i, r) = form.rivals[r - 1].name;
      for (int k = 1; k <= n; ++k) d.RivalViolations(i, r, k) = form.rivals[r - 1].violations[k - 1];
    }
  }
  return d;
}

// A test with the current file "x" and its output folder, and the three result files.
class ArgumentsTest : public testing_support::MarlixTest {
 protected:
  // The base class must be set up first, as Dir() is used right after it. Tests may change these
  // settings afterwards; Out follows OutputFolder at the time of the call.
  void SetUp() override {
    MarlixTest::SetUp();
    Module1::InputFilePath = Dir();
    Module1::FileName = "x";
    Module1::FileSuffix = ".txt";
    // The closing slash is needed, because names are joined to the folder by plain concatenation.
    Module1::OutputFolder = Dir() + "FilesForx/";
    platform::files::MakeFolder(Module1::OutputFolder);
    Module1::AlgorithmName = "Recursive Constraint Demotion";
  }

  std::string Out(const std::string& name) const { return Module1::OutputFolder + name; }

  // Fred::FindRankingArguments on the data, as a ranking run calls it (every constraint in stratum 1).
  void Run(const TableauData& d, bool typology = false) {
    namespace files = platform::files;
    int tmp = files::FreeFile();
    files::OpenForOutput(tmp, Out("xDraftOutput.txt"));
    int doc = files::FreeFile();
    files::OpenForOutput(doc, Out("xQualityOutput.txt"));
    int htm = files::FreeFile();
    files::OpenForOutput(htm, Out("ResultsForx.htm"));
    // With every constraint in the same stratum, the ranking passed in sets no constraint above
    // another.
    Array1<int32_t> stratum(d.NumberOfConstraints);
    for (int k = 1; k <= d.NumberOfConstraints; ++k) stratum(k) = 1;
    Fred::FindRankingArguments(d.NumberOfForms, d.InputForm, d.Winner, d.WinnerFrequency, d.Rival, d.RivalFrequency,
                               d.MaximumNumberOfRivals, d.NumberOfRivals, d.NumberOfConstraints, d.ConstraintName,
                               d.Abbrev, stratum, d.WinnerViolations, d.RivalViolations, typology, 0, tmp, doc, htm);
    // Closed before returning, so that Plain, Doc and Html read complete files.
    files::Close({tmp, doc, htm});
  }

  // These readers are meant for use after Run, which writes all three files afresh.
  std::vector<std::string> Plain() const { return ReadLines(Out("xDraftOutput.txt")); }
  std::vector<std::string> Doc() const { return ReadLines(Out("xQualityOutput.txt")); }
  std::vector<std::string> Html() const { return ReadLines(Out("ResultsForx.htm")); }
};

}  // namespace arguments_test
