// Workbook tests: a sheet written as rows of cells ("|" between cells) that the workbook reader
// reads in place of a file, and the natural classes installed in the test's program folder.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "input/input_test.h"
#include "input/workbook.h"

namespace input_tests {

struct SheetInMemory {
  std::map<std::pair<long, long>, std::string> cells;
  std::string fontOfA3 = "Arial";
  // A cell whose reading fails as a formula without a stored result does.
  std::pair<long, long> unreadable{0, 0};
  int opened = 0, closed = 0;
};

class WorkbookTest : public InputTest {
 protected:
  void SetUp() override;
  // The current file becomes `name`.xls, read from these rows.
  void UseSheet(const std::vector<std::string>& rows, const std::string& name = "book");
  // The current file becomes a copy of tests/fixtures/workbooks/<fixture>, read from the file.
  void UseWorkbook(const std::string& fixture);
  void WriteClass(const std::string& name, const std::string& lines);

  SheetInMemory sheet;
};

}  // namespace input_tests
