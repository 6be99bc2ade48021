// The tableau printer: complete tableaux of a data set in the three result files, constraints in
// ranked order, rivals optionally by harmony, crowded tableaux with switched axes; and the marks
// every tableau of the program shares (violation marks, fatal marks, the winner's pointer).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/array.h"

namespace PrintTableaux {

using platform::Array1;
using platform::Array2;
using platform::Array3;

// The printer's own copy of the data, re-created at every call; slot 0 of every dimension unused.
extern Array1<std::string> TableauConstraintName;   // ranked order
extern Array1<std::string> TableauAbbrev;           // ranked order
extern Array1<int32_t> TableauStratum;              // ascending, 1 = highest
extern Array2<int32_t> TableauWinnerViolations;     // (form, constraint)
extern Array2<std::string> TableauRival;            // (form, rival), printed order
extern Array3<int32_t> TableauRivalViolations;      // (form, rival, constraint)
extern Array2<double> TableauRivalFrequency;        // (form, rival); filled only for the sorted copy
extern int32_t ConstraintRowWidth;
extern Array1<int32_t> CandidateWidth;              // per form
extern Array1<bool> SwitchAxesForForm;              // per form
extern bool ShadingOn, ExclamationOn;
extern std::string ShadingCode;  // "\sh" or empty
extern std::string FatalMark;    // "!" or " "
// The approximate-tableau look of the GLA: no winner pointer, no rival blank, no stratum rules.
extern bool GLAStyle;

void Reset();

// Prints the tableau of every input into the three result files. The caller's arrays are never
// changed. `AlgorithmName` and `PatternNumber` are not read (the program-wide AlgorithmName is).
// `SaveSortedCopy`: the caller asks for <name>Sorted.txt; it is written only while the Options
// item for it is ticked, and it is the only use of the two frequency arrays.
void PrintRankedTableaux(int32_t NumberOfForms, int32_t NumberOfConstraints,
                         const Array1<std::string>& ConstraintName, const Array1<std::string>& Abbrev,
                         const Array1<int32_t>& Stratum, const Array1<std::string>& InputForm,
                         const Array1<std::string>& Winner, const Array1<double>& WinnerFrequency,
                         const Array2<int32_t>& WinnerViolations, int32_t MaximumNumberOfRivals,
                         const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& Rival,
                         const Array2<double>& RivalFrequency, const Array3<int32_t>& RivalViolations,
                         int TmpFile, int DocFile, int HTMFile, const std::string& AlgorithmName,
                         bool RunningFactorialTypology, int32_t PatternNumber, bool ShadingFlag,
                         bool ExclamationFlag, bool SaveSortedCopy = false);

// The steps of PrintRankedTableaux, in their order.
void CopyTableauData(int32_t NumberOfForms, int32_t NumberOfConstraints,
                     const Array1<std::string>& ConstraintName, const Array1<std::string>& Abbrev,
                     const Array1<int32_t>& Stratum, int32_t MaximumNumberOfRivals,
                     const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& Rival,
                     const Array2<int32_t>& WinnerViolations, const Array3<int32_t>& RivalViolations);
void SortConstraintsByStratum(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                              int32_t NumberOfConstraints);
void SortRivalsByHarmony(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                         int32_t NumberOfConstraints);
void DecideWhereToSwitchAxes(int32_t NumberOfForms, const Array1<std::string>& Winner,
                             const Array1<int32_t>& NumberOfRivals, int32_t NumberOfConstraints);
void SetShadingAndFatalMarkCodes();
void PrintEachTableau(int32_t NumberOfConstraints, int32_t NumberOfForms,
                      const Array1<std::string>& InputForm, const Array1<std::string>& Winner,
                      int32_t MaximumNumberOfRivals, const Array1<int32_t>& NumberOfRivals,
                      bool RunningFactorialTypology, int TmpFile, int DocFile, int HTMFile);

// One input's tableau, constraints across the top. File numbers in the order Doc, Tmp, HTM.
void PrintUnswitchedTableau(int32_t FormIndex, const Array1<std::string>& InputForm,
                            const Array1<std::string>& Winner,
                            const Array2<int32_t>& TableauWinnerViolations,
                            const Array1<int32_t>& NumberOfRivals,
                            const Array2<std::string>& TableauRival,
                            const Array3<int32_t>& TableauRivalViolations, int32_t NumberOfConstraints,
                            const Array1<std::string>& TableauAbbrev,
                            const Array1<int32_t>& TableauStratum, const std::string& SymbolTag1,
                            const std::string& SymbolTag2, const std::string& SmallCapsStart,
                            const std::string& SmallCapsEnd, int DocFile, int TmpFile, int HTMFile,
                            int32_t MaximumNumberOfRivals);

// One input's tableau, candidates across the top. File numbers in the order Doc, Tmp, HTM.
void PrintSwitchedTableau(int32_t FormIndex, const Array1<std::string>& InputForm,
                          const Array1<std::string>& Winner,
                          const Array2<int32_t>& TableauWinnerViolations, int32_t MaximumNumberOfRivals,
                          const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& TableauRival,
                          const Array3<int32_t>& TableauRivalViolations, int32_t NumberOfConstraints,
                          const Array1<std::string>& TableauAbbrev, const Array1<int32_t>& TableauStratum,
                          const std::string& SymbolTag1, const std::string& SymbolTag2,
                          const std::string& SmallCapsStart, const std::string& SmallCapsEnd,
                          int DocFile, int TmpFile, int HTMFile);

// The column (ranked order) at which the last rival of the input falls; 1000 when some rival
// never falls; 1 for an input without rivals.
int32_t ColumnWhereLastRivalFalls(int32_t NumberOfConstraints, int32_t FormIndex,
                                  const Array2<int32_t>& TableauWinnerViolations,
                                  const Array1<int32_t>& NumberOfRivals,
                                  const Array3<int32_t>& TableauRivalViolations,
                                  int32_t MaximumNumberOfRivals);

// The text of unswitched tableau rows for the plain, word-processor and HTML files, built whole
// and then written; the row printers add their rows to it.
struct TableauText {
  std::string tmp, doc, htm;
};
void PrintWinnerRowCells(int32_t FormIndex, const Array1<std::string>& TableauAbbrev,
                         const Array2<int32_t>& TableauWinnerViolations, int32_t DecidingColumn,
                         int32_t NumberOfConstraints, const Array1<int32_t>& TableauStratum,
                         TableauText& Text);
void PrintRivalRowCells(int32_t FormIndex, int32_t RivalIndex, const Array1<std::string>& TableauAbbrev,
                        const Array2<int32_t>& TableauWinnerViolations,
                        const Array3<int32_t>& TableauRivalViolations, int32_t NumberOfConstraints,
                        const Array1<int32_t>& TableauStratum, TableauText& Text);

// HTML classes of a cell: "cl4", "cl8", "cl9" or "cl10".
std::string_view WinnerCellClass(int32_t ConstraintIndex, int32_t NumberOfConstraints,
                                 int32_t DecidingColumn, const Array1<int32_t>& TableauStratum);
std::string_view RivalCellClass(int32_t ConstraintIndex, int32_t NumberOfConstraints, bool FatalPassed,
                                const Array1<int32_t>& TableauStratum);

// 0..9: that many "*"; any other count (10 or more, or below 0): its decimal text.
std::string ViolationMarks(int32_t Count);
// The marks of a rival's fatal violation; reads FatalMark.
std::string FatalViolationMarks(int32_t RivalCount, int32_t WinnerCount);
// The winner's marker for one kind of result file ("docfile", "tmpfile", "htmfile" ...).
std::string PointingFinger(const std::string& FileKind);

}  // namespace PrintTableaux
