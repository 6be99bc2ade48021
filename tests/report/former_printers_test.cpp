// The table writer, the escaping and both tableau printers against the former procedures they
// replace, kept here as they were: the same bytes in every file on generated tables and tableaux
// (shading, centring, bold, empty cells, characters to escape, every option of the tableaux).
#include <random>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/vbstring.h"
#include "platform/files.h"
#include "report/print_tableaux.h"
#include "report/print_tableaux_cells.h"
#include "report/result_files.h"
#include "report/table.h"
#include "report/transliteration.h"
#include "report/report_fixture.h"

namespace report_test {
namespace {

namespace files = platform::files;
using platform::Array1;
using platform::Array2;
using platform::Array3;

namespace former {

// Keeps a reference set of table and tableau writers in the namespace former and runs each beside
// its present counterpart on the same random input. Every pair writes to its own files, which are
// closed, read back and compared byte for byte. The plain table writers also alter the table they
// are given, so they must run in the order word processor, HTML, text, and the altered cells are
// compared too. Style switches and HTML settings are globals that both sides read, so they are set
// before either runs. The former tableau printers share helpers such as ViolationMarks with the
// program, so a change there moves both sides alike.
bool StartsCharacterReference(std::string_view text, std::size_t at) {
  std::size_t i = at + 1;
  if (i < text.size() && text[i] == '#') {
    // At least one decimal digit and a closing semicolon are needed: "&#9758;" passes, while "&#;"
    // fails because i has not moved past first.
    std::size_t first = ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i > first && i < text.size() && text[i] == ';';
  }
  // A named reference starts with a letter and may go on with digits. "&nbsp;" passes; "&x1"
  // reaches the end of the text without a semicolon and fails. The casts matter because the
  // character tests are undefined for negative values, which bytes of UTF-8 text can have.
  if (i >= text.size() || !std::isalpha(static_cast<unsigned char>(text[i]))) return false;
  while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
  return i < text.size() && text[i] == ';';
}

void AppendHtmlEscaped(std::string& out, std::string_view text) {
  // Start of the text not yet copied. Ordinary characters are appended in whole stretches when a
  // special one is met, and the rest after the loop.
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '<' && c != '>' && c != '"' && c != '&') continue;
    out.append(text.substr(run, i - run));
    run = i + 1;
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // An ampersand that already opens a reference is left alone, so "&nbsp;" in a cell stays a
      // blank instead of showing up as text; in "a&b" it becomes "&amp;".
      default: out += StartsCharacterReference(text, i) ? "&" : "&amp;";
    }
  }
  out.append(text.substr(run));
}

const std::string kShade = "\\sh";

bool EndsWithShade(const std::string& cell) {
  // The length is tested first, since the unsigned subtraction would wrap around for a cell
  // shorter than the mark.
  return cell.size() >= kShade.size() && cell.compare(cell.size() - kShade.size(), kShade.size(), kShade) == 0;
}

