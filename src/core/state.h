// Program-wide state: the current file, folders, outside-program locations, markup strings,
// run flags and the learner settings kept in the settings file.
#pragma once
#include <cstdint>
#include <string>

#include "platform/array.h"

namespace Module1 {

inline constexpr const char* kVersion = "2.3.2";
inline constexpr const char* kReleaseDate = "1/10/2013";
// Whom to write to about a fault: a setting of this build.
extern std::string SupportContactText;
// Web pages that messages name and offer to open, and the program's own: settings of this build.
extern const char* const PdfReaderDownloadAddress;
extern const char* const GraphToolDownloadAddress;
extern const char* const ProgramWebAddress;
// What each "What is it?" button of the main window says, and the page its Yes opens.
struct AlgorithmExplanation {
  const char* button;  // the button's name
  std::string text;
  const char* address;
};
extern const AlgorithmExplanation AlgorithmExplanations[5];

// Current file: folder with a trailing '/', name without folder or suffix, lower-case suffix.
extern std::string InputFilePath, FileName, FileSuffix;
extern std::string OutputFolder;  // InputFilePath & "FilesFor" & FileName & "/"
// The current file's full path; the one place it is put together, so every reader, run and window
// compares and names the same text.
std::string CurrentFilePath();
// The settings folder and the installed data folder, without a trailing '/' (SafePlace + "/name").
extern std::string SafePlace, ProgramFolder;

extern std::string WordProcessorLocation, SpreadsheetLocation, GraphicsProgramLocation, DotLocation;

extern std::string SymbolTag1, SymbolTag2;          // "\ss" / "\se" or empty
extern std::string SmallCapsStart, SmallCapsEnd;    // "\cs" / "\ce" or empty
extern std::string HtmlShadingColor, HtmlTableTag;

extern bool InputFileDigested, ResultsAvailable, HasseDiagramMade;
// The file number of <name>Hasse.txt while it is written (0 when not open).
extern int32_t HasseFile;
extern std::string AlgorithmName;

extern int32_t MaximumNumberOfConstraints;
extern platform::Array2<bool> APrioriRanking;  // (i, j): constraint i must outrank constraint j

extern int32_t SectionNumber;

// Learner settings kept in the settings file.
extern int32_t NumberOfCycles, CyclesToTest;
extern double InitialPlasticity, FinalPlasticity;
extern bool IncludeTableauxInGLAOutput, ExactProportions, UseMagriUpdateRule;

void Reset();

}  // namespace Module1
