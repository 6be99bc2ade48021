// The copy of the input sorted by rank, OutputFolder & FileName & "Sorted.txt", in the
// tab-delimited input format: constraints in ranked order, rivals in the printed order.
#pragma once
#include <cstdint>
#include <string>

#include "platform/array.h"

namespace PrintTableaux {

// Writes (replacing) the sorted copy from the printer's sorted arrays. The caller decides when:
// only for the main tableaux of a Constraint Demotion ranking run, while the menu item
// "On ranking, save copy of input file, sorted by rank" is ticked. TableauStratum is not used.
// Zero frequencies and counts are empty cells; other numbers are print items (" 2 ", " .5 ").
void SaveSortedInputFile(int32_t NumberOfConstraints, const platform::Array1<std::string>& TableauConstraintName,
                         const platform::Array1<std::string>& TableauAbbrev,
                         const platform::Array1<int32_t>& TableauStratum, int32_t NumberOfForms,
                         const platform::Array1<std::string>& InputForm, const platform::Array1<std::string>& Winner,
                         const platform::Array2<int32_t>& TableauWinnerViolations,
                         const platform::Array1<int32_t>& NumberOfRivals,
                         const platform::Array2<std::string>& TableauRival,
                         const platform::Array3<int32_t>& TableauRivalViolations,
                         const platform::Array1<double>& WinnerFrequency,
                         const platform::Array2<double>& RivalFrequency);

}  // namespace PrintTableaux
