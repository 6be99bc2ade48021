/*
 * Writes one winner and one rival as a small tableau to a plain, a word-processor and an HTML
 * file. PrintMinimalPairTableau first settles the shown columns and the fatal one, then writes the
 * heading, winner and rival rows. Both candidate rows go through one routine that writes the plain
 * and word-processor cells at once and collects the HTML ones in a grid printed at the end.
 * MiniTableauShading carries the shading state from cell to cell within a row.
 */
#include "report/mini_tableaux.h"

#include <algorithm>
#include <vector>

#include "core/state.h"
#include "core/vbstring.h"
#include "platform/files.h"
#include "report/print_tableaux.h"
#include "report/print_tableaux_cells.h"
#include "report/table.h"
#include "report/transliteration.h"

namespace PrintMiniTableaux {

namespace files = platform::files;
using PrintTableaux::cells::Blanks;

bool MiniTableauShading = false;

void Reset() { MiniTableauShading = false; }

// The code is written before the flag is set, so the fatal cell itself stays unshaded: with
// columns 2, 5, 7 and 5 fatal, only 7 gets "\sh". A FatalConstraint of 0 matches no constraint and
// leaves the row unshaded.
void ShadeMinimalPairTableauCell(int32_t ConstraintIndex, int DocFile, int32_t FatalConstraint) {
  if (MiniTableauShading) files::Write(DocFile, "\\sh");
  if (ConstraintIndex == FatalConstraint) MiniTableauShading = true;
}

namespace {

struct Cell {
  std::string plain, marks;  // marks: the word-processor text, also the HTML grid's
};

Cell MakeCell(int32_t n, long width, bool fatal, int32_t winnerCount) {
  namespace cells = PrintTableaux::cells;
  // `winnerCount` matters only here, where it places the mark: 3 rival violations against 1 give
  // "**!*", and in a width of 4 the plain cell is " 3! ".
  if (fatal) return {cells::PlainFatalCount(n, width, "!"), cells::FatalMarks(n, winnerCount, "!")};
  if (n == 0) return {Blanks(width), ""};
  return {cells::PlainCount(n, width), PrintTableaux::ViolationMarks(n)};
}

}  // namespace

void PrintMinimalPairTableau(int32_t NumberOfConstraints, const Array1<std::string>& Abbrev,
                             int32_t LocalFormIndex, int32_t LocalRivalIndex, int32_t NumberOfPositions,
                             const Array1<int32_t>& ConstraintPosition, const Array1<std::string>& InputForm,
                             const Array1<std::string>& Winner, const Array2<int32_t>& WinnerViolations,
                             const Array2<std::string>& Rival, const Array3<int32_t>& RivalViolations,
                             int TmpFile, int DocFile, int HTMFile) {
  const int32_t F = LocalFormIndex, R = LocalRivalIndex;
  auto w = [&](int32_t c) { return WinnerViolations(F, c); };
  auto v = [&](int32_t c) { return RivalViolations(F, R, c); };

  files::WriteLine(TmpFile);

  // The shown columns, by position and then constraint number; the column count takes every
  // differing constraint, whatever its position.
  std::vector<int32_t> shown;
  int32_t differing = 0;
  for (int32_t c = 1; c <= NumberOfConstraints; ++c)
    if (w(c) != v(c)) ++differing;
  for (int32_t p = 1; p <= NumberOfPositions; ++p)
    for (int32_t c = 1; c <= NumberOfConstraints; ++c)
      if (w(c) != v(c) && ConstraintPosition(c) == p) shown.push_back(c);
  int32_t fatal = 0;
  for (int32_t c : shown)
    if (w(c) < v(c)) {
      // The leftmost shown column where the rival does worse; if there is none, `fatal` stays 0
      // and nothing is marked or shaded.
      fatal = c;
      break;
    }
  const std::string& winner = Winner(F);
  const std::string& rival = Rival(F, R);
  const long candidateWidth = std::max(vb::Len(winner), vb::Len(rival));
  auto columnWidth = [&](int32_t c) {
    long n = vb::Len(Abbrev(c));
    // A one-letter heading gets width 2, to leave room for a digit and the exclamation mark; the
    // heading row adds the matching blank.
    return n == 1 ? 2L : n;
  };
  // The separator after shown column k (0-based) in the plain file, and whether it is dotted.
  auto separator = [&](std::size_t k) -> std::string {
    if (k + 1 >= shown.size()) return "";
    return ConstraintPosition(shown[k + 1]) == ConstraintPosition(shown[k]) ? vb::Chr(166) : "|";
  };
  auto dotted = [&](std::size_t k) {
    return k + 1 < shown.size() && ConstraintPosition(shown[k + 1]) == ConstraintPosition(shown[k]);
  };

  files::WriteLine(DocFile, "\\ts" + PrintTableaux::cells::CountText(1 + differing));

  Array2<std::string> grid(3, 3);
  // A candidate's cells, on grid row `row`; `cellOf` gives the cell of a shown constraint.
  auto rowCells = [&](long row, auto cellOf) {
    for (std::size_t k = 0; k < shown.size(); ++k) {
      int32_t c = shown[k];
      Cell cell = cellOf(c);
      files::Write(DocFile, "\t" + cell.marks);
      grid(static_cast<long>(k) + 2, row) = cell.marks.empty() ? "&nbsp;" : cell.marks;
      files::Write(TmpFile, cell.plain);
      ShadeMinimalPairTableauCell(c, DocFile, fatal);
      files::Write(TmpFile, separator(k));
    }
    files::WriteLine(TmpFile);
    files::WriteLine(DocFile);
    // The winner's row ends with shading on once a fatal column has been passed; without this the
    // rival's row would begin shaded.
    MiniTableauShading = false;
  };

  // The heading row.
  files::Write(DocFile, "/" + Module1::SymbolTag1 + InputForm(F) + Module1::SymbolTag2 + "/");
  grid(1, 1) = InputForm(F);
  // Two more than the longer candidate: the mark before a name and at least one blank after it.
  // With names of 3 and 5 the heading starts with 7 blanks, and the winner's line with ">", the 3
  // characters and 3 blanks.
  files::Write(TmpFile, Blanks(candidateWidth + 2));
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const std::string& abbrev = Abbrev(shown[k]);
    files::Write(TmpFile, abbrev + (vb::Len(abbrev) == 1 ? " " : ""));
    files::Write(DocFile, "\t" + Module1::SmallCapsStart + abbrev + Module1::SmallCapsEnd);
    grid(static_cast<long>(k) + 2, 1) = abbrev;
    if (dotted(k)) files::Write(DocFile, "\\dl");
    files::Write(TmpFile, separator(k));
  }
  files::WriteLine(TmpFile);
  files::WriteLine(DocFile);