// Changes the table while writing it: one shading mark is cut from the end of a cell and empty
// cells are filled with "&nbsp;". A writer that needs the marks must therefore run earlier. The
// first index of Table is the column, the second the row.
void PrintTableAsHtml(Array2<std::string>& Table, int32_t HTMFile, bool BoldFirstRow, bool BoldFirstColumn,
                      bool CenterCells) {
  const int columns = Table.UBound(1), rows = Table.UBound(2);
  files::WriteLine(HTMFile, "<p>");
  files::WriteLine(HTMFile, Module1::HtmlTableTag);
  std::string row;
  for (int r = 1; r <= rows; ++r) {
    row = "<tr>\r\n";
    for (int c = 1; c <= columns; ++c) {
      std::string& cell = Table(c, r);
      row += "<td";
      if (c > 1 && CenterCells) row += " align=\"center\"\r\n";
      // Only a mark at the very end counts, and only one is removed. A cell ending in two marks
      // keeps one, which is then written as ordinary text.
      if (EndsWithShade(cell)) {
        row += " bgcolor=#";
        row += Module1::HtmlShadingColor;
        row += "\r\n";
        cell.erase(cell.size() - kShade.size());
      }
      row += ">\r\n";
      const bool bold = (BoldFirstRow && r == 1) || (BoldFirstColumn && c == 1);
      if (bold) row += "<b>\r\n";
      // Tested after the mark is cut, so a cell holding nothing but the mark becomes a shaded
      // blank. The entity is appended directly and needs no escaping.
      if (cell.empty()) {
        cell = "&nbsp;";
        row += cell;
      } else {
        AppendHtmlEscaped(row, cell);
      }
      row += bold ? "\r\n</b></td>\r\n" : "\r\n</td>\r\n";
    }
    row += "</tr>";
    files::WriteLine(HTMFile, row);
  }
  files::WriteLine(HTMFile, "</table>");
  files::WriteLine(HTMFile, "<p>");
}

// Passes the cells on unchanged, shading marks included, and leaves the table as it was. It has to
// see the table before PrintTableAsHtml cuts those marks.
void PrintTableForWordProcessor(const Array2<std::string>& Table, int32_t DocFile, bool BoldFirstRow,
                                bool BoldFirstColumn, bool /*CenterCells*/) {
  const int columns = Table.UBound(1), rows = Table.UBound(2);
  files::WriteLine(DocFile, "\\ks");
  files::WriteLine(DocFile, "\\ts" + std::to_string(columns));
  for (int r = 1; r <= rows; ++r) {
    std::string line;
    // Either kind of bold puts the code on row 1, but later rows get it only when the first column
    // is bold.
    if (r == 1 ? (BoldFirstRow || BoldFirstColumn) : BoldFirstColumn) line = "\\nt";
    for (int c = 1; c <= columns; ++c) {
      if (c > 1) line += '\t';
      line += Table(c, r);
    }
    files::WriteLine(DocFile, line);
  }
  files::WriteLine(DocFile, "\\te\\ke");
}
// Works in two passes: the first cleans the cells and finds each column's widest one, the second
// pads to those widths. The cleaned cells stay in the table.
void PrintTableAsText(Array2<std::string>& Table, int32_t TmpFile, bool CenterCells) {
  const int columns = Table.UBound(1), rows = Table.UBound(2);
  // One element more than there are columns, so that the 1-based column number can be used as the
  // index; element 0 stays unused.
  std::vector<int32_t> width(columns + 1, 0);
  // Each cell's length in characters, counted once.
  std::vector<int32_t> length(static_cast<std::size_t>(columns + 1) * (rows + 1), 0);
  // The lengths lie column after column in one flat vector. With 4 rows, column 2, row 3 is
  // element 2 * 5 + 3 = 13.
  auto lengthOf = [&](int c, int r) -> int32_t& { return length[static_cast<std::size_t>(c) * (rows + 1) + r]; };
  for (int c = 1; c <= columns; ++c) {
    for (int r = 1; r <= rows; ++r) {
      std::string& cell = Table(c, r);
      if (cell.find(kShade) != std::string::npos) cell = vb::Replace(cell, kShade, "");
      // After the HTML writer has run, an empty cell holds "&nbsp;" and turns into one blank here,
      // so it counts as one character wide.
      if (cell.find("&nbsp;") != std::string::npos) cell = vb::Replace(cell, "&nbsp;", " ");
      lengthOf(c, r) = static_cast<int32_t>(vb::Len(cell));
      width[c] = std::max<int32_t>(width[c], lengthOf(c, r));
    }
  }
  std::string line;
  for (int r = 1; r <= rows; ++r) {
    line.clear();
    for (int c = 1; c <= columns; ++c) {
      const std::string& cell = Table(c, r);
      const int32_t spare = width[c] - lengthOf(c, r);
      if (c > 1) line += "  ";
      // Padded on the right, or centred with an odd blank to the right.
      const int32_t left = c > 1 && CenterCells && spare > 0 ? spare / 2 : 0;
      if (left > 0) line.append(static_cast<std::size_t>(left), ' ');
      line += cell;
      // The last column is padded as well, so blanks at the end of a line are part of the expected
      // bytes.
      if (spare - left > 0) line.append(static_cast<std::size_t>(spare - left), ' ');
    }
    files::WriteLine(TmpFile, line);
  }
  files::WriteLine(TmpFile);
}

