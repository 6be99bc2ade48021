// The main window's Help procedures, which the learner windows' Help menus call as well. The main
// window's folder (src/ui) defines them.
#pragma once

namespace Form1 {

// Opens the PDF manual through the desktop.
void mnuOpenHelpAsPDF_Click();
// Opens the word-processor manual in the configured word processor, else through the desktop.
void mnuViewManual_Click();
// Shows the about box without blocking any window.
void mnuAboutMarlix_Click();

}  // namespace Form1
