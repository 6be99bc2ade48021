// The keyword format: reading every kind of item, its errors, and writing the data back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "input/digest.h"
#include "input/keyword.h"
#include "platform/events.h"
#include "platform/files.h"
#include "input/input_test.h"

namespace {

using platform::Buttons;
using platform::Icon;

// Lines joined with CR LF, a line end after the last.
std::string Lines(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string all;
  for (const std::string& l : lines) all += l + end;
  return all;
}

const std::vector<std::string> kPatFile = {
    "User name:  Ann", "Constraint:  NoCoda", "Abbreviation:  NC", "Constraint:  Max", "Abbreviation:  M",
    "Input:  /pat/",   "Winner:  pat",        "NC, 1",             "M, 0",             "Rival:  pa",
    "NC, 0",           "M, 1"};

// The pat file with `line` put in before line number `before` (counting from 1).
std::vector<std::string> PatWith(int before, const std::string& line) {
  // Works on a copy, so the shared file stays intact for other tests. `before` may run from 1 to
  // 13, where 13 appends. PatWith(11, x) inserts at index 10, between "Rival:  pa" and its "NC,
  // 0", which puts x inside the block of pa.
  std::vector<std::string> v = kPatFile;
  v.insert(v.begin() + (before - 1), line);
  return v;
}

// Adds to the shared input fixture a way to test reads that end the program, and a short name for
// the loaded data. The tests that save files build on it too.
class KeywordTest : public input_tests::InputTest {
 protected:
  // Reads the file and expects the program to end at once after one critical box; its text.
  std::string EndingMessage(const std::string& bytes) {
    // The name is fixed, so each call overwrites the file of the case before it, and nothing of an
    // earlier case can be read by a later one.
    UseFile("bad.in", bytes);
    try {
      Read();
      ADD_FAILURE() << "the program did not end";
    } catch (const platform::ProgramEnded& e) {
      // Ending the program arrives here as an exception, which lets the test go on and look at the
      // box. Any other exception type is not caught and fails the test by itself.
      EXPECT_TRUE(e.AtOnce);
    }
    // With no box, Calls()[0] would not exist, and with several the first might not be the one
    // that matters. The returned count, such as "(2 boxes)", matches no expected message, so the
    // caller's comparison fails and shows how many there were.
    if (boxes.Calls().size() != 1) return "(" + std::to_string(boxes.Calls().size()) + " boxes)";
    EXPECT_EQ(boxes.Calls()[0].icon, Icon::Critical);
    return boxes.Calls()[0].text;
  }
  // A reference, not a copy: it shows whatever the latest read put into Form1::Data. A test that
  // has to compare two reads must copy the data itself. Being const, it also cannot be used to
  // alter the data.
  const TableauData& d = Form1::Data;
};

TEST_F(KeywordTest, ReadsConstraintsInputsWinnersAndRivals) {
  // Set to false first, so that the true expected after the read can only come from the read.
  Module1::InputFileDigested = false;
  UseFile("pat.in", Lines(kPatFile));
  ASSERT_TRUE(Read());
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_TRUE(Module1::InputFileDigested);
  EXPECT_EQ(d.UserName, "Ann");
  ASSERT_EQ(d.NumberOfConstraints, 2);
  EXPECT_EQ(d.ConstraintName(1), "NoCoda");
  EXPECT_EQ(d.Abbrev(1), "NC");
  EXPECT_EQ(d.ConstraintName(2), "Max");
  EXPECT_EQ(d.Abbrev(2), "M");
  ASSERT_EQ(d.NumberOfForms, 1);
  EXPECT_EQ(d.InputForm(1), "/pat/");
  EXPECT_EQ(d.Winner(1), "pat");
  // The file gives no frequencies: a winner without one counts as 1 and a rival without one as 0.
  // The writer depends on the same two defaults when it leaves frequency lines out.
  EXPECT_EQ(d.WinnerFrequency(1), 1);
  EXPECT_EQ(d.WinnerViolations(1, 1), 1);
  EXPECT_EQ(d.WinnerViolations(1, 2), 0);
  ASSERT_EQ(d.NumberOfRivals(1), 1);
  EXPECT_EQ(d.Rival(1, 1), "pa");
  EXPECT_EQ(d.RivalFrequency(1, 1), 0);
  EXPECT_EQ(d.RivalViolations(1, 1, 1), 0);
  EXPECT_EQ(d.RivalViolations(1, 1, 2), 1);
  EXPECT_FALSE(Form1::MoreThanOneWinner);
  EXPECT_EQ(d.NumberOfAPrioriRankings, 0);
  // The backup of what was read.
  EXPECT_TRUE(platform::files::FileExists(Dir() + "FilesForpat/patBackup.txt"));
}

TEST_F(KeywordTest, LayoutVariantsReadTheSame) {
  // Every variant holds the same two constraints, one input and two candidates as kPatFile, so one
  // set of checks serves them all. The second layout also has a "Free variant:" line, which must
  // not add a rival: the count stays at 1. The last one cuts off the final two characters, CR and
  // LF, so the file ends right after "M, 1".
  const std::vector<std::pair<const char*, std::string>> files = {
      {"LF line ends", Lines(kPatFile, "\n")},
      {"CR line ends", Lines(kPatFile, "\r")},
      {"blank lines, blanks and case", Lines({"", "  user NAME:  Ann  ", "", "CONSTRAINT:  NoCoda", "", "   ",
                                               "abbreviation:  NC", "Constraint:  Max", "Abbreviation:  M", "",
                                               "INPUT:  /pat/ ", "winner:  pat", "   NC  ,  1", "M,0", "",
                                               "Free variant:  pah", "", "RIVAL:  pa", "NC, 0", "M, 1", "", ""})},
      {"items on one line", Lines({"User name:  Ann, Constraint:  NoCoda, Abbreviation:  NC",
                                   "Constraint:  Max, Abbreviation:  M", "Input:  /pat/, Winner:  pat, NC, 1, M, 0",
                                   "Rival:  pa, NC, 0, M, 1"})},
      {"no line end at the end", Lines(kPatFile).substr(0, Lines(kPatFile).size() - 2)},
  };
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    // All variants run in one test, so without the reset a variant that read nothing could pass on
    // the data of the one before it.
    testing_support::ResetAllState();
    // SetUp runs once for the test, not for each variant, so its winner choice is set again after
    // the reset.
    Form1::optConstraintDemotion.SetValue(true);
    UseFile("pat.in", bytes);
    ASSERT_TRUE(Read());
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(d.UserName, "Ann");
    ASSERT_EQ(d.NumberOfConstraints, 2);
    EXPECT_EQ(d.Abbrev(1), "NC");
    EXPECT_EQ(d.Abbrev(2), "M");
    ASSERT_EQ(d.NumberOfForms, 1);
    EXPECT_EQ(d.InputForm(1), "/pat/");
    EXPECT_EQ(d.Winner(1), "pat");
    ASSERT_EQ(d.NumberOfRivals(1), 1);
    EXPECT_EQ(d.Rival(1, 1), "pa");
    EXPECT_EQ(d.RivalViolations(1, 1, 2), 1);
  }
}

