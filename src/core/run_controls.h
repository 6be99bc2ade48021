// The main window's controls that start a run or change the current file, disabled while a run
// works (yielding included) and given back their state when it ends, however it ends. The run
// counts itself in RunsGoing for as long as the guard lives.
#pragma once
#include <vector>

#include "core/form1_state.h"
#include "platform/controls.h"

namespace Form1 {

class RunControlsDisabled {
 public:
  RunControlsDisabled();
  ~RunControlsDisabled() { Restore(); }
  RunControlsDisabled(const RunControlsDisabled&) = delete;
  RunControlsDisabled& operator=(const RunControlsDisabled&) = delete;
  // Enables cmdRank, then cmdFacType, and gives the others back their state.
  void Restore();

 private:
  static std::vector<platform::Control*> Controls();
  std::vector<bool> saved_;
  bool restored_ = false;
  RunGoing going_;
};

}  // namespace Form1
