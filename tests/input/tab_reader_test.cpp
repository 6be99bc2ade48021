// The tab-delimited reader on the files a user could write.
#include <gtest/gtest.h>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "input/digest.h"
#include "input/input_test.h"
#include "input/tab_reader.h"
#include "platform/events.h"
#include "platform/files.h"

namespace input_tests {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// One candidate as the reader left it: input number, its text, frequency and violations.
struct Candidate {
  // Input numbers count from 1, because this value goes straight into the store's lookups and into
  // the seen counter of the test.
  int input;
  std::string rival;
  double frequency;
  std::vector<int32_t> violations;
};

// Names and abbrevs run parallel, one entry per constraint, and each candidate's violations need
// one entry per constraint too, since the test indexes all of them with the same k. A shorter list
// would be read past its end.
struct Expected {
  std::string fixture;
  std::vector<std::string> inputs;
  std::vector<std::string> names, abbrevs;
  // File order matters: a candidate's position within its own input becomes its rival number.
  std::vector<Candidate> candidates;  // in file order
};

// Each Expected value becomes one run of the test below, with the boxes and file helpers of
// InputTest.
class TabReaderTest : public InputTest, public ::testing::WithParamInterface<Expected> {};

// Compares the whole store with the expected table in three passes: constraints, inputs, then
// candidates with their frequencies and violations.
TEST_P(TabReaderTest, StoresWhatTheFileHolds) {
  const Expected& e = GetParam();
  UseFixture(e.fixture);
  // This read stops before winners are chosen, so the candidates that a full Read would take out
  // as winners still stand in the rival list. With ka_ta.txt, "ka" is Rival(1, 1) here but
  // Winner(1) after Read.
  ASSERT_TRUE(ReadCandidatesOnly());
  EXPECT_TRUE(boxes.Calls().empty());
  const TableauData& d = Form1::Data;

  // An assertion rather than an expectation, because the loop below indexes the expected vectors
  // up to this count. The store counts from 1 and the vectors from 0, hence k - 1.
  ASSERT_EQ(d.NumberOfConstraints, static_cast<int32_t>(e.names.size()));
  for (int32_t k = 1; k <= d.NumberOfConstraints; ++k) {
    EXPECT_EQ(d.ConstraintName(k), e.names[k - 1]) << k;
    EXPECT_EQ(d.Abbrev(k), e.abbrevs[k - 1]) << k;
  }
  ASSERT_EQ(d.NumberOfForms, static_cast<int32_t>(e.inputs.size()));
  for (int32_t i = 1; i <= d.NumberOfForms; ++i) EXPECT_EQ(d.InputForm(i), e.inputs[i - 1]);

  // One counter per input, with slot 0 unused so that input numbers index it directly.
  std::vector<int> seen(e.inputs.size() + 1, 0);
  for (const Candidate& c : e.candidates) {
    // Turns file order into rival numbers. For kKaTa the three candidates give (1, 1), (1, 2) and
    // (2, 1), because the second input starts its own count.
    int j = ++seen[c.input];
    EXPECT_EQ(d.Rival(c.input, j), c.rival);
    EXPECT_EQ(d.RivalFrequency(c.input, j), c.frequency) << c.rival;
    for (int32_t k = 1; k <= d.NumberOfConstraints; ++k)
      EXPECT_EQ(d.RivalViolations(c.input, j, k), c.violations[k - 1]) << c.rival << " constraint " << k;
  }
  // The loop above checks just the expected candidates. Comparing the final counters with the
  // stored counts also catches a surplus candidate that the reader should not have kept.
  for (int32_t i = 1; i <= d.NumberOfForms; ++i) EXPECT_EQ(d.NumberOfRivals(i), seen[i]) << i;
}

// Shared by the fixtures that must give the same two inputs. Read as a row: input, text,
// frequency, then violations of Max and Dep, so "kha" violates Dep once and "ta" violates Max
// once.
const std::vector<Candidate> kKaTa = {{1, "ka", 1, {0, 0}}, {1, "kha", 0, {0, 1}}, {2, "ta", 0, {1, 0}}};

INSTANTIATE_TEST_SUITE_P(
    Files, TabReaderTest,
    ::testing::Values(
        Expected{"ka_ta.txt", {"Ka", "Ta"}, {"Max", "Dep"}, {"M", "D"}, kKaTa},
        Expected{"ka_ta_lf.txt", {"Ka", "Ta"}, {"Max", "Dep"}, {"M", "D"}, kKaTa},
        Expected{"ka_ta_cr.txt", {"Ka", "Ta"}, {"Max", "Dep"}, {"M", "D"}, kKaTa},
        // Second line with a filled first and second cell: data, and the full names stand as short names.
        Expected{"no_short_names.txt", {"Ka", "Ta"}, {"Max", "Dep"}, {"Max", "Dep"}, kKaTa},
        // A second line whose first cell is empty holds short names; its cells 2 and 3 are ignored.
        Expected{"second_line_first_cells.txt", {"Ka"}, {"Max", "Dep"}, {"M", "D"},
                 {{1, "ka", 1, {0, 0}}, {1, "kha", 0, {0, 1}}}},
        // An empty second line announces short names in the next non-blank line.
        Expected{"empty_second_line.txt", {"Ka"}, {"Max", "Dep"}, {"M", "D"},
                 {{1, "ka", 1, {0, 0}}, {1, "kha", 0, {0, 1}}}},
        Expected{"blank_lines.txt", {"Ka", "Ta"}, {"Max", "Dep"}, {"M", "D"}, kKaTa},
        // Constraints the short-names row does not reach keep their full names.
        Expected{"short_names_row_short.txt", {"Ka"}, {"Max", "Dep", "Onset"}, {"M", "Dep", "Onset"},
                 {{1, "ka", 1, {0, 0, 1}}, {1, "kha", 0, {0, 1, 0}}}},
        Expected{"missing_violation_cells.txt", {"Ka"}, {"Max", "Dep", "Onset"}, {"M", "D", "O"},
                 {{1, "ka", 1, {2, 0, 0}}, {1, "kha", 0, {0, 0, 0}}}},
        // Violations: empty, 2.5, 3.5 (halves to even), -1, text, text after a number.
        // Frequencies 1, .5, "3 apples", empty.
        Expected{"numbers.txt", {"In"}, {"A", "B", "C", "D", "E", "F"}, {"A", "B", "C", "D", "E", "F"},
                 {{1, "a", 1, {0, 2, 4, -1, 0, 0}},
                  {1, "b", .5, {0, 0, 0, 0, 0, 0}},
                  {1, "c", 3, {0, 0, 0, 0, 0, 0}},
                  {1, "d", 0, {0, 0, 0, 0, 0, 0}}}},
        // One tab at the end of the first row makes no constraint; two make one with an empty name.
        Expected{"trailing_tab.txt", {"In"}, {"A", "B", "C"}, {"a", "b", "c"}, {{1, "x", 1, {1, 1, 1}}}},
        Expected{"two_trailing_tabs.txt", {"In"}, {"A", "B", "C", ""}, {"a", "b", "c", ""},
                 {{1, "x", 1, {1, 1, 1, 0}}}},
        // A candidate before the first input belongs to no input.
        Expected{"candidates_before_first_input.txt", {"Ka"}, {"Max", "Dep"}, {"M", "D"},
                 {{1, "ka", 1, {0, 0}}, {1, "kha", 0, {0, 1}}}},
        // Not UTF-8: read as Windows-1252.
        Expected{"windows_1252.txt", {"K\u00e1"}, {"Max", "Dep"}, {"M", "D"},
                 {{1, "k\u00e1", 1, {0, 0}}, {1, "kh\u00e1", 0, {0, 1}}}}),
    [](const ::testing::TestParamInfo<Expected>& info) {
      // Test names may hold just letters, digits and underscores, so the name is cut at the first
      // dot: "ka_ta.txt" gives "ka_ta". Two fixtures that differ only after that dot would
      // collide.
      std::string name = info.param.fixture.substr(0, info.param.fixture.find('.'));
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

class TabReaderMessages : public InputTest {};

// In the rows of these tests a bar stands for a tab. The blanks around " Ka " survive while those
// around " ka " are trimmed, so the two columns must not share one trimming step.
TEST_F(TabReaderMessages, InputFormsKeepTheirBlanksAndCandidatesLoseThem) {
  UseFile("x.txt", Rows({"|||C1", "|||c1", " Ka | ka |1|0"}));
  ASSERT_TRUE(ReadCandidatesOnly());
  EXPECT_EQ(Form1::Data.InputForm(1), " Ka ");
  EXPECT_EQ(Form1::Data.Rival(1, 1), "ka");
}

// Runs the full Read on both text formats, tab-delimited and labelled lines, since each has to
// clear the markup tags.
TEST_F(TabReaderMessages, TextFilesAreNeverInThePhoneticFont) {
  // As a workbook in the phonetic font leaves them.
  for (const char* name : {"x.txt", "x.in"}) {
    SCOPED_TRACE(name);
    // Set anew in each pass: the first read empties the tags, and starting the second with empty
    // ones would prove nothing.
    Module1::SymbolTag1 = "\\ss";
    Module1::SymbolTag2 = "\\se";
    if (std::string(name) == "x.txt")
      UseFile(name, Rows({"|||C1", "|||c1", "Ka|ka|1|0"}));
    else
      UseFile(name, "Constraint:  C1\r\nAbbreviation:  c1\r\nInput:  Ka\r\nWinner:  ka\r\nc1, 0\r\n");
    ASSERT_TRUE(Read());
    EXPECT_EQ(Module1::SymbolTag1, "");
    EXPECT_EQ(Module1::SymbolTag2, "");
  }
}

// Blanks are dropped before the number is formed, not taken as its end: "1 500" gives 1500 rather
// than 1, and " 2 0 . 5" gives 20.5.
TEST_F(TabReaderMessages, BlanksInsideAFrequencyAreIgnored) {
  UseFile("x.txt", Rows({"|||C1", "|||c1", "Ka|ka|1 500|0", "|kha| 2 0 . 5|1"}));
  ASSERT_TRUE(ReadCandidatesOnly());
  EXPECT_EQ(Form1::Data.RivalFrequency(1, 1), 1500);
  EXPECT_EQ(Form1::Data.RivalFrequency(1, 2), 20.5);
}

TEST_F(TabReaderMessages, TooManyColumnsNamesTheRowWithoutCountingBlankLines) {
  UseFixture("too_many_columns.txt");
  // The digested flag and the caption start with values the failed read must undo; otherwise the
  // checks for false and for an empty caption could pass without the reader doing anything.
  Module1::InputFileDigested = true;
  Form1::lblProgressWindow.SetCaption("Working");
  EXPECT_FALSE(Read());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Caution:  in row #4 of your input file, you have more columns of constraint violations than you have "
            "actual constraints.");
  EXPECT_EQ(boxes.Calls()[0].buttons, Buttons::OK);
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::None);
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "");
  EXPECT_FALSE(Module1::InputFileDigested);
  // A refused file must not leave a backup behind, so the failure has to come before the backup is
  // written.
  EXPECT_FALSE(platform::files::FileExists(Module1::OutputFolder + "too_many_columnsBackup.txt"));
}

