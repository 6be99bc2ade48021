// Tableaux with the constraints across the top and the candidates down the side.
#include <algorithm>

#include "core/state.h"
#include "core/vbstring.h"
#include "platform/files.h"
#include "report/print_tableaux.h"
#include "report/print_tableaux_cells.h"
#include "report/transliteration.h"

namespace PrintTableaux {

namespace files = platform::files;
using cells::Blanks;
using cells::Html;

namespace {

// Written where two columns of one stratum meet in the plain file.
const std::string& BrokenBar() {
  static const std::string bar = vb::Chr(166);
  return bar;
}

std::string ParagraphOpening(const std::string& cssClass) { return "<p class=\"test " + cssClass + "\">"; }

// The separator after plain column i: the broken bar within a stratum, "|" between strata.
const std::string& PlainSeparator(int32_t i, const Array1<int32_t>& TableauStratum) {
  static const std::string bar = "|";
  return TableauStratum(i + 1) == TableauStratum(i) ? BrokenBar() : bar;
}

// The HTML content of a cell: "&nbsp;" and a line end for an empty cell, else the marks.
void WriteHtmlContent(int HTMFile, int32_t count, const std::string& marks) {
  if (count == 0)
    files::WriteLine(HTMFile, "&nbsp;");
  else
    files::Write(HTMFile, marks);
}

// Ends a row after its last cell (also when there are no columns at all).
void EndRow(int TmpFile, int DocFile, int HTMFile) {
  files::WriteLine(TmpFile);
  files::WriteLine(DocFile);
  files::WriteLine(HTMFile, "</TR>");
}

}  // namespace

int32_t ColumnWhereLastRivalFalls(int32_t NumberOfConstraints, int32_t FormIndex,
                                  const Array2<int32_t>& TableauWinnerViolations,
                                  const Array1<int32_t>& NumberOfRivals,
                                  const Array3<int32_t>& TableauRivalViolations,
                                  int32_t MaximumNumberOfRivals) {
  int32_t n = NumberOfRivals(FormIndex);
  if (n == 0) return 1;
  Array1<bool> fallen(std::max(n, MaximumNumberOfRivals));
  int32_t standing = n;
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) {
    int32_t winner = TableauWinnerViolations(FormIndex, i);
    for (int32_t r = 1; r <= n; ++r) {
      if (!fallen(r) && TableauRivalViolations(FormIndex, r, i) > winner) {
        fallen(r) = true;
        --standing;
      }
    }
    if (standing == 0) return i;
  }
  return 1000;
}

std::string WinnerCellClass(int32_t ConstraintIndex, int32_t NumberOfConstraints, int32_t DecidingColumn,
                            const Array1<int32_t>& TableauStratum) {
  bool boundary = ConstraintIndex < NumberOfConstraints &&
                  TableauStratum(ConstraintIndex + 1) > TableauStratum(ConstraintIndex);
  bool shaded = ShadingOn && ConstraintIndex > DecidingColumn;
  return boundary ? (shaded ? "cl4" : "cl8") : (shaded ? "cl9" : "cl10");
}

std::string RivalCellClass(int32_t ConstraintIndex, int32_t NumberOfConstraints, bool FatalPassed,
                           const Array1<int32_t>& TableauStratum) {
  bool boundary = ConstraintIndex < NumberOfConstraints &&
                  TableauStratum(ConstraintIndex + 1) > TableauStratum(ConstraintIndex);
  bool shaded = ShadingOn && FatalPassed;
  return boundary ? (shaded ? "cl4" : "cl8") : (shaded ? "cl9" : "cl10");
}

void PrintWinnerRowCells(int32_t FormIndex, const Array1<std::string>& TableauAbbrev,
                         const Array2<int32_t>& TableauWinnerViolations, int32_t DecidingColumn,
                         int32_t NumberOfConstraints, const Array1<int32_t>& TableauStratum,
                         int TmpFile, int DocFile, int HTMFile) {
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) {
    int32_t count = TableauWinnerViolations(FormIndex, i);
    files::WriteLine(HTMFile, "<TD ALIGN=Center>");
    files::Write(HTMFile, ParagraphOpening(WinnerCellClass(i, NumberOfConstraints, DecidingColumn, TableauStratum)));

    long width = vb::Len(TableauAbbrev(i));
    std::string marks = ViolationMarks(count);
    files::Write(TmpFile, count == 0 ? Blanks(width) : cells::PlainCount(count, width));
    files::Write(DocFile, marks);
    if (i > DecidingColumn) files::Write(DocFile, ShadingCode);
    WriteHtmlContent(HTMFile, count, marks);
    files::WriteLine(HTMFile, "</TD>");

    if (i < NumberOfConstraints) {
      files::Write(TmpFile, PlainSeparator(i, TableauStratum));
      files::Write(DocFile, "\t");
    }
  }
  EndRow(TmpFile, DocFile, HTMFile);
}

