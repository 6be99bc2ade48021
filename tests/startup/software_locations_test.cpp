/*
 * Checks how the places of the helper programs are read from a text file of label lines, each
 * followed by its value line, into global variables. Each test writes such a file, or leaves it
 * out, calls ReadSoftwareLocations and looks at the variables and the recorded messages. The
 * search path is replaced for the length of a test, because the reader looks there when the file
 * gives no place for dot.
 */
#include <sys/stat.h>

#include <cstdlib>

#include "core/state.h"
#include "startup/software_locations.h"
#include "startup_support.h"

namespace {

using namespace Module1;
using startup_test::StartupTest;

class SoftwareLocationsTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    UseFolders();
    const char* p = std::getenv("PATH");
    // getenv returns null when the variable is not set, and a string must not be built from null.
    // The text is copied because setenv may invalidate the pointer.
    oldPath_ = p ? p : "";
    ::mkdir(Path("bin").c_str(), 0755);
    ::setenv("PATH", Path("bin").c_str(), 1);  // no dot on it unless a test puts one there
  }
  // The path belongs to the whole process, so leaving the test's folder on it would affect the
  // tests that run afterwards.
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    StartupTest::TearDown();
  }
  void Locations(const std::string& text) { WriteFile("program/MarlixAuxiliarySoftwareLocations.txt", text); }
  std::string oldPath_;
};

TEST_F(SoftwareLocationsTest, LabelsMatchInAnyCaseAndValuesAreTrimmed) {
  Locations(
      "Lines that are no labels are comments.\r\n"
      "  LOCATION OF YOUR WORD PROCESSOR:  \r\n"
      "   /usr/bin/abiword   \r\n"
      "Location of Excel or other spreadsheet program:\r\n"
      "/opt/My Office/calc\r\n"
      "Location of Paint or other graphics editing program:\r\n"
      "/usr/bin/gimp\r\n"
      "Location of dot.exe, part of ATT GraphViz software:\r\n"
      "/usr/local/bin/dot\r\n"
      "location of your word processor:\r\n"
      "/usr/bin/lowriter\r\n");
  Form1::ReadSoftwareLocations();
  EXPECT_EQ(WordProcessorLocation, "/usr/bin/lowriter");  // the later value wins
  EXPECT_EQ(SpreadsheetLocation, "/opt/My Office/calc");
  EXPECT_EQ(GraphicsProgramLocation, "/usr/bin/gimp");
  EXPECT_EQ(DotLocation, "/usr/local/bin/dot");
  EXPECT_TRUE(boxes.Calls().empty());
}

// Goes through an empty value with no dot on the path, an empty value with one there, and a file
// that has no dot label.
TEST_F(SoftwareLocationsTest, AnEmptyDotLineFallsBackToTheDotOnThePath) {
  Install();  // the installed file: every value line empty
  Form1::ReadSoftwareLocations();
  EXPECT_EQ(DotLocation, "");
  EXPECT_EQ(WordProcessorLocation, "");

  WriteFile("bin/dot", "#!/bin/sh\n");
  ::chmod(Path("bin/dot").c_str(), 0755);
  Form1::ReadSoftwareLocations();
  EXPECT_EQ(DotLocation, Path("bin/dot"));

  // The previous reading left the very path expected below, so it is cleared to show that this
  // reading finds it again.
  DotLocation.clear();
  Locations("Location of Excel or other spreadsheet program:\r\n/usr/bin/calc\r\n");  // no dot line at all
  Form1::ReadSoftwareLocations();
  EXPECT_EQ(DotLocation, Path("bin/dot"));
  EXPECT_EQ(SpreadsheetLocation, "/usr/bin/calc");
}

// Nothing is installed in this test, so the file is absent. Unlike the settings file, the program
// does not go on without it.
TEST_F(SoftwareLocationsTest, AMissingFileEndsTheProgram) {
  EXPECT_THROW(Form1::ReadSoftwareLocations(), platform::ProgramEnded);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "I can't find the file\n\n" + ProgramDir() +
                                       "/MarlixAuxiliarySoftwareLocations.txt.\n\n"
                                       "Make sure your installation of Marlix has this file, then restart.");
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Critical);
}

TEST_F(SoftwareLocationsTest, ALabelWithoutAValueLineKeepsWhatWasRead) {
  // The last label has no line after it. It also leaves out the .exe of the other tests and is
  // still taken as a label, since an unknown line would be passed over without a message.
  Locations("Location of your word processor:\r\n/usr/bin/abiword\r\nLocation of dot, part of ATT GraphViz software:");
  Form1::ReadSoftwareLocations();
  EXPECT_EQ(WordProcessorLocation, "/usr/bin/abiword");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Program error.  Please notify me at " + SupportContactText +
                                       ", enclosing a copy of your input file.  Specify location 49820.");
}

}  // namespace
