// Tableaux with the axes switched: candidates across the top, constraints down the side.
#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "core/vbstring.h"
#include "platform/files.h"
#include "report/print_tableaux.h"
#include "report/print_tableaux_cells.h"
#include "report/table.h"
#include "report/transliteration.h"

namespace PrintTableaux {

namespace files = platform::files;
using cells::Blanks;

namespace {

// The text of a cell that is not fatal in the word-processor file and the HTML table: the marks,
// then the shading code where the cell is shaded.
void MarkedCell(std::string& cell, int32_t count, bool shaded) {
  cell.clear();
  if (count != 0) cells::AppendMarks(cell, count);
  if (shaded) cell += ShadingCode;
}

constexpr int32_t kCommon = 10;  // the counts of the cells made once
using PlainCells = std::array<std::string, kCommon>;  // by count
struct CommonCell {
  std::string doc, html;  // the word-processor text with its tab, the HTML bytes
};

}  // namespace

void PrintSwitchedTableau(int32_t FormIndex, const Array1<std::string>& InputForm,
                          const Array1<std::string>& Winner,
                          const Array2<int32_t>& TableauWinnerViolations, int32_t MaximumNumberOfRivals,
                          const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& TableauRival,
                          const Array3<int32_t>& TableauRivalViolations, int32_t NumberOfConstraints,
                          const Array1<std::string>& TableauAbbrev, const Array1<int32_t>& TableauStratum,
                          const std::string& SymbolTag1, const std::string& SymbolTag2,
                          const std::string& SmallCapsStart, const std::string& SmallCapsEnd,
                          int DocFile, int TmpFile, int HTMFile) {
  const int32_t f = FormIndex;
  const int32_t rivals = NumberOfRivals(f);
  const std::string& input = InputForm(f);
  const std::string& winner = Winner(f);

  int32_t DecidingColumn = ColumnWhereLastRivalFalls(NumberOfConstraints, f, TableauWinnerViolations,
                                                     NumberOfRivals, TableauRivalViolations,
                                                     MaximumNumberOfRivals);

  long len = 0;
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) len = std::max(len, vb::Len(TableauAbbrev(i)));
  // The extra character holds the winner's pointer or the blank before a rival.
  const long extra = GLAStyle ? 0 : 1;
  const long winnerWidth = vb::Len(winner) + extra;
  // Per rival: its column's width, whether it has fallen, its violations (from index 1).
  std::vector<long> rivalWidth(rivals + 1);
  std::vector<char> fallen(rivals + 1, false);
  std::vector<const int32_t*> violations(rivals + 1);
  for (int32_t j = 1; j <= rivals; ++j) {
    rivalWidth[j] = vb::Len(TableauRival(f, j)) + extra;
    if (NumberOfConstraints >= 1) {
      TableauRivalViolations(f, j, NumberOfConstraints);  // a subscript fault, never a read past the row
      violations[j] = TableauRivalViolations.Row(f, j);
    }
  }
  s::HtmlTable html(true);

  // Most cells hold 0..9 violations and are not fatal: their texts, each followed by the separator
  // of its file, are made once for each count and shading, and their plain cells once for each
  // width in use.
  std::string cell;
  CommonCell commonCells[2][kCommon];
  for (int shaded = 0; shaded < 2; ++shaded)
    for (int32_t count = 0; count < kCommon; ++count) {
      MarkedCell(cell, count, shaded);
      commonCells[shaded][count] = {cell + "\t", html.Prepared(cell)};
    }
  std::map<long, PlainCells> plainCells;
  auto plainCellsOf = [&](long width) {
    auto [at, added] = plainCells.try_emplace(width);
    if (added)
      for (int32_t count = 0; count < kCommon; ++count) {
        cells::AppendPlainCell(at->second[count], count, width);
        at->second[count] += "|";
      }
    return &at->second;
  };
  const PlainCells* winnerPlain = plainCellsOf(winnerWidth);
  std::vector<const PlainCells*> plainOf(rivals + 1);
  for (int32_t j = 1; j <= rivals; ++j) plainOf[j] = plainCellsOf(rivalWidth[j]);
  // The HTML table is held until the end: room for all its cells at once.
  html.Reserve(static_cast<std::size_t>(rivals + 2) * (NumberOfConstraints + 1) *
               (commonCells[1][kCommon - 1].html.size() + 8));

