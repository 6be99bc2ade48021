// The small tableau of a minimal pair: a winner and one rival of one input, with only the
// constraints on which they differ as columns.
#pragma once
#include <cstdint>
#include <string>

#include "platform/array.h"

namespace PrintMiniTableaux {

using platform::Array1;
using platform::Array2;
using platform::Array3;

// True while the word-processor cells being written lie to the right of the fatal column.
extern bool MiniTableauShading;

void Reset();

// Writes the tableau into the three files. `ConstraintPosition` gives each constraint's column
// group 1..NumberOfPositions; any other value keeps it out. The HTML grid has room for two columns.
void PrintMinimalPairTableau(int32_t NumberOfConstraints, const Array1<std::string>& Abbrev,
                             int32_t LocalFormIndex, int32_t LocalRivalIndex, int32_t NumberOfPositions,
                             const Array1<int32_t>& ConstraintPosition, const Array1<std::string>& InputForm,
                             const Array1<std::string>& Winner, const Array2<int32_t>& WinnerViolations,
                             const Array2<std::string>& Rival, const Array3<int32_t>& RivalViolations,
                             int TmpFile, int DocFile, int HTMFile);

// After each cell of a row: "\sh" while shading, then shading starts after the fatal column.
void ShadeMinimalPairTableauCell(int32_t ConstraintIndex, int DocFile, int32_t FatalConstraint);

}  // namespace PrintMiniTableaux
