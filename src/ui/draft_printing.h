// Draft printing: the options window frmPrinting and the main window's procedure that sends the
// plain result file of the current file to the printer, line by line.
#pragma once
#include <vector>

#include "platform/controls.h"

namespace frmPrinting {

extern platform::Window Form;
extern platform::Frame fraReduction, fraOrientation;
extern platform::Label lblReduction;
extern platform::TextBox txtReduction;
extern platform::OptionButton optPortrait, optLandscape;
extern platform::CommandButton cmdSwitchPrinters, cmdExit, cmdPrint;

// Shows the window without blocking the main window; a window already shown comes to the front.
void Main();

void Form_Load();
void cmdSwitchPrinters_Click();
void cmdPrint_Click();
void cmdExit_Click();

// Unloads the window and puts its controls back to their design state.
void Reset();

}  // namespace frmPrinting

namespace Form1 {

void mnuDraftPrint_Click();
// Prints OutputFolder & FileName & "DraftOutput.txt" with the options of frmPrinting.
void PrintDraftCopy();

void ConnectDraftPrintingHandlers();

}  // namespace Form1
