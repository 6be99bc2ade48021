// The GLA window's data, shared by every file of this folder: the window's copy of the tableaux
// (made by GLA::Main, changed only by a duplicate merge), the per-run arrays the run re-creates
// at its start, the stage table, the run flags and the open files of a run. Arrays keep slot 0;
// candidate 0 of an input is its winner.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/learners.h"
#include "core/tableau_data.h"
#include "platform/array.h"

namespace GLA {

using platform::Array1;
using platform::Array2;
using platform::Array3;

// The data as the ranking run handed them over, never changed: every run makes its working copy
// (the arrays below) from them afresh, so a merge of duplicates lasts one run.
extern TableauData Handed;
// The current file (folder, name and suffix) whose data were handed over.
extern std::string HandedFile;
// The working copy made from Handed: the window's copy of the data.
void CopyTheHandedData();
extern int32_t NumberOfForms, NumberOfConstraints, MaximumNumberOfRivals;
extern Array1<std::string> InputForm, Winner, ConstraintName, Abbrev;
extern Array1<double> WinnerFrequency;
extern Array2<int32_t> WinnerViolations;       // (form, constraint)
extern Array1<int32_t> NumberOfRivals;
extern Array2<std::string> Rival;              // (form, 0..MaximumNumberOfRivals)
extern Array2<double> RivalFrequency;          // (form, rival)
extern Array3<int32_t> RivalViolations;        // (form, candidate, constraint)
extern Array1<bool> IsFaithfulness;
// The run's result files; the first run writes into those the ranking run handed over.
extern int TmpFile, DocFile, HTMFile;
extern bool UseMainWindowOutputFiles;

// Per-run arrays, all zero at the start of every run.
extern Array1<double> RankingValue, InitialRankingValue;
extern Array2<double> CandidateFrequency, RelativeFrequency;  // (form, candidate)
extern Array3<double> FrequencyInterval;                      // (form, candidate, 0 lower / 1 upper)
extern Array2<int32_t> LearningTokens;                        // (form, candidate)
extern Array1<bool> ActiveConstraint;

// The exact-proportions token list, positions 1..NumberOfDataTokens (-1: unusable).
struct Token {
  int32_t form = 0, candidate = 0;
};
extern std::vector<Token> DataPresentationArray;
extern int32_t NumberOfDataTokens;

// The stage table (stages 1..NumberOfStages).
extern int32_t NumberOfStages, TotalLearningTrials;
extern Array1<int32_t> TrialsInStage;
extern Array1<double> PlastMark, PlastFaith, NoiseMark, NoiseFaith;
extern bool UseCustomLearningSchedule;

// A priori rankings for the run in progress.
extern bool APrioriRankingsInEffect;
extern double MustDifferBy;

// Files of a run: the history files and <name>TabbedOutput.txt (0 when not open).
extern int HistoryFile, FullHistoryFile, TabbedOutputFile;

// The seconds the run took from its start to the end of learning; LearningStarted holds the
// monotonic clock at the start.
extern float LearningTime;
extern double LearningStarted;
extern double GrammarTestError;
// Results of the grammar test.
extern Array2<double> GeneratedProportion;
extern int32_t TotalCandidates;

// A run is in progress; cleared to ask it to stop.
extern bool GLARunning;

// The choice of starting values: 1 all 100, 2 separate markedness and faithfulness values,
// 3 <name>InitialRankings.txt, 4 <name>MostRecentRankingValues.txt.
extern int32_t InitialRankingChoice;
extern bool SeparateInitialValuesGiven;
extern double InitialMarkednessValue, InitialFaithfulnessValue;

// The ticks a run reads while it learns, taken when it starts: a change made during a run applies
// to the next one.
struct RunTicks {
  bool ExactProportions = false, Magri = false, History = false, FullHistory = false;
};
extern RunTicks Ticks;

// The uniform numbers learning draws: the platform's generator, or a test's script.
double UniformNumber();
// A test's draws, in order; running past the end of them is a fault. An empty list restores the
// platform's generator.
void ScriptUniformNumbers(std::vector<double> draws);

// Puts the data, the run state and the module values back to their start-up values.
void ResetState();

}  // namespace GLA