using namespace PrintTableaux;
using cells::Blanks;

// Prints constraints as rows, with the winner and the rivals as columns. The word processor and
// plain files are written line by line, while the HTML cells are gathered in grid and written at
// the end by PrintTableAsHtml.
void PrintSwitchedTableau(int32_t f, const Array1<std::string>& InputForm, const Array1<std::string>& Winner,
                          const Array2<int32_t>& TableauWinnerViolations, int32_t MaximumNumberOfRivals,
                          const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& TableauRival,
                          const Array3<int32_t>& TableauRivalViolations, int32_t NumberOfConstraints,
                          const Array1<std::string>& TableauAbbrev, const Array1<int32_t>& TableauStratum,
                          const std::string& SymbolTag1, const std::string& SymbolTag2,
                          const std::string& SmallCapsStart, const std::string& SmallCapsEnd, int DocFile,
                          int TmpFile, int HTMFile) {
  const int32_t rivals = NumberOfRivals(f);
  const std::string& input = InputForm(f);
  const std::string& winner = Winner(f);
  // Winner cells in rows past this constraint are shaded.
  int32_t DecidingColumn = ColumnWhereLastRivalFalls(NumberOfConstraints, f, TableauWinnerViolations,
                                                     NumberOfRivals, TableauRivalViolations, MaximumNumberOfRivals);
  long len = 0;
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) len = std::max(len, vb::Len(TableauAbbrev(i)));
  // Outside GLA style a name has one character before it, the pointing finger for the winner or a
  // blank for a rival, and the column must be wider by that much.
  const long extra = GLAStyle ? 0 : 1;
  const long winnerWidth = vb::Len(winner) + extra;
  Array1<long> rivalWidth(rivals);
  for (int32_t j = 1; j <= rivals; ++j) rivalWidth(j) = vb::Len(TableauRival(f, j)) + extra;
  // Remembers for each rival whether an earlier constraint was fatal to it. One flag per rival is
  // needed because the rows run over the constraints, so the rivals are followed side by side.
  Array1<bool> fallen(rivals);
  // Column 1 holds the input and the constraint names, column 2 the winner, and rival j stands in
  // column j + 2. Row 1 is the heading, so constraint i is in row i + 1.
  Array2<std::string> grid(rivals + 2, NumberOfConstraints + 1);

  files::WriteLine(DocFile, "\\ts" + cells::CountText(rivals + 2) + "\\ks");
  files::WriteLine(TmpFile);
  files::WriteLine(TmpFile, "/" + s::IpaFontToPlainText(input) + "/: ");
  // Both buffers collect one output line and are cleared after it is written. The doc buffer may
  // already hold "\hd" when a row's name is added.
  std::string tmp, doc;
  doc.append("/" + SymbolTag1 + input + SymbolTag2 + "/\t");
  tmp.append(Blanks(len + 1) + "|");
  grid(1, 1) = input;
  if (!GLAStyle) {
    doc.append(PointingFinger("docfile"));
    tmp.append(PointingFinger("tmpfile"));
    grid(2, 1) = PointingFinger("htmfile") + winner;
  } else {
    grid(2, 1) = winner;
  }
  tmp.append(s::IpaFontToPlainText(winner) + "|");
  doc.append(SymbolTag1 + winner + SymbolTag2 + "\t");
  for (int32_t j = 1; j <= rivals; ++j) {
    const std::string& rival = TableauRival(f, j);
    if (!GLAStyle) tmp.push_back(' ');
    tmp.append(s::IpaFontToPlainText(rival));
    doc.append(SymbolTag1).append(rival).append(SymbolTag2);
    if (j < rivals) {
      tmp.append("|");
      doc.append("\t");
    }
    grid(j + 2, 1) = rival;
  }
  files::WriteLine(TmpFile, tmp);
  tmp.clear();
  files::WriteLine(DocFile, doc);
  doc.clear();

  std::string rule;
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) {
    // What separates two rows depends on their strata: a change of stratum draws a dashed line in
    // the plain file, a shared stratum puts "\hd" at the start of the row in the word processor
    // file. GLA style has neither.
    if (!GLAStyle && i > 1) {
      if (TableauStratum(i - 1) < TableauStratum(i)) {
        // Built at the first change of stratum and used again for later ones, since the widths no
        // longer change. With len 4, a winner 3 wide and rivals 2 and 5 wide it reads
        // "-----|---|--|-----".
        if (rule.empty()) {
          rule.append(static_cast<std::size_t>(len + 1), '-').append("|");
          rule.append(static_cast<std::size_t>(winnerWidth), '-').append("|");
          for (int32_t j = 1; j <= rivals; ++j) {
            rule.append(static_cast<std::size_t>(rivalWidth(j)), '-');
            if (j < rivals) rule += "|";
          }
        }
        files::WriteLine(TmpFile, rule);
      } else {
        doc.append("\\hd");
      }
    }
    const std::string& abbrev = TableauAbbrev(i);
    doc.append(SmallCapsStart + abbrev + SmallCapsEnd + "\t");
    tmp.append(abbrev + Blanks(len - vb::Len(abbrev) + 1) + "|");
    grid(1, i + 1) = abbrev;
    const int32_t c = TableauWinnerViolations(f, i);
    std::string marks;
    if (c == 0) {
      if (winnerWidth > 0) tmp.append(static_cast<std::size_t>(winnerWidth), ' ');
    } else {
      cells::AppendPlainCount(tmp, c, winnerWidth);
      marks = ViolationMarks(c);
    }
    // The code goes after the marks because PrintTableAsHtml looks for shading only at the end of
    // a cell. A cell without violations can thus consist of the code alone.
    if (i > DecidingColumn) marks += ShadingCode;
    doc.append(marks);
    // The marks are moved into the grid only after doc has copied them; the string must not be
    // used after this.
    grid(2, i + 1) = std::move(marks);
    tmp.append("|");
    doc.append("\t");
    for (int32_t j = 1; j <= rivals; ++j) {
      const int32_t r = TableauRivalViolations(f, j, i);
      const long w = rivalWidth(j);
      std::string cell;
      // The first constraint on which a rival has more violations than the winner is fatal. With
      // winner counts 1, 0, 0 and rival counts 1, 2, 3 the first cell is ordinary, the second
      // fatal, and the third ordinary again but shaded.
      if (c >= r || fallen(j)) {
        if (r == 0) {
          if (w > 0) tmp.append(static_cast<std::size_t>(w), ' ');
        } else {
          cells::AppendPlainCount(tmp, r, w);
          cell = ViolationMarks(r);
        }
        if (fallen(j)) cell += ShadingCode;
      } else {
        // Set inside the fatal branch, which adds no shading, so shading starts with the rival's
        // next constraint.
        fallen(j) = true;
        tmp.append(cells::PlainFatalCount(r, w, FatalMark));
        cell = FatalViolationMarks(r, c);
      }
      doc.append(cell);
      grid(j + 2, i + 1) = std::move(cell);
      if (j < rivals) {
        doc.append("\t");
        tmp.append("|");
      }
    }
    files::WriteLine(DocFile, doc);
    doc.clear();
    files::WriteLine(TmpFile, tmp);
    tmp.clear();
  }
  // By now the grid is complete. Its cells are centred except in column 1 and none is bold; this
  // call also alters the grid, which is not used again.
  PrintTableAsHtml(grid, HTMFile, false, false, true);
  files::WriteLine(DocFile, "\\ke\\te");
}

