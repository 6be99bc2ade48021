// Tab-delimited copies of the loaded data and the File menu's "Save as .txt file".
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "input/digest.h"
#include "input/input_test.h"
#include "input/tab_copies.h"
#include "platform/events.h"
#include "platform/files.h"

namespace input_tests {
namespace {

using platform::Icon;

// Save calls the copy routine directly, without the menu, so these tests choose the stem
// themselves. It passes the loaded data's own Winner, and the second argument is a local whose
// value no test looks at.
class TabCopiesTest : public InputTest {
 protected:
  void Save(std::string stem) {
    int32_t unused = 0;
    Form1::SaveAsTabDelimitedTextFile(stem, unused, Form1::Data.Winner);
  }
};

// The file lists kha before ka, yet ka comes first in the copy because it has the frequency. A
// positive number is printed with a blank on each side, so 1 becomes " 1 " and .25 becomes " .25 "
// without a leading zero. A minus sign takes the place of the first blank, as in "-2 ". A zero
// leaves its cell empty, and the candidate a, which has no numbers at all, still keeps its row and
// tabs.
TEST_F(TabCopiesTest, WinnerFirstEmptyCellsForZerosAndPrintItems) {
  UseFile("x.txt", Rows({"|||Max|Dep|Onset", "|||M|D|O", "Ka|kha||0|1|-2", "|ka|.25|0|0|0", "|a||||", "Ta|ta|3|2|0|0"}));
  ASSERT_TRUE(Read());
  Save("copy");
  EXPECT_EQ(ReadFile("copy.txt"),
            "\t\t\tMax\tDep\tOnset\r\n"
            "\t\t\tM\tD\tO\r\n"
            "Ka\tka\t .25 \t\t\t\r\n"
            "\tkha\t\t\t 1 \t-2 \r\n"
            "\ta\t\t\t\t\r\n"
            "Ta\tta\t 3 \t 2 \t\t\r\n");
}

TEST_F(TabCopiesTest, CountsOfSeveralDigitsAndTheLargestOnesKeepTheirPrintItems) {
  // The ends of the 32-bit range, 2147483647 and -2147483648, must come through unchanged. The
  // second row shows that cells are written as numbers and not as the text typed: "007" becomes 7,
  // " 3 " becomes 3 and "-0" becomes an empty cell.
  UseFile("x.txt", Rows({"|||A|B|C|D", "|||a|b|c|d", "In|w|1|12|-105|2147483647|-2147483648", "|r||007| 3 |10|-0"}));
  ASSERT_TRUE(Read());
  Save("copy");
  EXPECT_EQ(ReadFile("copy.txt"),
            "\t\t\tA\tB\tC\tD\r\n"
            "\t\t\ta\tb\tc\td\r\n"
            "In\tw\t 1 \t 12 \t-105 \t 2147483647 \t-2147483648 \r\n"
            "\tr\t\t 7 \t 3 \t 10 \t\r\n");
}

TEST_F(TabCopiesTest, AStemEndingInBackupInAnyCaseGoesToTheOutputFolder) {
  UseFile("OldBACKUP.txt", Rows({"|||Max", "|||M", "Ka|ka|1|1"}));
  ASSERT_TRUE(Read());
  Save("OldBACKUP");
  EXPECT_TRUE(platform::files::FileExists(Dir() + "FilesForOldBACKUP/OldBACKUP.txt"));
  // The input has the same name as the copy, so a copy written beside it would have replaced it.
  // The bytes would show that, since a copy holds " 1 " where the input holds "1".
  EXPECT_EQ(ReadFile("OldBACKUP.txt"), Rows({"|||Max", "|||M", "Ka|ka|1|1"}));
}

TEST_F(TabCopiesTest, ReadingTheCopyBackGivesTheSameData) {
  UseFixture("numbers.txt");
  ASSERT_TRUE(Read());
  // A copy by value is needed here, because the second Read fills Form1::Data again.
  TableauData before = Form1::Data;
  // The backup is written by Read itself, so this test covers the copy that reading makes and not
  // one made by Save.
  platform::files::CopyFile(Dir() + "FilesFornumbers/numbersBackup.txt", Dir() + "again.txt");
  UseFile("again.txt", ReadFile("again.txt"));
  ASSERT_TRUE(Read());
  const TableauData& after = Form1::Data;
  // The counts are asserted first because the loops below use them to index both sets of data.
  ASSERT_EQ(after.NumberOfConstraints, before.NumberOfConstraints);
  ASSERT_EQ(after.NumberOfForms, before.NumberOfForms);
  for (int k = 1; k <= after.NumberOfConstraints; ++k) {
    EXPECT_EQ(after.ConstraintName(k), before.ConstraintName(k));
    EXPECT_EQ(after.Abbrev(k), before.Abbrev(k));
  }
  for (int i = 1; i <= after.NumberOfForms; ++i) {
    EXPECT_EQ(after.InputForm(i), before.InputForm(i));
    EXPECT_EQ(after.Winner(i), before.Winner(i));
    EXPECT_EQ(after.WinnerFrequency(i), before.WinnerFrequency(i));
    ASSERT_EQ(after.NumberOfRivals(i), before.NumberOfRivals(i));
    for (int k = 1; k <= after.NumberOfConstraints; ++k)
      EXPECT_EQ(after.WinnerViolations(i, k), before.WinnerViolations(i, k));
    for (int j = 1; j <= after.NumberOfRivals(i); ++j) {
      EXPECT_EQ(after.Rival(i, j), before.Rival(i, j));
      EXPECT_EQ(after.RivalFrequency(i, j), before.RivalFrequency(i, j));
      for (int k = 1; k <= after.NumberOfConstraints; ++k)
        EXPECT_EQ(after.RivalViolations(i, j, k), before.RivalViolations(i, j, k));
    }
  }
}

TEST_F(TabCopiesTest, AReadOnlyTargetEndsTheProgramWithItsMessage) {
  UseFixture("ka_ta.txt");
  ASSERT_TRUE(Read());
  // A folder where the copy should go cannot be opened for writing, as a read-only file cannot.
  std::filesystem::create_directories(Dir() + "FilesForka_ta/blockedBackup.txt");
  try {
    // The stem ends in Backup, so the copy goes to the output folder, where the folder of the same
    // name stands in its way.
    Save("blockedBackup");
    FAIL() << "the program should have ended";
  } catch (const platform::ProgramEnded& e) {
    EXPECT_TRUE(e.AtOnce);
  }
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Error.  I conjecture that blockedBackup.txt already exists in " + Dir() +
                                       "FilesForka_ta/ as a Read-Only file.  Try deleting this file (or right "
                                       "click, Properties, decheck Read-Only) and rerunning Marlix.");
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
  // The failed open must not leave file number 1 in use.
  EXPECT_FALSE(platform::files::IsOpen(1));
}

// A full disk ends a save with a program error that names the file it refused and the full disk.
TEST_F(TabCopiesTest, AFullDiskNamesTheFileItRefused) {
  struct Case {
    const char* road;
    std::function<void()> save;
    // The full path of the file that the message must name.
    std::string refused;
  };
  const std::vector<Case> cases = {
      {"the backup every run writes when it reads the file", [this] { Read(); },
       Dir() + "FilesForka_ta/ka_taBackup.txt"},
      {"Save as .txt", [this] { Save("copy"); }, Dir() + "copy.txt"},
      {"the Praat files", [] { Form1::mnuSaveAsPraat.DoClick(); }, Dir() + "FilesForka_ta/ka_taForPraat.OTGrammar.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    UseFixture("ka_ta.txt");
    // In the first case the read is itself the save under test, so it must not happen before the
    // disk is full. The address comparison works because c refers to the element inside cases.
    if (&c != &cases.front()) ASSERT_TRUE(Read());
    boxes.Clear();
    // With room for 0 bytes the first write fails; -1 below lifts the limit again.
    platform::files::SimulateFullDisk(0);
    try {
      c.save();
      // ADD_FAILURE lets the loop go on to the line that lifts the disk limit, where FAIL would
      // leave the test with the disk still full.
      ADD_FAILURE() << "the program should have ended";
    } catch (const platform::ProgramEnded& e) {
      EXPECT_TRUE(e.AtOnce);
    }
    platform::files::SimulateFullDisk(-1);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Program error, which the software calls Cannot write " + c.refused +
                                         ": No space left on device.  You can ask for help at " +
                                         Module1::SupportContactText +
                                         ".  Please send a copy of your input file with your message.");
    EXPECT_EQ(boxes.Calls()[0].icon, Icon::Critical);
    // The save was broken off midway, so whatever it left open is closed before the next case
    // starts.
    platform::files::CloseAll();
  }
}

TEST_F(TabCopiesTest, SaveAsTxtReadsTheFileFirstWhenNothingIsLoaded) {
  const std::string original = Rows({"|||Max|Dep", "|||M|D", "Ka|kha||0|1", "|ka|1|0|0"});
  UseFile("x.txt", original);
  ASSERT_FALSE(Module1::InputFileDigested);
  // The stem is that of the input, so the rewritten copy replaces x.txt itself: ka moves up to the
  // winner's row and the zeros become empty cells.
  Form1::mnuSaveAsTxt_Click();
  EXPECT_TRUE(Module1::InputFileDigested);
  EXPECT_EQ(ReadFile("x.txt"), "\t\t\tMax\tDep\r\n\t\t\tM\tD\r\nKa\tka\t 1 \t\t\r\n\tkha\t\t\t 1 \r\n");
}

TEST_F(TabCopiesTest, SaveAsTxtNeverOverwritesTheInputWhenItCannotBeRead) {
  // Data of another file are loaded, but the current file has not been read.
  UseFixture("ka_ta.txt");
  ASSERT_TRUE(Read());
  const std::string bad = platform::files::ReadAllBytes(std::string(MARLIX_FIXTURES) + "/input/too_many_columns.txt");
  UseFile("x.txt", bad);
  // The tableaux of ka_ta are still in memory. If the save went on after the failed read, it would
  // write them over x.txt.
  Module1::InputFileDigested = false;
  Form1::mnuSaveAsTxt_Click();
  EXPECT_EQ(ReadFile("x.txt"), bad);
  EXPECT_FALSE(Module1::InputFileDigested);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  // Searching with rfind from position 0 tests only whether the text begins with these words.
  EXPECT_EQ(boxes.Calls()[0].text.rfind("Caution:  in row #4", 0), 0u);
}

TEST_F(TabCopiesTest, SaveAsTxtKeepsChangesMadeToTheInputSinceItWasRead) {
  UseFile("x.txt", Rows({"|||Max|Dep", "|||M|D", "Ka|kha||0|1", "|ka|1|0|0"}));
  ASSERT_TRUE(Read());
  // The flag claims that the loaded data are current. A save that trusted it would write Ka alone
  // and lose the input Ta added below, so the expected text shows that the file is read again.
  Module1::InputFileDigested = true;
  // Edited outside, not reloaded: a second input.
  WriteFile("x.txt", Rows({"|||Max|Dep", "|||M|D", "Ka|kha||0|1", "|ka|1|0|0", "Ta|ta|1|0|0", "|tha||0|1"}));
  Form1::mnuSaveAsTxt_Click();
  EXPECT_EQ(ReadFile("x.txt"),
            "\t\t\tMax\tDep\r\n\t\t\tM\tD\r\nKa\tka\t 1 \t\t\r\n\tkha\t\t\t 1 \r\nTa\tta\t 1 \t\t\r\n\ttha\t\t\t 1 \r\n");
}

TEST_F(TabCopiesTest, TheMenuItemSavesTheCopy) {
  UseFixture("ka_ta.txt");
  ASSERT_TRUE(Read());
  Module1::InputFileDigested = true;
  // The current file is now an empty one of another name while the flag stays true, so the
  // expected text can only come from the tableaux of ka_ta still in memory. The FileName set next
  // gives the copy its stem.
  UseFile("elsewhere.in", "");
  Module1::FileName = "copy";
  Form1::mnuSaveAsTxt.DoClick();
  EXPECT_EQ(ReadFile("copy.txt"), ReadFile(Dir() + "FilesForka_ta/ka_taBackup.txt"));
}

}  // namespace
}  // namespace input_tests
