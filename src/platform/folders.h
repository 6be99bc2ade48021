// Where the program's own folders are on this system. Paths use '/', folders end in '/'.
#pragma once
#include <string>

namespace platform::folders {

// The installed data folder: samples, default settings, natural classes, software locations. It is
// share/marlix beside the program's bin folder when installed, else the build tree's data folder.
std::string ProgramFolder();
// The data folder of a program installed in `programFolder` (./bin/ -> ./share/marlix/); "" when
// there is none.
std::string InstalledDataFolder(const std::string& programFolder);
// The user's documents folder: the one the desktop's user-dirs settings name, else ~/Documents.
std::string DocumentsFolder();
// The per-user folder for settings, the recent-files list and the sample, where the user sees it:
// Marlix in the documents folder, made when missing; "" when it can be neither found nor made
// (callers then fall back to ProgramFolder()).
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

// A path made absolute against the working folder, "." and ".." steps resolved as written; an
// absolute path only loses such steps; "" stays "".
std::string Absolute(const std::string& path);

// True when this process may make files in `folder` (its effective user; a read-only file system
// refuses it too).
bool CanWriteInto(const std::string& folder);

// "a/b" -> "a/b/"; "" stays "".
std::string WithTrailingSlash(std::string folder);

}  // namespace platform::folders
