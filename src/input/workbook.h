// An .xls workbook as the workbook reader sees it: open it, the text of a cell of its active
// sheet, the font name of cell A3, close it.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace workbook {

// A failure while a workbook is read; `what()` is the sentence that tells why.
class Unreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Workbook {
 public:
  virtual ~Workbook() = default;
  // Opens the file and chooses its active sheet. Throws Unreadable.
  virtual void Open(const std::string& path) = 0;
  // The text of a cell (rows and columns from 1): a number as a spreadsheet shows it ("2", "0.5"),
  // a text as it is, a boolean or error constant as written ("TRUE", "#N/A"), the stored result
  // of a formula; "" for an empty cell. Throws Unreadable, also for a formula without a stored
  // result.
  virtual std::string Cell(long row, long column) = 0;
  virtual std::string FontNameOfA3() = 0;
  // Safe to call more than once, and on a workbook that did not open.
  virtual void Close() = 0;
};

// The workbook read from the file's own records; tests may install another maker.
std::unique_ptr<Workbook> NewWorkbook();
void SetWorkbookMaker(std::function<std::unique_ptr<Workbook>()> maker);

// The spreadsheet name of a column: 1 -> "A", 26 -> "Z", 27 -> "AA", 28 -> "AB".
std::string ColumnLetter(long column);
// A number as a spreadsheet shows it in a cell's formula text: 2 -> "2", .5 -> "0.5".
std::string NumberText(double x);

}  // namespace workbook
