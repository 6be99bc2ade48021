// After a failed ranking without a minimal-pair contradiction: tableaux of only what the failure
// is about.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace Form1 {

// Prints the winner-rival pairs that the constraints ranked before the failure leave unexplained
// and in which some unranked constraint prefers the rival, with only the unranked constraints
// that tell such a pair apart, all in one stratum. A constraint is unranked when its stratum is
// NumberOfStrata. Nothing passed in is changed.
void PrepareDiagnosticTableaux(const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev,
                               const Array1<std::string>& Constraint, const int32_t& NumberOfStrata,
                               const Array1<int32_t>& Stratum, const int32_t& NumberOfForms,
                               const Array1<std::string>& InputForm, const Array1<std::string>& Winner,
                               const Array2<int32_t>& WinnerViolations, const Array1<double>& WinnerFrequency,
                               const Array1<int32_t>& NumberOfRivals, const int32_t& MaximumNumberOfRivals,
                               const Array2<std::string>& Rival, const Array3<int32_t>& RivalViolations,
                               const Array2<double>& RivalFrequency, const int& TmpFile, const int& DocFile,
                               const int& HTMFile);

}  // namespace Form1
