// Cells of workbook files as a spreadsheet shows them: the constants TRUE and FALSE and the error
// constants are texts, not numbers.
#include <gtest/gtest.h>

#include "core/state.h"
#include "input/workbook_test_support.h"
#include "platform/events.h"
#include "platform/msgbox.h"
#include "startup/startup.h"

namespace input_tests {
namespace {

using platform::Answer;

// Reads two workbooks whose third column holds a constant that is not a number, declines the
// question that follows, and checks that the question quotes the constant as text before the
// program ends.
class ReviewWorkbookTest : public WorkbookTest {};

TEST_F(ReviewWorkbookTest, BooleanAndErrorConstantsAreNoFrequencies) {
  const std::string question =
      "Sorry, but there's a problem with your input file.  The third column should contain only numbers (1's for "
      "outright winners, 0's for outright losers, other values when there is free variation).  But in the third "
      "column of your input file, I find the following non-numerical expression:  \n\n    ";
  for (const auto& [workbook, text] : {std::pair<std::string, std::string>{"BooleanFrequency.xls", "TRUE"},
                                       std::pair<std::string, std::string>{"ErrorFrequency.xls", "#N/A"}}) {
    // The first pass ends the program, so the startup state is put back before the second one
    // reads.
    Form1::ResetStartupState();
    boxes.Clear();
    UseWorkbook(workbook);
    // The answer has to be waiting before the read, because the question comes up inside it.
    boxes.Answer(Answer::No);
    EXPECT_THROW(Read(), platform::ProgramEnded) << workbook;
    ASSERT_EQ(boxes.Calls().size(), 1u) << workbook;
    const std::string& shown = boxes.Calls()[0].text;
    // The text is cut before its closing instructions, so the comparison ends with the quoted
    // cell.
    EXPECT_EQ(shown.substr(0, shown.find("\n\nClick Yes")), question + text) << workbook;
  }
}

}  // namespace
}  // namespace input_tests