TEST_F(KeywordTest, AFrequencyItemMakesTheRivalTheWinner) {
  // The new line gives pa a frequency of 3, while pat keeps the default of 1. The larger frequency
  // wins, so the two trade places together with their frequencies and violations: the winner's
  // count for Max is now the 1 that was listed under pa.
  UseFile("pat.in", Lines(PatWith(11, "Frequency:  3")));
  ASSERT_TRUE(Read());
  EXPECT_EQ(d.Winner(1), "pa");
  EXPECT_EQ(d.WinnerFrequency(1), 3);
  EXPECT_EQ(d.WinnerViolations(1, 2), 1);
  ASSERT_EQ(d.NumberOfRivals(1), 1);
  EXPECT_EQ(d.Rival(1, 1), "pat");
  EXPECT_EQ(d.RivalFrequency(1, 1), 1);
  EXPECT_TRUE(Form1::MoreThanOneWinner);
}

TEST_F(KeywordTest, FrequenciesMayStandBeforeAnyShortName) {
  // The frequency stands in a different place in each block: between the two counts for pat (.25),
  // before both for pa (0.75), and between them again for pt (-2). The spellings vary as well:
  // lower case, capitals, and a number without a leading zero.
  UseFile("pat.in", Lines({"Constraint:  NoCoda", "Abbreviation:  NC", "Constraint:  Max", "Abbreviation:  M",
                           "Input:  /pat/", "Winner:  pat", "NC, 1", "frequency:  .25", "M, 0", "Rival:  pa",
                           "Frequency:  0.75", "NC, 0", "M, 1", "Rival:  pt", "NC, 0", "FREQUENCY:  -2", "M, 2"}));
  ASSERT_TRUE(Read());
  EXPECT_EQ(d.Winner(1), "pa");
  EXPECT_EQ(d.WinnerFrequency(1), 0.75);
  // Only the winner's slot and the slot of the most frequent rival are exchanged. pat, with 0.25,
  // moves into slot 1, which pa left, and pt stays in slot 2 with its negative frequency
  // unchanged.
  EXPECT_EQ(d.RivalFrequency(1, 1), 0.25);
  EXPECT_EQ(d.Rival(1, 2), "pt");
  EXPECT_EQ(d.RivalFrequency(1, 2), -2);
  EXPECT_EQ(d.RivalViolations(1, 2, 2), 2);
}

