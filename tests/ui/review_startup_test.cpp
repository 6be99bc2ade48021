// The current file as the program names it (its suffix lower-cased) reaching outside programs
// under the name it has on disk.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/files.h"
#include "ui/editing.h"
#include "ui/main_window_fixture.h"

namespace {

using namespace Form1;

class ReviewEditing : public ui_testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // A file named on the command line as "Ilokano.TXT": the program holds the suffix ".txt".
    onDisk_ = Module1::InputFilePath + "Ilokano.TXT";
    WriteFile(onDisk_, "\t\tOnset\r\n");
  }
  std::string onDisk_;
};

TEST_F(ReviewEditing, ASuffixInCapitalsReachesTheDesktopAsItIsOnDisk) {
  FakeOpener();
  mnuEditCurrentFile_Click();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Log("opened.log"), Arg(onDisk_));
  EXPECT_TRUE(mnuReload.Visible);
  EXPECT_EQ(mnuReload.Caption, "Reload Ilokano.txt");
}

TEST_F(ReviewEditing, ASuffixInCapitalsReachesTheSpreadsheetAsItIsOnDisk) {
  std::remove(Path("bin/xdg-open").c_str());
  ::setenv("PATH", Path("bin").c_str(), 1);
  FakeSpreadsheet();
  mnuEditCurrentFile_Click();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Log("sheet.log", true), Arg(onDisk_));
  EXPECT_TRUE(mnuReload.Visible);
}

}  // namespace
