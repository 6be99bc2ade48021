// Violation counts computed from the structural descriptions of a workbook, and the findings that
// end the program.
#include <gtest/gtest.h>

#include "core/form1_state.h"
#include "core/state.h"
#include "input/workbook_test_support.h"
#include "platform/events.h"
#include "platform/msgbox.h"
#include "startup/startup.h"

namespace input_tests {
namespace {

using platform::Icon;

// Feeds small sheets to the workbook reader and checks either the violation counts it computes or
// the message with which it ends the program. A constraint's descriptions are read down its
// column, whichever candidate shares the row. Markedness constraints list patterns to find in a
// candidate; Faithfulness constraints have two lists, each under a keyword, that are compared
// between input and candidate. Counts are flattened to one line per candidate, winner first, so a
// whole tableau can be compared at once.
class StructuralDescriptionsTest : public WorkbookTest {
 protected:
  // "input candidate: count count ..." for each winner, then its rivals.
  std::vector<std::string> Counts() {
    const TableauData& d = Form1::Data;
    std::vector<std::string> lines;
    for (int32_t i = 1; i <= d.NumberOfForms; ++i) {
      std::string line = d.InputForm(i) + " " + d.Winner(i) + ":";
      for (int32_t k = 1; k <= d.NumberOfConstraints; ++k) line += " " + std::to_string(d.WinnerViolations(i, k));
      lines.push_back(line);
      for (int32_t j = 1; j <= d.NumberOfRivals(i); ++j) {
        line = d.InputForm(i) + " " + d.Rival(i, j) + ":";
        for (int32_t k = 1; k <= d.NumberOfConstraints; ++k)
          line += " " + std::to_string(d.RivalViolations(i, j, k));
        lines.push_back(line);
      }
    }
    return lines;
  }
  std::vector<std::string> CountsOf(const std::vector<std::string>& rows) {
    UseSheet(rows);
    EXPECT_TRUE(Read());
    EXPECT_TRUE(boxes.Calls().empty()) << (boxes.Calls().empty() ? "" : boxes.Calls()[0].text);
    return Counts();
  }
  // Reads the sheet, which must end the program through the exit sequence after one message.
  platform::MessageBoxCall Finding(const std::vector<std::string>& rows) {
    // An earlier finding has already ended the program once in the same test, so the state is
    // reset before each sheet.
    Form1::ResetStartupState();
    UseSheet(rows);
    // Boxes of an earlier sheet would spoil the count of one below.
    boxes.Clear();
    try {
      Read();
      ADD_FAILURE() << "the program did not end";
    } catch (const platform::ProgramEnded& e) {
      EXPECT_FALSE(e.AtOnce);
    }
    EXPECT_EQ(boxes.Calls().size(), 1u);
    // The check above does not stop the helper, so a missing box gives an empty call that the
    // caller can compare without reading past the list.
    return boxes.Calls().empty() ? platform::MessageBoxCall{} : boxes.Calls()[0];
  }
  // The text of the common problem message around `problem`.
  static std::string Problem(const std::string& problem) {
    return "Sorry, but I've found a problem in your input file. \n\n" + problem +
           "\n\nPlease exit Marlix and make the needed changes in your input file.  Then restart Marlix and try "
           "again.";
  }
};

const char* const kPleaseExitAndChange =
    "Please exit Marlix, and change your input file.  Use the null symbol < to mark locations of insertion and "
    "deletion.  Then start Marlix and try again.";

TEST_F(StructuralDescriptionsTest, FaithfulnessOfInputAndOutputAndOfTwoGroups) {
  // The Ident(voice) column reads Input, t, Output, d, so it penalizes only an input t that
  // surfaces as d. Faith(voice) has Group1 and Group2 instead and penalizes the change in both
  // directions. Hence pat to pad costs 1 and 1, but pad to pat costs 0 and 1.
  EXPECT_EQ(CountsOf({"|||Ident(voice)|Faith(voice)", "|||Id|F", "pat|pat|1|Input|Group1", "|pad|0|t|t",
                      "pad|pad|1|Output|Group2", "|pat|0|d|d"}),
            (std::vector<std::string>{"pat pat: 0 0", "pat pad: 1 1", "pad pad: 0 0", "pad pat: 0 1"}));
}

TEST_F(StructuralDescriptionsTest, MarkednessCountsEveryPlaceAPatternMatches) {
  // *Two's patterns "a" and "\vow" both match every a.
  EXPECT_EQ(CountsOf({"|||*aa|*[a|*a]|*ab|*Long|*Two", "|||aa|[a|a]|ab|long|two",
                      "x|aaa|1|aa|[a|a]|ab|abcdefg|a", "|baa|0||||||\\vow", "|aab|0", "|a<b|0"}),
            (std::vector<std::string>{"x aaa: 2 1 1 0 0 6", "x baa: 1 0 1 0 0 4", "x aab: 1 1 0 1 0 4",
                                      "x a<b: 0 1 0 1 0 2"}));
}

TEST_F(StructuralDescriptionsTest, TheNullSymbolMarksInsertionAndDeletion) {
  // Keywords in any case and in any order; a constraint of keywords alone counts nothing.
  EXPECT_EQ(CountsOf({"|||Max(C)|Dep(V)|F:Keywords", "|||Max|Dep|F", "pa<t|pa<t|1|OUTPUT|input|Input",
                      "|pa<<|0|<|<|Output", "|paat|0|Input|output", "|||t|a"}),
            (std::vector<std::string>{"pa<t pa<t: 0 0 0", "pa<t pa<<: 1 0 0", "pa<t paat: 0 1 0"}));
}

TEST_F(StructuralDescriptionsTest, AColumnWithAnythingButDigitsIsADescriptionThroughout) {
  // The 2 read for "ab" is replaced by the count of the patterns "2" and "1.5".
  EXPECT_EQ(CountsOf({"|||*Num|Counts", "|||n|c", "x|ab|1|2|2", "|a2|0|1.5|1"}),
            (std::vector<std::string>{"x ab: 0 2", "x a2: 1 1"}));
}

TEST_F(StructuralDescriptionsTest, NaturalClassesAreFoundWithoutRegardToCaseAndBlankLinesNeverMatch) {
  // An empty line taken as a pattern would match everywhere, and b would then no longer count 0
  // for *Gap.
  WriteClass("Gap.txt", "\n\na\n");
  EXPECT_EQ(CountsOf({"|||*V|*Gap", "|||v|g", "x|ba|1|\\VOW|\\gap", "|b|0"}),
            (std::vector<std::string>{"x ba: 1 1", "x b: 0 0"}));
}

TEST_F(StructuralDescriptionsTest, AMissingNaturalClassEndsTheProgram) {
  const std::string folder = Module1::ProgramFolder + "/NatClasses/";
  // A name that is no plain file name is not looked for.
  for (const std::string name : {"zzz", "..x", "a/b"}) {
    platform::MessageBoxCall call = Finding({"|||*C", "|||c", "x|x|1|\\" + name});
    EXPECT_EQ(call.text, "Sorry, but I've found a problem.  Your input file requires that the directory \n\n    " +
                             folder + "\n\ncontain a natural-class file (list of sounds) named\n\n    " + name +
                             ".txt\n\nBut I can't find this file.  Please install or create this file, or change "
                             "your input file, before proceeding further.");
    EXPECT_EQ(call.icon, Icon::Critical);
  }
}

TEST_F(StructuralDescriptionsTest, AClassOfMoreThan255MembersEndsTheProgram) {
  std::string lines;
  for (int i = 0; i < 255; ++i) lines += "a\n";
  WriteClass("big.txt", lines);
  // 255 members are still allowed. All of them are a, yet aa counts 2 and not 510, because a place
  // that matches a class counts once however many members fit. Separate patterns in a column, by
  // contrast, add up.
  EXPECT_EQ(CountsOf({"|||*Big", "|||b", "x|aa|1|\\big"}), (std::vector<std::string>{"x aa: 2"}));
  // One more line makes 256 members, the first number that is refused.
  WriteClass("big.txt", lines + "b\n");
  platform::MessageBoxCall call = Finding({"|||*Big", "|||b", "x|aa|1|\\big"});
  EXPECT_EQ(call.text, "Sorry, but I've found a problem.  The natural-class file\n\n    " + Module1::ProgramFolder +
                           "/NatClasses/big.txt\n\nhas more than 255 lines, but a natural class can have at most 255 "
                           "members.  Please shorten this file before proceeding further.");
}

TEST_F(StructuralDescriptionsTest, FindingsInTheListsEndTheProgram) {
  struct Case {
    std::vector<std::string> rows;
    std::string problem;
  };
  // Each sheet breaks one rule. The gap is an empty cell above a filled one; columns that merely
  // end early are accepted elsewhere. In the length case \obs stands between t and dd, but the
  // message compares t with dd, one character against two. A repeat within one list, such as d
  // twice under Output, has its own message, apart from that for an item found in both lists, such
  // as t under Input and Output. Group 2 with a single blank is accepted as a keyword.
  const std::vector<Case> cases = {
      {{"|||*A", "|||a", "x|x|1|", "|y|0|p"},
       "For the constraint *A, there is a gap in the column of structural descriptions, which Marlix can't handle."},
      {{"|||*A", "|||a", "x|x|1|p\\ab"},
       "Back slashes in input files must precede three-letter sequences designating file names for natural class "
       "files.\n\nBut in your input file, this is not so for the entry:\n\n    p\\ab"},
      {{"|||Ident", "|||i", "x|x|1|Input", "|y|0|t"},
       "You've got a Faithfulness constraint, Ident, that lists structural descriptions only for the input, not the "
       "output."},
      {{"|||Ident", "|||i", "x|x|1|Output", "|y|0|t"},
       "You've got a Faithfulness constraint, Ident, that lists structural descriptions only for the output, not "
       "the input."},
      {{"|||Ident", "|||i", "x|x|1|Group1", "|y|0|t"},
       "You've got a Faithfulness constraint, Ident, that lists structural descriptions only for the first, not the "
       "second group of sounds involved."},
      {{"|||Ident", "|||i", "x|x|1|Group 2", "|y|0|t"},
       "You've got a Faithfulness constraint, Ident, that lists structural descriptions only for the second, not "
       "the first group of sounds involved."},
      {{"|||Ident", "|||i", "x|x|1|Input", "|y|0|t", "|||\\obs", "|||Output", "|||dd"},
       "The strings used in formalizing Faithfulness constraints must all be the same length. But for the "
       "constraint\n\n   Ident\n\nI've found a difference in length between the following two strings:\n\n   t   dd"},
      {{"|||*A", "|||a", "x|x|1|p", "|y|0|q", "|||p"},
       "The constraint\n\n   *A\n\nincludes a repeated item in its list of cases.  This will cause single "
       "violations to be counted multiple times.\n\nThe repeated item is:\n\n   p"},
      {{"|||Ident", "|||i", "x|x|1|Input", "|y|0|t", "|||Output", "|||d", "|||d"},
       "The constraint\n\n   Ident\n\nincludes a repeated item in its list of cases.  This will cause single "
       "violations to be counted multiple times.\n\nThe repeated item is:\n\n   d"},
      {{"|||Ident", "|||i", "x|x|1|Input", "|y|0|t", "|||Output", "|||t"},
       "The Faithfulness constraint\n\n   Ident\n\nincludes an identical item in both of its lists.  For this item, "
       "it therefore will penalize Faithfulness.\n\n(If you truly want to use a constraint that does this, please "
       "enter the violations by hand in the input file.  Marlix is designed to treat such cases as errors, in order "
       "to protect the user.)\n\nThe repeated item is:\n\n   t"},
  };
  for (const Case& c : cases) {
    platform::MessageBoxCall call = Finding(c.rows);
    EXPECT_EQ(call.text, Problem(c.problem));
    EXPECT_EQ(call.icon, Icon::Critical);
  }
}

TEST_F(StructuralDescriptionsTest, AFaithfulnessPatternNeedsAKeywordOfItsOwnConstraint) {
  const std::string before =
      "Sorry, but I've found a problem in your input file. \n\nYou've included in the structural description file "
      "an entry for a Faithfulness constraint.  In all such entries, each list of violation strings must be "
      "preceded by either Group1, Group2, Input, or Output.  But for the constraint ";
  const std::string after = " is not preceded by any of these four. \n\n" + std::string(kPleaseExitAndChange);
  // The second constraint does not inherit the first one's Output.
  platform::MessageBoxCall call =
      Finding({"|||Ident(a)|Ident(b)", "|||IdA|IdB", "x|x|1|Input|d", "|y|0|t", "|||Output", "|||d"});
  EXPECT_EQ(call.text, before + "IdB, the string \n\nd\n\n" + after);
  EXPECT_EQ(call.icon, Icon::Exclamation);
  // Two blanks before the digit make no keyword.
  call = Finding({"|||Ident", "|||Id", "x|x|1|group  1", "|y|0|t"});
  EXPECT_EQ(call.text, before + "Id, the string \n\ngroup  1\n\n" + after);
}

TEST_F(StructuralDescriptionsTest, CandidatesOfAFaithfulnessConstraintHaveTheLengthOfTheirInput) {
  const std::string intro =
      "Sorry, but I've found a problem in your input file. \n\nYou've included a structural description file that "
      "assesses Faithfulness violations.  For this to work, all candidates must have the same length as the input "
      "form.  ";
  // ʰ is a character of its own.
  platform::MessageBoxCall call = Finding({"|||Ident", "|||Id", "ta|tʰa|1|Input", "|ta|0|t", "|||Output", "|||d"});
  EXPECT_EQ(call.text, intro + "But the following input form:  \n\nta\n\nis not the same length as its surface "
                               "form:  \n\ntʰa\n\n" + kPleaseExitAndChange);
  EXPECT_EQ(call.icon, Icon::Exclamation);
  // The winner now fits its input, so the check goes on to the rival, whose message has a
  // different wording and indents both forms.
  call = Finding({"|||Ident", "|||Id", "ta|ta|1|Input", "|tʰa|0|t", "|||Output", "|||d"});
  EXPECT_EQ(call.text, intro + "But the following rival candidate:  \n\n    tʰa\n\nis not the same length as its "
                               "input form:  \n\n    ta\n\n\n" + kPleaseExitAndChange);
}

}  // namespace
}  // namespace input_tests
