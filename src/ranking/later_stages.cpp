/*
 * Answers each entry point defined here by throwing ranking::NotAvailableYet with the name of the
 * feature, without reading an argument or writing anything.
 */
#include "ranking/later_stages.h"

namespace {
// The noreturn mark lets the functions below that promise a bool or a string do without a return
// statement. The text is copied into What, so it travels with the exception.
[[noreturn]] void NotYet(const char* what) { throw ranking::NotAvailableYet{what}; }
}  // namespace

namespace APrioriRankings {
// Throwing differs from returning false here: on false, RankByLowFaithfulnessConstraintDemotion
// unticks the menu item and goes on ranking without a priori rankings.
bool ReadAPrioriRankings(const int32_t&, const Array1<std::string>&) { NotYet("The use of a priori rankings"); }
void WriteAPrioriRankingsFromStrata(const int32_t&, const Array1<int32_t>&, const int32_t&,
                                    const Array1<std::string>&) {
  NotYet("Saving the strata as a priori rankings");
}
}  // namespace APrioriRankings

namespace Form1 {
void PrintOutTheAprioriRankings(int&, int&, int&) { NotYet("The use of a priori rankings"); }
}  // namespace Form1

namespace BCD {
std::string RankByBiasedConstraintDemotion(int32_t, const Array1<int32_t>&, const Array2<int32_t>&,
                                           const Array3<int32_t>&, const int32_t&, const Array1<std::string>&,
                                           const Array1<std::string>&) {
  NotYet("Biased Constraint Demotion");
}
}  // namespace BCD

namespace LowFaithfulnessConstraintDemotion {
std::string RankByLowFaithfulnessConstraintDemotion(int32_t, const Array1<std::string>&, const Array1<int32_t>&,
                                                    const Array2<int32_t>&, const Array2<std::string>&,
                                                    const Array3<int32_t>&, const int32_t&,
                                                    const Array1<std::string>&, const Array1<std::string>&) {
  NotYet("Low-Faithfulness Constraint Demotion");
}
}  // namespace LowFaithfulnessConstraintDemotion
