/*
 * Turns a grid of strings into up to three tables, gathering rows in memory and handing them to
 * the file in large pieces. PrintTable's order matters because the three forms share one grid and
 * two of them edit it: the word-processor form needs the shade marks intact, the HTML form cuts
 * them and fills empty cells, and the plain form then turns the filler into blanks before it
 * measures widths. HtmlTable carries the HTML layout for grids and for row-by-row writers alike;
 * its cells collect in rows_ until WriteRows, and End closes the table.
 */
#include "report/table.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "platform/files.h"
#include "report/result_files.h"

namespace files = platform::files;
using platform::Array2;

namespace s {

namespace {
constexpr std::string_view kShade = "\\sh";
// A table's rows are gathered and written in pieces of about this many bytes, not line by line.
constexpr std::size_t kPiece = 1 << 16;

// The first dimension of the grid is the column and the second the row. A negative upper bound
// raises the subscript fault here, before a form has written anything.
int Columns(const Array2<std::string>& table) {
  if (table.UBound(1) < 0) platform::RaiseSubscript(0, table.UBound(1));  // never dimensioned
  return table.UBound(1);
}
int Rows(const Array2<std::string>& table) { return table.UBound(2); }
}  // namespace

void PrintTable(int32_t DocFile, int32_t TmpFile, int32_t HTMFile, Array2<std::string>& Table, bool BoldFirstRow,
                bool BoldFirstColumn, bool CenterCells) {
  if (DocFile > 0) PrintTableForWordProcessor(Table, DocFile, BoldFirstRow, BoldFirstColumn, CenterCells);
  if (HTMFile > 0) PrintTableAsHtml(Table, HTMFile, BoldFirstRow, BoldFirstColumn, CenterCells);
  if (TmpFile > 0) PrintTableAsText(Table, TmpFile, CenterCells);
}

HtmlTable::HtmlTable(bool CenterCells) : center_(CenterCells) {
  // The four opening tags are made once, so a cell costs one lookup by two flags. A later change
  // of HtmlShadingColor does not reach a table already constructed.
  for (int centred = 0; centred < 2; ++centred)
    for (int shaded = 0; shaded < 2; ++shaded) {
      std::string& open = opening_[centred][shaded];
      open = "<td";
      if (centred) open += " align=\"center\"\r\n";
      if (shaded) open += " bgcolor=#" + Module1::HtmlShadingColor + "\r\n";
      open += ">\r\n";
    }
}

void HtmlTable::Cell(std::string_view cell, bool bold) {
  const bool shaded = cell.ends_with(kShade);
  if (shaded) cell.remove_suffix(kShade.size());
  Cell(cell, shaded, bold);
}

void HtmlTable::Cell(std::string_view text, bool shaded, bool bold) {
  if (column_ == 0) rows_ += "<tr>\r\n";
  ++column_;
  // column_ has already counted this cell, so the first of a row has 1 here and stays uncentred
  // even when center_ is set.
  Append(rows_, column_ > 1 && center_, text, shaded, bold);
}

// Takes center_ as it stands, without the first-column test in Cell, which is why its bytes suit
// later columns. It leaves rows_ and column_ alone; AddPrepared does the counting.
std::string HtmlTable::Prepared(std::string_view cell) const {
  const bool shaded = cell.ends_with(kShade);
  if (shaded) cell.remove_suffix(kShade.size());
  std::string bytes;
  Append(bytes, center_, cell, shaded, false);
  return bytes;
}

void HtmlTable::Append(std::string& out, bool centred, std::string_view text, bool shaded, bool bold) const {
  out += opening_[centred][shaded];
  if (bold) out += "<b>\r\n";
  if (text.empty())
    out += "&nbsp;";  // what an empty cell is written as
  else
    Module1::AppendHtmlEscaped(out, text);
  out += bold ? "\r\n</b></td>\r\n" : "\r\n</td>\r\n";
}

void HtmlTable::EndRow() {
  if (column_ == 0) rows_ += "<tr>\r\n";
  rows_ += "</tr>\r\n";
  column_ = 0;
}

void HtmlTable::WriteRows(int32_t HTMFile) {
  if (!opened_) {
    files::WriteLine(HTMFile, "<p>");
    files::WriteLine(HTMFile, Module1::HtmlTableTag);
    opened_ = true;
  }
  files::Write(HTMFile, rows_);
  rows_.clear();
}

void HtmlTable::End(int32_t HTMFile) {
  // WriteRows also writes the table's opening if nothing has yet, so a table without rows still
  // comes out complete.
  WriteRows(HTMFile);
  files::WriteLine(HTMFile, "</table>");
  files::WriteLine(HTMFile, "<p>");
}

void PrintTableAsHtml(Array2<std::string>& Table, int32_t HTMFile, bool BoldFirstRow, bool BoldFirstColumn,
                      bool CenterCells) {
  const int columns = Columns(Table), rows = Rows(Table);
  HtmlTable html(CenterCells);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      std::string& cell = Table(c, r);
      const bool shaded = cell.ends_with(kShade);
      if (shaded) cell.erase(cell.size() - kShade.size());
      const bool bold = (BoldFirstRow && r == 1) || (BoldFirstColumn && c == 1);
      if (cell.empty()) {
        // The filler goes into the grid for the plain form, while the cell is sent on as empty
        // text so that Append writes the entity itself instead of escaping it.
        cell = "&nbsp;";  // what an empty cell is written as
        html.Cell({}, shaded, bold);
      } else {
        html.Cell(cell, shaded, bold);
      }
    }
    html.EndRow();
    if (html.HeldBytes() >= kPiece) html.WriteRows(HTMFile);
  }
  html.End(HTMFile);
}

