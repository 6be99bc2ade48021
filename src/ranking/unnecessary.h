// Which constraints the grammar needs, after a successful Constraint Demotion ranking, and the two
// silent rankers that serve as its feasibility test.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace Form1 {

// Writes the section "Status of Proposed Constraints:  Necessary or Unnecessary" and fills
// Data.IsFaithfulness.
void FindUnnecessaryConstraints(const Array1<std::string>& ConstraintName, const Array1<std::string>& Abbrev,
                                const Array2<int32_t>& WinnerViolations, const Array1<int32_t>& NumberOfRivals,
                                const Array3<int32_t>& RivalViolations);

// True when Recursive Constraint Demotion ranks every constraint (Data.NumberOfConstraints of them)
// with these violations; no trace.
bool FastRCD(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals, const Array2<int32_t>& WinnerViolations,
             const Array3<int32_t>& RivalViolations);
// The same, honouring Module1::APrioriRanking.
bool FastRCDWithAPrioriRankings(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                                const Array2<int32_t>& WinnerViolations, const Array3<int32_t>& RivalViolations);

}  // namespace Form1
