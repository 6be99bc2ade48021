// What FreeXL does not tell about an .xls workbook, read from its records: the sheet names in tab
// order, the active sheet, the font of cell A3, the stored results of the active sheet's formula
// cells and its boolean and error constants. Every record length and every index is checked against what has been read.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace biff {

enum class Trouble { None, NotAWorkbook, NewerXlsx, PasswordProtected, Damaged };

// The result a formula cell had when the workbook was last saved.
struct FormulaResult {
  enum class Kind { Number, Text, Boolean, Error, None };  // None: nothing stored
  Kind kind = Kind::None;
  double number = 0;
  std::string text;  // UTF-8; for an error, as a spreadsheet shows it ("#DIV/0!")
};

struct WorkbookFacts {
  int version = 0;  // 8 (BIFF8), 5 (BIFF5/7), 0 for any other
  std::vector<std::string> sheetNames;  // UTF-8, in tab order
  int activeSheet = 0;                  // index into sheetNames
  std::string fontNameOfA3;             // "" when it cannot be told
  // Formula cells of the active sheet by (row, column), both from 0.
  std::map<std::pair<uint16_t, uint16_t>, FormulaResult> formulas;
  // Boolean and error constants of the active sheet as a spreadsheet shows them ("TRUE", "#N/A"),
  // by (row, column) from 0: FreeXL reads them as numbers.
  std::map<std::pair<uint16_t, uint16_t>, std::string> constants;
};

// The "Workbook" (or "Book") stream of a compound file.
Trouble WorkbookStream(std::string_view file, std::string& stream);
// Reads the records of a workbook stream.
Trouble ReadWorkbookStream(std::string_view stream, WorkbookFacts& facts);
// Both steps, on the bytes of an .xls file.
Trouble ReadWorkbookFile(std::string_view file, WorkbookFacts& facts);

}  // namespace biff
