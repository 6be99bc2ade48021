#include "core/desktop.h"
#include "core/desktop_fixture.h"

namespace {

using UseWindowsPrograms::OpenWithWindowsProgram;
using UseWindowsPrograms::ShellOpenSucceeded;

class ReviewDesktop : public desktop_test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    FakeOpener("[ -e \"$1\" ] || exit 2");
  }
};

// Names are matched without regard to case: a file found so is opened under its own name.
TEST_F(ReviewDesktop, AFileFoundInAnotherCaseIsOpenedUnderItsOwnName) {
  WriteFile("FrenchHasse.GIF", "GIF89a");
  std::string asAsked = Path("Frenchhasse.gif");
  EXPECT_EQ(OpenWithWindowsProgram(asAsked), ShellOpenSucceeded);
  EXPECT_EQ(ReadFile(Path("opened.txt")), Path("FrenchHasse.GIF") + "\n");
}

}  // namespace
