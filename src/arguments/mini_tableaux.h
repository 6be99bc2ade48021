// Small tableaux for the winner-rival pairs that are ranking arguments by themselves: exactly one
// constraint prefers the winner and at least one prefers the rival.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace Fred {

// MaximumNumberOfRivals is not read; the arguments are not changed.
void PrintIllustrativeMiniTableaux(int32_t NumberOfForms, const Array1<std::string>& InputForm,
                                   const Array1<std::string>& Winner, const Array1<double>& WinnerFrequency,
                                   const Array2<int32_t>& WinnerViolations, int32_t MaximumNumberOfRivals,
                                   const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& Rival,
                                   const Array2<double>& RivalFrequency, const Array3<int32_t>& RivalViolations,
                                   int32_t NumberOfConstraints, const Array1<std::string>& Abbrev,
                                   const Array1<std::string>& ConstraintName, const Array1<int32_t>& Stratum,
                                   bool RunningFactorialTypology, int32_t PatternNumber, int32_t DocFile,
                                   int32_t TmpFile, int32_t HTMFile);

}  // namespace Fred
