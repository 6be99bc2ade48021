// What a run from the main window's run buttons holds while it works: the run counted in, and the
// controls that would start another run or change the current file disabled.
#pragma once
#include <vector>

#include "core/form1_state.h"
#include "platform/controls.h"

namespace Form1 {

// At the end, however the run ends, cmdRank and then cmdFacType are enabled and every other such
// control gets back the state it had.
class RunControlsDisabled {
 public:
  RunControlsDisabled();
  ~RunControlsDisabled() { Restore(); }
  RunControlsDisabled(const RunControlsDisabled&) = delete;
  RunControlsDisabled& operator=(const RunControlsDisabled&) = delete;
  // The end sequence's own moment for it; later calls do nothing.
  void Restore();

 private:
  std::vector<bool> saved_;
  bool restored_ = false;
  RunGoing going_;
};

}  // namespace Form1
