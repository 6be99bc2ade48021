/*
 * Holds the one shared copy of the loaded tableaux, the flags and file numbers of the current run,
 * and the strata it found. ResetState puts all of it back to its starting values, so a variable
 * added here needs a line there too.
 */
#include "core/form1_state.h"

namespace Form1 {

TableauData Data;
bool MoreThanOneWinner = false, TiedHighestFrequency = false, PreserveCandidateOrder = false;
bool ReadWithFirstListedWinners = false, SaveStrataAsAPrioriRankings = false, RunningFactorialTypology = false;
bool HasseSourceEdited = false;
bool FactorialTypologyAlreadyRunOnThisFile = false;
std::string ResultsViewer;
int RunsGoing = 0;
std::string DataReadFrom;
int TmpFile = 0, DocFile = 0, HTMFile = 0;
Array1<int32_t> Stratum(kMaximumStrataConstraints);
int32_t NumberOfStrata = 0;
bool ConvergenceFlag = false;
Array2<std::string> StructuralDescriptionCells;
int32_t StructuralDescriptionRowCount = 0;
Array2<int32_t> ComputedWinnerViolations;
Array3<int32_t> ComputedRivalViolations;

// Call it only while no RunGoing object is alive. Its destructor would take RunsGoing from 0 to
// -1, and the next run would then count up to 0 and not be seen by ARunIsGoing().
void ResetState() {
  Data = TableauData();
  MoreThanOneWinner = TiedHighestFrequency = PreserveCandidateOrder = false;
  ReadWithFirstListedWinners = SaveStrataAsAPrioriRankings = RunningFactorialTypology = false;
  HasseSourceEdited = false;
  FactorialTypologyAlreadyRunOnThisFile = false;
  ResultsViewer.clear();
  RunsGoing = 0;
  DataReadFrom.clear();
  TmpFile = DocFile = HTMFile = 0;
  Stratum.ReDim(kMaximumStrataConstraints);
  NumberOfStrata = 0;
  ConvergenceFlag = false;
  StructuralDescriptionCells = Array2<std::string>();
  StructuralDescriptionRowCount = 0;
  ComputedWinnerViolations = Array2<int32_t>();
  ComputedRivalViolations = Array3<int32_t>();
}

}  // namespace Form1
