// Sizing the data model from a pre-scan of the input file.
#include <gtest/gtest.h>

#include "core/form1_state.h"
#include "core/state.h"
#include "input/digest.h"
#include "input/input_test.h"
#include "platform/events.h"
#include "platform/files.h"

namespace input_tests {
namespace {

using platform::Icon;

// Checks how large the arrays become for a given input file, and what happens when a file has
// nothing to size by, is missing or is too large. Some tests call the pre-scan alone and look at
// the bounds; others run the whole read, which must leave earlier data in place when it refuses a
// file for lack of memory. The limits contain spare room, so the expected values are written as a
// count plus the reserve.
class SizingTest : public InputTest {};

TEST_F(SizingTest, TabDelimitedBoundsComeFromTheLargestInput) {
  UseFile("x.txt", Rows({"|||A|B|C", "|||a|b|c", "In1|w|1", "|r1", "|r2", "|r3", "", "In2|w|1", "|r1"}));
  ASSERT_TRUE(Form1::RedimensionTheArrays());
  EXPECT_EQ(Module1::MaximumNumberOfConstraints, 3);
  // Two inputs and three spare places.
  EXPECT_EQ(Form1::Data.MaximumNumberOfForms, 2 + 3);
  // In1 has four candidates, w and r1 to r3. One is the winner, which leaves three rivals, and
  // three spare places make 6.
  EXPECT_EQ(Form1::Data.MaximumNumberOfRivals, (4 - 1) + 3);
  // The dimensions run input, rival, constraint, so their upper bounds repeat the three maximums:
  // 5, 6 and 3.
  EXPECT_EQ(Form1::Data.RivalViolations.UBound(1), 5);
  EXPECT_EQ(Form1::Data.RivalViolations.UBound(2), 6);
  EXPECT_EQ(Form1::Data.RivalViolations.UBound(3), 3);
  // With no a priori rankings in the file the bound is the bare reserve, to which a keyword file
  // adds its own count.
  EXPECT_EQ(Form1::Data.MaximumNumberOfAPrioriRankings, 100000);
}

TEST_F(SizingTest, ATrailingTabMakesTheArraysOneLarger) {
  UseFixture("trailing_tab.txt");
  ASSERT_TRUE(Form1::RedimensionTheArrays());
  EXPECT_EQ(Module1::MaximumNumberOfConstraints, 4);
  EXPECT_EQ(Form1::Data.ConstraintName.UBound(), 4);
}

TEST_F(SizingTest, KeywordFileCountsRivalsAndAPrioriRankings) {
  // Two constraints share a line and still count as two, and the ranking keyword is found in
  // either spelling of its capitals.
  UseFile("x.in", "constraint:  A\r\nconstraint:  B, constraint:  C\r\n"
                  "a priori ranking: A >> B\r\nA Priori Ranking: B >> C\r\n"
                  "input:  ka\r\nwinner:  ka\r\nrival:  kha\r\nrival:  a\r\nrival:  ga\r\n"
                  "input:  ta\r\nwinner:  ta\r\nrival:  tha\r\n");
  ASSERT_TRUE(Form1::RedimensionTheArrays());
  EXPECT_EQ(Module1::MaximumNumberOfConstraints, 3);
  EXPECT_EQ(Form1::Data.MaximumNumberOfForms, 2 + 3);
  // The largest input, ka, has three rival lines. The winner has a keyword of its own here, so
  // nothing is subtracted before the three spare places are added.
  EXPECT_EQ(Form1::Data.MaximumNumberOfRivals, 3 + 3);
  // The two rankings come on top of the reserve: 100000 + 2.
  EXPECT_EQ(Form1::Data.MaximumNumberOfAPrioriRankings, 100002);
}

TEST_F(SizingTest, NoInputFormsOrNoConstraintsEndTheProgramAtOnce) {
  struct Case {
    std::string fixture, problem;
  };
  for (const Case& c : {Case{"header_only.txt", "I couldn't detect any input forms in it."},
                        Case{"no_tab_in_first_row.txt", "I couldn't detect any constraints in it."},
                        Case{"x.txt", "I couldn't detect any constraints in it."}}) {
    boxes.Clear();
    // Constraint names start in the fourth cell, so a first row of three cells has none, even
    // though the second row is longer.
    if (c.fixture == "x.txt")
      UseFile("x.txt", Rows({"A|B|C", "|||M|D", "Ka|ka|1|0|0"}));  // three cells
    else
      UseFixture(c.fixture);
    try {
      Form1::RedimensionTheArrays();
      ADD_FAILURE() << c.fixture << " should have ended the program";
    } catch (const platform::ProgramEnded& e) {
      // These endings skip the exit sequence, unlike the findings about structural descriptions.
      EXPECT_TRUE(e.AtOnce);
    }
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "There's a problem with your input file:  " + c.problem +
                                         "  Please edit the file and try again.\n\nClick OK to exit Marlix.");
    EXPECT_EQ(boxes.Calls()[0].icon, Icon::Critical);
  }
}

TEST_F(SizingTest, AMissingFileReCreatesNothing) {
  UseFixture("ka_ta.txt");
  ASSERT_TRUE(Read());
  // The file goes only after it has been read, so there are loaded data that a failed pre-scan
  // could destroy.
  platform::files::DeleteFile(CurrentPath());
  boxes.Clear();
  EXPECT_FALSE(Form1::RedimensionTheArrays());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Sorry, I can't find the file " + CurrentPath() + ".  Click OK to continue.");
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
  // Max comes from the earlier read; arrays created anew would have lost it.
  EXPECT_EQ(Form1::Data.ConstraintName(1), "Max");
}

TEST_F(SizingTest, AFileTooLargeForMemoryIsRefusedWithAMessage) {
  std::string header = "||";
  for (int k = 1; k <= 3000; ++k) header += "|C" + std::to_string(k);
  std::vector<std::string> rows = {header, "|||"};
  // What would be stored: 103,000 candidates of 3,000 violation counts each, past 1 GiB.
  for (int i = 1; i <= 3000; ++i) rows.push_back("In" + std::to_string(i) + "|w|1");
  // Rows without an input name belong to the input above them, so all 100,000 rivals fall to
  // In3000. With the 3,000 winners that makes 309,000,000 counts, or 1,236,000,000 bytes at four
  // bytes each, against 1,073,741,824 in 1 GiB.
  for (int j = 1; j <= 100000; ++j) rows.push_back("|r");
  UseFile("x.txt", Rows(rows));
  EXPECT_FALSE(Read());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Program error.  Please contact " + Module1::SupportContactText +
                                       ", including a copy of your input file and specifying error #77739.");
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Critical);
  EXPECT_FALSE(Module1::InputFileDigested);
}

