// The sections and side files of a typology report, in the order a run writes them: the opening,
// the summary with the list of winners, <name>FTSum.txt and <name>CompactSum.txt, the T-orders with
// <name>TOrder.txt, and the listing of every pattern with its grammar. They read the module's copy
// of the data and write into its three result files.
#pragma once
#include <cstdint>

#include "typology/typology.h"

namespace FactorialTypology {

// Title, date, version, source file, the constraints and the a priori rankings in force.
void PrintFactorialTypologyHeader();
// "Summary Information" (the patterns in groups of four) and "List of Winners".
void PrintFactorialTypologySummary(const PatternTable& Pattern);
// One tab-separated line per pattern under a line of the inputs.
void WriteFTSumFile(const PatternTable& Pattern);
// Each pattern's distinct outputs, a line repeated by a later pattern written once.
void WriteCompactSumFile(const PatternTable& Pattern);
// "T-orders": the implications between input-output pairs, the pairs that imply nothing, and
// <name>TOrder.txt with the same content.
void ComputeTOrder(const PatternTable& Pattern);
// "Complete Listing of Output Patterns": each pattern's outputs and grammar, with its tableaux and
// ranking arguments when they are asked for. NumberOfConstraints goes on to the tableau printer.
// Once one result file has taken ListingLimitBytes (100 MB) of it, the listing stops, saying so;
// tests lower the limit.
void ListOutputPatternsWithGrammars(int32_t NumberOfConstraints, const PatternTable& Pattern);
inline constexpr long long kListingLimitBytes = 100LL * 1024 * 1024;
extern long long ListingLimitBytes;

}  // namespace FactorialTypology