// Errors in the structure of the file end the program, unlike a bad number, after which it goes
// on. The messages are compared in full, including their uneven spacing.
TEST_F(KeywordTest, ErrorsThatEndTheProgram) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string message;
  };
  const std::vector<std::string> headerOnly(kPatFile.begin(), kPatFile.begin() + 5);
  const Case cases[] = {
      {"no abbreviation after a constraint",
       {"Constraint:  NoCoda", "", "Constraint:  Max", "Abbreviation:  M", "Input:  /pat/", "Winner:  pat"},
       "There's a problem at line  2of your input file.I need a line that begins: Abbreviation: followed by two "
       "spaces.But instead I got:  Constraint:  Max  Please fix your input file and try again."},
      {"a header item of no known kind", PatWith(4, "Constraints:  Dep"),
       "I couldn't understand line number  4 in your file: Constraints:  DepPlease check your input file for "
       "correct format."},
      {"the file ends after the winner item", [&] { auto v = headerOnly; v.push_back("Input:  /pat/");
         v.push_back("Winner:  pat"); return v; }(),
       "There is a problem with your input file:  the program reached the end of the file, without getting the "
       "full information for a particular form.  Check the file and fix."},
      {"the file ends after the input item", [&] { auto v = headerOnly; v.push_back("Input:  /pat/"); return v; }(),
       "There is a problem with your input file:  the program reached the end of the file, without getting the "
       "full information for a particular form.  Check the file and fix."},
      {"no winner after an input", PatWith(7, "Rival:  pa"),
       "At line  7I need a line that begins Winner: followed by two spaces.  Please fix input file and try again."},
      {"a short name in another case in the winner's block",
       [] { auto v = kPatFile; v[8] = "m, 0"; return v; }(),
       "I'm stuck at or near line  9of the file. I'm looking for the abbreviated constraint label M, but I got m "
       "instead.  Please fix your file then restart."},
      {"a wrong short name in a rival's block", [] { auto v = kPatFile; v[10] = "NoCoda, 0"; return v; }(),
       "I'm stuck at or near line  11of the file.  I'm looking for the short constraint label NC, but I got NoCoda "
       "instead.  Please fix your file and restart."},
      {"a constraint after the first input", [] { auto v = kPatFile; v.push_back("Constraint:  Dep");
         v.push_back("Abbreviation:  D"); return v; }(),
       "At line  13I need line that begins   Rival:    followed by two spaces.  Please fix input file and try "
       "again."},
      {"an a priori ranking after the first input",
       [] { auto v = kPatFile; v.insert(v.end(), {"", "a priori ranking:", "1", "2"}); return v; }(),
       "At line  13I need line that begins   Rival:    followed by two spaces.  Please fix input file and try "
       "again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ResetAllState();
    // EndingMessage wants exactly one box, so the box of the case before has to go first.
    boxes.Clear();
    EXPECT_EQ(EndingMessage(Lines(c.lines)), c.message);
    // The input file must be closed even though the program ends in the middle of reading it. An
    // open file number 1 would also get in the way of the next case.
    EXPECT_FALSE(platform::files::IsOpen(1));
  }
}

TEST_F(KeywordTest, TheFileEndsWhereAnAbbreviationIsExpected) {
  // Sized from a file with an input, so that the reader meets the end of the file itself.
  UseFile("bad.in", Lines(kPatFile));
  // This size comes from the complete file, with its two constraints and one input.
  ASSERT_TRUE(Form1::RedimensionTheArrays());
  WriteFile("bad.in", Lines({"Constraint:  NoCoda", "", ""}));
  EXPECT_THROW(Form1::DigestTraditionalFile(), platform::ProgramEnded);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "There's a problem at line  2of your inputfile.   I need a line that begins Abbreviation: followed by "
            "two spaces.but I reached the end of the file before finding it. Please fix your input file and try "
            "again.");
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Critical);
}

