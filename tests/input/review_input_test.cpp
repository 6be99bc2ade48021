// Files a user could write that the first reading of the input area got wrong.
#include <gtest/gtest.h>

#include "core/form1_state.h"
#include "core/state.h"
#include "input/digest.h"
#include "input/input_test.h"
#include "platform/events.h"

namespace input_tests {
namespace {

class ReviewInput : public InputTest {};

// A file without a row of short names whose one input stands in row 2 has an input form.
TEST_F(ReviewInput, OneInputWithoutShortNamesIsRead) {
  for (const std::string& bytes : {Rows({"|||Max|Dep", "Ka|ka|1|0|0", "|kha||0|1"}),
                                   Rows({"", "a|b|c|Max|Dep", "", "Ka|ka|1|0|0", "|kha||0|1"})}) {
    boxes.Clear();
    UseFile("x.txt", bytes);
    try {
      ASSERT_TRUE(Read());
    } catch (const platform::ProgramEnded&) {
      FAIL() << "the program ended: " << (boxes.Calls().empty() ? "" : boxes.Calls()[0].text);
    }
    EXPECT_TRUE(boxes.Calls().empty());
    const TableauData& d = Form1::Data;
    ASSERT_EQ(d.NumberOfForms, 1);
    EXPECT_EQ(d.InputForm(1), "Ka");
    EXPECT_EQ(d.Abbrev(2), "Dep");
    EXPECT_EQ(d.Winner(1), "ka");
    ASSERT_EQ(d.NumberOfRivals(1), 1);
    EXPECT_EQ(d.Rival(1, 1), "kha");
    EXPECT_EQ(d.RivalViolations(1, 1, 2), 1);
  }
}

}  // namespace
}  // namespace input_tests