  files::WriteLine(DocFile, "\\ts" + cells::CountText(rivals + 2) + "\\ks");
  files::WriteLine(TmpFile);
  files::WriteLine(TmpFile, "/" + s::IpaFontToPlainText(input) + "/: ");

  // Each row is built whole, then written: the header row (the input, the winner, the rivals). The
  // HTML table is made as the rows go and written last.
  std::string tmp, doc;
  doc.append("/" + SymbolTag1 + input + SymbolTag2 + "/\t");
  tmp.append(Blanks(len + 1) + "|");
  html.Cell(input);
  if (!GLAStyle) {
    doc.append(PointingFinger("docfile"));
    tmp.append(PointingFinger("tmpfile"));
    html.Cell(PointingFinger("htmfile") + winner);
  } else {
    html.Cell(winner);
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
    html.Cell(rival);
  }
  html.EndRow();
  files::WriteLine(TmpFile, tmp);
  tmp.clear();
  files::WriteLine(DocFile, doc);
  doc.clear();

  // A cell that is not fatal, then the separators.
  auto notFatal = [&](int32_t count, long width, const PlainCells& plain, bool shaded) {
    if (count >= 0 && count < kCommon) {
      tmp.append(plain[count]);
      doc.append(commonCells[shaded][count].doc);
      html.AddPrepared(commonCells[shaded][count].html);
      return;
    }
    cells::AppendPlainCell(tmp, count, width);
    MarkedCell(cell, count, shaded);
    doc.append(cell).push_back('\t');
    html.Cell(cell);
    tmp.push_back('|');
  };

  // One row per constraint, in ranked order.
  std::string rule;
  for (int32_t i = 1; i <= NumberOfConstraints; ++i) {
    if (!GLAStyle && i > 1) {
      if (TableauStratum(i - 1) < TableauStratum(i)) {
        // The same rule between every two strata, so it is drawn once; here each width is the
        // length plus one.
        if (rule.empty()) {
          rule.append(static_cast<std::size_t>(len + 1), '-').append("|");
          rule.append(static_cast<std::size_t>(winnerWidth), '-').append("|");
          for (int32_t j = 1; j <= rivals; ++j) {
            rule.append(static_cast<std::size_t>(rivalWidth[j]), '-');
            if (j < rivals) rule += "|";
          }
        }
        files::WriteLine(TmpFile, rule);
      } else {
        doc.append("\\hd");
      }
    }

    const std::string& abbrev = TableauAbbrev(i);
    doc.append(SmallCapsStart).append(abbrev).append(SmallCapsEnd).push_back('\t');
    tmp.append(abbrev);
    const long pad = len - vb::Len(abbrev) + 1;
    if (pad > 0) tmp.append(static_cast<std::size_t>(pad), ' ');
    tmp.push_back('|');
    html.Cell(abbrev);

    const int32_t c = TableauWinnerViolations(f, i);
    notFatal(c, winnerWidth, *winnerPlain, i > DecidingColumn);
    for (int32_t j = 1; j <= rivals; ++j) {
      const int32_t r = violations[j][i];
      if (c >= r || fallen[j]) {
        notFatal(r, rivalWidth[j], *plainOf[j], fallen[j]);
        continue;
      }
      fallen[j] = true;
      cells::AppendPlainFatalCount(tmp, r, rivalWidth[j], FatalMark);
      cell = FatalViolationMarks(r, c);
      doc.append(cell).push_back('\t');
      html.Cell(cell);
      tmp.push_back('|');
    }
    // No separator after the last rival.
    if (rivals > 0) {
      doc.pop_back();
      tmp.pop_back();
    }
    html.EndRow();
    files::WriteLine(DocFile, doc);
    doc.clear();
    files::WriteLine(TmpFile, tmp);
    tmp.clear();
  }

  html.End(HTMFile);
  files::WriteLine(DocFile, "\\ke\\te");
}

}  // namespace PrintTableaux