// Ends where the path of the current file follows, so the tests append CurrentPath() to it.
const char* const kShortNameQuestion =
    "The first row should contain full constraint names, the second row constraint abbreviations.  There's a "
    "constraint abbreviation that appears to lack a corresponding full name (or perhaps, you've left out one of "
    "these two rows).\n\nSince I need both full constraint names and abbreviations, this needs to be fixed before "
    "I can proceed.\n\nClick Yes to edit the file, No to exit Marlix.\n\nNote:  the location of your input file is "
    "as follows:  ";

TEST_F(TabReaderMessages, ShortNameWithoutFullNameAndNoLeavesTheProgram) {
  UseFixture("short_name_without_full_name.txt");
  // The answer is queued before the read because the box is put up, and answered, inside Read.
  boxes.Answer(Answer::No);
  try {
    Read();
    FAIL() << "the program should have ended";
  } catch (const platform::ProgramEnded& e) {
    EXPECT_FALSE(e.AtOnce);  // the regular exit sequence
  }
  // At least one box rather than exactly one: the test fixes the first box and lets the exit
  // sequence show others.
  ASSERT_GE(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, kShortNameQuestion + CurrentPath());
  EXPECT_EQ(boxes.Calls()[0].buttons, Buttons::YesNo);
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
  EXPECT_EQ(boxes.Calls()[0].title, "Marlix 2.3.2");
}

