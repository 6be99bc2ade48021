/*
 * Helpers that the main window's handlers share for messages, fault handling, starting programs
 * and enabling the run buttons. Started programs are kept in one list, from which the ended ones
 * are dropped at the next start.
 */
#include "ui/handler_support.h"

#include <vector>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/msgbox.h"
#include "platform/process.h"

namespace Form1 {

namespace {
// Programs started and not waited for; reaped as they end, so they leave no zombies.
std::vector<platform::Process>& Started() {
  static std::vector<platform::Process> list;
  return list;
}
}  // namespace

void Exclaim(const std::string& text) {
  platform::MsgBox(text, platform::Buttons::OK, platform::Icon::Exclamation);
}

// A pointer cast yields null for another type, so an ordinary fault gives false and stays with the
// handler that caught it.
bool PassesHandlers(const std::exception& e) {
  return dynamic_cast<const platform::ProgramEnded*>(&e) || dynamic_cast<const platform::UnscriptedQuestion*>(&e) ||
         dynamic_cast<const platform::UnscriptedDialog*>(&e);
}

void StartWithoutWaiting(const std::string& program, const std::string& path) {
  std::erase_if(Started(), [](platform::Process& p) { return !p.Running(); });
  Started().push_back(platform::StartProgram({program, path}));
}

void EnableRunButtons() {
  if (ARunIsGoing()) return;
  // A button without a bound handler is not enabled, as a click on it would do nothing.
  for (platform::CommandButton* b : {&cmdRank, &cmdFacType})
    if (b->Click) b->SetEnabled(true);
}

}  // namespace Form1
