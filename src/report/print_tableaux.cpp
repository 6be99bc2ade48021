#include "report/print_tableaux.h"

#include <utility>

#include "core/form1_controls.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "report/print_tableaux_cells.h"
#include "report/result_files.h"
#include "report/sorted_copy.h"

namespace PrintTableaux {

Array1<std::string> TableauConstraintName;
Array1<std::string> TableauAbbrev;
Array1<int32_t> TableauStratum;
Array2<int32_t> TableauWinnerViolations;
Array2<std::string> TableauRival;
Array3<int32_t> TableauRivalViolations;
Array2<double> TableauRivalFrequency;
int32_t ConstraintRowWidth = 0;
Array1<int32_t> CandidateWidth;
Array1<bool> SwitchAxesForForm;
bool ShadingOn = false, ExclamationOn = false;
std::string ShadingCode;
std::string FatalMark = " ";
bool GLAStyle = false;

void Reset() {
  TableauConstraintName = {};
  TableauAbbrev = {};
  TableauStratum = {};
  TableauWinnerViolations = {};
  TableauRival = {};
  TableauRivalViolations = {};
  TableauRivalFrequency = {};
  ConstraintRowWidth = 0;
  CandidateWidth = {};
  SwitchAxesForForm = {};
  ShadingOn = ExclamationOn = false;
  ShadingCode.clear();
  FatalMark = " ";
  GLAStyle = false;
}

void PrintRankedTableaux(int32_t NumberOfForms, int32_t NumberOfConstraints,
                         const Array1<std::string>& ConstraintName, const Array1<std::string>& Abbrev,
                         const Array1<int32_t>& Stratum, const Array1<std::string>& InputForm,
                         const Array1<std::string>& Winner, const Array1<double>& WinnerFrequency,
                         const Array2<int32_t>& WinnerViolations, int32_t MaximumNumberOfRivals,
                         const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& Rival,
                         const Array2<double>& RivalFrequency, const Array3<int32_t>& RivalViolations,
                         int TmpFile, int DocFile, int HTMFile, const std::string& /*AlgorithmName*/,
                         bool RunningFactorialTypology, int32_t /*PatternNumber*/, bool ShadingFlag,
                         bool ExclamationFlag, bool SaveSortedCopy) {
  // A typology run after a GLA run prints ordinary tableaux.
  GLAStyle = Module1::AlgorithmName == "GLA" && !RunningFactorialTypology;

  CopyTableauData(NumberOfForms, NumberOfConstraints, ConstraintName, Abbrev, Stratum,
                  MaximumNumberOfRivals, NumberOfRivals, Rival, WinnerViolations, RivalViolations);
  // The frequencies travel with their rivals only for the sorted copy; other callers' frequency
  // arrays need not match their rivals.
  bool sortedCopy = SaveSortedCopy && Form1::mnuSaveAsTxtSortedByRank.Checked();
  TableauRivalFrequency.ReDim(NumberOfForms, MaximumNumberOfRivals);
  if (sortedCopy)
    for (int32_t f = 1; f <= NumberOfForms; ++f)
      for (int32_t r = 1; r <= NumberOfRivals(f); ++r) TableauRivalFrequency(f, r) = RivalFrequency(f, r);

  SortConstraintsByStratum(NumberOfForms, NumberOfRivals, NumberOfConstraints);
  SortRivalsByHarmony(NumberOfForms, NumberOfRivals, NumberOfConstraints);
  DecideWhereToSwitchAxes(NumberOfForms, Winner, NumberOfRivals, NumberOfConstraints);
  ShadingOn = ShadingFlag;
  ExclamationOn = ExclamationFlag;
  SetShadingAndFatalMarkCodes();
  PrintEachTableau(NumberOfConstraints, NumberOfForms, InputForm, Winner, MaximumNumberOfRivals,
                   NumberOfRivals, RunningFactorialTypology, TmpFile, DocFile, HTMFile);

  if (sortedCopy)
    SaveSortedInputFile(NumberOfConstraints, TableauConstraintName, TableauAbbrev, TableauStratum,
                        NumberOfForms, InputForm, Winner, TableauWinnerViolations, NumberOfRivals,
                        TableauRival, TableauRivalViolations, WinnerFrequency, TableauRivalFrequency);
}

void CopyTableauData(int32_t NumberOfForms, int32_t NumberOfConstraints,
                     const Array1<std::string>& ConstraintName, const Array1<std::string>& Abbrev,
                     const Array1<int32_t>& Stratum, int32_t MaximumNumberOfRivals,
                     const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& Rival,
                     const Array2<int32_t>& WinnerViolations, const Array3<int32_t>& RivalViolations) {
  TableauConstraintName.ReDim(NumberOfConstraints);
  TableauAbbrev.ReDim(NumberOfConstraints);
  TableauStratum.ReDim(NumberOfConstraints);
  TableauWinnerViolations.ReDim(NumberOfForms, NumberOfConstraints);
  TableauRival.ReDim(NumberOfForms, MaximumNumberOfRivals);
  TableauRivalViolations.ReDim(NumberOfForms, MaximumNumberOfRivals, NumberOfConstraints);

  for (int32_t c = 1; c <= NumberOfConstraints; ++c) {
    TableauConstraintName(c) = ConstraintName(c);
    TableauAbbrev(c) = Abbrev(c);
    TableauStratum(c) = Stratum(c);
  }
  for (int32_t f = 1; f <= NumberOfForms; ++f) {
    for (int32_t c = 1; c <= NumberOfConstraints; ++c) TableauWinnerViolations(f, c) = WinnerViolations(f, c);
    // A rival count beyond the copy's bound is a subscript fault here, never a write past it.
    for (int32_t r = 1; r <= NumberOfRivals(f); ++r) {
      TableauRival(f, r) = Rival(f, r);
      for (int32_t c = 1; c <= NumberOfConstraints; ++c)
        TableauRivalViolations(f, r, c) = RivalViolations(f, r, c);
    }
  }
}

void SortConstraintsByStratum(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                              int32_t NumberOfConstraints) {
  // An exchange sort over positions: constraints of one stratum do not keep their input order.
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) {
    for (int32_t j = i + 1; j <= NumberOfConstraints; ++j) {
      if (TableauStratum(j) >= TableauStratum(i)) continue;
      std::swap(TableauConstraintName(i), TableauConstraintName(j));
      std::swap(TableauAbbrev(i), TableauAbbrev(j));
      std::swap(TableauStratum(i), TableauStratum(j));
      for (int32_t f = 1; f <= NumberOfForms; ++f) {
        std::swap(TableauWinnerViolations(f, i), TableauWinnerViolations(f, j));
        for (int32_t r = 1; r <= NumberOfRivals(f); ++r)
          std::swap(TableauRivalViolations(f, r, i), TableauRivalViolations(f, r, j));
      }
    }
  }
}

