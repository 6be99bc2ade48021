// The workbook reader's questions and messages about the layout of a sheet.
#include <gtest/gtest.h>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "input/workbook_test_support.h"
#include "platform/events.h"
#include "startup/startup.h"
#include "platform/msgbox.h"

namespace input_tests {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Tests here give the sheet as rows of text, a bar between cells, and count how often the workbook
// was opened and closed.
class WorkbookMessagesTest : public WorkbookTest {
 protected:
  // Reads the sheet, answers the one question No and returns its text; the program ends.
  std::string QuestionEndingTheProgram(const std::vector<std::string>& rows) {
    // A test may call this several times, and each call ends the program by an exception, so the
    // next one begins from the startup state.
    Form1::ResetStartupState();
    UseSheet(rows);
    boxes.Clear();
    // Queued after Clear and before Read, which asks the question and takes the answer.
    boxes.Answer(Answer::No);
    EXPECT_THROW(Read(), platform::ProgramEnded);
    EXPECT_EQ(sheet.opened, 1);
    // The workbook must be closed even when the program ends in the middle of the read.
    EXPECT_GE(sheet.closed, 1);
    // A failed expectation doesn't stop the function, so this keeps the next line from indexing an
    // empty list.
    if (boxes.Calls().empty()) return "";
    const platform::MessageBoxCall& call = boxes.Calls()[0];
    EXPECT_EQ(call.buttons, Buttons::YesNo);
    EXPECT_EQ(call.icon, Icon::Exclamation);
    EXPECT_EQ(call.title, "Marlix 2.3.2");
    // The ending shared by these questions is checked here and cut off, leaving callers to compare
    // just the part that describes the problem.
    const std::string ending = "\n\nClick Yes to edit the file, No to exit Marlix.\n\nNote:  the location of your "
                               "input file is as follows:  " +
                               CurrentPath();
    // The size is compared first because the subtraction would wrap around for a text shorter than
    // the ending. The return below uses the smaller size for the same reason.
    EXPECT_TRUE(call.text.size() > ending.size() && call.text.substr(call.text.size() - ending.size()) == ending)
        << call.text;
    return call.text.substr(0, call.text.size() - std::min(ending.size(), call.text.size()));
  }
};

const std::string kProblem = "Sorry, but it looks like there's a problem with the input file.  ";

// Constraints begin in column D, after input, candidate and frequency. In the first sheet A is in
// D and B in F, so the blank is E. The second sheet checks the plural wording and the step from Z
// to two-letter columns.
TEST_F(WorkbookMessagesTest, ABlankInTheTopRowIsNamedByItsColumns) {
  EXPECT_EQ(QuestionEndingTheProgram({"|||A||B", "|||a||b", "x|x|1|0||0"}),
            kProblem + "The top row of your file is discontinuous, with a blank cell in column E.  Since I get "
                       "confused by such blanks, this needs to be fixed before I can proceed.");
  // 23 names from D to Z, blanks in AA and AB, a name in AC.
  std::string names = "|||", shortNames = "|||";
  for (int k = 0; k < 23; ++k) {
    names += "C" + std::to_string(k) + "|";
    shortNames += "c|";
  }
  EXPECT_EQ(QuestionEndingTheProgram({names + "||Late", shortNames, "x|x|1"}),
            kProblem + "The top row of your file is discontinuous, with blank cells in columns AA to AB.  Since I "
                       "get confused by such blanks, this needs to be fixed before I can proceed.");
}

// A stands in column 4 and the first blank is column 5; 32 bars put the far name in column 36,
// which is 31 columns after that blank. The row then counts as ending at A, with one constraint.
TEST_F(WorkbookMessagesTest, ANameThirtyOneColumnsAfterTheBlankIsNotSeen) {
  UseSheet({"|||A" + std::string(32, '|') + "Far", "|||a", "x|x|1|1"});
  ASSERT_TRUE(Read());
  EXPECT_EQ(Form1::Data.NumberOfConstraints, 1);
}

TEST_F(WorkbookMessagesTest, NamesAndShortNamesMustPair) {
  const std::string rows = kProblem + "The first row should contain full constraint names, the second row constraint "
                                      "abbreviations.  ";
  const std::string since =
      "\n\nSince I need both full constraint names and abbreviations, this needs to be fixed before I can proceed.";
  // Text in A2 alone leaves row 2 the short-names row.
  EXPECT_EQ(QuestionEndingTheProgram({"|||A|B", "note||||b", "x|x|1|0|0"}),
            rows + "There's a constraint name that appears to lack an abbreviation." + since);
  // The names end in column 5 and the stray short name is in column 10, five to the right, which
  // is still near enough to be noticed.
  EXPECT_EQ(QuestionEndingTheProgram({"|||A|B", "|||a|b|||||extra", "x|x|1|0|0"}),
            rows +
                "There's a constraint abbreviation that appears to lack a corresponding name (or perhaps, you've "
                "left out one of these two rows)." +
                since);
  // Seven columns to the right of the last name is too far to be looked at.
  UseSheet({"|||A|B", "|||a|b|||||||far", "x|x|1|0|0"});
  // The stray text is now in column 12, seven past the last name, and the sheet reads as if it
  // weren't there.
  EXPECT_TRUE(Read());
}

// Sheet rows count from 1 with both heading rows included, so the empty string is row 5. The gap
// is noticed because row 6 has a candidate again; this ends the program without a question.
TEST_F(WorkbookMessagesTest, AnEmptyCandidateBetweenTwoCandidatesEndsTheProgram) {
  UseSheet({"|||A", "|||a", "x|x|1|0", "|y|0|1", "", "|z|0|1"});
  EXPECT_THROW(Read(), platform::ProgramEnded);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            kProblem + "You have a row, number 5, that has no candidate in it; i.e. there's a gap.  I can only read "
                       "files that have no gaps of this sort.  Please fix your input file, then try again.  When "
                       "you click OK, Marlix will close down.");
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Critical);
  EXPECT_EQ(boxes.Calls()[0].buttons, Buttons::OK);
  EXPECT_GE(sheet.closed, 1);
}

