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
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::string bar = vb::Chr(166);
  return bar;
}

// The page head gives "test" a white background and no border width; its later cl4 to cl10 rules
// override that. The paragraph is left open and ends with its cell.
void AppendParagraphOpening(std::string& htm, std::string_view cssClass) {
  htm.append("<p class=\"test ").append(cssClass).append("\">");
}

// The separator after plain column i: the broken bar within a stratum, "|" between strata.
const std::string& PlainSeparator(int32_t i, const Array1<int32_t>& TableauStratum) {
  static const std::string bar = "|";
  // Column i + 1 is read too, so callers ask only while i is below the number of constraints.
  return TableauStratum(i + 1) == TableauStratum(i) ? BrokenBar() : bar;
}

// A line of one of the texts below, ended with CR LF as the files end theirs.
void Line(std::string& text, std::string_view line = {}) {
  text += line;
  text += "\r\n";
}

// The HTML content of a cell: "&nbsp;" and a line end for an empty cell, else the marks.
void HtmlContent(std::string& htm, int32_t count, const std::string& marks) {
  if (count == 0)
    Line(htm, "&nbsp;");
  else
    htm += marks;
}

// Ends a row after its last cell (also when there are no columns at all).
void EndRow(TableauText& text) {
  Line(text.tmp);
  Line(text.doc);
  Line(text.htm, "</TR>");
}

}  // namespace

// Goes through the columns from the left and returns the first by which each rival has, there or
// earlier, had more violations than the winner. With winner 0 1 0 and rivals 1 0 0 and 0 1 2, the
// first rival falls in column 1 and the second in column 3, so the result is 3.
int32_t ColumnWhereLastRivalFalls(int32_t NumberOfConstraints, int32_t FormIndex,
                                  const Array2<int32_t>& TableauWinnerViolations,
                                  const Array1<int32_t>& NumberOfRivals,
                                  const Array3<int32_t>& TableauRivalViolations,
                                  int32_t MaximumNumberOfRivals) {
  int32_t n = NumberOfRivals(FormIndex);
  // With no rivals nothing is left to decide after column 1, so the winner's row is shaded from
  // column 2.
  if (n == 0) return 1;
  Array1<bool> fallen(std::max(n, MaximumNumberOfRivals));
  int32_t standing = n;
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) {
    int32_t winner = TableauWinnerViolations(FormIndex, i);
    for (int32_t r = 1; r <= n; ++r) {
      // A rival is counted out once only; without the test on fallen, a second excess would lower
      // standing again and end the search too early.
      if (!fallen(r) && TableauRivalViolations(FormIndex, r, i) > winner) {
        fallen(r) = true;
        --standing;
      }
    }
    if (standing == 0) return i;
  }
  // Some rival never falls. As long as there are no more than 1000 constraints, no column lies
  // beyond this value and the winner's row stays unshaded.
  return 1000;
}

// Picks one of four classes from two questions: does a stratum end here (right border), and is the
// cell past the deciding column (shading). With strata 1 1 2, deciding column 1 and ShadingOn, the
// columns get cl10, cl4 and cl9.
std::string_view WinnerCellClass(int32_t ConstraintIndex, int32_t NumberOfConstraints,
                                 int32_t DecidingColumn, const Array1<int32_t>& TableauStratum) {
  // The test against NumberOfConstraints comes first so that the last column never looks up a
  // stratum after it.
  bool boundary = ConstraintIndex < NumberOfConstraints &&
                  TableauStratum(ConstraintIndex + 1) > TableauStratum(ConstraintIndex);
  bool shaded = ShadingOn && ConstraintIndex > DecidingColumn;
  return boundary ? (shaded ? "cl4" : "cl8") : (shaded ? "cl9" : "cl10");
}

// FatalPassed must describe the cells before this one; the cell with the fatal violation is itself
// unshaded.
std::string_view RivalCellClass(int32_t ConstraintIndex, int32_t NumberOfConstraints, bool FatalPassed,
                                const Array1<int32_t>& TableauStratum) {
  bool boundary = ConstraintIndex < NumberOfConstraints &&
                  TableauStratum(ConstraintIndex + 1) > TableauStratum(ConstraintIndex);
  bool shaded = ShadingOn && FatalPassed;
  return boundary ? (shaded ? "cl4" : "cl8") : (shaded ? "cl9" : "cl10");
}

