// The typology run behind the main window's typology button, and the entry that computes the
// typology of the loaded data into the run's open result files.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace FactorialTypology {

// Copies the data (never writing them back), prepares the candidates, takes the a priori rankings,
// searches and writes the whole report and its side files. The three files must be open.
void ComputeFactorialTypology(int32_t NumberOfForms, int32_t NumberOfConstraints,
                              const Array1<std::string>& InputForm, const Array1<std::string>& Winner,
                              const Array1<double>& WinnerFrequency, const Array2<int32_t>& WinnerViolations,
                              const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& Rival,
                              const Array2<double>& RivalFrequency, const Array3<int32_t>& RivalViolations,
                              const Array1<std::string>& ConstraintName, const Array1<std::string>& Abbrev,
                              int32_t TmpFile, int32_t DocFile, int32_t HTMFile);

}  // namespace FactorialTypology

namespace Form1 {

// The whole run from the typology button; one run at a time. Never lets a fault escape: a file
// held by another program is named and its opening retried, any other fault ends the run in
// order with its unfinished files discarded.
void cmdFacType_Click();

}  // namespace Form1
