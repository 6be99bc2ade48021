// What the ranking run hands on to work that is built in later stages of the program: the other
// two rankers, a priori rankings and diagnostics (the learner windows are reached through
// core/learners.h). Until a stage is built, its entry raises NotAvailableYet, and the ranking run tells the user so.
// A stage that gets built moves its declaration into its own folder and drops its entry from
// later_stages.cpp.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace ranking {

// Not derived from std::exception, so that no fault handler on the way mistakes it for a fault.
struct NotAvailableYet {
  std::string What;  // what the user chose, as the message names it
};

}  // namespace ranking

namespace APrioriRankings {
bool ReadAPrioriRankings(const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev);
void WriteAPrioriRankingsFromStrata(const int32_t& NumberOfStrata, const Array1<int32_t>& Stratum,
                                    const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev);
}  // namespace APrioriRankings

namespace Form1 {
void PrintOutTheAprioriRankings(int& TmpFile, int& DocFile, int& HTMFile);
}  // namespace Form1

namespace BCD {
std::string RankByBiasedConstraintDemotion(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                                           const Array2<int32_t>& WinnerViolations,
                                           const Array3<int32_t>& RivalViolations,
                                           const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev,
                                           const Array1<std::string>& ConstraintName);
}  // namespace BCD

namespace LowFaithfulnessConstraintDemotion {
std::string RankByLowFaithfulnessConstraintDemotion(
    int32_t NumberOfForms, const Array1<std::string>& InputForm, const Array1<int32_t>& NumberOfRivals,
    const Array2<int32_t>& WinnerViolations, const Array2<std::string>& Rival,
    const Array3<int32_t>& RivalViolations, const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev,
    const Array1<std::string>& ConstraintName);
}  // namespace LowFaithfulnessConstraintDemotion
