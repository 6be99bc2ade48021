/*
 * Gives the cells of an .xls workbook as text. NewWorkbook supplies the reader, or whatever a
 * maker set beforehand returns; Open then loads the whole file and has its records parsed into
 * facts_, and Cell answers from those tables without touching the file again. Failures to open or
 * parse, and formulas without a usable result, are thrown as Unreadable with a sentence giving the
 * reason.
 */
#include "input/workbook.h"


#include "core/numbers.h"
#include "input/biff_records.h"
#include "platform/fault.h"
#include "platform/files.h"


namespace workbook {

namespace {

// A static inside the function is built on first use, so a maker can be set even during static
// initialisation. While it is empty, NewWorkbook makes a RecordWorkbook.
std::function<std::unique_ptr<Workbook>()>& Maker() {
  static std::function<std::unique_ptr<Workbook>()> maker;
  return maker;
}

const char* ReasonFor(biff::Trouble t) {
  switch (t) {
    case biff::Trouble::NotAWorkbook: return "It is not an Excel workbook.";
    case biff::Trouble::NewerXlsx: return "It is a newer .xlsx file, not an .xls workbook.";
    case biff::Trouble::PasswordProtected: return "It is password-protected.";
    case biff::Trouble::TooOld: return "It was saved by a version of Excel older than Excel 5.";
    default: return "It is damaged.";
  }
}

// The cells of the active sheet, all read from the file's records when it is opened.
class RecordWorkbook : public Workbook {
 public:
  void Open(const std::string& path) override {
    // Drops the previous file's cells first, so a failed Open leaves the workbook closed, not
    // showing old data.
    Close();
    std::string bytes;
    try {
      bytes = platform::files::ReadAllBytes(path);
    } catch (const platform::Fault& f) {
      if (f.Number() == platform::err::OutOfMemory) throw Unreadable("It is too large for the memory of this computer.");
      throw Unreadable("It cannot be opened.");
    }
    biff::Trouble t = biff::ReadWorkbookFile(bytes, facts_);
    if (t != biff::Trouble::None) {
      Close();
      throw Unreadable(ReasonFor(t));
    }
    open_ = true;
  }

  std::string Cell(long row, long column) override {
    if (!open_) throw Unreadable(ReasonFor(biff::Trouble::Damaged));
    // Rows and columns count from 1 and are stored from 0 in 16 bits; without the upper bound, row
    // 65537 would wrap round to the first row.
    if (row < 1 || column < 1 || row > 0x10000 || column > 0x10000) return "";
    const std::pair<uint16_t, uint16_t> at{static_cast<uint16_t>(row - 1), static_cast<uint16_t>(column - 1)};
    // A formula's result takes precedence over a constant, and a constant over a plain value; a
    // cell found in none of them is "".
    auto formula = facts_.formulas.find(at);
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
    auto constant = facts_.constants.find(at);
    if (constant != facts_.constants.end()) return constant->second;
    auto value = facts_.values.find(at);
    if (value == facts_.values.end()) return "";
    using Kind = biff::WorkbookFacts::Value::Kind;
    const biff::WorkbookFacts::Value& v = value->second;
    switch (v.kind) {
      case Kind::Integer: return std::to_string(static_cast<long>(v.number));
      case Kind::Number: return NumberText(v.number);
      case Kind::Text: return v.text;
      case Kind::Shared: return facts_.sharedStrings[v.shared];
    }
    return "";
  }

  std::string FontNameOfA3() override { return facts_.fontNameOfA3; }

  void Close() override {
    open_ = false;
    facts_ = biff::WorkbookFacts{};
  }

 private:
  biff::WorkbookFacts facts_;
  bool open_ = false;
};

}  // namespace

std::unique_ptr<Workbook> NewWorkbook() {
  if (Maker()) return Maker()();
  return std::make_unique<RecordWorkbook>();
}

void SetWorkbookMaker(std::function<std::unique_ptr<Workbook>()> maker) { Maker() = std::move(maker); }

std::string ColumnLetter(long column) {
  std::string letters;
  // There is no zero digit, hence n - 1: column 28 gives "B", then n = 27 / 26 = 1 gives "A" in
  // front, so "AB". Column 26 stops after "Z".
  for (long n = column; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

std::string NumberText(double x) {
  // Puts a zero before a leading point: ".5" becomes "0.5" and "-.5" becomes "-0.5".
  std::string t = num::NumText(x);
  if (t.rfind(".", 0) == 0) return "0" + t;
  if (t.rfind("-.", 0) == 0) return "-0" + t.substr(1);
  return t;
}

}  // namespace workbook
