#include "ui/option_menus.h"

#include "core/desktop.h"
#include "core/form1_controls.h"
#include "core/state.h"
#include "ui/handler_support.h"

namespace Form1 {

namespace {

// The summary files are shown as they are: a file not yet written, or nothing to show it with,
// shows nothing at all.
void ShowSummary(const char* ending) {
  try {
    UseWindowsPrograms::OpenWithWindowsProgram(Module1::OutputFolder + Module1::FileName + ending);
  } catch (const std::exception& e) {
    if (PassesHandlers(e)) throw;
  }
}

}  // namespace

void mnuViewCompactFactorialTypologySummaryFile_Click() { ShowSummary("FTSum.txt"); }
void mnuViewCompactFileCollapsingNeutralizedOutputs_Click() { ShowSummary("CompactSum.txt"); }

void ConnectOptionMenuHandlers() {
  mnuViewCompactFactorialTypologySummaryFile.Click = mnuViewCompactFactorialTypologySummaryFile_Click;
  mnuViewCompactFileCollapsingNeutralizedOutputs.Click = mnuViewCompactFileCollapsingNeutralizedOutputs_Click;
}

}  // namespace Form1
