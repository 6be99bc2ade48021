/*
 * Defines the program-wide variables that the rest of the program shares, together with the fixed
 * texts and web pages its messages offer. The variables start empty, zero or False, and Reset
 * brings them back to that state. The support contact text and the constant tables lie outside
 * Reset and keep their values. CurrentFilePath stores nothing: it joins the three file name parts
 * afresh on each call, so it follows any change to them at once.
 */
#include "core/state.h"

namespace Module1 {

// The address alone: the messages put it into sentences ("Please contact ...", "notify me at ...").
std::string SupportContactText = MARLIX_SUPPORT_ADDRESS;
// A const at namespace scope is private to its own file unless first declared extern, so these
// three and the table below can be linked from elsewhere only because the header is included
// above.
const char* const PdfReaderDownloadAddress = "https://pdfreaders.org/";
const char* const GraphToolDownloadAddress = "https://graphviz.org/download/";
const char* const ProgramWebAddress = "https://example.org/marlix";

namespace {
// The algorithms' literature, named in general words; every page offered is the archive's home page.
constexpr const char* kArchive = "https://roa.rutgers.edu/";
const std::string kVisit =
    "If you're connected to the Web, click Yes to visit this link, else No to return to the main Marlix screen.";
const std::string kArchivePapers =
    "If you're connected to the Web, click Yes to open the archive of the papers on the algorithm, else No to return "
    "to the main Marlix screen.";
}  // namespace

// The texts are joined at program start, in order of definition, so kVisit and kArchivePapers must
// stay above this table. kArchive is wrapped in std::string where it follows a literal, because
// two character pointers cannot be added. A sixth entry fails to compile; a missing one would
// leave null pointers at the end.
const AlgorithmExplanation AlgorithmExplanations[5]{
    {"cmdIdentifyCD",
     "Constraint Demotion is a very fast algorithm that ranks every constraint as high as the data will permit.  "
     "References:  the papers on Constraint Demotion by its authors, collected in the Rutgers Optimality "
     "Archive.\n\n" + kArchivePapers,
     kArchive},
    {"cmdIdentifyLFCD",
     "Low-Faithfulness Constraint Demotion attempts to form a maximally restrictive grammar by ranking "
     "Faithfulness constraints as low as possible.  Reference:\n\nthe papers on Low-Faithfulness Constraint "
     "Demotion in the Rutgers Optimality Archive, " + std::string(kArchive) + ".\n\n" + kVisit,
     kArchive},
    {"cmdIdentifyBCD",
     "Biased Constraint Demotion attempts to form a maximally restrictive grammar by ranking Faithfulness "
     "constraints as low as possible.  Reference:\n\nthe papers on Biased Constraint Demotion in the Rutgers "
     "Optimality Archive, " + std::string(kArchive) + ".\n\n" + kVisit,
     kArchive},
    {"cmdIdentifyGLA",
     "The Gradual Learning Algorithm learns stochastic grammars in which ranking is expressed by assigning each "
     "constraint a value along a scale.  It can be used for analyzing free variation and for matching corpus "
     "frequencies.  Reference:  the papers on the Gradual Learning Algorithm by its authors, downloadable "
     "from \n\n" + std::string(kArchive) + ".\n\n" + kVisit,
     kArchive},
    {"cmdIdentifyMaximumEntropy",
     "The Maximum Entropy model is a non-OT model that assigns a weight to every constraint, and outputs a "
     "probability for each candidate.  Reference:  the papers on Maximum Entropy grammars by its authors, in the "
     "Rutgers Optimality Archive at\n\n" + std::string(kArchive) + "\n\n" + kArchivePapers,
     kArchive},
};

std::string InputFilePath, FileName, FileSuffix, OutputFolder, SafePlace, ProgramFolder;

// No separator is inserted: "/data/", "Toy" and ".txt" give "/data/Toy.txt", so the folder must
// bring its slash and the suffix its point. After Reset the result is "".
std::string CurrentFilePath() { return InputFilePath + FileName + FileSuffix; }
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

// A variable added above needs its line here too, or its old value outlives a reset.
void Reset() {
  // With SafePlace empty, SafePlace + "/name" becomes "/name" at the root, so the folders must be
  // set again before paths are built.
  InputFilePath.clear(); FileName.clear(); FileSuffix.clear(); OutputFolder.clear();
  SafePlace.clear(); ProgramFolder.clear();
  WordProcessorLocation.clear(); SpreadsheetLocation.clear(); GraphicsProgramLocation.clear(); DotLocation.clear();
  SymbolTag1.clear(); SymbolTag2.clear(); SmallCapsStart.clear(); SmallCapsEnd.clear();
  HtmlShadingColor.clear(); HtmlTableTag.clear();
  InputFileDigested = ResultsAvailable = HasseDiagramMade = false;
  // Forgets the number without closing the file.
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
