// The main window's own data: the loaded tableaux and the state of the current run.
// The window's controls are declared with the window's layout; the procedures of Form1 are
// declared by the folder that owns them.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace Form1 {

extern TableauData Data;

extern bool MoreThanOneWinner, TiedHighestFrequency;
extern bool PreserveCandidateOrder;  // True only while the Praat export reads the file again
extern bool ReadWithFirstListedWinners;  // the loaded data took each input's first candidate as winner
// The full path of the file the ranking run last read the loaded data from ("" when none).
extern std::string DataReadFrom;
extern bool SaveStrataAsAPrioriRankings;
extern bool RunningFactorialTypology, FactorialTypologyAlreadyRunOnThisFile;
extern bool HasseSourceEdited;  // the Hasse source was handed out for editing since the last drawing
extern std::string ResultsViewer;

// Runs now going (ranking, typology, learner), yielding included. A run counts itself in with a
// RunGoing for as long as it works; meanwhile nothing may start another run or change the
// current file.
extern int RunsGoing;
inline bool ARunIsGoing() { return RunsGoing > 0 || RunningFactorialTypology; }
struct RunGoing {
  RunGoing() { ++RunsGoing; }
  ~RunGoing() { --RunsGoing; }
  RunGoing(const RunGoing&) = delete;
  RunGoing& operator=(const RunGoing&) = delete;
};

// The result files of the current run (0 when not open).
extern int TmpFile, DocFile, HTMFile;

// The strata of the last Constraint Demotion ranking.
inline constexpr int kMaximumStrataConstraints = 1000;
extern Array1<int32_t> Stratum;  // 0..1000
extern int32_t NumberOfStrata;
extern bool ConvergenceFlag;

// Workbook structural descriptions and what they compute.
extern Array2<std::string> StructuralDescriptionCells;
extern int32_t StructuralDescriptionRowCount;
extern Array2<int32_t> ComputedWinnerViolations;
extern Array3<int32_t> ComputedRivalViolations;

void ResetState();

}  // namespace Form1
