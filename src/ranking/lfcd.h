// Low-Faithfulness Constraint Demotion: strata from the top, installing markedness constraints
// whenever it can and otherwise only the active, most specific and most autonomous faithfulness
// constraints; honours a priori rankings while the a priori item is ticked. Writes its reasoning
// into HowIRanked<name>.txt.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace LowFaithfulnessConstraintDemotion {

// (j, k) True: constraint j is more specific than constraint k. Filled by every ranking.
extern Array2<bool> MoreSpecific;

// Ranks, writes the trace and returns the RankerResult: "True"/"False", Tab, the number of
// strata, then Tab and the stratum of each constraint. Faults are not handled here.
std::string RankByLowFaithfulnessConstraintDemotion(
    int32_t NumberOfForms, const Array1<std::string>& InputForm, const Array1<int32_t>& NumberOfRivals,
    const Array2<int32_t>& WinnerViolations, const Array2<std::string>& Rival, const Array3<int32_t>& RivalViolations,
    const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev, const Array1<std::string>& ConstraintName);

// True when none of constraints 1..NumberOfConstraints prefers the rival of this pair.
bool NoConstraintPrefersLoser(int32_t Form, int32_t RivalNumber, const Array3<int32_t>& RivalViolations,
                              const Array2<int32_t>& WinnerViolations, int32_t NumberOfConstraints);

// Fills MoreSpecific: j is more specific than k when j is violated by some candidate, and every
// candidate violates j no more often than k.
void ComputeSpecificityForLFCD(int32_t NumberOfForms, const Array2<int32_t>& WinnerViolations,
                               const Array1<int32_t>& NumberOfRivals, const Array3<int32_t>& RivalViolations,
                               int32_t NumberOfConstraints);

void Reset();

}  // namespace LowFaithfulnessConstraintDemotion

namespace ranking {

// The specificity relation shared by the Low-Faithfulness and Biased rankers, into `MoreSpecific`
// (re-created with indexes 0..NumberOfConstraints).
void ComputeSpecificity(int32_t NumberOfForms, const Array2<int32_t>& WinnerViolations,
                        const Array1<int32_t>& NumberOfRivals, const Array3<int32_t>& RivalViolations,
                        int32_t NumberOfConstraints, Array2<bool>& MoreSpecific);

// The RankerResult of a ranking: the flag, the number of strata, the strata, all without blanks.
std::string RankerResultText(bool success, int32_t NumberOfStrata, const Array1<int32_t>& strata,
                             int32_t NumberOfConstraints);

}  // namespace ranking
