// Candidates of one input with identical violation profiles: the report of every such pair, the
// question whether to merge them, and the merge into one virtual candidate.
#pragma once
#include <cstdint>
#include <string>

#include "platform/array.h"

namespace GLA {

// Reports every pair into the three files and asks; True when the user chose to merge. Cancel ends
// the program at once.
bool HuntForDuplicateViolations(int32_t& NumberOfForms, platform::Array1<std::string>& InputForm,
                                platform::Array1<int32_t>& NumberOfRivals, platform::Array2<std::string>& Rival,
                                platform::Array3<int32_t>& MyRivalViolations, int& DocFile, int& TmpFile,
                                int& HTMFile);
// Merges each set of candidates with one profile into its first member: texts joined by " & ",
// frequencies summed, the later candidates closing up.
void AmalgamateCandidates(int32_t& NumberOfForms, int32_t& MaximumNumberOfRivals,
                          platform::Array1<int32_t>& NumberOfRivals, platform::Array2<std::string>& Rivals,
                          platform::Array3<int32_t>& RivalViolations, platform::Array2<double>& Frequency,
                          int32_t& NumberOfConstraints);

}  // namespace GLA