// The second row ends in two tabs, of which the last makes no cell. That leaves the cells "", "",
// "", "M", "": an empty fifth cell, which counts as a short name for a second constraint that the
// first row doesn't have.
TEST_F(TabReaderMessages, AnEmptyShortNameBeyondTheLastConstraintCountsToo) {
  UseFile("x.txt", Rows({"|||Max", "|||M||", "Ka|ka|1|0"}));
  boxes.Answer(Answer::No);
  EXPECT_THROW(Read(), platform::ProgramEnded);
  EXPECT_EQ(boxes.Calls()[0].text, kShortNameQuestion + CurrentPath());
}

// Rows the reader cannot take apart end the program at once.
TEST_F(TabReaderMessages, SingleCellRowsAreFatal) {
  // The fixtures are loaded as bytes so that they and the rows built here take the same path
  // through UseFile.
  const std::vector<std::string> files = {
      platform::files::ReadAllBytes(std::string(MARLIX_FIXTURES) + "/input/single_cell_row.txt"),
      platform::files::ReadAllBytes(std::string(MARLIX_FIXTURES) + "/input/blanks_second_line.txt"),
      Rows({"|||Max", "|||M", "Ka|ka|1|0", "|"}),         // a line that is only one tab
      Rows({"|||Max", "|||M", "Ka|ka|1|0", "Ta|"}),       // one trailing tab leaves one cell
      Rows({"|||Max", "Ka", "Ka|ka|1|0"}),                // a second line of one cell
  };
  for (const std::string& bytes : files) {
    // Boxes pile up across passes, so without this the count of exactly one would fail from the
    // second file on.
    boxes.Clear();
    UseFile("x.txt", bytes);
    try {
      Read();
      // Records the failure without leaving the test, so the remaining files are still tried.
      ADD_FAILURE() << "the program should have ended: " << bytes;
    } catch (const platform::ProgramEnded& e) {
      // Unlike a No to the short-names question, this ending skips the regular exit sequence.
      EXPECT_TRUE(e.AtOnce);
    }
    ASSERT_EQ(boxes.Calls().size(), 1u) << bytes;
    EXPECT_EQ(boxes.Calls()[0].text, "Program error.  Please contact " + Module1::SupportContactText +
                                         ", including a copy of your input file and specifying error #43922.");
    EXPECT_EQ(boxes.Calls()[0].icon, Icon::Critical);
    // File number 1 must be closed even though the read ends by an exception.
    EXPECT_FALSE(platform::files::IsOpen(1));
  }
}

