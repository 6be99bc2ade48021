// Biased Constraint Demotion: strata from the top with a bias against faithfulness. Every stratum
// takes the markedness constraints that prefer no loser; when there are none, the smallest set of
// active faithfulness constraints that frees the most markedness constraints below. Writes its
// reasoning into HowIRanked<name>.txt and warns when it chose among tied sets.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace BCD {

// (j, k) True: constraint j is more specific than constraint k; filled while the item
// "BCD favors specific Faithfulness constraints" is ticked.
extern Array2<bool> MoreSpecific;

// Ranks, writes the trace and returns the RankerResult. With a priori rankings ticked it first
// asks whether to go on without them (No ends the program). Faults are not handled here.
std::string RankByBiasedConstraintDemotion(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                                           const Array2<int32_t>& WinnerViolations,
                                           const Array3<int32_t>& RivalViolations, const int32_t& NumberOfConstraints,
                                           const Array1<std::string>& Abbrev,
                                           const Array1<std::string>& ConstraintName);

void ComputeSpecificityForBCD(int32_t NumberOfForms, const Array2<int32_t>& WinnerViolations,
                              const Array1<int32_t>& NumberOfRivals, const Array3<int32_t>& RivalViolations,
                              int32_t NumberOfConstraints);

void Reset();

}  // namespace BCD