// A bad number gives one critical box and a false return, and the file counts as not read. It
// makes no difference whether the number is a violation count, a frequency or part of an a priori
// ranking.
TEST_F(KeywordTest, ANumberThatIsNotOneStopsTheReadAndTheProgramGoesOn) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string where;  // the line and the reason the message gives
  };
  // The % marks where the full path of the file goes. The reason quotes the text that failed: only
  // "one" for a count, but the whole item for a frequency. "Frequency: 3" fails although 3 is a
  // number, because the item needs two blanks after the colon.
  const Case cases[] = {
      {"a count", [] { auto v = kPatFile; v[7] = "NC, one"; return v; }(),
       " 8 of your input file %:  \"one\" is not a number"},
      {"a count with text after it", [] { auto v = kPatFile; v[7] = "NC, 1 x"; return v; }(),
       " 8 of your input file %:  \"1 x\" is not a number"},
      {"a missing count at the end", [] { auto v = kPatFile; v[11] = "M"; return v; }(),
       " 12 of your input file %:  the file ends before this line is complete"},
      {"a count too large", [] { auto v = kPatFile; v[7] = "NC, 3000000000"; return v; }(),
       " 8 of your input file %:  the number 3000000000 is too large"},
      {"a frequency", PatWith(11, "Frequency:  often"),
       " 11 of your input file %:  \"Frequency:  often\" is not a number"},
      {"a frequency with one blank", PatWith(11, "Frequency: 3"),
       " 11 of your input file %:  \"Frequency: 3\" is not a number"},
      {"an a priori number", PatWith(2, "a priori ranking:, 1, first"),
       " 2 of your input file %:  \"first\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ResetAllState();
    boxes.Clear();
    // Starts as true, so that the false expected below proves that the failed read cleared it.
    Module1::InputFileDigested = true;
    UseFile("bad.in", Lines(c.lines));
    EXPECT_FALSE(Read());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    // A copy, since the cases are const. Each `where` must hold a %, because replace throws
    // std::out_of_range when find returns npos.
    std::string where = c.where;
    where.replace(where.find('%'), 1, Dir() + "bad.in");
    EXPECT_EQ(boxes.Calls()[0].text, "I couldn't read line number" + where +
                                         ".  I have not used the file; please fix it and open it again.");
    EXPECT_EQ(boxes.Calls()[0].icon, Icon::Critical);
    EXPECT_FALSE(Module1::InputFileDigested);
    // No winner choice and no backup.
    EXPECT_EQ(d.Winner(1), "");
    EXPECT_FALSE(platform::files::FileExists(Dir() + "FilesForbad/badBackup.txt"));
    EXPECT_FALSE(platform::files::IsOpen(1));
  }
}

TEST_F(KeywordTest, TabsInsideTextsBecomeBlanks) {
  // Some items are quoted and some are not, and the tab becomes a blank in both. It has to happen
  // in the definition and in the candidate blocks alike: short names are compared exactly, so "N
  // C" from the header would not match a label that still held its tab.
  UseFile("tab.in", Lines({"Constraint:  No\tCoda", "Abbreviation:  N\tC", "Constraint:  Max",
                           "Abbreviation:  M", "\"Input:  /p\tat/\"", "\"Winner:  p\tat\"", "\"N\tC\", 1", "M, 0",
                           "\"Rival:  p\ta\"", "\"N\tC\", 0", "M, 1"}));
  ASSERT_TRUE(Read());
  EXPECT_EQ(d.ConstraintName(1), "No Coda");
  EXPECT_EQ(d.Abbrev(1), "N C");
  EXPECT_EQ(d.InputForm(1), "/p at/");
  EXPECT_EQ(d.Winner(1), "p at");
  EXPECT_EQ(d.Rival(1, 1), "p a");
  EXPECT_EQ(d.RivalViolations(1, 1, 1), 0);
}

TEST_F(KeywordTest, NumbersInTheirWrittenForms) {
  // Elements 7 and 8 are the winner's counts for NC and M, and 10 and 11 are the rival's. Element
  // 9, the rival's name, stays as it is. A sign, a fraction, a negative number and an exponent are
  // each tried once; 1E1 reads as 10.
  auto v = kPatFile;
  v[7] = "NC, +2";
  v[8] = "M, 2.5";
  v[10] = "NC, -1";
  v[11] = "M, 1E1";
  UseFile("pat.in", Lines(v));
  ASSERT_TRUE(Read());
  EXPECT_EQ(d.WinnerViolations(1, 1), 2);
  EXPECT_EQ(d.WinnerViolations(1, 2), 2);  // halves to the even neighbour
  EXPECT_EQ(d.RivalViolations(1, 1, 1), -1);
  EXPECT_EQ(d.RivalViolations(1, 1, 2), 10);
}

