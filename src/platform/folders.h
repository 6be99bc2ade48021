// Where the program's own folders are on this system. Paths use '/', folders end in '/'.
#pragma once
#include <string>

namespace platform::folders {

// The installed data folder: samples, default settings, natural classes, software locations.
std::string ProgramFolder();
// The per-user folder for settings and the recent-files list, made when missing;
// "" when it can be neither found nor made (callers then fall back to ProgramFolder()).
std::string UserFolder();
// A private per-user folder for scratch files, made when missing.
std::string ScratchFolder();
// A new empty file of this process's own in the scratch folder, named `stem`, some letters and
// `suffix`; its full path. Fault when it cannot be made.
std::string NewScratchFile(const std::string& stem, const std::string& suffix);
// Tests (and the program's own start-up) point the folders elsewhere; "" restores the default.
void SetProgramFolder(const std::string& folder);
void SetUserFolder(const std::string& folder);
void SetScratchFolder(const std::string& folder);

// "a/b" -> "a/b/"; "" stays "".
std::string WithTrailingSlash(std::string folder);

}  // namespace platform::folders
