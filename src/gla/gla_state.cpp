/*
 * Holds the data, settings and results that the steps of a GLA run share, and the source of its
 * random numbers. CopyTheHandedData fills the working tableau variables from Handed; learning,
 * testing and reporting then work on those. ResetState puts everything back to its starting value,
 * so a variable added here needs a line there too, or its old value survives the reset.
 */
#include "gla/gla_state.h"

#include <stdexcept>

#include "platform/clock.h"

namespace GLA {

// Only read when the working data are made, so changes to the working arrays do not reach it and
// the copy can be made afresh.
TableauData Handed;
int32_t NumberOfForms = 0, NumberOfConstraints = 0, MaximumNumberOfRivals = 0;
Array1<std::string> InputForm, Winner, ConstraintName, Abbrev;
Array1<double> WinnerFrequency;
Array2<int32_t> WinnerViolations;
Array1<int32_t> NumberOfRivals;
Array2<std::string> Rival;
Array2<double> RivalFrequency;
// Indexed by input, candidate and constraint. The tableau and duplicate steps also read candidate
// 0, which CopyTheHandedData does not fill.
Array3<int32_t> RivalViolations;
Array1<bool> IsFaithfulness;
int TmpFile = 0, DocFile = 0, HTMFile = 0;
bool UseMainWindowOutputFiles = false;
learners::DataFile HandedFile;

Array1<double> RankingValue, InitialRankingValue;
Array2<double> CandidateFrequency, RelativeFrequency;
Array3<double> FrequencyInterval;
Array2<int32_t> LearningTokens;
Array1<bool> ActiveConstraint;

std::vector<Token> DataPresentationArray;
int32_t NumberOfDataTokens = 0;

int32_t NumberOfStages = 0, TotalLearningTrials = 0;
Array1<int32_t> TrialsInStage;
Array1<double> PlastMark, PlastFaith, NoiseMark, NoiseFaith;
bool UseCustomLearningSchedule = false;

bool APrioriRankingsInEffect = false;
// The distance that the a priori adjusters enforce between the members of a pair.
double MustDifferBy = 0;

// Zero means not open; users of these numbers test for a value above 0 before writing or closing.
int HistoryFile = 0, FullHistoryFile = 0, TabbedOutputFile = 0;

float LearningTime = 0;
double LearningStarted = 0;
double GrammarTestError = 0;
Array2<double> GeneratedProportion;
// Divisor of the average error in the final details, so it must be set before they are printed.
int32_t TotalCandidates = 0;

bool GLARunning = false;

// Choice 1 is the uniform start, matching the two default values of 100 below.
int32_t InitialRankingChoice = 1;
bool SeparateInitialValuesGiven = false;
double InitialMarkednessValue = 100, InitialFaithfulnessValue = 100;

RunTicks Ticks;

namespace {
std::vector<double> script;
std::size_t scriptAt = 0;
// Kept apart from the list's position so that a list that has run out is not mistaken for having
// none.
bool scripted = false;
}  // namespace

// A script that runs out throws instead of falling back on real random numbers, which would make a
// test unrepeatable without notice. After a script of 0.2 and 0.7, the third call throws.
double UniformNumber() {
  if (!scripted) return platform::random::Uniform();
  if (scriptAt >= script.size()) throw std::logic_error("the test's uniform numbers ran out");
  return script[scriptAt++];
}

void ScriptUniformNumbers(std::vector<double> draws) {
  // Must come before the move, after which draws can no longer be relied on to show whether it was
  // empty. An empty list switches back to the platform's generator.
  scripted = !draws.empty();
  script = std::move(draws);
  scriptAt = 0;
}

namespace {
// Copies elements 1 to n; the source must reach at least n.
template <class T>
void CopyArray1(const Array1<T>& from, Array1<T>& to, int32_t n) {
  to.ReDim(n);
  for (int32_t i = 1; i <= n; ++i) to(i) = from(i);
}
}  // namespace

void CopyTheHandedData() {
  const TableauData& h = Handed;
  NumberOfConstraints = h.NumberOfConstraints;
  const int32_t n = NumberOfConstraints;
  CopyArray1(h.Abbrev, Abbrev, n);
  CopyArray1(h.ConstraintName, ConstraintName, n);
  // Only sized here; the handed data supply no values for it in this copy.
  IsFaithfulness.ReDim(n);
  NumberOfForms = h.NumberOfForms;
  const int32_t forms = NumberOfForms;
  CopyArray1(h.InputForm, InputForm, forms);
  CopyArray1(h.Winner, Winner, forms);
  CopyArray1(h.WinnerFrequency, WinnerFrequency, forms);
  CopyArray1(h.NumberOfRivals, NumberOfRivals, forms);
  MaximumNumberOfRivals = h.MaximumNumberOfRivals;
  const int32_t r = MaximumNumberOfRivals;
  WinnerViolations.ReDim(forms, n);
  Rival.ReDim(forms, r);
  RivalFrequency.ReDim(forms, r);
  RivalViolations.ReDim(forms, r, n);
  for (int32_t i = 1; i <= forms; ++i) {
    for (int32_t c = 1; c <= n; ++c) WinnerViolations(i, c) = h.WinnerViolations(i, c);
    // Rows are as wide as the largest rival count, but only an input's own rivals are copied: with
    // a maximum of 4 and 2 rivals, slots 3 and 4 stay as ReDim left them. The winner is kept in
    // its own arrays.
    for (int32_t j = 1; j <= NumberOfRivals(i); ++j) {
      Rival(i, j) = h.Rival(i, j);
      RivalFrequency(i, j) = h.RivalFrequency(i, j);
      for (int32_t c = 1; c <= n; ++c) RivalViolations(i, j, c) = h.RivalViolations(i, j, c);
    }
  }
}

// Sets file numbers to 0 without closing the files, so open ones must be closed first or their
// numbers are lost.
void ResetState() {
  Handed = TableauData();
  HandedFile = learners::DataFile();
  NumberOfForms = NumberOfConstraints = MaximumNumberOfRivals = 0;
  InputForm = Winner = ConstraintName = Abbrev = Array1<std::string>();
  WinnerFrequency = Array1<double>();
  WinnerViolations = Array2<int32_t>();
  NumberOfRivals = Array1<int32_t>();
  Rival = Array2<std::string>();
  RivalFrequency = Array2<double>();
  RivalViolations = Array3<int32_t>();
  IsFaithfulness = Array1<bool>();
  TmpFile = DocFile = HTMFile = 0;
  UseMainWindowOutputFiles = false;
  RankingValue = InitialRankingValue = Array1<double>();
  CandidateFrequency = RelativeFrequency = Array2<double>();
  FrequencyInterval = Array3<double>();
  LearningTokens = Array2<int32_t>();
  ActiveConstraint = Array1<bool>();
  DataPresentationArray.clear();
  NumberOfDataTokens = 0;
  NumberOfStages = TotalLearningTrials = 0;
  TrialsInStage = Array1<int32_t>();
  PlastMark = PlastFaith = NoiseMark = NoiseFaith = Array1<double>();
  UseCustomLearningSchedule = false;
  APrioriRankingsInEffect = false;
  MustDifferBy = 0;
  HistoryFile = FullHistoryFile = TabbedOutputFile = 0;
  LearningTime = 0;
  LearningStarted = 0;
  GrammarTestError = 0;
  GeneratedProportion = Array2<double>();
  TotalCandidates = 0;
  GLARunning = false;
  InitialRankingChoice = 1;
  SeparateInitialValuesGiven = false;
  InitialMarkednessValue = InitialFaithfulnessValue = 100;
  Ticks = RunTicks();
  // Drops any unused scripted numbers, so the next draw comes from the platform's generator.
  ScriptUniformNumbers({});
}

}  // namespace GLA
