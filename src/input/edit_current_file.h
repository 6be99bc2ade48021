// Handing the current input file to an outside program for editing, and the readers' question
// that offers it.
#pragma once
#include <string>

namespace Form1 {

// Edit menu "Edit current file" (defined with the main window's handlers): opens the current
// input file in an outside program and then shows the Reload item. Ends the program for a
// keyword-format file.
void mnuEditCurrentFile_Click();

// The readers' Yes/No question about a faulty input file: `firstPart`, then the offer to edit and
// the file's location. Yes hands the file to the editor and returns; No runs the exit sequence.
void AskToEditTheFileOrExit(const std::string& firstPart, const std::string& fullPath);

}  // namespace Form1
