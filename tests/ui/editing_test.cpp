// "Edit current file": the desktop's program, the spreadsheet program as the second way, and the
// Reload item.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/events.h"
#include "platform/files.h"
#include "startup/settings.h"
#include "ui/editing.h"
#include "ui/main_window_fixture.h"

namespace {

using namespace Form1;
using platform::Icon;

class Editing : public ui_testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteFile(InputFile(), "\t\tOnset\r\n");
    Module1::SupportContactText = "the support desk";
  }
  std::string CannotOpen() const {
    return "Sorry, I can't find your input file, which is supposed to be located at\n\n" + InputFile() +
           "\n\nYou may have better luck trying to open this file outside of Marlix.\n\nClick OK to return to the "
           "main Marlix screen.";
  }
  // Removing the fake is not enough by itself: an xdg-open installed on the machine would still be
  // found, so the PATH is cut down to the test's bin as well.
  void NoDesktopOpener() {
    std::remove(Path("bin/xdg-open").c_str());
    ::setenv("PATH", Path("bin").c_str(), 1);
  }
};

TEST_F(Editing, TheDesktopsProgramThenReload) {
  FakeOpener();
  mnuEditCurrentFile_Click();
  EXPECT_EQ(Log("opened.log"), Arg(InputFile()));
  EXPECT_TRUE(mnuReload.Visible);
  EXPECT_EQ(mnuReload.Caption, "Reload Ilokano.txt");
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(Editing, NoProgramForTheFile) {
  // By xdg-open's convention 3 means a required tool was not found and 2 that a file was not
  // found. Both have to lead to the same box, with Reload hidden and its caption untouched.
  for (const char* exit : {"exit 3", "exit 2"}) {
    SCOPED_TRACE(exit);
    boxes.Clear();
    FakeOpener(exit);
    mnuEditCurrentFile_Click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{CannotOpen()});
    EXPECT_FALSE(mnuReload.Visible);
    EXPECT_EQ(mnuReload.Caption, "&Reload new version of xxx");
  }
}

TEST_F(Editing, AFileThatIsGone) {
  FakeOpener();
  std::remove(InputFile().c_str());
  mnuEditCurrentFile_Click();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Sorry, I can't find the file you're trying to edit, which is:\n\n" + InputFile() +
                               "\n\nYou can try to locate this file yourself by clicking on the Work With Different "
                               "File button."});
  // The opener works here, so the empty log shows that the missing file is noticed before any
  // program is started.
  EXPECT_EQ(Log("opened.log"), "");
  EXPECT_FALSE(mnuReload.Visible);
}

TEST_F(Editing, AKeywordFileEndsTheProgramAtOnce) {
  // The new file is taken into use first, so that InputFile() names the .in file when it is
  // written.
  Use(Path("in/"), "Ilokano", ".in");
  WriteFile(InputFile(), "Constraints\r\n");
  FakeOpener();
  // The end of the program arrives as an exception, which lets the test go on to check what was
  // left behind. FAIL is reached only if the click returns normally.
  try {
    mnuEditCurrentFile_Click();
    FAIL() << "the program should have ended";
  } catch (const platform::ProgramEnded& e) {
    EXPECT_TRUE(e.AtOnce);
  }
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Sorry, but I'm unable to call up a text editor for this "
                                                    "file.  Please exit Marlix and edit the file on your own, then "
                                                    "restart."});
  // An end at once from here leaves no settings file.
  EXPECT_FALSE(platform::files::FileExists(Module1::SafePlace + "/" + kSettingsName));
  EXPECT_EQ(Log("opened.log"), "");
}

TEST_F(Editing, NoDesktopOpenerGoesToTheSpreadsheet) {
  NoDesktopOpener();
  FakeSpreadsheet();
  mnuEditCurrentFile_Click();
  EXPECT_EQ(Log("sheet.log", true), Arg(InputFile()));
  EXPECT_EQ(mnuReload.Caption, "Reload Ilokano.txt");
  EXPECT_TRUE(mnuReload.Visible);
  EXPECT_TRUE(boxes.Calls().empty());

  // Without a spreadsheet program the desktop is asked a second time, and cannot be.
  mnuReload.SetVisible(false);
  // Reload was hidden again by hand because the first click had shown it; without that, the last
  // check would fail whatever this click did.
  Module1::SpreadsheetLocation = Path("programs/excel");
  mnuEditCurrentFile_Click();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Critical);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Program error.  For help please contact the support desk, specifying error #14962, and including a "
            "copy of your input file.\n\nFor now, I suggest you edit your input file by exiting Marlix and "
            "accessing it directly with your own software.\n\nClick OK to return to the main Marlix screen.");
  EXPECT_FALSE(mnuReload.Visible);
}

TEST_F(Editing, ASpreadsheetThatCannotStart) {
  NoDesktopOpener();
  Module1::SpreadsheetLocation = Path("programs/sheet");
  ::mkdir(Path("programs").c_str(), 0755);
  WriteFile(Module1::SpreadsheetLocation, "not a program");  // present, but not executable
  mnuEditCurrentFile_Click();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  // The error number is enough here, as the whole text is compared in the test above.
  EXPECT_NE(boxes.Calls()[0].text.find("specifying error #14962"), std::string::npos);
  EXPECT_FALSE(mnuReload.Visible);
}

}  // namespace
