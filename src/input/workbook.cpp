#include "input/workbook.h"

#include <cstdio>

#include "core/numbers.h"
#include "input/biff_records.h"
#include "platform/fault.h"
#include "platform/files.h"

#ifdef MARLIX_HAVE_FREEXL
#include <freexl.h>
#endif

namespace workbook {

namespace {

std::function<std::unique_ptr<Workbook>()>& Maker() {
  static std::function<std::unique_ptr<Workbook>()> maker;
  return maker;
}

const char* ReasonFor(biff::Trouble t) {
  switch (t) {
    case biff::Trouble::NotAWorkbook: return "It is not an Excel workbook.";
    case biff::Trouble::NewerXlsx: return "It is a newer .xlsx file, not an .xls workbook.";
    case biff::Trouble::PasswordProtected: return "It is password-protected.";
    default: return "It is damaged.";
  }
}

[[noreturn]] void Damaged() { throw Unreadable(ReasonFor(biff::Trouble::Damaged)); }

#ifdef MARLIX_HAVE_FREEXL

// Cell values from FreeXL; what FreeXL does not give (the active sheet, A3's font, the stored
// results of formulas, which it reads as empty, and the texts of boolean and error constants,
// which it reads as numbers) from our own record reader.
class FreeXLWorkbook : public Workbook {
 public:
  ~FreeXLWorkbook() override { Close(); }

  void Open(const std::string& path) override {
    Close();
    std::string bytes;
    try {
      bytes = platform::files::ReadAllBytes(path);
    } catch (const platform::Fault&) {
      throw Unreadable("It cannot be opened.");
    }
    biff::Trouble t = biff::ReadWorkbookFile(bytes, facts_);
    if (t != biff::Trouble::None) throw Unreadable(ReasonFor(t));

    if (freexl_open(path.c_str(), &handle_) != FREEXL_OK) {
      Close();
      Damaged();
    }
    unsigned int password = 0, sheets = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
      throw Unreadable(ReasonFor(biff::Trouble::PasswordProtected));
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) Damaged();
    if (freexl_select_active_worksheet(handle_, SheetIndex(sheets)) != FREEXL_OK) Damaged();
    if (freexl_worksheet_dimensions(handle_, &rows_, &columns_) != FREEXL_OK) Damaged();
  }

  std::string Cell(long row, long column) override {
    if (!handle_) Damaged();
    if (row < 1 || column < 1 || row > rows_ || column > columns_) return "";
    auto formula = facts_.formulas.find({static_cast<uint16_t>(row - 1), static_cast<uint16_t>(column - 1)});
    if (formula != facts_.formulas.end()) {
      const biff::FormulaResult& r = formula->second;
      switch (r.kind) {
        case biff::FormulaResult::Kind::Number: return NumberText(r.number);
        case biff::FormulaResult::Kind::Text: return r.text;
        case biff::FormulaResult::Kind::Boolean: return r.number != 0 ? "TRUE" : "FALSE";
        case biff::FormulaResult::Kind::Error:
          throw Unreadable("Cell " + ColumnLetter(column) + std::to_string(row) +
                           " holds a formula whose result is the error " + r.text + ".");
        case biff::FormulaResult::Kind::None:
          throw Unreadable("Cell " + ColumnLetter(column) + std::to_string(row) +
                           " holds a formula whose result was never stored.");
      }
    }
    auto constant = facts_.constants.find({static_cast<uint16_t>(row - 1), static_cast<uint16_t>(column - 1)});
    if (constant != facts_.constants.end()) return constant->second;
    FreeXL_CellValue value;
    if (freexl_get_cell_value(handle_, static_cast<unsigned int>(row - 1), static_cast<unsigned short>(column - 1),
                              &value) != FREEXL_OK)
      Damaged();
    switch (value.type) {
      case FREEXL_CELL_INT: return std::to_string(value.value.int_value);
      case FREEXL_CELL_DOUBLE: return NumberText(value.value.double_value);
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME:
      case FREEXL_CELL_TIME:
        return value.value.text_value ? value.value.text_value : "";
      default: return "";
    }
  }

  std::string FontNameOfA3() override { return facts_.fontNameOfA3; }

  void Close() override {
    if (handle_) freexl_close(handle_);
    handle_ = nullptr;
  }

 private:
  // FreeXL's index of the active sheet: the sheet of the same name, else of the same place.
  unsigned short SheetIndex(unsigned int sheets) {
    const int wanted = facts_.activeSheet;
    if (facts_.sheetNames.empty()) return 0;
    for (unsigned int i = 0; i < sheets; ++i) {
      const char* name = nullptr;
      if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name) == FREEXL_OK && name &&
          facts_.sheetNames[wanted] == name) {
        bool sameNameEarlier = false;
        for (int k = 0; k < wanted; ++k) sameNameEarlier = sameNameEarlier || facts_.sheetNames[k] == name;
        if (!sameNameEarlier) return static_cast<unsigned short>(i);
      }
    }
    if (sheets == facts_.sheetNames.size()) return static_cast<unsigned short>(wanted);
    Damaged();
  }

  const void* handle_ = nullptr;
  biff::WorkbookFacts facts_;
  unsigned int rows_ = 0;
  unsigned short columns_ = 0;
};

#else

class NoWorkbook : public Workbook {
 public:
  void Open(const std::string&) override { throw Unreadable("This build of Marlix has no reader for workbooks."); }
  std::string Cell(long, long) override { return ""; }
  std::string FontNameOfA3() override { return ""; }
  void Close() override {}
};

#endif

}  // namespace

std::unique_ptr<Workbook> NewWorkbook() {
  if (Maker()) return Maker()();
#ifdef MARLIX_HAVE_FREEXL
  return std::make_unique<FreeXLWorkbook>();
#else
  return std::make_unique<NoWorkbook>();
#endif
}

void SetWorkbookMaker(std::function<std::unique_ptr<Workbook>()> maker) { Maker() = std::move(maker); }

std::string ColumnLetter(long column) {
  std::string letters;
  for (long n = column; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

std::string NumberText(double x) {
  std::string t = num::NumText(x);
  if (t.rfind(".", 0) == 0) return "0" + t;
  if (t.rfind("-.", 0) == 0) return "-0" + t.substr(1);
  return t;
}

}  // namespace workbook
