/*
 * Disables the controls of a run and puts them back, matching saved states to controls by their
 * position in one list.
 */
#include "ranking/run_controls.h"

#include "core/form1_controls.h"

namespace Form1 {

namespace {
std::vector<platform::Control*> Controls() {
  return {&cmdRank, &cmdFacType, &cmdDifferentFile, &mnuOpen, &mnuOpenRecent, &mnuReload, &mnuSaveAs,
          &mnuRestoreDefaultSettings};
}
}  // namespace

RunControlsDisabled::RunControlsDisabled() {
  for (platform::Control* c : Controls()) saved_.push_back(c->Enabled);
  for (platform::Control* c : Controls()) c->SetEnabled(false);
}

void RunControlsDisabled::Restore() {
  if (restored_) return;
  restored_ = true;
  std::vector<platform::Control*> c = Controls();
  // Starts at 2 because cmdRank and cmdFacType, the first two entries, are enabled below whatever
  // their saved state.
  for (std::size_t i = 2; i < c.size(); ++i) c[i]->SetEnabled(saved_[i]);
  cmdRank.SetEnabled(true);
  cmdFacType.SetEnabled(true);
}

}  // namespace Form1