TEST_F(KeywordTest, APrioriRankingsBeforeAndAfterTheConstraints) {
  // Both ways of writing a ranking are used: on three lines with blanks around the numbers, and on
  // one line with commas. The first stands before any constraint is defined, so the reader must
  // know the number of constraints before it reads the header. The single form has no rival, which
  // is allowed.
  UseFile("pat.in", Lines({"a priori ranking:", "  2 ", "  1 ", "Constraint:  NoCoda", "Abbreviation:  NC",
                           "Constraint:  Max", "Abbreviation:  M", "a priori ranking:, 1, 2", "Input:  /pat/",
                           "Winner:  pat", "NC, 1", "M, 0"}));
  ASSERT_TRUE(Read());
  EXPECT_TRUE(boxes.Calls().empty());
  ASSERT_EQ(d.NumberOfAPrioriRankings, 2);
  // The second index is 0 for the constraint ranked above and 1 for the one ranked below. The
  // rankings keep the order of the file.
  EXPECT_EQ(d.APrioriRankingList(1, 0), 2);
  EXPECT_EQ(d.APrioriRankingList(1, 1), 1);
  EXPECT_EQ(d.APrioriRankingList(2, 0), 1);
  EXPECT_EQ(d.APrioriRankingList(2, 1), 2);
  // The same pairs as a table, indexed by upper and then lower constraint. 2 over 1 and 1 over 2
  // contradict each other, yet the reader takes both and does not check them for consistency.
  EXPECT_TRUE(Module1::APrioriRanking(2, 1));
  EXPECT_TRUE(Module1::APrioriRanking(1, 2));
  EXPECT_FALSE(Module1::APrioriRanking(1, 1));
  EXPECT_EQ(d.MaximumNumberOfAPrioriRankings, 100002);
}

TEST_F(KeywordTest, APrioriNumbersOutOfRangeAreLeftOut) {
  // Four rankings, of which only the last is usable: 3 is above the range, 0 is below it, and 1.5
  // is no whole number. A violation count of 2.5 would be rounded, but a constraint number is
  // refused instead. Max is defined after all four, and 2 is still a valid number.
  UseFile("pat.in", Lines({"Constraint:  NoCoda", "Abbreviation:  NC", "a priori ranking:", "1", "3",
                           "a priori ranking:", "0", "1", "a priori ranking:", "1.5", "2", "a priori ranking:", "1",
                           "2", "Constraint:  Max", "Abbreviation:  M", "Input:  /pat/", "Winner:  pat", "NC, 1",
                           "M, 0"}));
  ASSERT_TRUE(Read());
  ASSERT_EQ(boxes.Calls().size(), 3u);
  const std::string end = ".  I will leave this a priori ranking out.";
  EXPECT_EQ(boxes.Calls()[0].text, "There's a problem at line 3 of your input file:  an a priori ranking needs two "
                                   "constraint numbers from 1 to 2, but I got 1 and 3" + end);
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
  EXPECT_EQ(boxes.Calls()[1].text, "There's a problem at line 4 of your input file:  an a priori ranking needs two "
                                   "constraint numbers from 1 to 2, but I got 0 and 1" + end);
  EXPECT_EQ(boxes.Calls()[2].text, "There's a problem at line 5 of your input file:  an a priori ranking needs two "
                                   "constraint numbers from 1 to 2, but I got 1.5 and 2" + end);
  // Rankings that were left out take no slot, so the fourth one in the file is number 1 in the
  // list.
  ASSERT_EQ(d.NumberOfAPrioriRankings, 1);
  EXPECT_EQ(d.APrioriRankingList(1, 0), 1);
  EXPECT_EQ(d.APrioriRankingList(1, 1), 2);
  EXPECT_TRUE(Module1::APrioriRanking(1, 2));
}

TEST_F(KeywordTest, APrioriRankingOfAConstraintTheHeaderNeverDefinedIsRemoved) {
  // A short name that looks like a constraint item makes the pre-scan count more constraints than
  // the header defines, so the pair 1 over 3 passes when it is read.
  UseFile("pat.in", Lines({"Constraint:  NoCoda", "Abbreviation:  NC", "Constraint:  Max",
                           "Abbreviation:  Constraint:  B", "a priori ranking:, 1, 3", "a priori ranking:, 2, 1",
                           "Input:  /pat/", "Winner:  pat", "NC, 1", "Constraint:  B, 0"}));
  ASSERT_TRUE(Read());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "There's a problem at line 5 of your input file:  the a priori ranking of constraint 1 over constraint 3 "
            "names a constraint that the file does not define (it has 2 constraints).  I will leave this a priori "
            "ranking out.");
  // The pair 1 over 3 was already stored when the true number of constraints, 2, became known.
  // Taking it out has to close the gap in the list, so that 2 over 1 moves from slot 2 to slot 1,
  // and also clear its cell in the table.
  ASSERT_EQ(d.NumberOfAPrioriRankings, 1);
  EXPECT_EQ(d.APrioriRankingList(1, 0), 2);
  EXPECT_EQ(d.APrioriRankingList(1, 1), 1);
  EXPECT_FALSE(Module1::APrioriRanking(1, 3));
  EXPECT_TRUE(Module1::APrioriRanking(2, 1));
}