void PrintRivalRowCells(int32_t FormIndex, int32_t RivalIndex, const Array1<std::string>& TableauAbbrev,
                        const Array2<int32_t>& TableauWinnerViolations,
                        const Array3<int32_t>& TableauRivalViolations, int32_t NumberOfConstraints,
                        const Array1<int32_t>& TableauStratum, int TmpFile, int DocFile, int HTMFile) {
  bool FatalPassed = false;
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) {
    int32_t count = TableauRivalViolations(FormIndex, RivalIndex, i);
    int32_t winner = TableauWinnerViolations(FormIndex, i);
    files::WriteLine(HTMFile, "<TD ALIGN=Center>");
    files::Write(HTMFile, ParagraphOpening(RivalCellClass(i, NumberOfConstraints, FatalPassed, TableauStratum)));

    long width = vb::Len(TableauAbbrev(i));
    if (!FatalPassed && count > winner) {
      std::string marks = FatalViolationMarks(count, winner);
      files::Write(TmpFile, cells::PlainFatalCount(count, width, FatalMark));
      files::Write(DocFile, marks);
      files::Write(HTMFile, marks);
      FatalPassed = true;
    } else {
      std::string marks = ViolationMarks(count);
      files::Write(TmpFile, count == 0 ? Blanks(width) : cells::PlainCount(count, width));
      files::Write(DocFile, marks);
      if (FatalPassed) files::Write(DocFile, ShadingCode);
      WriteHtmlContent(HTMFile, count, marks);
    }
    files::WriteLine(HTMFile, "</TD>");

    if (i < NumberOfConstraints) {
      files::Write(TmpFile, PlainSeparator(i, TableauStratum));
      files::Write(DocFile, "\t");
    }
  }
  EndRow(TmpFile, DocFile, HTMFile);
}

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
                            int32_t MaximumNumberOfRivals) {
  const int32_t f = FormIndex;
  const int32_t rivals = NumberOfRivals(f);
  const std::string& input = InputForm(f);
  const std::string& winner = Winner(f);

  long len = vb::Len(winner);
  for (int32_t r = 1; r <= rivals; ++r) len = std::max(len, vb::Len(TableauRival(f, r)));

  files::WriteLine(DocFile, "\\ts" + cells::CountText(NumberOfConstraints + 1) + "\\ks");
  files::WriteLine(HTMFile, Module1::HtmlTableTag);
  files::WriteLine(TmpFile);
  files::WriteLine(TmpFile, "/" + s::IpaFontToPlainText(input) + "/: ");
  files::Write(DocFile, "/" + SymbolTag1 + input + SymbolTag2 + "/");
  files::WriteLine(HTMFile, "<TR>");
  files::WriteLine(HTMFile, "<TD>");
  files::WriteLine(HTMFile, "/" + Html(s::IpaFontToPlainText(input)) + "/: ");
  files::WriteLine(HTMFile, "</TD>");

  // The header row: the short names, with the boundaries between strata.
  files::Write(TmpFile, Blanks(len + (GLAStyle ? 1 : 2)));
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) {
    files::Write(TmpFile, TableauAbbrev(i));
    files::Write(DocFile, "\t" + SmallCapsStart + TableauAbbrev(i) + SmallCapsEnd);
    files::WriteLine(HTMFile, "<TD ALIGN=Center>");
    if (i < NumberOfConstraints && TableauStratum(i + 1) == TableauStratum(i)) {
      files::Write(DocFile, "\\dl");
      files::Write(TmpFile, BrokenBar());
    } else if (i < NumberOfConstraints) {
      files::Write(TmpFile, "|");
      files::Write(HTMFile, ParagraphOpening("cl8"));
    }
    files::WriteLine(HTMFile, Html(TableauAbbrev(i)));
    files::WriteLine(HTMFile, "</TD>");
  }
  files::WriteLine(TmpFile);
  files::WriteLine(DocFile);
  files::WriteLine(HTMFile, "</TR>");
  files::WriteLine(HTMFile, "<TR>");
  files::WriteLine(HTMFile, "<TD>");

  // The winner's row.
  if (!GLAStyle) {
    files::Write(DocFile, PointingFinger("docfile"));
    files::Write(TmpFile, PointingFinger("tmpfile"));
    files::Write(HTMFile, PointingFinger("htmfile"));
  }
  files::Write(DocFile, " " + SymbolTag1 + winner + SymbolTag2 + "\t");
  files::Write(TmpFile, s::IpaFontToPlainText(winner) + Blanks(len - vb::Len(winner) + 1));
  files::Write(HTMFile, " " + Html(s::IpaFontToPlainText(winner)));
  int32_t DecidingColumn = ColumnWhereLastRivalFalls(NumberOfConstraints, f, TableauWinnerViolations,
                                                     NumberOfRivals, TableauRivalViolations,
                                                     MaximumNumberOfRivals);
  PrintWinnerRowCells(f, TableauAbbrev, TableauWinnerViolations, DecidingColumn, NumberOfConstraints,
                      TableauStratum, TmpFile, DocFile, HTMFile);

  // The rivals' rows, in the printed order.
  for (int32_t r = 1; r <= rivals; ++r) {
    const std::string& rival = TableauRival(f, r);
    files::Write(TmpFile, (GLAStyle ? "" : " ") + s::IpaFontToPlainText(rival) + Blanks(len - vb::Len(rival) + 1));
    files::Write(DocFile, SymbolTag1 + rival + SymbolTag2 + "\t");
    files::WriteLine(HTMFile, "<TR>");
    files::WriteLine(HTMFile, "<TD>");
    files::Write(HTMFile, "&nbsp; &nbsp; &nbsp;" + Html(s::IpaFontToPlainText(rival)));
    PrintRivalRowCells(f, r, TableauAbbrev, TableauWinnerViolations, TableauRivalViolations,
                       NumberOfConstraints, TableauStratum, TmpFile, DocFile, HTMFile);
  }

  files::WriteLine(TmpFile);
  files::WriteLine(DocFile, "\\te\\ke");
  files::WriteLine(HTMFile, "</TABLE>");
  files::WriteLine(HTMFile, "<P>");
}

}  // namespace PrintTableaux