using cells::Html;

// Written where two columns of one stratum meet in the plain file.
const std::string& BrokenBar() {
  // Made on the first call and kept, so that PlainSeparator can return it by reference.
  static const std::string bar = vb::Chr(166);
  return bar;
}

std::string ParagraphOpening(std::string_view cssClass) {
  return "<p class=\"test " + std::string(cssClass) + "\">";
}

// The separator after plain column i: the broken bar within a stratum, "|" between strata.
const std::string& PlainSeparator(int32_t i, const Array1<int32_t>& TableauStratum) {
  // Reads the stratum of column i + 1, so i must be below the number of constraints; the callers
  // test this first.
  static const std::string bar = "|";
  return TableauStratum(i + 1) == TableauStratum(i) ? BrokenBar() : bar;
}

// The HTML content of a cell: "&nbsp;" and a line end for an empty cell, else the marks.
void WriteHtmlContent(int HTMFile, int32_t count, const std::string& marks) {
  // Only the blank brings its own line end. After marks, the closing "</TD>" follows on the same
  // line, and the byte comparison depends on that difference.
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

// Writes the cells that follow the winner's name, which the caller has already put in the three
// files, and then ends the row.
void PrintWinnerRowCells(int32_t FormIndex, const Array1<std::string>& TableauAbbrev,
                         const Array2<int32_t>& TableauWinnerViolations, int32_t DecidingColumn,
                         int32_t NumberOfConstraints, const Array1<int32_t>& TableauStratum,
                         int TmpFile, int DocFile, int HTMFile) {
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) {
    int32_t count = TableauWinnerViolations(FormIndex, i);
    files::WriteLine(HTMFile, "<TD ALIGN=Center>");
    files::Write(HTMFile, ParagraphOpening(WinnerCellClass(i, NumberOfConstraints, DecidingColumn, TableauStratum)));

    // The header shows the short name above this column, so the cell is made to fit that name's
    // length.
    long width = vb::Len(TableauAbbrev(i));
    std::string marks = ViolationMarks(count);
    files::Write(TmpFile, count == 0 ? Blanks(width) : cells::PlainCount(count, width));
    files::Write(DocFile, marks);
    // The code is written for the word processor file only; the HTML cell depends on
    // DecidingColumn through the class chosen for its paragraph.
    if (i > DecidingColumn) files::Write(DocFile, ShadingCode);
    WriteHtmlContent(HTMFile, count, marks);
    files::WriteLine(HTMFile, "</TD>");

    // Separators stand between columns only, which also keeps PlainSeparator from reading past the
    // last stratum.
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
  // A single flag is enough here, because a call deals with one rival and goes through its
  // constraints from left to right.
  bool FatalPassed = false;
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) {
    int32_t count = TableauRivalViolations(FormIndex, RivalIndex, i);
    int32_t winner = TableauWinnerViolations(FormIndex, i);
    files::WriteLine(HTMFile, "<TD ALIGN=Center>");
    // The class is chosen before the flag can change in this pass, so the fatal cell still counts
    // as not passed and the next cell is the first to be treated as passed.
    files::Write(HTMFile, ParagraphOpening(RivalCellClass(i, NumberOfConstraints, FatalPassed, TableauStratum)));

    long width = vb::Len(TableauAbbrev(i));
    // Only the first excess over the winner is fatal. For winner counts 0, 1 and rival counts 2, 3
    // the first cell gets the fatal mark, and the second is written as an ordinary count with
    // shading.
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

// Prints the constraints as columns, with the winner and then the rivals as rows. Unlike the
// switched form it gathers no grid: the three files are written side by side, and the HTML is put
// together tag by tag.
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

  // The widest candidate name sets the width of the first plain column, for the header and the
  // rows alike.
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
    // Within a stratum the boundary is "\dl" and the broken bar; between strata it is "|" and a
    // paragraph of its own class in the HTML. The last column has no boundary, and testing i first
    // keeps the read of i + 1 in range.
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
  // Opens the winner's row, which EndRow closes once PrintWinnerRowCells has written its cells.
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
    // Outside GLA style the blank takes the finger's place and keeps names aligned. With len 5, a
    // name of 3 takes 1 + 3 + 3 = 7 places, the same as the len + 2 blanks that open the header.
    files::Write(TmpFile, (GLAStyle ? "" : " ") + s::IpaFontToPlainText(rival) + Blanks(len - vb::Len(rival) + 1));
    files::Write(DocFile, SymbolTag1 + rival + SymbolTag2 + "\t");
    files::WriteLine(HTMFile, "<TR>");
    files::WriteLine(HTMFile, "<TD>");
    // Only the name goes through Html; the entities before it are meant as markup and are written
    // as they stand.
    files::Write(HTMFile, "&nbsp; &nbsp; &nbsp;" + Html(s::IpaFontToPlainText(rival)));
    PrintRivalRowCells(f, r, TableauAbbrev, TableauWinnerViolations, TableauRivalViolations,
                       NumberOfConstraints, TableauStratum, TmpFile, DocFile, HTMFile);
  }

  files::WriteLine(TmpFile);
  files::WriteLine(DocFile, "\\te\\ke");
  files::WriteLine(HTMFile, "</TABLE>");
  files::WriteLine(HTMFile, "<P>");
}

}  // namespace former

