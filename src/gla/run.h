// A run of the GLA window: the Run button's procedure, the preliminaries that prepare the learning
// data, the starting values and the schedule, and the three endings (done, cancelled, refused).
#pragma once

namespace GLA {

// Starts a run, or, while one is going, only asks it to stop.
void RunGLA();
// False, after saying why and closing the window, when the current file is no longer the one whose
// tableaux the window holds: every file a run or a menu writes is named after the current file.
bool TheWindowsFileIsCurrent();
// The working copy made afresh from the handed-over data, and the per-run arrays, all zero.
void RecreatePerRunArrays();
// CyclesToTest from its box, APrioriRankingsInEffect from the window's a priori item.
void ObtainInformationFromMainWindow();
// True when learning may start; False after the user has been told why.
bool GLAPreliminaries();

}  // namespace GLA
