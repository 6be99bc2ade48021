#include "gla/editing.h"

#include <vector>

#include "core/state.h"
#include "platform/files.h"
#include "platform/process.h"

namespace GLA {

bool OpenInSpreadsheet(const std::string& path) {
  // Programs started and not waited for; reaped as they end.
  static std::vector<platform::Process> started;
  const std::string& spreadsheet = Module1::SpreadsheetLocation;
  if (spreadsheet.empty() || !platform::files::FileExists(spreadsheet)) return false;
  std::erase_if(started, [](platform::Process& p) { return !p.Running(); });
  started.push_back(platform::StartProgram({spreadsheet, platform::files::ActualPath(path)}));
  return true;
}

}  // namespace GLA
