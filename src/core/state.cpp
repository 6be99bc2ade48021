#include "core/state.h"

namespace Module1 {

// The address alone: the messages put it into sentences ("Please contact ...", "notify me at ...").
std::string SupportContactText = MARLIX_SUPPORT_ADDRESS;
std::string InputFilePath, FileName, FileSuffix, OutputFolder, SafePlace, ProgramFolder;
std::string WordProcessorLocation, SpreadsheetLocation, GraphicsProgramLocation, DotLocation;
std::string SymbolTag1, SymbolTag2, SmallCapsStart, SmallCapsEnd, HtmlShadingColor, HtmlTableTag;
bool InputFileDigested = false, ResultsAvailable = false, HasseDiagramMade = false;
int32_t HasseFile = 0;
std::string AlgorithmName;
int32_t MaximumNumberOfConstraints = 0;
platform::Array2<bool> APrioriRanking;
int32_t SectionNumber = 0;
int32_t NumberOfCycles = 0, CyclesToTest = 0;
double InitialPlasticity = 0, FinalPlasticity = 0;
bool IncludeTableauxInGLAOutput = false, ExactProportions = false, UseMagriUpdateRule = false;

void Reset() {
  InputFilePath.clear(); FileName.clear(); FileSuffix.clear(); OutputFolder.clear();
  SafePlace.clear(); ProgramFolder.clear();
  WordProcessorLocation.clear(); SpreadsheetLocation.clear(); GraphicsProgramLocation.clear(); DotLocation.clear();
  SymbolTag1.clear(); SymbolTag2.clear(); SmallCapsStart.clear(); SmallCapsEnd.clear();
  HtmlShadingColor.clear(); HtmlTableTag.clear();
  InputFileDigested = ResultsAvailable = HasseDiagramMade = false;
  HasseFile = 0;
  AlgorithmName.clear();
  MaximumNumberOfConstraints = 0;
  APrioriRanking = platform::Array2<bool>();
  SectionNumber = 0;
  NumberOfCycles = CyclesToTest = 0;
  InitialPlasticity = FinalPlasticity = 0;
  IncludeTableauxInGLAOutput = ExactProportions = UseMagriUpdateRule = false;
}

}  // namespace Module1
