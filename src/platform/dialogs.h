// The open and save dialogs. The program installs the Qt version; tests install a script.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

struct FileDialog {
  std::string DialogTitle;
  // Pairs of description and patterns: "Excel files (*.xls)|*.xls|Ranker files (*.in)|*.in".
  std::string Filter;
  int FilterIndex = 1;      // 1-based, the pair shown first
  std::string InitDir;      // the folder shown first
  std::string FileName;     // the proposed name; after a choice, the chosen full path
  std::string DefaultExt;   // added to a saved name that has no suffix ("in" or ".in")
  std::string FileTitle;    // after a choice: the chosen name with its suffix, without folder
};

// Show the dialog; false when the user cancelled, leaving FileName and FileTitle as they were.
bool ShowOpen(FileDialog& dialog);
bool ShowSave(FileDialog& dialog);

struct FileDialogCall {
  bool save;
  FileDialog dialog;  // as shown
};
// Returns the chosen full path, or nothing for a cancel.
using FileDialogHandler = std::function<std::optional<std::string>(const FileDialogCall&)>;
void SetFileDialogHandler(FileDialogHandler handler);

// The pairs of a filter text.
std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter);

// The test version: records every dialog and answers from a script; an unscripted dialog throws.
class UnscriptedDialog : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ScriptedFileDialogs {
 public:
  ScriptedFileDialogs();
  ~ScriptedFileDialogs();
  void Choose(const std::string& path) { answers_.push_back(path); }
  void Cancel() { answers_.push_back(std::nullopt); }
  const std::vector<FileDialogCall>& Calls() const { return calls_; }

 private:
  std::vector<FileDialogCall> calls_;
  std::deque<std::optional<std::string>> answers_;
};

}  // namespace platform
