// The program's own keyword format (".in"): its reader, its writer, and saving the loaded data in
// the current file's own format.
#pragma once

namespace Form1 {

// Fills TableauData from InputFilePath & FileName & FileSuffix. True when the whole file was read
// (InputFileDigested becomes True); False after its message when the file is missing or the
// reading stopped on a fault. Its other errors end the program.
bool DigestTraditionalFile();

// Saves the loaded data under the current file's name, in the format of its suffix.
void SaveInputFile();
// Writes the loaded data as InputFilePath & FileName & ".in".
void mnuSaveAsIn_Click();

}  // namespace Form1