TEST_F(SizingTest, OneLargeInputAmongManySmallOnesIsRead) {
  // Sized by the largest input for all 3,000 this would pass 1 GiB; what it holds is small.
  std::vector<std::string> rows = {"|||A|B", "|||a|b"};
  for (int i = 1; i <= 3000; ++i) rows.push_back("In" + std::to_string(i) + "|w|1|0|1");
  // These rivals all belong to In3000. The file holds 43,000 candidates with two counts each,
  // 86,000 in all.
  for (int j = 1; j <= 40000; ++j) rows.push_back("|r" + std::to_string(j) + "||1|0");
  UseFile("x.txt", Rows(rows));
  ASSERT_TRUE(Read());
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Form1::Data.NumberOfForms, 3000);
  EXPECT_EQ(Form1::Data.NumberOfRivals(3000), 40000);
  EXPECT_EQ(Form1::Data.Rival(3000, 40000), "r40000");
  EXPECT_EQ(Form1::Data.RivalViolations(3000, 40000, 1), 1);
  // Input 1 has no rivals, yet a rival number that is valid for input 3000 can be asked for here
  // and gives 0.
  EXPECT_EQ(Form1::Data.RivalViolations(1, 40000, 1), 0);
}

TEST_F(SizingTest, AFileTooLargeForTheMemoryLeftIsRefusedBeforeItIsRead) {
  // The three extensions stand for the tab-delimited, the keyword and the workbook form of input.
  for (const char* name : {"big.txt", "big.in", "big.xls"}) {
    UseFixture("ka_ta.txt");
    ASSERT_TRUE(Read());
    boxes.Clear();
    UseFile(name, std::string(4096, 'x'));
    // The file is exactly as large as the simulated memory, and that is already too much.
    platform::files::SimulateMemoryForReading(4096);
    EXPECT_FALSE(Read()) << name;
    // The limit is lifted before the next pass, which has to read ka_ta.txt successfully.
    platform::files::SimulateMemoryForReading(-1);
    ASSERT_EQ(boxes.Calls().size(), 1u) << name;
    EXPECT_EQ(boxes.Calls()[0].text, "Program error.  Please contact " + Module1::SupportContactText +
                                         ", including a copy of your input file and specifying error #77739.");
    EXPECT_FALSE(Module1::InputFileDigested);
    EXPECT_EQ(Form1::Data.ConstraintName(1), "Max") << name;
  }
}

TEST_F(SizingTest, ASecondFileLeavesNothingOfTheFirst) {
  UseFile("first.txt", Rows({"|||Max|Dep|Extra", "|||M|D|E", "Ka|ka|1|0|0|0"}));
  ASSERT_TRUE(Read());
  // Both marks are set by hand after the read, so a later read has to clear them itself.
  Module1::APrioriRanking(1, 2) = true;
  Form1::Data.IsFaithfulness(1) = true;
  UseFixture("ka_ta.txt");
  ASSERT_TRUE(Read());
  // The loop runs from slot 0 to the upper bound, so names left in spare places would be noticed
  // too.
  for (int k = 0; k <= Form1::Data.ConstraintName.UBound(); ++k) EXPECT_NE(Form1::Data.ConstraintName(k), "Extra");
  for (int i = 0; i <= Module1::APrioriRanking.UBound(1); ++i)
    for (int j = 0; j <= Module1::APrioriRanking.UBound(2); ++j) EXPECT_FALSE(Module1::APrioriRanking(i, j));
  EXPECT_FALSE(Form1::Data.IsFaithfulness(1));
}

TEST(FindMaximumNumberOfRivals, IgnoresSlotZeroAndStartsFromZero) {
  Array1<int32_t> counts(3);
  // Slot 0 holds the largest value, so a search that included it would give 9 instead of 5.
  counts(0) = 9;
  counts(1) = 2;
  counts(2) = 5;
  counts(3) = 1;
  EXPECT_EQ(Form1::FindMaximumNumberOfRivals(counts), 5);
  Array1<int32_t> negative(2);
  negative(1) = -4;
  negative(2) = -1;
  // The search starts from 0, and neither -4 nor -1 exceeds that.
  EXPECT_EQ(Form1::FindMaximumNumberOfRivals(negative), 0);
}

}  // namespace
}  // namespace input_tests