void SortRivalsByHarmony(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                         int32_t NumberOfConstraints) {
  if (!Form1::mnuSortCandidatesByHarmony.Checked()) return;
  Form1::lblProgressWindow.SetCaption("Sorting candidate for tableaux ...");
  platform::DoEvents();

  // An exchange sort: rival k moves before rival j when, at the first column where they differ,
  // it has fewer violations. Not stable: rivals with equal counts may change places.
  for (int32_t f = 1; f <= NumberOfForms; ++f) {
    int32_t n = NumberOfRivals(f);
    for (int32_t j = 1; j <= n; ++j) {
      for (int32_t k = j + 1; k <= n; ++k) {
        bool kFirst = false;
        for (int32_t c = 1; c <= NumberOfConstraints; ++c) {
          int32_t vk = TableauRivalViolations(f, k, c), vj = TableauRivalViolations(f, j, c);
          if (vk != vj) {
            kFirst = vk < vj;
            break;
          }
        }
        if (!kFirst) continue;
        std::swap(TableauRival(f, j), TableauRival(f, k));
        std::swap(TableauRivalFrequency(f, j), TableauRivalFrequency(f, k));
        for (int32_t c = 1; c <= NumberOfConstraints; ++c)
          std::swap(TableauRivalViolations(f, j, c), TableauRivalViolations(f, k, c));
      }
    }
  }
}

void DecideWhereToSwitchAxes(int32_t NumberOfForms, const Array1<std::string>& Winner,
                             const Array1<int32_t>& NumberOfRivals, int32_t NumberOfConstraints) {
  ConstraintRowWidth = 0;
  for (int32_t c = 1; c <= NumberOfConstraints; ++c)
    ConstraintRowWidth += static_cast<int32_t>(vb::Len(TableauAbbrev(c))) + 1;

  CandidateWidth.ReDim(NumberOfForms);
  for (int32_t f = 1; f <= NumberOfForms; ++f) {
    int32_t width = static_cast<int32_t>(vb::Len(Winner(f))) + 2;
    for (int32_t r = 1; r <= NumberOfRivals(f); ++r)
      width += static_cast<int32_t>(vb::Len(TableauRival(f, r))) + 2;
    CandidateWidth(f) = width;
  }

  SwitchAxesForForm.ReDim(NumberOfForms);
  if (ConstraintRowWidth < 76) return;
  if (!Form1::optSwitchSomeAxes.Value()) return;
  for (int32_t f = 1; f <= NumberOfForms; ++f)
    if (CandidateWidth(f) < ConstraintRowWidth + 5) SwitchAxesForForm(f) = true;
}

