/*
 * Opens documents and web addresses through a fake xdg-open and checks the code that comes back,
 * how long the call waits and what the opener was given. The fake notes its first argument in a
 * file before it runs its own body, so a test can tell both whether it ran and what it received.
 * Except where a missing opener is the point, a test installs the fake before it makes the call.
 * Faults and message boxes are checked for the web opener, which has no result to look at.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "core/desktop.h"
#include "core/desktop_fixture.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/fault.h"

namespace {

using UseWindowsPrograms::OpenWebAddress;
using UseWindowsPrograms::OpenWithWindowsProgram;
using UseWindowsPrograms::ShellOpenSucceeded;

using desktop_test::DesktopTest;

TEST_F(DesktopTest, FileTestsComeBeforeTheDesktopIsAsked) {
  FakeOpener("exit 0");
  std::string missing = Path("no such file.txt");
  // The fake would report success, so a 2 can come only from the file test made beforehand.
  EXPECT_EQ(OpenWithWindowsProgram(missing), 2);
  EXPECT_FALSE(OpenerRan());

  // Root can read a file whatever its mode, so the locked case means something for an ordinary
  // user only.
  if (::geteuid() != 0) {
    WriteFile("locked.txt", "x");
    ::chmod(Path("locked.txt").c_str(), 0);
    std::string locked = Path("locked.txt");
    EXPECT_EQ(OpenWithWindowsProgram(locked), 5);
    EXPECT_FALSE(OpenerRan());
  }
}

TEST_F(DesktopTest, OpenerExitCodesMapToTheDesktopCodes) {
  WriteFile("results.htm", "<html></html>");
  struct Case { const char* body; int32_t expected; };
  // The document exists throughout, so the last 2 comes from the opener's exit code and not from
  // the file test.
  const Case cases[] = {
      {"exit 0", ShellOpenSucceeded},
      {"exit 3", 31},  // no program for this kind of document
      {"exit 4", 31},  // the program failed
      {"exit 2", 2},
  };
  for (const Case& c : cases) {
    FakeOpener(c.body);
    std::string path = Path("results.htm");
    EXPECT_EQ(OpenWithWindowsProgram(path), c.expected) << c.body;
  }
}

TEST_F(DesktopTest, PathWithBlanksAndQuotesReachesTheOpenerAsOneArgument) {
  FakeOpener("exit 0");
  WriteFile("my \"odd\" file; rm -rf x.txt", "x");
  std::string path = Path("my \"odd\" file; rm -rf x.txt");
  EXPECT_EQ(OpenWithWindowsProgram(path), ShellOpenSucceeded);
  // The fake notes its first argument alone, so a path split at a blank or read by a shell would
  // show up here cut short.
  EXPECT_EQ(Opened(), path + "\n");
}

TEST_F(DesktopTest, YieldsWhileTheProgramRunsAndGivesUpAfterTheWait) {
  FakeOpener("exec /bin/sleep 2");
  WriteFile("picture.gif", "GIF89a");
  // The program sleeps 2 seconds against a limit of 0.4, so the call has to return while it is
  // still running, and that counts as success.
  UseWindowsPrograms::SetWaitLimitForTests(0.4);
  int yields = 0;
  platform::SetYieldHandler([&] { ++yields; });
  std::string path = Path("picture.gif");
  double start = platform::clock::MonotonicSeconds();
  EXPECT_EQ(OpenWithWindowsProgram(path), ShellOpenSucceeded);
  double took = platform::clock::MonotonicSeconds() - start;
  EXPECT_GE(took, 0.4);
  EXPECT_LT(took, 5.0);
  EXPECT_GT(yields, 1);
}

TEST_F(DesktopTest, ReturnsAsSoonAsAShortLivedProgramEnds) {
  FakeOpener("/bin/sleep 0.2; exit 0");
  WriteFile("a.txt", "x");
  std::string path = Path("a.txt");
  double start = platform::clock::MonotonicSeconds();
  EXPECT_EQ(OpenWithWindowsProgram(path), ShellOpenSucceeded);
  EXPECT_LT(platform::clock::MonotonicSeconds() - start, 10.0);
}

TEST_F(DesktopTest, WebAddressesSkipTheFileTests) {
  FakeOpener("exit 0");
  std::string address = "https://example.org/ot?x=1&y=2";
  // No file has this name, so a file test would have answered 2. The & must also arrive as plain
  // text.
  EXPECT_EQ(OpenWithWindowsProgram(address), ShellOpenSucceeded);
  EXPECT_EQ(Opened(), address + "\n");
}

TEST_F(DesktopTest, NoOpenerIsFaultFiveAndTheWebOpenerSaysSo) {
  ::setenv("PATH", Path("bin").c_str(), 1);  // an empty folder: no xdg-open anywhere
  WriteFile("a.txt", "x");
  std::string path = Path("a.txt");
  try {
    OpenWithWindowsProgram(path);
    FAIL() << "no fault";
  } catch (const platform::Fault& f) {
    EXPECT_EQ(f.Number(), 5);
  }

  std::string address = "http://example.org/";
  OpenWebAddress(address);
  // The same fault is caught inside OpenWebAddress and becomes a single message box.
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Sorry, attempt to download from the Web failed.");
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Exclamation);
}

TEST_F(DesktopTest, WebAddressResultIsIgnored) {
  FakeOpener("exit 3");
  std::string address = "http://example.org/";
  OpenWebAddress(address);
  // Exit code 3 gives 31 for a document, yet no box appears here: an opener that ran and failed is
  // passed over, while one that cannot be started is reported.
  EXPECT_TRUE(boxes.Calls().empty());
}

}  // namespace