class FormerPrintersTest : public ReportTest {
 protected:
  // The base class sets up first, then the two HTML settings get fixed values, so that the output
  // does not depend on what an earlier test left in them.
  void SetUp() override {
    ReportTest::SetUp();
    Module1::HtmlTableTag = "<table class=\"test\">";
    Module1::HtmlShadingColor = "ffcc99";
  }
  // A text of up to `most` pieces that the escaping and the shading mark look at.
  std::string Text(int most) {
    // References, near misses such as "&#;" and "&x1", and shading marks. Pieces also combine:
    // "\s" followed by "h" makes a mark that no single piece shows.
    static const std::vector<std::string> pieces = {"a", "Max", "ʃ", "*", "<", ">", "\"", "&", "&nbsp;",
                                                    "&#9758;", "&#;", "&x1", "&amp;", " ", "\\sh", "\\s", "h"};
    std::string text;
    // May be 0, which gives the empty texts needed for empty cells and names.
    const int n = static_cast<int>(random() % (most + 1));
    for (int k = 0; k < n; ++k) text += pieces[random() % pieces.size()];
    return text;
  }
  // Closes the file and returns its bytes.
  std::string BytesOf(int number) {
    // The path is asked for while the number still belongs to an open file, and the file is closed
    // before reading so that its contents are complete.
    const std::string path = files::PathOf(number);
    files::Close(number);
    return files::ReadAllBytes(path);
  }
  // A fixed seed in a fixture that is built anew for each test, so a test draws the same data
  // whether it runs alone or with others.
  std::mt19937 random{2026};
};