TEST_F(KeywordTest, AMissingFileIsReportedAndNotRead) {
  Module1::InputFileDigested = true;
  // The names are set by hand because UseFile would create the file. A missing file is no reason
  // to end the program: the reader shows an ordinary warning, returns false and marks the file as
  // not read.
  Module1::InputFilePath = Dir();
  Module1::FileName = "gone";
  Module1::FileSuffix = ".in";
  EXPECT_FALSE(Form1::DigestTraditionalFile());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Sorry, I can't find the file " + Dir() + "gone.in.  Click OK to continue.");
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
  EXPECT_FALSE(Module1::InputFileDigested);
}

// --- Writing ---

class KeywordWriterTest : public KeywordTest {
 protected:
  // Reads `bytes` as the current file, then saves the data as `saveAs`.in (the current file then).
  void ReadAndSaveAs(const std::string& bytes, const std::string& saveAs) {
    UseFile("first.in", bytes);
    // ASSERT_TRUE leaves only this helper, not the test that called it. After a failed read
    // nothing is saved, and the caller's own checks then fail as well.
    ASSERT_TRUE(Read());
    // Only the name changes. The suffix is still .in from UseFile, and SaveInputFile chooses the
    // format by the suffix.
    Module1::FileName = saveAs;
    Form1::SaveInputFile();
  }
};

TEST_F(KeywordWriterTest, WritesTheLayoutLineByLine) {
  auto v = kPatFile;
  // Index 5 is just before "Input:", the last place where a ranking is accepted.
  v.insert(v.begin() + 5, {"a priori ranking:", "1", "2"});
  ReadAndSaveAs(Lines(v), "saved");
  EXPECT_TRUE(boxes.Calls().empty());
  // A number is written with a place for its sign in front and a blank behind, and short names are
  // padded so that the numbers line up. No frequency lines appear, since pat has 1 and pa has 0,
  // the values the reader assumes when there is none.
  EXPECT_EQ(ReadFile("saved.in"), Lines({"User name:  Ann",
                                         "Constraint:  NoCoda",
                                         "  Abbreviation:  NC",
                                         "Constraint:  Max",
                                         "  Abbreviation:  M",
                                         "a priori ranking:",
                                         "   1 ",
                                         "   2 ",
                                         "Input:  /pat/",
                                         "  Winner:  pat",
                                         "    NC,       1 ",
                                         "    M,        0 ",
                                         "  Rival:  pa",
                                         "    NC,       0 ",
                                         "    M,        1 "}));
}

