// The table writer: one grid of cells, indexed (column, row) from 1, written as a word-processor
// table, an HTML table and a plain table of padded columns. A trailing "\sh" shades a cell.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/array.h"

namespace s {

// The HTML form of a table built row by row, for writers that make their cells as they go instead
// of filling a grid: PrintTableAsHtml writes its grid through it, so both give the same bytes.
class HtmlTable {
 public:
  // The shading colour is read here.
  explicit HtmlTable(bool CenterCells);
  // The next cell of the row, its text as a grid holds it: a trailing "\sh" shades the cell.
  void Cell(std::string_view cell, bool bold = false);
  // The same with the shading given apart from the text, which carries no mark.
  void Cell(std::string_view text, bool shaded, bool bold);
  void EndRow();
  // For writers whose cells repeat a few texts: the bytes of a cell that is not the first of its
  // row (not bold), made once, then added as the next cell as often as it comes.
  std::string Prepared(std::string_view cell) const;
  void AddPrepared(std::string_view bytes) {
    if (column_ == 0) rows_ += "<tr>\r\n";
    ++column_;
    rows_ += bytes;
  }
  void Reserve(std::size_t bytes) { rows_.reserve(bytes); }  // room for rows held until written
  std::size_t HeldBytes() const { return rows_.size(); }
  // Writes the rows ended since the last call into the file, the table's opening before the first.
  void WriteRows(int32_t HTMFile);
  // Writes the rows left and the table's end.
  void End(int32_t HTMFile);

 private:
  void Append(std::string& out, bool centred, std::string_view text, bool shaded, bool bold) const;

  bool center_;
  int column_ = 0;  // of the cell last added in the row being built
  bool opened_ = false;  // the table's opening is written
  std::string opening_[2][2];  // a cell's opening tag, [centred][shaded]
  std::string rows_;
};

// Writes the word-processor form into DocFile, then the HTML form into HTMFile, then the plain
// form into TmpFile, skipping a file whose number is 0 or less. Leaves the caller's table changed
// as the HTML and plain forms change it (so an empty cell comes out as one blank in the plain
// table only when the HTML form was written).
void PrintTable(int32_t DocFile, int32_t TmpFile, int32_t HTMFile, platform::Array2<std::string>& Table,
                bool BoldFirstRow, bool BoldFirstColumn, bool CenterCells);

// The single-file forms write into the number they are given, without testing it.
// Cuts a trailing "\sh" off each cell and sets each empty cell to "&nbsp;", in the caller's table;
// the cell texts are HTML-escaped as they are written.
void PrintTableAsHtml(platform::Array2<std::string>& Table, int32_t HTMFile, bool BoldFirstRow,
                      bool BoldFirstColumn, bool CenterCells);
// Cells are written unchanged; CenterCells has no effect here.
void PrintTableForWordProcessor(const platform::Array2<std::string>& Table, int32_t DocFile,
                                bool BoldFirstRow, bool BoldFirstColumn, bool CenterCells);
// Removes every "\sh" and turns every "&nbsp;" into a blank, in the caller's table.
void PrintTableAsText(platform::Array2<std::string>& Table, int32_t TmpFile, bool CenterCells);

// Blanks appended up to the width (in characters); a text as wide or wider comes back unchanged.
std::string PadRightToWidth(const std::string& text, int32_t width);
// The text centred in the width, the odd blank going to the right.
std::string CenterInWidth(const std::string& text, int32_t width);

}  // namespace s