TEST_F(FormerPrintersTest, EscapingAsBefore) {
  for (int run = 0; run < 2000; ++run) {
    const std::string text = Text(12);
    // Starting from "x" shows that the text is appended and what was there before is kept.
    std::string expected = "x";
    former::AppendHtmlEscaped(expected, text);
    std::string got = "x";
    Module1::AppendHtmlEscaped(got, text);
    ASSERT_EQ(got, expected) << text;
  }
}

TEST_F(FormerPrintersTest, TablesAsBeforeInAllThreeForms) {
  for (int run = 0; run < 300; ++run) {
    // Some tables long enough to be written in several pieces.
    const bool piece = run % 50 == 0;
    // Ordinary tables have 0 to 4 columns and rows, so tables without any cells occur too. Six of
    // the 300 runs use 3 columns and 6000 rows.
    const int columns = piece ? 3 : static_cast<int>(random() % 5), rows = piece ? 6000 : static_cast<int>(random() % 5);
    Array2<std::string> table(columns, rows);
    for (int c = 1; c <= columns; ++c)
      for (int r = 1; r <= rows; ++r) table(c, r) = Text(piece ? 8 : 4);
    const bool boldRow = random() % 2, boldColumn = random() % 2, centre = random() % 2;
    // Both sides change their table, so each needs its own.
    Array2<std::string> before = table;
    const int doc1 = Open("doc1.txt"), htm1 = Open("htm1.htm"), tmp1 = Open("tmp1.txt");
    const int doc2 = Open("doc2.txt"), htm2 = Open("htm2.htm"), tmp2 = Open("tmp2.txt");
    // The order matters: the word processor file needs the shading marks that the HTML writer
    // cuts, and the text writer expects the "&nbsp;" that the HTML writer puts into empty cells.
    former::PrintTableForWordProcessor(before, doc1, boldRow, boldColumn, centre);
    former::PrintTableAsHtml(before, htm1, boldRow, boldColumn, centre);
    former::PrintTableAsText(before, tmp1, centre);
    s::PrintTable(doc2, tmp2, htm2, table, boldRow, boldColumn, centre);
    ASSERT_EQ(BytesOf(doc2), BytesOf(doc1)) << "table " << run;
    ASSERT_EQ(BytesOf(htm2), BytesOf(htm1)) << "table " << run;
    ASSERT_EQ(BytesOf(tmp2), BytesOf(tmp1)) << "table " << run;
    // What is left in the table counts as a result as well: cut marks and replaced blanks must
    // agree cell by cell.
    for (int c = 1; c <= columns; ++c)
      for (int r = 1; r <= rows; ++r) ASSERT_EQ(table(c, r), before(c, r)) << "table " << run;
  }
}