TEST_F(KeywordWriterTest, ReadWriteReadKeepsEverything) {
  // Gathers what is hard to write back: commas inside every kind of text, a short name that ends
  // in a blank, negative and two-digit counts, a tie (ta and da, both 2), a winner with frequency
  // 0, and a form without rivals.
  const std::string original = Lines({
      "\"User name:  Ann, Lee\"",
      "\"Constraint:  Max, IO\"",
      "Abbreviation:  Max",
      "\"Constraint:  Ident(voice), onset\"",
      "\"Abbreviation:  Id, ons\"",
      "Constraint:  *Long",
      "\"Abbreviation:  LongShortName \"",
      "a priori ranking:, 3, 1",
      "\"Input:  /pat, pad/\"",
      "Winner:  pat",
      "Max, 0", "\"Id, ons\", 2", "\"LongShortName \", -3",
      "Rival:  pad",
      "Frequency:  .5", "Max, 1", "\"Id, ons\", 0", "\"LongShortName \", 0",
      "\"Rival:  pa, d\"",
      "Max, 2", "\"Id, ons\", 1", "\"LongShortName \", 12",
      "Input:  /ta/",
      "Winner:  ta",
      "Frequency:  2", "Max, 0", "\"Id, ons\", 0", "\"LongShortName \", 0",
      "Rival:  da",
      "Frequency:  2", "Max, 0", "\"Id, ons\", 1", "\"LongShortName \", 0",
      "Input:  /ka/", "Winner:  ka", "Frequency:  0", "Max, 0", "\"Id, ons\", 0", "\"LongShortName \", 0",
  });
  ReadAndSaveAs(original, "second");
  EXPECT_TRUE(boxes.Calls().empty());
  // Must be a copy: d is a reference to the data that the next read overwrites, so comparing
  // against it would compare the data with itself.
  const TableauData first = d;
  const bool tied = Form1::TiedHighestFrequency, more = Form1::MoreThanOneWinner;

  Module1::FileName = "second";
  ASSERT_TRUE(Read());
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(d.UserName, "Ann, Lee");
  ASSERT_EQ(d.NumberOfConstraints, 3);
  EXPECT_EQ(d.ConstraintName(1), "Max, IO");
  EXPECT_EQ(d.ConstraintName(2), "Ident(voice), onset");
  EXPECT_EQ(d.Abbrev(2), "Id, ons");
  EXPECT_EQ(d.Abbrev(3), "LongShortName ");
  // These loops compare the two reads with each other. The checks with written-out values stand
  // beside them because a mistake made the same way in both reads would otherwise go unseen.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(d.ConstraintName(k), first.ConstraintName(k));
    EXPECT_EQ(d.Abbrev(k), first.Abbrev(k));
  }
  ASSERT_EQ(d.NumberOfAPrioriRankings, 1);
  EXPECT_EQ(d.APrioriRankingList(1, 0), 3);
  EXPECT_EQ(d.APrioriRankingList(1, 1), 1);
  ASSERT_EQ(d.NumberOfForms, 3);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.InputForm(i), first.InputForm(i));
    EXPECT_EQ(d.Winner(i), first.Winner(i));
    EXPECT_EQ(d.WinnerFrequency(i), first.WinnerFrequency(i));
    ASSERT_EQ(d.NumberOfRivals(i), first.NumberOfRivals(i));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(d.WinnerViolations(i, k), first.WinnerViolations(i, k));
    for (int j = 1; j <= d.NumberOfRivals(i); ++j) {
      EXPECT_EQ(d.Rival(i, j), first.Rival(i, j));
      EXPECT_EQ(d.RivalFrequency(i, j), first.RivalFrequency(i, j));
      for (int k = 1; k <= 3; ++k) EXPECT_EQ(d.RivalViolations(i, j, k), first.RivalViolations(i, j, k));
    }
  }
  EXPECT_EQ(d.InputForm(1), "/pat, pad/");
  EXPECT_EQ(d.Rival(1, 2), "pa, d");
  EXPECT_EQ(d.RivalFrequency(1, 1), 0.5);
  EXPECT_EQ(d.RivalViolations(1, 2, 3), 12);
  EXPECT_EQ(d.WinnerFrequency(2), 2);
  EXPECT_EQ(d.RivalFrequency(2, 1), 2);
  EXPECT_EQ(d.WinnerFrequency(3), 0);
  EXPECT_EQ(Form1::TiedHighestFrequency, tied);
  EXPECT_EQ(Form1::MoreThanOneWinner, more);

  // Zero-based, so element 1 is the second line. Items with a comma or a blank at the end are
  // quoted as a whole, keyword included, with the indent outside the quotes. A name too long for
  // the column gets no padding, and a minus sign takes the place of the blank: "Id, ons", 2 but
  // "LongShortName ",-3.
  const std::vector<std::string> written = ReadLines(Dir() + "second.in");
  EXPECT_EQ(written[1], "\"Constraint:  Max, IO\"");
  EXPECT_EQ(written[4], "  \"Abbreviation:  Id, ons\"");
  EXPECT_EQ(written[6], "  \"Abbreviation:  LongShortName \"");
  EXPECT_EQ(written[10], "\"Input:  /pat, pad/\"");
  EXPECT_EQ(written[13], "    \"Id, ons\", 2 ");
  EXPECT_EQ(written[14], "    \"LongShortName \",-3 ");
  EXPECT_EQ(written[16], "    Frequency:   .5 ");
}

TEST_F(KeywordWriterTest, ATabDelimitedFileSavedAsInReadsBackTheSame) {
  // The last row leaves its frequency and its second count empty, and both are read as 0. ta is
  // therefore a winner with frequency 0.
  UseFile("tab.txt", "\t\t\tMax, IO\tDep\r\n\t\t\tM\tD\r\nKa\tka\t1\t0\t0\r\n\tkha\t.5\t0\t1\r\nTa\tta\t\t1\t\r\n");
  ASSERT_TRUE(Read());
  Module1::FileName = "converted";
  Module1::FileSuffix = ".in";
  Form1::SaveInputFile();
  ASSERT_TRUE(boxes.Calls().empty());
  // ka has frequency 1 and needs no line for it. ta has 0, and without its line the reader would
  // take it for 1. There is no user name in the tab-delimited file, but its line is written all
  // the same.
  EXPECT_EQ(ReadFile("converted.in"), Lines({"User name:  ", "\"Constraint:  Max, IO\"", "  Abbreviation:  M",
                                             "Constraint:  Dep", "  Abbreviation:  D", "Input:  Ka", "  Winner:  ka",
                                             "    M,        0 ", "    D,        0 ", "  Rival:  kha",
                                             "    Frequency:   .5 ", "    M,        0 ", "    D,        1 ",
                                             "Input:  Ta", "  Winner:  ta", "    Frequency:   0 ",
                                             "    M,        1 ", "    D,        0 "}));
  // The current name and suffix already point at the new file, so this reads converted.in with the
  // keyword reader.
  ASSERT_TRUE(Read());
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(d.ConstraintName(1), "Max, IO");
  EXPECT_EQ(d.Winner(1), "ka");
  EXPECT_EQ(d.RivalFrequency(1, 1), 0.5);
  EXPECT_EQ(d.RivalViolations(1, 1, 2), 1);
  EXPECT_EQ(d.Winner(2), "ta");
  EXPECT_EQ(d.WinnerFrequency(2), 0);
  EXPECT_EQ(d.WinnerViolations(2, 1), 1);
}

