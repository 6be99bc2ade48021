/*
 * Keeps the array of recent paths, its text file and the menu in step. RefreshRecentlyOpenedFiles
 * reads the file, places the current path and writes the array back; writing ends with the menu
 * update, which reads the file once more, so the captions show what was stored. Reading stops at a
 * blank line and writing at a blank entry, so a gap in the list would lose the entries after it.
 */
#include "startup/recent_files.h"

#include "core/state.h"
#include "core/vbstring.h"
#include "platform/events.h"
#include "platform/files.h"
#include "core/form1_controls.h"

namespace Form1 {

platform::Array1<std::string> RecentlyOpenedFiles(6);

namespace {
constexpr int kEntries = 6;
std::string RecentFilesPath() { return Module1::SafePlace + "/" + kRecentFilesName; }
}  // namespace

void ReadTheRecentlyOpenedFilesFile() {
  using namespace Module1;
  namespace files = platform::files;
  int file = 0;
  try {
    if (!files::FileExists(RecentFilesPath()) && SafePlace != ProgramFolder)
      files::CopyFile(ProgramFolder + "/" + kRecentFilesName, RecentFilesPath());
  } catch (const platform::ProgramEnded&) {
    throw;
  } catch (const std::exception&) {
    return;  // the entries stay as they were
  }
  // Cleared after the copy step, so a failed copy keeps the old entries, and before the reading,
  // so a shorter file leaves none of them behind.
  for (int i = 1; i <= kEntries; ++i) RecentlyOpenedFiles[i].clear();
  try {
    if (!files::FileExists(RecentFilesPath())) return;
    file = files::FreeFile();
    files::OpenForInput(file, RecentFilesPath());
    for (int i = 1; i <= kEntries && !files::Eof(file); ++i) {
      std::string line = files::LineInput(file);
      if (vb::Trim(line).empty()) break;
      RecentlyOpenedFiles[i] = line;
    }
    files::Close(file);
  } catch (const platform::ProgramEnded&) {
    throw;
  } catch (const std::exception&) {
    if (file && files::IsOpen(file)) files::Close(file);
  }
}

void WriteRecentlyOpenedFilesFile() {
  namespace files = platform::files;
  int file = 0;
  try {
    file = files::FreeFile();
    files::OpenForOutput(file, RecentFilesPath());
    for (int i = 1; i <= kEntries; ++i) {
      if (vb::Trim(RecentlyOpenedFiles[i]).empty()) break;
      files::WriteLine(file, RecentlyOpenedFiles[i]);
    }
    files::Close(file);
  } catch (const platform::ProgramEnded&) {
    throw;
  } catch (const std::exception&) {
    // A folder without write access: the list is not kept.
    if (file && files::IsOpen(file)) files::Close(file);
  }
  // Runs after a failed write too. It reads the file again, so the array then goes back to what is
  // on disk.
  UpdateOpenRecentMenu();
}

void RefreshRecentlyOpenedFiles(std::string& MyFileName) {
  using namespace Module1;
  ReadTheRecentlyOpenedFilesFile();
  const std::string path = Module1::CurrentFilePath();
  MyFileName = path;
  // With no current file there is nothing to record, and an empty entry would end the list.
  if (FileName.empty()) return;
  bool placed = false;
  // As the list has no gaps, reaching an empty entry means the path is not further down.
  for (int i = 1; i <= kEntries && !placed; ++i) {
    if (RecentlyOpenedFiles[i].empty()) {
      RecentlyOpenedFiles[i] = path;
      placed = true;
    } else if (RecentlyOpenedFiles[i] == path) {
      // Moves the entries above the match down by one, from the bottom up so that none is
      // overwritten before it is copied: A, B, C with C current becomes C, A, B.
      for (int k = i; k >= 2; --k) RecentlyOpenedFiles[k] = RecentlyOpenedFiles[k - 1];
      RecentlyOpenedFiles[1] = path;
      placed = true;
    }
  }
  if (!placed) {
    // The list is full and the path is new: the sixth entry drops out and the others move down.
    for (int k = kEntries; k >= 2; --k) RecentlyOpenedFiles[k] = RecentlyOpenedFiles[k - 1];
    RecentlyOpenedFiles[1] = path;
  }
  WriteRecentlyOpenedFilesFile();
}

void UpdateOpenRecentMenu() {
  ReadTheRecentlyOpenedFilesFile();
  for (int k = 1; k <= kEntries; ++k) {
    platform::MenuItem& item = mnuOpenRecentItem(k);
    item.SetCaption(RecentlyOpenedFiles[k].empty() ? "" : "&" + std::to_string(k) + " " + RecentlyOpenedFiles[k]);
  }
}

void ResetRecentFilesState() { RecentlyOpenedFiles.ReDim(kEntries); }

}  // namespace Form1
