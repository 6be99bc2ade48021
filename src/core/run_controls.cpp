/*
 * Saves the Enabled state of the run buttons and file items, turns them off for a run, and puts
 * them back once, whether Restore is called directly or by the destructor.
 */
#include "core/run_controls.h"

#include "core/form1_controls.h"

namespace Form1 {

namespace {
std::vector<platform::Control*> Controls() {
  // The order matters: saved_ is matched to this list by index, and Restore counts on the two run
  // buttons being entries 0 and 1.
  return {&cmdRank, &cmdFacType, &cmdDifferentFile, &mnuOpen, &mnuOpenRecent, &mnuReload, &mnuSaveAs,
          &mnuRestoreDefaultSettings};
}
}  // namespace

RunControlsDisabled::RunControlsDisabled() {
  for (platform::Control* c : Controls()) saved_.push_back(c->Enabled);
  cmdRank.SetEnabled(false);
  cmdFacType.SetEnabled(false);
  for (platform::Control* c : Controls())
    if (c != &cmdRank && c != &cmdFacType) c->SetEnabled(false);
}

void RunControlsDisabled::Restore() {
  if (restored_) return;
  restored_ = true;
  std::vector<platform::Control*> c = Controls();
  for (std::size_t i = 2; i < c.size(); ++i) c[i]->SetEnabled(saved_[i]);
  cmdRank.SetEnabled(true);
  // The typology run has no handler until it is built; its button stays as it was.
  cmdFacType.SetEnabled(cmdFacType.Click ? true : saved_[1]);
}

void EnableRunButtons() {
  if (ARunIsGoing()) return;
  for (platform::CommandButton* b : {&cmdRank, &cmdFacType})
    if (b->Click) b->SetEnabled(true);
}

}  // namespace Form1
