// A fake xdg-open, first on the PATH, that notes what it was given and then runs a body of its own.
#pragma once
#include <unistd.h>

#include <string>

#include "support/fake_programs.h"

namespace desktop_test {

class DesktopTest : public testing_support::FakeProgramsTest {
 protected:
  void FakeOpener(const std::string& body) {
    WriteProgram("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + Path("opened.txt") + "'\n" + body + "\n");
  }
  std::string Opened() { return ReadFile(Path("opened.txt")); }
  bool OpenerRan() { return ::access(Path("opened.txt").c_str(), F_OK) == 0; }
};

}  // namespace desktop_test
