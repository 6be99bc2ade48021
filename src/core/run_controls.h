// The main window's controls while a run goes: nothing may start another run or change the current
// file, and at the run's end, however it ends, every such control is as it was before.
#pragma once
#include <vector>

#include "core/form1_state.h"
#include "platform/controls.h"

namespace Form1 {

// Counts the run in and disables the run buttons, "Work with Different File" and the file items
// for as long as it lives.
class RunControlsDisabled {
 public:
  RunControlsDisabled();
  ~RunControlsDisabled() { Restore(); }
  RunControlsDisabled(const RunControlsDisabled&) = delete;
  RunControlsDisabled& operator=(const RunControlsDisabled&) = delete;
  // Enables cmdRank, then cmdFacType, and gives the others back their state.
  void Restore();

 private:
  std::vector<bool> saved_;
  bool restored_ = false;
  RunGoing going_;
};

// Gives the run buttons back: each is enabled when no run is going and its run exists.
void EnableRunButtons();

}  // namespace Form1
