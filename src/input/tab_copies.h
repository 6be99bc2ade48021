// Tab-delimited copies of the loaded data: the backup <name>Backup.txt and the File menu's copy.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace Form1 {

// Writes TableauData in the tab-delimited format to OutputFolder & stem & ".txt" when the stem ends
// in "backup" (any case), else to InputFilePath & stem & ".txt". `Unused` has no effect.
void SaveAsTabDelimitedTextFile(std::string& Stem, int32_t& Unused, Array1<std::string>& WinnerList);
// File menu "Save as .&txt file".
void mnuSaveAsTxt_Click();

}  // namespace Form1