  // The winner's row.
  files::Write(DocFile, "\\wsF\\we " + Module1::SymbolTag1 + winner + Module1::SymbolTag2);
  files::Write(TmpFile, ">" + s::IpaFontToPlainText(winner) + Blanks(candidateWidth - vb::Len(winner) + 1));
  grid(1, 2) = PrintTableaux::PointingFinger("htmfile") + winner;
  // The winner has no fatal cell, but its cells right of the fatal column are still shaded, since
  // the shading goes by column.
  rowCells(2, [&](int32_t c) { return MakeCell(w(c), columnWidth(c), false, 0); });

  // The rival's row.
  const std::string rivalMark = Module1::AlgorithmName == "GLA" ? "" : "*";
  files::Write(DocFile, rivalMark + Module1::SymbolTag1 + rival + Module1::SymbolTag2);
  files::Write(TmpFile, rivalMark + s::IpaFontToPlainText(rival) + Blanks(candidateWidth - vb::Len(rival) + 1));
  grid(1, 3) = rival;
  rowCells(3, [&](int32_t c) { return MakeCell(v(c), columnWidth(c), c == fatal, w(c)); });

  files::WriteLine(DocFile, "\\te");
  s::PrintTableAsHtml(grid, HTMFile, false, false, true);
}

}  // namespace PrintMiniTableaux
