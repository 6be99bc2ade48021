// Reading the current file: the reader by suffix, the checks after it, and the backup.
#include <gtest/gtest.h>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "input/digest.h"
#include "input/input_test.h"
#include "platform/events.h"
#include "platform/files.h"

namespace input_tests {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Runs Read on a current file set up beforehand and checks what it leaves behind: the counts and
// flags in Form1 and Module1, the backup file and the messages. That state is global, so tests
// give a flag the opposite value first to show that Read changes it. Answers to questions are
// queued in `boxes` before the read, and the boxes shown are looked up there afterwards.
class DispatchTest : public InputTest {};

TEST_F(DispatchTest, ASuccessfulReadLeavesTheBackupAndSaysReady) {
  UseFixture("ka_ta.txt");
  int yields = 0;
  platform::SetYieldHandler([&] { ++yields; });
  Form1::FactorialTypologyAlreadyRunOnThisFile = true;
  ASSERT_TRUE(Read());
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "Ready");
  // The read gives way to waiting events exactly once.
  EXPECT_EQ(yields, 1);
  EXPECT_FALSE(Form1::FactorialTypologyAlreadyRunOnThisFile);
  // The backup is compared whole, so the tabs of empty cells, the spaces around the numbers and
  // the CRLF line ends all count.
  EXPECT_EQ(ReadFile(Dir() + "FilesForka_ta/ka_taBackup.txt"),
            "\t\t\tMax\tDep\r\n"
            "\t\t\tM\tD\r\n"
            "Ka\tka\t 1 \t\t\r\n"
            "\tkha\t\t\t 1 \r\n"
            "Ta\tta\t\t 1 \t\r\n");
}

TEST_F(DispatchTest, TheInstalledSampleIsReadWithoutAMessage) {
  UseFile("TinyIllustrativeFile.txt",
          platform::files::ReadAllBytes(std::string(MARLIX_DATA_DIR) + "/TinyIllustrativeFile.txt"));
  ASSERT_TRUE(Read());
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Form1::Data.NumberOfConstraints, 5);
  EXPECT_EQ(Form1::Data.Abbrev(2), "Id(vce)");
  EXPECT_EQ(Form1::Data.Winner(1), "bat");
  EXPECT_FALSE(Form1::MoreThanOneWinner);
}

TEST_F(DispatchTest, UnknownSuffixIsRefusedAndTheCountsAreZero) {
  UseFixture("ka_ta.txt");
  // A good read comes first so that there are counts to clear; otherwise the zeros below would
  // prove little.
  ASSERT_TRUE(Read());
  Module1::InputFileDigested = true;
  // The rows form an ordinary table, so only the suffix can be the cause of the refusal.
  UseFile("notes.doc", Rows({"|||Max", "|||M", "Ka|ka|1|0"}));
  EXPECT_FALSE(Read());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Only legal file types are:  .xls, .txt, or .in.  Please try again.");
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
  EXPECT_EQ(Form1::Data.NumberOfForms, 0);
  EXPECT_EQ(Form1::Data.NumberOfConstraints, 0);
  EXPECT_FALSE(Module1::InputFileDigested);
}

TEST_F(DispatchTest, AMissingFileIsReportedOnce) {
  // The three parts are set by hand because no file is to exist; joined they give the path in the
  // message.
  Module1::InputFilePath = Dir();
  Module1::FileName = "gone";
  Module1::FileSuffix = ".txt";
  Module1::InputFileDigested = true;
  EXPECT_FALSE(Read());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Sorry, I can't find the file " + Dir() + "gone.txt.  Click OK to continue.");
  EXPECT_FALSE(Module1::InputFileDigested);
}

// Ends just before the path, which the test adds because it differs from run to run.
const char* const kNoConstraints =
    "Sorry, it looks like your input file doesn't have any constraints in it.  \n\nClick Yes to edit the file, "
    "No to exit Marlix.\n\nNote:  the location of your input file is as follows:  ";

TEST_F(DispatchTest, NoConstraintsAskedAndNoLeavesThroughTheExitSequence) {
  UseFixture("no_constraints.txt");
  boxes.Answer(Answer::No);
  try {
    // The end of the program arrives as an exception, so a Read that simply returns reaches FAIL.
    Read();
    FAIL() << "the program should have ended";
  } catch (const platform::ProgramEnded& e) {
    EXPECT_FALSE(e.AtOnce);
  }
  // Only the first box is checked here; the count leaves room for more on the way out.
  ASSERT_GE(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, kNoConstraints + CurrentPath());
  EXPECT_EQ(boxes.Calls()[0].buttons, Buttons::YesNo);
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
  EXPECT_EQ(boxes.Calls()[0].title, "Marlix 2.3.2");
}

}  // namespace
}  // namespace input_tests
