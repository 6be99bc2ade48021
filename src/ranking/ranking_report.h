// The first sections of a Constraint Demotion report: the header, the harmonic-bounding check
// (with the stringency side file), and the strata summary.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace Form1 {

// Title, running header, date, time and version lines.
void PrintRankerHeader();

// Reports every rival that no ranking can make lose (it violates nothing more than its winner);
// True when there is one. Writes StringencyRelationsAmongContraintsFor<name>.txt in every case.
bool CheckSubsetRelations();

// The cautionary note on multiple winners, the "Result" section, and the a priori table.
void SummarizeRankerResults(bool ConvergenceFlag, const Array1<int32_t>& Stratum, int32_t NumberOfStrata,
                            const Array1<std::string>& Constraint);

}  // namespace Form1