// A generated tableau in the printer's arrays, one input; every option of the printer drawn too.
struct Tableau {
  int constraints = 0, rivals = 0;
  Array1<std::string> input{1}, winner{1}, abbrev;
  Array1<int32_t> rivalCount{1}, stratum;
  Array2<int32_t> winnerViolations;
  Array2<std::string> rival;
  Array3<int32_t> rivalViolations;
  std::string tag1, tag2;
};

class FormerTableauxTest : public FormerPrintersTest {
 protected:
  Tableau Generate(int run, int mostConstraints) {
    Tableau t;
    // Tableaux without constraints or without rivals can come up, which tests rows with no cells
    // and tables with the winner alone.
    t.constraints = static_cast<int>(random() % (mostConstraints + 1));
    t.rivals = static_cast<int>(random() % 30);
    const int most = run % 3 == 0 ? 14 : 3;  // counts past 9 are written as numbers
    // In every seventeenth run the counts are lowered by one. Run 17 has most = 3 and so draws
    // from -1 to 2 instead of 0 to 3.
    auto count = [&] { return static_cast<int32_t>(random() % (most + 1)) - (run % 17 == 0); };
    t.input(1) = Text(3);
    t.winner(1) = Text(3);
    t.rivalCount(1) = t.rivals;
    t.winnerViolations.ReDim(1, t.constraints);
    // One place more than there are rivals, so the dimension is at least 1 even with none. The
    // tests pass the same number as the maximum.
    t.rival.ReDim(1, t.rivals + 1);
    t.rivalViolations.ReDim(1, t.rivals + 1, t.constraints);
    t.abbrev.ReDim(t.constraints);
    t.stratum.ReDim(t.constraints);
    int32_t level = 1;
    for (int c = 1; c <= t.constraints; ++c) {
      t.abbrev(c) = Text(3);
      // Strata rise by 0 or 1 from column to column, so they are already in order, as the
      // printers' comparisons of neighbours need, and both shared and new strata occur.
      level += static_cast<int32_t>(random() % 2);
      t.stratum(c) = level;
      t.winnerViolations(1, c) = count();
      for (int r = 1; r <= t.rivals; ++r) t.rivalViolations(1, r, c) = count();
    }
    for (int r = 1; r <= t.rivals; ++r) t.rival(1, r) = Text(3);
    // The three switches go by remainders of 4, 3 and 5, which have no common factor, so any 60
    // runs in a row contain each combination of them. The codes are set again after the switches
    // change and before either printer runs.
    PrintTableaux::GLAStyle = run % 4 == 1;
    PrintTableaux::ShadingOn = run % 3 != 2;
    PrintTableaux::ExclamationOn = run % 5 != 0;
    PrintTableaux::SetShadingAndFatalMarkCodes();
    t.tag1 = run % 2 ? "\\ss" : "";
    t.tag2 = run % 2 ? "\\se" : "";
    return t;
  }
  // The three files of the former printer and of the present one, byte for byte.
  template <class Former, class Present>
  void ExpectSameFiles(int run, Former former, Present present) {
    // Six files are open at once, and each printer writes only to its own three, so neither can
    // touch the other's output.
    const int doc1 = Open("doc1.txt"), tmp1 = Open("tmp1.txt"), htm1 = Open("htm1.htm");
    const int doc2 = Open("doc2.txt"), tmp2 = Open("tmp2.txt"), htm2 = Open("htm2.htm");
    former(doc1, tmp1, htm1);
    present(doc2, tmp2, htm2);
    ASSERT_EQ(BytesOf(doc2), BytesOf(doc1)) << "tableau " << run;
    ASSERT_EQ(BytesOf(tmp2), BytesOf(tmp1)) << "tableau " << run;
    ASSERT_EQ(BytesOf(htm2), BytesOf(htm1)) << "tableau " << run;
  }
};

