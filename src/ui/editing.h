// Handing the current input file to an outside program for editing; Reload then reads it again.
#pragma once

namespace Form1 {

// Edit menu "Edit current file", also the input readers' answer Yes to their offer to edit a
// faulty file. Reads and changes no data; ends the program for a keyword-format file.
void mnuEditCurrentFile_Click();

void ConnectEditingHandlers();

}  // namespace Form1
