// Viewing the results of the last run: the View Results button in each view mode, the View
// menu's items that choose the mode, the internal viewer, and the trace of the last ranking.
#pragma once

namespace Form1 {

void cmdViewResults_Click();
void mnuViewHere_Click();
void mnuViewCuston_Click();
void mnuViewAsWebPage_Click();
void mnuPrepareForPrinting_Click();
void mnuPrintMenuPrepareForPrinting_Click();
void mnuShowHowRankingWasDone_Click();

// Puts the text of file N (open for reading; the caller closes it) into the internal viewer and
// shows the viewer: True. False when the caller is to show the file some other way.
bool FillTheOutputWindow(int& N);

void ConnectViewingHandlers();

}  // namespace Form1
