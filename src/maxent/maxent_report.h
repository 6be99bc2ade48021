// What the Maximum Entropy learner shows and writes: its progress box, the report in the three
// result files (header, weights, predictions, sorted weights, tableaux) and the two side files
// <name>TabbedOutput.txt and <name>MostRecentWeights.txt. Numbers follow the window's
// decimal-places box, read anew at every number.
#pragma once
#include <cstdint>
#include <string>

#include "platform/array.h"

namespace MyMaxEnt {

// The constraint numbers in the order of the sorted weights (0..K), for the tableaux.
extern platform::Array1<int32_t> WeightOrder;

// 0 to 10 decimals with thousands separators ("##,##0.000"); any other count the full text.
std::string NDecimalPlaces(double& ALong);

void MaxEntReportProgress(int32_t& CycleIndex, double& ObjectiveFunction, double& MySlope);
void PrintAHeader(const std::string& MyAlgorithmName);
// Sections "Constraints and weights" and "Inputs, candidates, ...", then the probability of the data.
void QuickiePrintout(platform::Array1<std::string>& mInputForm);
// The sorted weights, the tabbed output and the final weights.
void PrintMaxentResults(platform::Array1<std::string>& mInputForm, platform::Array1<double>& RankingValue,
                        const std::string& ThingFound);
void PrintTableaux(int32_t& NumberOfConstraints, platform::Array1<std::string>& Abbrev,
                   platform::Array1<double>& Weight, int32_t& NumberOfForms, platform::Array1<std::string>& InputForms,
                   platform::Array1<int32_t>& NumberOfRivals, platform::Array2<std::string>& Rivals,
                   platform::Array3<int32_t>& RivalViolations, platform::Array2<double>& ObservedProportions,
                   platform::Array2<double>& Scores, platform::Array2<double>& PredictedProportions, int& DocFile,
                   int& TmpFile, int& HTMFile);

}  // namespace MyMaxEnt
