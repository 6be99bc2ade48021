// The Maximum Entropy window: its controls, its copy of the data handed over by the ranking run,
// and the run driver behind its Run button (which reads "Cancel" while the learner works).
// The learning itself is maxent::Learner's; the report is maxent_report's.
#pragma once
#include <cstdint>
#include <string>

#include "platform/array.h"
#include "platform/controls.h"

namespace MyMaxEnt {

using platform::Array1;
using platform::Array2;
using platform::Array3;

extern platform::Window Form;
extern platform::CommandButton cmdRun, cmdExit;
extern platform::TextBox txtPrecision, txtDecimalPlaces, txtWeightMinimum, txtWeightMaximum;
extern platform::Label Label1, Label2, Label4, Label5;
extern platform::Frame frmWeightLimitations;
extern platform::PictureBox pctProgressWindow;
extern platform::MenuItem mnuHelp, mnuViewManualAsPDF, mnuOptions, mnuIncludeTableaux;

// The window's copy of the data; candidate 0 of each input receives its winner at every run.
extern int32_t NumberOfForms, NumberOfConstraints, MaximumNumberOfRivals;
extern Array1<std::string> InputForm, Winner, ConstraintName, Abbrev;
extern Array1<double> WinnerFrequency;
extern Array2<int32_t> WinnerViolations;
extern Array1<int32_t> NumberOfRivals;
extern Array2<std::string> Rival;
extern Array2<double> RivalFrequency;
extern Array3<int32_t> RivalViolations;
// The result files the window writes into.
extern int TmpFile, DocFile, HTMFile;

extern bool MaxEntRunning;
extern bool UseMainWindowOutputFiles;  // the three file numbers are result files open for the window
extern double WeightMinimum, WeightMaximum;

// One run's working arrays, made anew at every run: by constraint (0..K), by input (0..F), by
// input and candidate (0..F x 0..R).
extern Array1<double> Weight, ObservedViolations, ExpectedViolations, InputFrequencyTotal;
extern Array2<double> CandidateFrequency, ObservedProportion, PredictedProportion, ExponentiatedScores;

// The hand-over: copies the data and the three file numbers and shows the window without
// blocking. Installed as MyMaxEnt::Main by Install().
void CopyDataAndShow(int32_t& NumberOfForms, Array1<std::string>& InputForm, Array1<std::string>& Winner,
                     Array1<double>& WinnerFrequency, Array2<int32_t>& WinnerViolations,
                     Array1<int32_t>& NumberOfRivals, Array2<std::string>& Rival, Array2<double>& RivalFrequency,
                     Array3<int32_t>& RivalViolations, int32_t& NumberOfConstraints,
                     Array1<std::string>& ConstraintName, Array1<std::string>& Abbrev, int& TmpFile, int& DocFile,
                     int& HTMFile);
void Install();

void Form_Load();
void Form_Resize();
// The close box: refused while learning, which it cancels; the window closes when the run ends.
bool Form_QueryUnload();
// Closes the result files the window still holds.
void Form_Unload();
void cmdRun_Click();
void cmdExit_Click();
void mnuViewManualAsPDF_Click();
void mnuIncludeTableaux_Click();

// Reads the three boxes into NumberOfCycles, WeightMinimum and WeightMaximum; False after the
// warning about a blank weight box.
bool ObtainValuesFromInterface();
// The preparation of a run; a total frequency of 0 ends the program after its message.
bool MaxEntPreliminaries();
// The learning loop and, when every cycle ran, the summary.
void MaxEntCore(Array1<std::string>& mInputForm);

// Predictions of the current weights into PredictedProportion.
void CalculatePredictedRivalProportions();
// The log probability of the data under the weights; fills ExponentiatedScores with exp(-H).
double LogProbabilityOfData(Array1<double>& LocalWeights);
double ObjectiveFunction();

// Unloads the window and puts everything back to its start-up state.
void Reset();

}  // namespace MyMaxEnt
