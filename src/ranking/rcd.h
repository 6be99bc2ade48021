// Recursive Constraint Demotion, its trace file HowIRanked<name>.txt, and the "Results so far"
// block of that trace, which all three Constraint Demotion rankers write.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace RecursiveConstraintDemotion {

// Constraint k is a faithfulness constraint; re-created by every ranking.
extern Array1<bool> RcdFaithfulness;

// Ranks the constraints, writes the trace, and returns the RankerResult:
// "True"/"False", Tab, the number of strata, then Tab and the stratum of each constraint.
// Returns "" after a fault it has reported itself.
std::string RankByRecursiveConstraintDemotion(const int32_t& NumberOfForms, const Array1<std::string>& InputForm,
                                              const Array1<int32_t>& NumberOfRivals,
                                              const Array2<int32_t>& WinnerViolations,
                                              const Array2<std::string>& Rival,
                                              const Array3<int32_t>& RivalViolations,
                                              const int32_t& NumberOfConstraints,
                                              const Array1<std::string>& Abbrev,
                                              const Array1<std::string>& ConstraintName);

void Reset();

}  // namespace RecursiveConstraintDemotion

namespace Form1 {

// The strata built so far and the constraints still unranked, into the open trace file `ShowMe`.
// `Stratum` is the ranker's own array (0 = not ranked yet).
void PrintResultsOfRankingSoFar(int32_t CurrentStratum, const Array1<int32_t>& Stratum, int ShowMe,
                                const Array1<bool>& Faithfulness);

}  // namespace Form1
