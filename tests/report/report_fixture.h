// Result files opened by number in the test's folder, read back line by line.
#pragma once
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/fixture.h"

namespace report_test {

class ReportTest : public testing_support::MarlixTest {
 protected:
  int Open(const std::string& name) {
    int number = platform::files::FreeFile();
    platform::files::OpenForOutput(number, Path(name));
    return number;
  }
  // The three result files in the test's folder.
  void OpenResultFiles() {
    tmp = Open("draft.txt");
    doc = Open("quality.txt");
    htm = Open("results.htm");
  }
  int tmp = 0, doc = 0, htm = 0;
  // Closes the file and returns its lines.
  std::vector<std::string> LinesOf(int number) {
    std::string path = platform::files::PathOf(number);
    platform::files::Close(number);
    return ReadLines(path);
  }
};

using Lines = std::vector<std::string>;

}  // namespace report_test