void SetShadingAndFatalMarkCodes() {
  ShadingCode = ShadingOn ? "\\sh" : "";
  FatalMark = ExclamationOn ? "!" : " ";
}

void PrintEachTableau(int32_t NumberOfConstraints, int32_t NumberOfForms,
                      const Array1<std::string>& InputForm, const Array1<std::string>& Winner,
                      int32_t MaximumNumberOfRivals, const Array1<int32_t>& NumberOfRivals,
                      bool RunningFactorialTypology, int TmpFile, int DocFile, int HTMFile) {
  namespace files = platform::files;
  if (Module1::AlgorithmName == "GLA" && !RunningFactorialTypology) {
    files::WriteLine(DocFile, "\\ks");
    Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Tableaux");
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                            "The following are approximate tableaux for this ranking.  PARAOutputs are "
                            "derived simply by sorting the constraints by PARAtheir ranking value, with "
                            "no stochastic variation.");
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile, "To diagnose variation, consult two things:");
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                            "--The candidate frequencies (which are the generated frequencies, not the "
                            "input frequencies).");
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                            "--The probability that each constraint outranks the next one down, given "
                            "directly after the constraint labels.");
  }

  for (int32_t f = 1; f <= NumberOfForms; ++f) {
    // The options are read afresh for each input.
    bool switched = Form1::optSwitchAll.Value() || (Form1::optSwitchSomeAxes.Value() && SwitchAxesForForm(f));
    if (switched)
      PrintSwitchedTableau(f, InputForm, Winner, TableauWinnerViolations, MaximumNumberOfRivals,
                           NumberOfRivals, TableauRival, TableauRivalViolations, NumberOfConstraints,
                           TableauAbbrev, TableauStratum, Module1::SymbolTag1, Module1::SymbolTag2,
                           Module1::SmallCapsStart, Module1::SmallCapsEnd, DocFile, TmpFile, HTMFile);
    else
      PrintUnswitchedTableau(f, InputForm, Winner, TableauWinnerViolations, NumberOfRivals, TableauRival,
                             TableauRivalViolations, NumberOfConstraints, TableauAbbrev, TableauStratum,
                             Module1::SymbolTag1, Module1::SymbolTag2, Module1::SmallCapsStart,
                             Module1::SmallCapsEnd, DocFile, TmpFile, HTMFile, MaximumNumberOfRivals);
  }
}

std::string ViolationMarks(int32_t Count) {
  if (Count >= 0 && Count <= 9) return std::string(static_cast<std::size_t>(Count), '*');
  return cells::CountText(Count);
}

std::string FatalViolationMarks(int32_t RivalCount, int32_t WinnerCount) {
  return cells::FatalMarks(RivalCount, WinnerCount, FatalMark);
}

std::string PointingFinger(const std::string& FileKind) {
  std::string kind = vb::LCase(FileKind);
  if (kind == "doc file" || kind == "docfile" || kind == "mdocfile") return "\\wsF\\we";
  if (kind == "tmp file" || kind == "tmpfile" || kind == "mtmpfile" || kind == "temp file" ||
      kind == "tempfile" || kind == "mtempfile" || kind == "text file" || kind == "text")
    return ">";
  if (kind == "htm file" || kind == "htmfile" || kind == "mhtmfile") return "&#9758; &nbsp;";
  platform::MsgBox("Programming error:  bad file description for the pointing finger function.  "
                   "Please report this problem to " + Module1::SupportContactText + ".",
                   platform::Buttons::OK, platform::Icon::Critical);
  return "";
}

namespace cells {

std::string CountText(int32_t count) { return num::NumText(count); }

std::string Blanks(long n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

std::string PlainCount(int32_t count, long width) {
  std::string text = CountText(count);
  long half = width / 2;
  return Blanks(half - vb::Len(text)) + text + Blanks(width - half);
}

std::string PlainFatalCount(int32_t count, long width, std::string_view mark) {
  std::string text = CountText(count);
  long half = width / 2;
  return Blanks(half - vb::Len(text)) + text + std::string(mark) + Blanks(width - half - 1);
}

std::string FatalMarks(int32_t rivalCount, int32_t winnerCount, std::string_view mark) {
  if (rivalCount > 9 || rivalCount < 0) return CountText(rivalCount) + std::string(mark);
  // The mark follows the asterisk that first exceeds the winner's count; a negative winner
  // count still leaves exactly rivalCount asterisks.
  long before = winnerCount + 1L;
  if (before < 0) before = 0;
  if (before > rivalCount) before = rivalCount;
  return std::string(static_cast<std::size_t>(before), '*') + std::string(mark) +
         std::string(static_cast<std::size_t>(rivalCount - before), '*');
}

std::string Html(std::string_view text) { return Module1::HtmlEscape(text); }

}  // namespace cells

}  // namespace PrintTableaux