void PrintWinnerRowCells(int32_t FormIndex, const Array1<std::string>& TableauAbbrev,
                         const Array2<int32_t>& TableauWinnerViolations, int32_t DecidingColumn,
                         int32_t NumberOfConstraints, const Array1<int32_t>& TableauStratum,
                         TableauText& text) {
  std::string marks;
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) {
    int32_t count = TableauWinnerViolations(FormIndex, i);
    Line(text.htm, "<TD ALIGN=Center>");
    AppendParagraphOpening(text.htm, WinnerCellClass(i, NumberOfConstraints, DecidingColumn, TableauStratum));

    long width = vb::Len(TableauAbbrev(i));
    // AppendMarks adds to what is there, so the marks of the previous column must go first.
    marks.clear();
    cells::AppendMarks(marks, count);
    cells::AppendPlainCell(text.tmp, count, width);
    text.doc += marks;
    // Strictly greater, as in WinnerCellClass: the deciding column itself stays unshaded in both
    // files.
    if (i > DecidingColumn) text.doc += ShadingCode;
    HtmlContent(text.htm, count, marks);
    Line(text.htm, "</TD>");

    if (i < NumberOfConstraints) {
      text.tmp += PlainSeparator(i, TableauStratum);
      text.doc += "\t";
    }
  }
  EndRow(text);
}

// Adds the violation cells to a row whose candidate name the caller has already put in text.
// Against winner 0 1 0, a rival with 0 2 1 gets a plain cell, then the fatal one, then a shaded
// one.
void PrintRivalRowCells(int32_t FormIndex, int32_t RivalIndex, const Array1<std::string>& TableauAbbrev,
                        const Array2<int32_t>& TableauWinnerViolations,
                        const Array3<int32_t>& TableauRivalViolations, int32_t NumberOfConstraints,
                        const Array1<int32_t>& TableauStratum, TableauText& text) {
  bool FatalPassed = false;
  std::string marks;
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) {
    int32_t count = TableauRivalViolations(FormIndex, RivalIndex, i);
    int32_t winner = TableauWinnerViolations(FormIndex, i);
    Line(text.htm, "<TD ALIGN=Center>");
    // Asked before FatalPassed can change below, which keeps the fatal cell white.
    AppendParagraphOpening(text.htm, RivalCellClass(i, NumberOfConstraints, FatalPassed, TableauStratum));

    long width = vb::Len(TableauAbbrev(i));
    // Only the first excess over the winner is fatal; later ones are printed as ordinary marks in
    // shaded cells.
    if (!FatalPassed && count > winner) {
      marks = FatalViolationMarks(count, winner);
      cells::AppendPlainFatalCount(text.tmp, count, width, FatalMark);
      text.doc += marks;
      text.htm += marks;
      FatalPassed = true;
    } else {
      marks.clear();
      cells::AppendMarks(marks, count);
      cells::AppendPlainCell(text.tmp, count, width);
      text.doc += marks;
      if (FatalPassed) text.doc += ShadingCode;
      HtmlContent(text.htm, count, marks);
    }
    Line(text.htm, "</TD>");

    if (i < NumberOfConstraints) {
      text.tmp += PlainSeparator(i, TableauStratum);
      text.doc += "\t";
    }
  }
  EndRow(text);
}

