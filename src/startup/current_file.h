// The current input file: taking it from a full path or the command line, its output folder,
// and the temporary files left beside the results.
#pragma once
#include <string>
#include <vector>

namespace Form1 {

// The command line as the program was given it: its arguments joined by single blanks, a relative
// path made absolute against the working folder.
std::string CommandLineFromArguments(int argc, const char* const* argv);
void SetCommandLine(const std::string& commandLine);
const std::string& CommandLine();

// Makes the full path the current file (FileName, FileSuffix, InputFilePath, OutputFolder);
// an empty path stands for the command line. Reads nothing and makes no folder.
void LetWindowsDictateTheFile(const std::string& MyFileName);
// Recomputes OutputFolder and makes it; a folder that exists or a missing path is passed over.
void CreateAFolderForOutputFiles();
// Deletes the plain result file, the Hasse source and the .sav file of the current file.
void DeleteTmpFiles();

void ResetCurrentFileState();

// Names the current file on the main window: its caption, "Marlix <version>" then `dash` then the
// full path, and the ranking and typology buttons. `dash` is " - " at start-up and after Open
// recent, " -  " after Open and Save As.
void NameTheCurrentFile(const char* dash);

}  // namespace Form1