// With rows 5 and 6 both empty the data ends at row 4, so "z" in row 7 is neither an input nor a
// gap.
TEST_F(WorkbookMessagesTest, TwoEmptyCandidateRowsEndTheData) {
  UseSheet({"|||A", "|||a", "x|x|1|0", "|y|0|1", "", "", "z|z|1"});
  ASSERT_TRUE(Read());
  EXPECT_EQ(Form1::Data.NumberOfForms, 1);
  EXPECT_EQ(Form1::Data.Winner(1), "x");
}

// An empty frequency passes, as does a point at either end. A sign, a fraction bar, a percent
// sign, letters or a second point lead to the question, which quotes the cell as written.
TEST_F(WorkbookMessagesTest, FrequenciesAreDigitsWithAtMostOnePoint) {
  for (const char* good : {"", ".5", "2.", "10"}) {
    UseSheet({"|||A", "|||a", std::string("x|x|") + good + "|0", "|y|0.25|1"});
    EXPECT_TRUE(Read()) << good;
  }
  const std::string question =
      "Sorry, but there's a problem with your input file.  The third column should contain only numbers (1's for "
      "outright winners, 0's for outright losers, other values when there is free variation).  But in the third "
      "column of your input file, I find the following non-numerical expression:  \n\n    ";
  for (const char* bad : {"-1", "1/2", "one", "50%", "1.2.3"}) {
    EXPECT_EQ(QuestionEndingTheProgram({"|||A", "|||a", "x|x|1|0", std::string("|y|") + bad + "|1"}), question + bad);
    // The caption still shows the work in progress, since the program ended while the read was
    // under way.
    EXPECT_EQ(Form1::lblProgressWindow.Caption, "Processing Input File...");
  }
}