TEST_F(KeywordWriterTest, TextsThatCannotReadBackTheSameAreRefused) {
  struct Case {
    const char* what;
    // Changes one text in the loaded data. It takes the data as a parameter because d is const,
    // and a plain function pointer is enough, since the lambdas capture nothing.
    void (*spoil)(TableauData&);
    std::string problem;
  };
  // An item with a comma is written in quotes, which leaves no way to keep a double quote inside
  // it. A winner of one blank counts as empty. "FrequencyMatch" would be read as a frequency in a
  // candidate's block, whatever follows the first word.
  const Case cases[] = {
      {"a quote and a comma in a name", [](TableauData& t) { t.ConstraintName(1) = "No \"Coda\", ever"; },
       "the constraint name No \"Coda\", ever contains both a double quote and a comma"},
      {"a quote and a comma in a candidate", [](TableauData& t) { t.Rival(1, 1) = "p\"a,"; },
       "the candidate p\"a, contains both a double quote and a comma"},
      {"a line break", [](TableauData& t) { t.InputForm(1) = "/pat/\n/pad/"; },
       "the input /pat/\n/pad/ contains a line break"},
      {"an empty candidate", [](TableauData& t) { t.Winner(1) = " "; },
       "the winner of the input /pat/ is empty"},
      {"an empty constraint name", [](TableauData& t) { t.ConstraintName(2) = ""; },
       "the name of constraint 2 is empty"},
      {"a short name starting with a quote", [](TableauData& t) { t.Abbrev(2) = "\"M"; },
       "the short name \"M begins with a double quote"},
      {"a short name read as a frequency", [](TableauData& t) { t.Abbrev(2) = "FrequencyMatch"; },
       "the short name FrequencyMatch begins with \"frequency\", which the reader takes for a frequency"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ResetAllState();
    boxes.Clear();
    UseFile("first.in", Lines(kPatFile));
    ASSERT_TRUE(Read());
    // The file is read before each change, so every case starts from good data and has exactly one
    // text that cannot be saved.
    c.spoil(Form1::Data);
    Module1::FileName = "refused";
    Form1::SaveInputFile();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Sorry, I can't save your data as " + Dir() + "refused.in:  " + c.problem +
                                         ", and a .in file cannot hold it so that it reads back the same.  Nothing "
                                         "has been saved.");
    EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
    // The texts must be checked before the file is created, or a refused save would leave a
    // partial file behind.
    EXPECT_FALSE(platform::files::FileExists(Dir() + "refused.in"));
  }
}

TEST_F(KeywordWriterTest, SavingInTheCurrentFilesOwnFormat) {
  UseFile("first.in", Lines(kPatFile));
  ASSERT_TRUE(Read());

  Module1::FileName = "copy";
  Module1::FileSuffix = ".txt";
  Form1::SaveInputFile();
  // In this format a zero is left empty. pat has frequency 1 and counts 1 and 0, so its last field
  // is blank; pa has only its count of 1 for Max. The short names stand in a second row under the
  // full ones.
  EXPECT_EQ(ReadFile("copy.txt"), "\t\t\tNoCoda\tMax\r\n\t\t\tNC\tM\r\n/pat/\tpat\t 1 \t 1 \t\r\n\tpa\t\t\t 1 \r\n");

  struct Case {
    const char* suffix;
    std::string message;
  };
  const Case refused[] = {
      {".xls",
       "Sorry, this program can't save your file as an Excel file.  Please use the Tab-delimited text option, open "
       "the resulting .txt file in Excel, then save the result as an Excel Workbook."},
      {".doc", "Illegal file suffix type."},
  };
  // The loaded data are used again for each suffix, since a refused save leaves them alone.
  for (const Case& c : refused) {
    SCOPED_TRACE(c.suffix);
    boxes.Clear();
    Module1::FileSuffix = c.suffix;
    Form1::SaveInputFile();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, c.message);
    EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
    EXPECT_EQ(platform::files::ListFiles(Dir(), c.suffix).size(), 0u);
  }
}

TEST_F(KeywordWriterTest, NothingIsWrittenWithoutData) {
  // An existing file shows that the refusal comes before the file is opened for writing, which
  // would empty it.
  WriteFile("kept.in", "old");
  Module1::InputFilePath = Dir();
  Module1::FileName = "kept";
  Module1::FileSuffix = ".in";
  Form1::SaveInputFile();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Sorry, there is nothing to save yet:  no input file with constraints and input forms has been read.");
  EXPECT_EQ(ReadFile("kept.in"), "old");
}

}  // namespace
