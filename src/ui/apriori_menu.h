// The A Priori Rankings menu's switch.
#pragma once

namespace Form1 {

// Ticks "Rank constraints constrained by a priori rankings" only when the current file has its
// a priori rankings file; a ticked item is unticked.
void mnuConstrainAlgorithmsByAPrioriRankings_Click();
void ConnectAPrioriMenuHandlers();

}  // namespace Form1