// 99999999999 is far above 2147483647, the largest 32-bit signed value. The reader must stop with
// the same error number as for a row it can't split, not store a wrapped count.
TEST_F(TabReaderMessages, AViolationCountTooLargeForItsTypeIsFatal) {
  UseFile("x.txt", Rows({"|||Max", "|||M", "Ka|ka|1|99999999999"}));
  EXPECT_THROW(Read(), platform::ProgramEnded);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_NE(boxes.Calls()[0].text.find("error #43922."), std::string::npos);
}

TEST_F(TabReaderMessages, MissingFile) {
  UseFile("x.txt", Rows({"|||Max", "|||M", "Ka|ka|1|0"}));
  // The arrays are sized while the file still exists and the file is deleted afterwards, so it is
  // the digest step, called directly, that meets the missing file.
  ASSERT_TRUE(Form1::RedimensionTheArrays());
  platform::files::DeleteFile(CurrentPath());
  EXPECT_FALSE(Form1::DigestTabDelimitedTextFile(Module1::FileName, Module1::FileSuffix));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Sorry, I can't find the file " + CurrentPath() + ".  Press OK to continue.");
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
}

// Walks through all four combinations of empty and filled cells, and just the one with both filled
// means data. The array counts from 1 and starts with empty strings.
TEST(SecondRowIsViolations, NeedsBothFirstCells) {
  Array1<std::string> row(2);
  EXPECT_FALSE(Form1::SecondRowIsViolations(row));
  row(2) = "ka";
  EXPECT_FALSE(Form1::SecondRowIsViolations(row));
  row(1) = "Ka";
  EXPECT_TRUE(Form1::SecondRowIsViolations(row));
  row(2) = "";
  EXPECT_FALSE(Form1::SecondRowIsViolations(row));
}

}  // namespace
}  // namespace input_tests
