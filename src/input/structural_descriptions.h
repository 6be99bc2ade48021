// Violation counts computed from the structural descriptions of a workbook's constraint columns:
// the description lists, the natural classes they name, and the counts for every winner and rival.
// Texts are UTF-8; lengths, positions and class members count characters.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/tableau_data.h"

namespace StructuralDescriptions {

// Module state of one call of the entry (read by the counting procedures and by tests).
extern int32_t NumberOfConstraints, NumberOfForms;
extern Array1<std::string> ConstraintName, Abbrev, InputForm, Winner;
extern Array1<int32_t> NumberOfRivals;
extern Array2<std::string> Rival;
extern Array1<int32_t> DescriptionCount;
extern int32_t MaximumDescriptionCount;
extern Array2<std::string> DescriptionList;  // (constraint, item)
extern Array1<bool> IsFaithfulnessConstraint;
extern Array2<std::string> MarkednessPatterns;     // (constraint, item)
extern Array3<std::string> FaithfulnessPatterns;   // (constraint, item, list 1 or 2)
extern Array2<int32_t> FaithfulnessListLength;     // (constraint, list 1 or 2)
extern Array1<int32_t> FaithfulnessListKind;       // 0 none, 1 input and output, 2 groups
extern int32_t NaturalClassCount;
extern Array1<std::string> NaturalClassNames;
extern Array2<std::string> NaturalClassMembers;    // (member 1..255, class)
extern Array1<int32_t> NaturalClassSize;

inline constexpr int32_t kMaximumClassMembers = 255;

// Every character a digit 0-9, at most one of them a "."; "" gives True.
bool IsUnsignedNumber(std::string_view text);
// Every character a digit 0-9; "" gives True.
bool IsAllDigits(std::string_view text);
bool AllEntriesAreDigits(const Array1<std::string>& list, int32_t count);

// The entry: leaves its counts in Form1::ComputedWinnerViolations and ComputedRivalViolations.
// Any problem in the descriptions ends the program through the exit sequence.
void AssessViolationsFromStructuralDescriptions(int32_t& NumberOfForms, Array1<std::string>& InputForm,
                                                Array1<std::string>& Winner, Array2<int32_t>& WinnerViolations,
                                                Array1<int32_t>& NumberOfRivals, Array2<std::string>& Rival,
                                                Array3<int32_t>& RivalViolations, int32_t& NumberOfConstraints,
                                                Array1<std::string>& ConstraintName, Array1<std::string>& Abbrev);

void CollectStructuralDescriptions();
void LoadNaturalClassFiles();
// The class's place in NaturalClassNames, 0 when it is not there.
int32_t NaturalClassIndex(std::string_view name);
void ParseFaithfulnessDescriptionLists();
void CheckCandidateLengthsForFaithfulness(const Array1<std::string>& InputForm, const Array1<std::string>& Winner,
                                          const Array2<std::string>& Rival, const Array1<int32_t>& NumberOfRivals);
void ValidateStructuralDescriptions();
[[noreturn]] void ReportInputFileProblemAndExit(const std::string& problem);

// The counts, for every constraint with a description.
void ComputeViolationsFromDescriptions(Array1<std::string>& InputForm, Array1<std::string>& Winner,
                                       Array1<int32_t>& NumberOfRivals);
std::string RemoveNullSymbols(std::string_view text);
int32_t CountMarkednessViolations(std::string_view candidate, int32_t constraint, int32_t patterns);
int32_t CountInputOutputFaithfulnessViolations(std::string_view input, std::string_view output, int32_t constraint);
int32_t CountGroupFaithfulnessViolations(std::string_view input, std::string_view output, int32_t constraint);
// The pattern against a text as long as the pattern has segments.
bool MatchesStructuralDescription(std::string_view pattern, std::string_view text);
// Characters less 3 for every backslash.
int32_t SegmentLength(std::string_view pattern);

void Reset();

}  // namespace StructuralDescriptions
