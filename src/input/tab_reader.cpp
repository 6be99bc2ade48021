#include "input/tab_reader.h"

#include <new>
#include <string_view>
#include <vector>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "input/digest.h"
#include "input/edit_current_file.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"

namespace Form1 {

namespace {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
namespace files = platform::files;
using files::ClosesFile;

// A row's cells, split at tabs from the left; the row ends where nothing is left after a tab, so
// one tab at the very end makes no empty last cell (two make one). The cells are views into `line`.
void Cells(std::string_view line, std::vector<std::string_view>& cells) {
  cells.clear();
  // Cells are mostly a character or two: a plain scan beats a library search per cell.
  const char* start = line.data();
  const char* const end = start + line.size();
  for (;;) {
    const char* tab = start;
    while (tab < end && *tab != '\t') ++tab;
    cells.emplace_back(start, static_cast<std::size_t>(tab - start));
    if (tab == end) break;
    start = tab + 1;
    if (start == end) break;
  }
}

std::string_view Trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A cell that is a number as a whole, blanks around it allowed: "2", " -1 ", ".5", "2.5E1".
bool HoldsANumber(std::string_view cell) {
  std::string_view t = Trimmed(cell);
  std::size_t i = 0, n = t.size();
  auto digits = [&] {
    std::size_t start = i;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
    return i - start;
  };
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < n && t[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == n;
}

// A violation cell's count: 0 unless the cell is a number. Cells of a few digits alone, most of
// them, are counted at once; the rest go through the number reading.
int32_t Violations(std::string_view cell) {
  if (cell.empty()) return 0;
  if (cell.size() <= 9) {
    int32_t v = 0;
    bool digitsOnly = true;
    for (char ch : cell) {
      if (ch < '0' || ch > '9') {
        digitsOnly = false;
        break;
      }
      v = v * 10 + (ch - '0');
    }
    if (digitsOnly) return v;
  }
  return HoldsANumber(cell) ? num::CLng(num::Val(cell)) : 0;
}

// The reader's faults that end the program, with their messages.
struct SingleCellRow {};

}  // namespace

bool SecondRowIsViolations(const Array1<std::string>& SecondRow) {
  if (SecondRow(1).empty()) return false;
  return !SecondRow(2).empty();
}

bool DigestTabDelimitedTextFile(std::string& FileName, std::string& FileSuffix) {
  TableauData& d = Data;
  const std::string path = Module1::InputFilePath + FileName + FileSuffix;
  if (!files::FileExists(path)) {
    MsgBox("Sorry, I can't find the file " + path + ".  Press OK to continue.", Buttons::OK, Icon::Exclamation);
    return false;
  }
  // The phonetic font is a workbook's: a text file's forms are never transliterated.
  Module1::SymbolTag1 = "";
  Module1::SymbolTag2 = "";
  ClosesFile file;
  try {
    file.number = files::FreeFile();
    files::OpenForInput(file.number, path);
    files::LineInput(file.number);
    const std::string secondLine = files::LineInput(file.number);
    std::vector<std::string_view> second;
    Cells(secondLine, second);
    file.Close();
    if (second.size() == 1 && !second[0].empty()) throw SingleCellRow{};
    Array1<std::string> secondRow(2);
    for (std::size_t c = 0; c < second.size() && c < 2; ++c)
      secondRow(static_cast<long>(c) + 1) = std::string(second[c]);
    const bool shortNamesRow = !SecondRowIsViolations(secondRow);

    file.number = files::FreeFile();
    files::OpenForInput(file.number, path);
    InitializeArrays();
    int32_t row = 0;
    std::vector<std::string_view> cells;
    while (!files::Eof(file.number)) {
      const std::string_view line = files::LineView(file.number);
      if (Trimmed(line).empty()) continue;
      ++row;
      Cells(line, cells);
      const long cellCount = static_cast<long>(cells.size());

      if (row == 1) {
        for (long c = 4; c <= cellCount; ++c) {
          ++d.NumberOfConstraints;
          d.ConstraintName(d.NumberOfConstraints) = std::string(cells[c - 1]);
          d.Abbrev(d.NumberOfConstraints) = std::string(cells[c - 1]);
        }
        continue;
      }
      if (cellCount == 1) throw SingleCellRow{};

      if (row == 2 && shortNamesRow) {
        for (long c = 4; c <= cellCount; ++c) {
          if (c - 3 > d.NumberOfConstraints) {
            lblProgressWindow.SetCaption("");
            file.Close();
            AskToEditTheFileOrExit(
                "The first row should contain full constraint names, the second row constraint abbreviations.  "
                "There's a constraint abbreviation that appears to lack a corresponding full name (or perhaps, "
                "you've left out one of these two rows).\n\nSince I need both full constraint names and "
                "abbreviations, this needs to be fixed before I can proceed.",
                path);
            return false;
          }
          d.Abbrev(c - 3) = std::string(cells[c - 1]);
        }
        continue;
      }

      // A data row. Candidate rows before the first input belong to no input and are not stored.
      if (!Trimmed(cells[0]).empty()) {
        ++d.NumberOfForms;
        d.InputForm(d.NumberOfForms) = std::string(cells[0]);
        d.NumberOfRivals(d.NumberOfForms) = 0;
      }
      const int32_t i = d.NumberOfForms;
      const bool stored = i > 0;
      int32_t j = 0;
      if (stored) {
        j = ++d.NumberOfRivals(i);
        d.Rival(i, j) = std::string(Trimmed(cells[1]));
      }
      // The candidate's counts, 1..NumberOfConstraints, in one row.
      int32_t* violations = stored && d.NumberOfConstraints >= 1 ? d.RivalViolations.Row(i, j) : nullptr;
      for (long c = 3; c <= cellCount; ++c) {
        const std::string_view cell = cells[c - 1];
        if (c == 3) {
          // Blanks inside are ignored: corpus counts are often written "1 500".
          if (stored) d.RivalFrequency(i, j) = num::Val(vb::Replace(cell, " ", ""));
          continue;
        }
        if (c > d.NumberOfConstraints + 3) {
          lblProgressWindow.SetCaption("");
          file.Close();
          MsgBox("Caution:  in row #" + std::to_string(row) +
                     " of your input file, you have more columns of constraint violations than you have actual "
                     "constraints.",
                 Buttons::OK, Icon::None);
          return false;
        }
        if (stored) violations[c - 3] = Violations(cell);
      }
      if (stored)
        for (long c = (cellCount < 3 ? 3 : cellCount) + 1; c <= d.NumberOfConstraints + 3; ++c)
          violations[c - 3] = 0;
    }
    file.Close();
    return true;
  } catch (const platform::Fault& f) {
    file.Close();
    if (f.Number() == platform::err::OutOfMemory) {
      ShowSizingFault();
      return false;
    }
    if (f.Number() == platform::err::PermissionDenied) {
      MsgBox("Error.  I conjecture that the file " + path +
                 " is already open (i.e. with some othe program).  Please close this file, then run Marlix again.",
             Buttons::OK, Icon::Exclamation);
      platform::EndAtOnce();
    }
  } catch (const SingleCellRow&) {
    file.Close();
  } catch (const std::bad_alloc&) {
    file.Close();
    ShowSizingFault();
    return false;
  }
  MsgBox("Program error.  Please contact " + Module1::SupportContactText +
             ", including a copy of your input file and specifying error #43922.",
         Buttons::OK, Icon::Critical);
  platform::EndAtOnce();
}

}  // namespace Form1
