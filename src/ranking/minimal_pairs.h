// After a failed ranking: pairs of constraints that minimal pairs (a winner and a rival differing
// on exactly two constraints, one each way) demand in both orders.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace Form1 {

// Reports every such contradiction, with its derivations and minimal-pair tableaux, into the
// main window's three result files; True when there was one. Writes nothing otherwise.
bool LookForMinimalPairs();

// The derivation of one minimal pair into the main window's three result files. The plain and
// HTML lines complete a line left open before them.
void PrintContradictoryDerivation(const std::string& SymbolTag1, const std::string& SymbolTag2,
                                  const Array1<std::string>& InputForm, const int32_t& LocalFormIndex,
                                  const Array1<std::string>& Winner, const Array2<std::string>& Rival,
                                  const int32_t& LocalRivalIndex);

}  // namespace Form1