// In the first sheet the descriptions of *B fill rows 3 to 5, one more than the data rows, which
// is allowed. Row 6 is blank and row 7 holds text again, so the gap is reported.
TEST_F(WorkbookMessagesTest, TextBelowTheDescriptionsIsAGap) {
  // B's description runs past the data rows; an item two rows below its end is a gap.
  EXPECT_EQ(QuestionEndingTheProgram({"|||A|*B", "|||a|b", "x|x|1|0|p", "|y|0|1|q", "||||r", "", "||||s"}),
            "There's a problem with your input file.  I find that for the constraint\n\n    *B\n\nthere is a column "
            "of structural descriptions that has a gap in it.  Since I can't deal with such gaps, , this needs to be "
            "fixed before I can proceed.");
  // Eleven rows below is too far to be looked at.
  UseSheet({"|||*B", "|||b", "x|x|1|p", "|y|0|q", "", "", "", "", "", "", "", "", "", "", "|||s"});
  // The last description is in row 4 and the stray text in row 15, so it goes unnoticed and the
  // read succeeds.
  EXPECT_TRUE(Read());
}

// Uses 26 constraints, columns 4 to 29, so that the cell lies beyond Z and its name needs two
// letters.
TEST_F(WorkbookMessagesTest, AFormulaWithoutAResultIsNamedByRowAndColumn) {
  std::string names = "|||", shortNames = "|||", first = "x|x|1|", second = "|y|0|";
  for (int k = 0; k < 26; ++k) {
    names += "C" + std::to_string(k) + "|";
    shortNames += "c|";
    first += "0|";
    second += "1|";
  }
  UseSheet({names, shortNames, first, second});
  // Row first, then column: row 4 is the second candidate and column 28 is AB, hence "AB4" in the
  // message.
  sheet.unreadable = {4, 28};
  EXPECT_FALSE(Read());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "I can't read the workbook " + CurrentPath() +
                                       ". Cell AB4 holds a formula whose result was never stored. Please save it as "
                                       "tab-delimited text and open that file instead.");
  // This failure returns false instead of ending the program, so each opening must be matched by
  // one closing.
  EXPECT_EQ(sheet.closed, sheet.opened);
}

// Both heading rows are empty while row 3 holds data. Just the start of the question is compared,
// and answering No ends the program.
TEST_F(WorkbookMessagesTest, ASheetWithoutConstraintsAsksAboutThem) {
  UseSheet({"", "", "x|x|1"});
  boxes.Answer(Answer::No);
  EXPECT_THROW(Read(), platform::ProgramEnded);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  const std::string first = "Sorry, it looks like your input file doesn't have any constraints in it.  \n\n";
  EXPECT_EQ(boxes.Calls()[0].text.substr(0, first.size()), first);
}

// The second sheet has fewer constraints but more candidates than the first and lacks a
// short-names row, so leftover names, short names or counts would show.
TEST_F(WorkbookMessagesTest, ASecondWorkbookLeavesNothingOfTheFirst) {
  UseSheet({"|||A|B|C", "|||a|b|c", "x|x|1|0|1|1", "|y|0|1|0|0"});
  ASSERT_TRUE(Read());
  UseSheet({"|||Only", "x|x|1|1", "|y|0|0", "|z|0|2"});
  ASSERT_TRUE(Read());
  const TableauData& d = Form1::Data;
  EXPECT_EQ(d.NumberOfConstraints, 1);
  EXPECT_EQ(d.ConstraintName(1), "Only");
  // Row 2 already holds data, so the full name stands as the short name too.
  EXPECT_EQ(d.Abbrev(1), "Only");
  EXPECT_EQ(d.Winner(1), "x");
  EXPECT_EQ(d.NumberOfRivals(1), 2);
  // Once "x" is taken out as the winner, "y" is rival 1 and "z" rival 2, with the 2 violations of
  // its row.
  EXPECT_EQ(d.RivalViolations(1, 2, 1), 2);
}

}  // namespace
}  // namespace input_tests
