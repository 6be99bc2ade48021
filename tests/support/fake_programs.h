// A test whose own "bin" folder stands first on the PATH, so that fake outside programs written
// there are the ones the program finds.
#pragma once
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "support/fixture.h"

namespace testing_support {

class FakeProgramsTest : public MarlixTest {
 protected:
  void SetUp() override {
    MarlixTest::SetUp();
    const char* p = std::getenv("PATH");
    oldPath_ = p ? p : "";
    ::mkdir(Path("bin").c_str(), 0755);
    ::setenv("PATH", (Path("bin") + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    MarlixTest::TearDown();
  }
  // Writes a script that may be run, at a path of its own or one in the test's folder.
  void WriteProgram(const std::string& path, const std::string& script) const {
    WriteFile(path, script);
    ::chmod((path.rfind('/', 0) == 0 ? path : Path(path)).c_str(), 0755);
  }

 private:
  std::string oldPath_;
};

}  // namespace testing_support
