// Handing the input file to an outside program, alone and as the Yes answer of a reader's question.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "core/desktop.h"
#include "core/form1_controls.h"
#include "core/state.h"
#include "input/edit_current_file.h"
#include "input/input_test.h"
#include "platform/events.h"
#include "platform/files.h"

namespace input_tests {
namespace {

using platform::Answer;
using platform::Icon;

// PATH holds nothing but the test's own bin folder while a test runs, so a program looked up by
// name is one that Program() wrote, and a desktop opener installed on the machine cannot start.
class EditCurrentFileTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::mkdir(Path("bin").c_str(), 0755);
    ::setenv("PATH", Path("bin").c_str(), 1);
    UseWindowsPrograms::SetWaitLimitForTests(5);
  }
  // PATH belongs to the whole process, so the saved value goes back for the tests that follow.
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    InputTest::TearDown();
  }
  // A program in the test's folder that records its arguments and exits with `code`.
  void Program(const std::string& name, int code) {
    // The shell is named by its full path and echo is built into it, so the script runs under the
    // narrowed PATH. echo adds the line end that the tests expect after the path, and a missing
    // .args file shows that the program did not start.
    WriteFile("bin/" + name, "#!/bin/sh\necho \"$@\" > " + Path(name + ".args") + "\nexit " + std::to_string(code) + "\n");
    ::chmod(Path("bin/" + name).c_str(), 0755);
  }
  std::string oldPath_;
};

TEST_F(EditCurrentFileTest, YesOpensTheFileAndTheReadGivesUp) {
  Program("xdg-open", 0);
  UseFixture("no_constraints.txt");
  // Set by hand, so that the false expected below proves that opening the file for editing cleared
  // it.
  Module1::InputFileDigested = true;
  boxes.Answer(Answer::Yes);
  EXPECT_FALSE(Read());
  EXPECT_EQ(ReadFile(Path("xdg-open.args")), CurrentPath() + "\n");
  EXPECT_TRUE(Form1::mnuReload.Visible);
  EXPECT_EQ(Form1::mnuReload.Caption, "Reload no_constraints.txt");
  EXPECT_FALSE(Module1::InputFileDigested);
  ASSERT_EQ(boxes.Calls().size(), 1u);
}

TEST_F(EditCurrentFileTest, NoProgramForTheFileLeavesTheReloadItemHidden) {
  // The opener starts but exits with 3. The input file does exist, so the message below comes from
  // the failed opening and not from a missing file.
  Program("xdg-open", 3);
  UseFixture("ka_ta.txt");
  Form1::mnuEditCurrentFile_Click();
  EXPECT_FALSE(Form1::mnuReload.Visible);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Sorry, I can't find your input file, which is supposed to be located at\n\n" +
                                       CurrentPath() +
                                       "\n\nYou may have better luck trying to open this file outside of Marlix."
                                       "\n\nClick OK to return to the main Marlix screen.");
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
}

TEST_F(EditCurrentFileTest, WithoutTheDesktopOpenerTheSpreadsheetProgramGetsTheFile) {
  // No xdg-open is written here, so the lookup by name fails, while the spreadsheet program is
  // given by its full path.
  Program("sheet", 0);
  Module1::SpreadsheetLocation = Path("bin/sheet");
  UseFixture("ka_ta.txt");
  Form1::mnuEditCurrentFile_Click();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_TRUE(Form1::mnuReload.Visible);
  EXPECT_EQ(Form1::mnuReload.Caption, "Reload ka_ta.txt");
}

TEST_F(EditCurrentFileTest, AMissingFileIsOnlyReported) {
  Program("xdg-open", 0);
  UseFixture("ka_ta.txt");
  // Deleted after it became the current file. The opener would succeed, so the missing .args file
  // shows that the check for the file comes before any launch.
  platform::files::DeleteFile(CurrentPath());
  Form1::mnuEditCurrentFile_Click();
  EXPECT_FALSE(platform::files::FileExists(Path("xdg-open.args")));
  EXPECT_FALSE(Form1::mnuReload.Visible);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Sorry, I can't find the file you're trying to edit, which is:\n\n" +
                                       CurrentPath() +
                                       "\n\nYou can try to locate this file yourself by clicking on the Work With "
                                       "Different File button.");
}

TEST_F(EditCurrentFileTest, AKeywordFileEndsTheProgramAtOnce) {
  UseFile("x.in", "constraint:  A\r\n");
  // The end of the program arrives as an exception. Without one, FAIL() leaves the test; with one,
  // the test goes on to check the message shown before the end.
  try {
    Form1::mnuEditCurrentFile.DoClick();
    FAIL() << "the program should have ended";
  } catch (const platform::ProgramEnded& e) {
    EXPECT_TRUE(e.AtOnce);
  }
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Sorry, but I'm unable to call up a text editor for this file.  Please exit Marlix and edit the file "
            "on your own, then restart.");
}

}  // namespace
}  // namespace input_tests
