// An .xls workbook read from its records: the sheet names in tab order, the active sheet, the font
// of cell A3 and the values of the active sheet's cells (numbers, texts, boolean and error
// constants, the stored results of formulas). Every record length, every index and every bound of
// the compound file is checked against what has been read, so no file can make it read outside
// its bytes.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace biff {

enum class Trouble { None, NotAWorkbook, NewerXlsx, PasswordProtected, TooOld, Damaged };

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
  // by (row, column) from 0.
  std::map<std::pair<uint16_t, uint16_t>, std::string> constants;
  // The other values of the active sheet by (row, column) from 0: numbers, and texts held in the
  // cell or in the shared table (by index, so that a text used by many cells is held once).
  struct Value {
    enum class Kind { Number, Integer, Text, Shared };
    Kind kind = Kind::Number;
    double number = 0;    // Number, Integer
    uint32_t shared = 0;  // Shared: index into sharedStrings
    std::string text;     // Text: UTF-8
  };
  std::map<std::pair<uint16_t, uint16_t>, Value> values;
  std::vector<std::string> sharedStrings;  // UTF-8
};

// The "Workbook" (or "Book") stream of a compound file.
Trouble WorkbookStream(std::string_view file, std::string& stream);
// Reads the records of a workbook stream.
Trouble ReadWorkbookStream(std::string_view stream, WorkbookFacts& facts);
// Both steps, on the bytes of an .xls file.
Trouble ReadWorkbookFile(std::string_view file, WorkbookFacts& facts);

}  // namespace biff
