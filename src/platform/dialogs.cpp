/*
 * Passes open and save requests to the one installed handler and turns its answer into a path and
 * a title. The dialog record is written only after a non-empty choice, so a cancel leaves it
 * unchanged.
 */
#include "platform/dialogs.h"

namespace platform {

namespace {
FileDialogHandler& Handler() {
  static FileDialogHandler h;
  return h;
}

bool Show(bool save, FileDialog& d) {
  if (!Handler()) throw UnscriptedDialog("no file dialog installed");
  std::optional<std::string> chosen = Handler()(FileDialogCall{save, d});
  if (!chosen || chosen->empty()) return false;
  std::string path = *chosen;
  std::size_t slash = path.find_last_of('/');
  std::string title = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the title is searched for a dot, so one in a folder name does not count: "/a.b/run" with
  // "in" becomes "/a.b/run.in".
  if (save && !d.DefaultExt.empty() && title.find('.') == std::string::npos) {
    std::string ext = d.DefaultExt[0] == '.' ? d.DefaultExt : "." + d.DefaultExt;
    path += ext;
    title += ext;
  }
  d.FileName = path;
  d.FileTitle = title;
  return true;
}
}  // namespace

bool ShowOpen(FileDialog& dialog) { return Show(false, dialog); }
bool ShowSave(FileDialog& dialog) { return Show(true, dialog); }

void SetFileDialogHandler(FileDialogHandler handler) { Handler() = std::move(handler); }

std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The last part ends at the text's size, which moves start past it and stops the loop. A part
  // without a partner is dropped: "A|*.a|B" gives one pair.
  while (start <= filter.size()) {
    std::size_t bar = filter.find('|', start);
    if (bar == std::string::npos) bar = filter.size();
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
  return pairs;
}

ScriptedFileDialogs::ScriptedFileDialogs() {
  SetFileDialogHandler([this](const FileDialogCall& call) -> std::optional<std::string> {
    // Recorded before the check, so Calls() also shows a dialog that had no answer.
    calls_.push_back(call);
    if (answers_.empty()) throw UnscriptedDialog("unscripted file dialog: " + call.dialog.DialogTitle);
    auto a = answers_.front();
    answers_.pop_front();
    return a;
  });
}

// The handler holds this object's address, so it must go when the object does.
ScriptedFileDialogs::~ScriptedFileDialogs() { SetFileDialogHandler(nullptr); }

}  // namespace platform
