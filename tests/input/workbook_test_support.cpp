/*
 * Decides what the workbook reader gets to read. UseSheet turns row strings into the fixture's
 * sheet and installs a maker whose workbooks read it, while UseWorkbook removes that maker and
 * makes a real fixture file current. The in-memory workbook counts its openings and closings in
 * the shared sheet, so the counts outlast the workbook itself.
 */
#include "input/workbook_test_support.h"

#include <filesystem>

#include "core/state.h"
#include "platform/files.h"

namespace input_tests {

namespace {

class WorkbookInMemory : public workbook::Workbook {
 public:
  explicit WorkbookInMemory(SheetInMemory& sheet) : sheet_(sheet) {}
  void Open(const std::string&) override { ++sheet_.opened; }
  std::string Cell(long row, long column) override {
    // The default pair {0, 0} matches no cell from UseSheet, whose rows and columns start at 1.
    if (std::make_pair(row, column) == sheet_.unreadable)
      throw workbook::Unreadable("Cell " + workbook::ColumnLetter(column) + std::to_string(row) +
                                 " holds a formula whose result was never stored.");
    auto it = sheet_.cells.find({row, column});
    return it == sheet_.cells.end() ? "" : it->second;
  }
  std::string FontNameOfA3() override { return sheet_.fontOfA3; }
  void Close() override { ++sheet_.closed; }

 private:
  SheetInMemory& sheet_;
};

}  // namespace

void WorkbookTest::SetUp() {
  InputTest::SetUp();
  Module1::ProgramFolder = Dir() + "program";
  std::filesystem::copy(std::string(MARLIX_DATA_DIR) + "/NatClasses", Dir() + "program/NatClasses");
}

void WorkbookTest::UseSheet(const std::vector<std::string>& rows, const std::string& name) {
  sheet = SheetInMemory{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    long column = 1;
    std::size_t start = 0;
    while (true) {
      std::size_t bar = rows[r].find('|', start);
      std::string cell = rows[r].substr(start, bar == std::string::npos ? std::string::npos : bar - start);
      // An empty cell is not stored: "a||b" fills columns 1 and 3.
      if (!cell.empty()) sheet.cells[{static_cast<long>(r) + 1, column}] = cell;
      if (bar == std::string::npos) break;
      start = bar + 1;
      ++column;
    }
  }
  // The maker holds the fixture, not a copy of the sheet, so later changes to the sheet still
  // reach the reader.
  workbook::SetWorkbookMaker([this] { return std::make_unique<WorkbookInMemory>(sheet); });
  UseFile(name + ".xls", "a sheet in memory");
}

void WorkbookTest::UseWorkbook(const std::string& fixture) {
  workbook::SetWorkbookMaker(nullptr);
  UseFile(fixture, platform::files::ReadAllBytes(std::string(MARLIX_FIXTURES) + "/workbooks/" + fixture));
}

void WorkbookTest::WriteClass(const std::string& name, const std::string& lines) {
  WriteFile("program/NatClasses/" + name, lines);
}

}  // namespace input_tests
