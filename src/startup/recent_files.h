// The six most recently used input files, kept in SafePlace and shown in the "Open recent" menu.
#pragma once
#include <string>

#include "platform/array.h"

namespace Form1 {

inline constexpr const char* kRecentFilesName = "MarlixRecentlyOpenedFiles.txt";
// Entries 1 to 6, the most recent first, no gaps; entry 0 is never used.
extern platform::Array1<std::string> RecentlyOpenedFiles;

void ReadTheRecentlyOpenedFilesFile();
void WriteRecentlyOpenedFilesFile();
// Puts the current file into the list and writes it; MyFileName becomes the current file's path.
void RefreshRecentlyOpenedFiles(std::string& MyFileName);
void UpdateOpenRecentMenu();

void ResetRecentFilesState();

}  // namespace Form1
