// Reading the current input file into the main window's TableauData: sizing, the reader of the
// file's suffix, the winner choice and the backup.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace Form1 {

// Pre-scans the current input file for its counts and re-creates every array of TableauData.
bool RedimensionTheArrays();
// Checks the pre-scan's counts, adds the margins and re-creates every array empty.
bool RedimensioningFinalStep();
// The sizing step's message for a fault while sizing, a file too large for memory among them; the
// readers give it too when memory runs out while they read.
void ShowSizingFault();
// Sets the counts to 0 before a reader fills the data.
void InitializeArrays();
// The largest of MyArray(1..upper bound), at least 0.
int32_t FindMaximumNumberOfRivals(const Array1<int32_t>& MyArray);

// The one entry for reading the current input file. True when it was read and has constraints and
// inputs; a False result has shown its message and set Module1::InputFileDigested False.
bool DigestTheInputFile(std::string& InputFilePath, std::string& FileName, std::string& FileSuffix);
// Takes each input's winner out of its candidates and sets MoreThanOneWinner, TiedHighestFrequency
// and ReadWithFirstListedWinners.
void DeduceWinnersFromFrequencies();

}  // namespace Form1
