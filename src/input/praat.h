// The data as files for the phonetics program Praat: a grammar (OTGrammar 2) and the input-output
// pairs with their frequencies (PairDistribution).
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace Form1 {

// Reads the current input file again into a copy of its own, each input's first-listed candidate
// first, and writes OutputFolder & stem & "ForPraat.OTGrammar.txt" and
// "ForPraat.PairDistribution.txt" from it (no ".txt" for a stem ending in "backup").
// The loaded data stay as they were. `Unused` and `WinnerList` have no effect.
void SaveAsPraatFiles(std::string& Stem, int32_t& Unused, Array1<std::string>& WinnerList);
// File menu "Save as Praat file".
void mnuSaveAsPraat_Click();

}  // namespace Form1
