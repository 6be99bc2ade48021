// What the input tests share: a current file in the test's folder, written from a fixture or from
// rows in which "|" stands for a tab.
#pragma once
#include <string>
#include <vector>

#include "support/fixture.h"

namespace input_tests {

// Rows joined with CR LF, "|" standing for a tab; a line end after the last row.
std::string Rows(const std::vector<std::string>& rows);

class InputTest : public testing_support::MarlixTest {
 protected:
  void SetUp() override;
  // Makes `name` (with suffix) in the test's folder the current file, with these bytes.
  void UseFile(const std::string& name, const std::string& bytes);
  // The same with the bytes of tests/fixtures/input/<fixture>.
  void UseFixture(const std::string& fixture);
  // Form1::DigestTheInputFile on the current file.
  bool Read();
  // The sizing step and the tab-delimited reader alone: every candidate still among the rivals.
  bool ReadCandidatesOnly();
  std::string CurrentPath() const;
};

}  // namespace input_tests
