#include <sys/stat.h>

#include <cstdlib>

#include "core/desktop.h"
#include "support/fixture.h"

namespace {

using UseWindowsPrograms::OpenWithWindowsProgram;
using UseWindowsPrograms::ShellOpenSucceeded;

class ReviewDesktop : public testing_support::MarlixTest {
 protected:
  void SetUp() override {
    MarlixTest::SetUp();
    const char* p = std::getenv("PATH");
    oldPath_ = p ? p : "";
    ::mkdir(Path("bin").c_str(), 0755);
    ::setenv("PATH", (Path("bin") + ":" + oldPath_).c_str(), 1);
    WriteFile("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + Path("opened.txt") + "'\n[ -e \"$1\" ] || exit 2\n");
    ::chmod(Path("bin/xdg-open").c_str(), 0755);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    MarlixTest::TearDown();
  }
  std::string oldPath_;
};

// Names are matched without regard to case: a file found so is opened under its own name.
TEST_F(ReviewDesktop, AFileFoundInAnotherCaseIsOpenedUnderItsOwnName) {
  WriteFile("FrenchHasse.GIF", "GIF89a");
  std::string asAsked = Path("Frenchhasse.gif");
  EXPECT_EQ(OpenWithWindowsProgram(asAsked), ShellOpenSucceeded);
  EXPECT_EQ(ReadFile(Path("opened.txt")), Path("FrenchHasse.GIF") + "\n");
}

}  // namespace