void PrintTableForWordProcessor(const Array2<std::string>& Table, int32_t DocFile, bool BoldFirstRow,
                                bool BoldFirstColumn, bool /*CenterCells*/) {
  const int columns = Columns(Table), rows = Rows(Table);
  files::WriteLine(DocFile, "\\ks");
  files::WriteLine(DocFile, "\\ts" + num::NumText(columns));
  std::string lines;
  for (int r = 1; r <= rows; ++r) {
    // Row 1 is marked when either flag is set, later rows when BoldFirstColumn is. With
    // BoldFirstRow alone, row 1 gets the mark and row 2 does not.
    if (r == 1 ? (BoldFirstRow || BoldFirstColumn) : BoldFirstColumn) lines += "\\nt";
    for (int c = 1; c <= columns; ++c) {
      if (c > 1) lines += '\t';
      lines += Table(c, r);
    }
    lines += "\r\n";
    if (lines.size() >= kPiece) {
      files::Write(DocFile, lines);
      lines.clear();
    }
  }
  files::Write(DocFile, lines);
  files::WriteLine(DocFile, "\\te\\ke");
}

void PrintTableAsText(Array2<std::string>& Table, int32_t TmpFile, bool CenterCells) {
  const int columns = Columns(Table), rows = Rows(Table);
  std::vector<int32_t> width(columns + 1, 0);
  // Each cell's length in characters, counted once.
  std::vector<int32_t> length(static_cast<std::size_t>(columns + 1) * (rows + 1), 0);
  // One flat vector, column after column: with 3 rows, column 2 row 1 sits at 2 * 4 + 1 = 9.
  auto lengthOf = [&](int c, int r) -> int32_t& { return length[static_cast<std::size_t>(c) * (rows + 1) + r]; };
  for (int c = 1; c <= columns; ++c) {
    for (int r = 1; r <= rows; ++r) {
      std::string& cell = Table(c, r);
      if (cell.find(kShade) != std::string::npos) cell = vb::Replace(cell, kShade, "");
      if (cell.find("&nbsp;") != std::string::npos) cell = vb::Replace(cell, "&nbsp;", " ");
      lengthOf(c, r) = static_cast<int32_t>(vb::Len(cell));
      width[c] = std::max<int32_t>(width[c], lengthOf(c, r));
    }
  }
  std::string lines;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      const std::string& cell = Table(c, r);
      // The blanks this cell needs to fill its column. Width 7 and length 4 leave 3: centred, 1
      // goes left and 2 right; in the first column, or uncentred, all 3 go right.
      const int32_t spare = width[c] - lengthOf(c, r);
      if (c > 1) lines += "  ";
      // Padded on the right, or centred with an odd blank to the right.
      const int32_t left = c > 1 && CenterCells && spare > 0 ? spare / 2 : 0;
      if (left > 0) lines.append(static_cast<std::size_t>(left), ' ');
      lines += cell;
      if (spare - left > 0) lines.append(static_cast<std::size_t>(spare - left), ' ');
    }
    lines += "\r\n";
    if (lines.size() >= kPiece) {
      files::Write(TmpFile, lines);
      lines.clear();
    }
  }
  files::Write(TmpFile, lines);
  files::WriteLine(TmpFile);
}

std::string PadRightToWidth(const std::string& text, int32_t width) {
  const long length = vb::Len(text);
  return length >= width ? text : text + std::string(width - length, ' ');
}

std::string CenterInWidth(const std::string& text, int32_t width) {
  const long spare = width - vb::Len(text);
  if (spare <= 0) return text;
  const long left = spare / 2;  // an odd blank goes to the right
  return std::string(left, ' ') + text + std::string(spare - left, ' ');
}

}  // namespace s