TEST_F(FormerTableauxTest, SwitchedTableauxAsBefore) {
  for (int run = 0; run < 300; ++run) {
    Tableau t = Generate(run, 6);
    // Turns a printer into a function of the three file numbers, so both get identical arguments.
    // The printer is captured by copy because the parameter is gone when the inner function runs;
    // the tableau outlives both calls and is captured by reference.
    auto print = [&](auto printer) {
      return [&, printer](int doc, int tmp, int htm) {
        printer(1, t.input, t.winner, t.winnerViolations, t.rivals + 1, t.rivalCount, t.rival, t.rivalViolations,
                t.constraints, t.abbrev, t.stratum, t.tag1, t.tag2, "\\sc", "\\ec", doc, tmp, htm);
      };
    };
    ExpectSameFiles(run, print(former::PrintSwitchedTableau), print(PrintTableaux::PrintSwitchedTableau));
  }
}

TEST_F(FormerTableauxTest, UnswitchedTableauxAsBefore) {
  for (int run = 0; run < 300; ++run) {
    Tableau t = Generate(run, 8);
    // A separate adapter is needed because this printer takes the maximum number of rivals as its
    // last argument, not before the rival counts.
    auto print = [&](auto printer) {
      return [&, printer](int doc, int tmp, int htm) {
        printer(1, t.input, t.winner, t.winnerViolations, t.rivalCount, t.rival, t.rivalViolations, t.constraints,
                t.abbrev, t.stratum, t.tag1, t.tag2, "\\sc", "\\ec", doc, tmp, htm, t.rivals + 1);
      };
    };
    ExpectSameFiles(run, print(former::PrintUnswitchedTableau), print(PrintTableaux::PrintUnswitchedTableau));
  }
}

}  // namespace
}  // namespace report_test