// Writes one form's tableau to the three files: the header row, the winner, the rivals, then the
// table's end. Each stage fills the buffers in text and calls send, so the rows come out in the
// same order in each file.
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

  // The width of the candidate column in the plain file. The input is left out because it has a
  // line of its own there.
  long len = vb::Len(winner);
  for (int32_t r = 1; r <= rivals; ++r) len = std::max(len, vb::Len(TableauRival(f, r)));

  // Each row is built whole for each file, then written.
  TableauText text;
  // The buffers must be emptied after writing, or the next call would write the earlier rows
  // again.
  auto send = [&] {
    files::Write(DocFile, text.doc);
    files::Write(HTMFile, text.htm);
    files::Write(TmpFile, text.tmp);
    text.doc.clear();
    text.htm.clear();
    text.tmp.clear();
  };
  // The table has one column more than there are constraints, for the candidates: 3 constraints
  // give "\ts4\ks".
  Line(text.doc, "\\ts" + cells::CountText(NumberOfConstraints + 1) + "\\ks");
  Line(text.htm, Module1::HtmlTableTag);
  Line(text.tmp);
  Line(text.tmp, "/" + s::IpaFontToPlainText(input) + "/: ");
  // No line end here: in this file the input is the first cell of the header row, and the short
  // names follow it after tabs.
  text.doc += "/" + SymbolTag1 + input + SymbolTag2 + "/";
  Line(text.htm, "<TR>");
  Line(text.htm, "<TD>");
  Line(text.htm, "/" + Html(s::IpaFontToPlainText(input)) + "/: ");
  Line(text.htm, "</TD>");

  // The header row: the short names, with the boundaries between strata.
  text.tmp += Blanks(len + (GLAStyle ? 1 : 2));
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) {
    text.tmp += TableauAbbrev(i);
    text.doc += "\t" + SmallCapsStart + TableauAbbrev(i) + SmallCapsEnd;
    Line(text.htm, "<TD ALIGN=Center>");
    // The last column matches neither branch, so no separator or boundary follows it.
    if (i < NumberOfConstraints && TableauStratum(i + 1) == TableauStratum(i)) {
      text.doc += "\\dl";
      text.tmp += BrokenBar();
    } else if (i < NumberOfConstraints) {
      text.tmp += "|";
      AppendParagraphOpening(text.htm, "cl8");
    }
    Line(text.htm, Html(TableauAbbrev(i)));
    Line(text.htm, "</TD>");
  }
  Line(text.tmp);
  Line(text.doc);
  Line(text.htm, "</TR>");
  send();
  // Opens the winner's row. This name cell gets no closing tag; the next cell's opening ends it.
  Line(text.htm, "<TR>");
  Line(text.htm, "<TD>");

  // The winner's row.
  if (!GLAStyle) {
    text.doc += PointingFinger("docfile");
    text.tmp += PointingFinger("tmpfile");
    text.htm += PointingFinger("htmfile");
  }
  text.doc += " " + SymbolTag1 + winner + SymbolTag2 + "\t";
  text.tmp += s::IpaFontToPlainText(winner) + Blanks(len - vb::Len(winner) + 1);
  text.htm += " " + Html(s::IpaFontToPlainText(winner));
  // Needed before the winner's cells are printed, since their shading depends on how the rivals
  // fare.
  int32_t DecidingColumn = ColumnWhereLastRivalFalls(NumberOfConstraints, f, TableauWinnerViolations,
                                                     NumberOfRivals, TableauRivalViolations,
                                                     MaximumNumberOfRivals);
  PrintWinnerRowCells(f, TableauAbbrev, TableauWinnerViolations, DecidingColumn, NumberOfConstraints,
                      TableauStratum, text);
  send();

  // The rivals' rows, in the printed order.
  for (int32_t r = 1; r <= rivals; ++r) {
    const std::string& rival = TableauRival(f, r);
    // The padding makes each name cell as wide as the header's blanks. With len 6, a rival of
    // length 4 takes 1 + 4 + 3 = 8 places outside GLAStyle, and the header has 6 + 2.
    text.tmp += (GLAStyle ? "" : " ") + s::IpaFontToPlainText(rival) + Blanks(len - vb::Len(rival) + 1);
    text.doc += SymbolTag1 + rival + SymbolTag2 + "\t";
    Line(text.htm, "<TR>");
    Line(text.htm, "<TD>");
    text.htm += "&nbsp; &nbsp; &nbsp;" + Html(s::IpaFontToPlainText(rival));
    PrintRivalRowCells(f, r, TableauAbbrev, TableauWinnerViolations, TableauRivalViolations,
                       NumberOfConstraints, TableauStratum, text);
    send();
  }

  Line(text.tmp);
  Line(text.doc, "\\te\\ke");
  Line(text.htm, "</TABLE>");
  Line(text.htm, "<P>");
  send();
}

}  // namespace PrintTableaux
