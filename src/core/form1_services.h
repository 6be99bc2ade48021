// The main window's procedures that the learner windows call: their Help menus' manuals and about
// box, and the giving back of the run buttons when they run or close. The main window's folder
// (src/ui) defines them.
#pragma once

namespace Form1 {

// Opens the PDF manual through the desktop.
void mnuOpenHelpAsPDF_Click();
// Opens the word-processor manual in the configured word processor, else through the desktop.
void mnuViewManual_Click();
// Shows the about box without blocking any window.
void mnuAboutMarlix_Click();

// Gives the run buttons back: each is enabled when no run is going and its run exists.
void EnableRunButtons();

}  // namespace Form1
