/*
 * Drives the reader, the strata writer and the report section of the a priori rankings over a few
 * in-memory constraints. Most tests write the bytes of TinyAPriori.txt, call the reader, then
 * compare three results: its return value, the pairs marked in Module1::APrioriRanking and the
 * message boxes shown. That table is shared state, as are Form1::Data and the recorded boxes, so
 * constraints must be loaded before a read. The section tests skip the reader: they print straight
 * from the table into three result files and check the text.
 */
#include <gtest/gtest.h>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/learners.h"
#include "core/state.h"
#include "platform/events.h"
#include "ranking/apriori.h"
#include "ranking/cd_fixture.h"

namespace cd_test {
namespace {

// Loads three constraints whose abbreviations A, B and C are the names the rankings file must use,
// in that order. Tests that need other constraints call Load again, which replaces these.
class APrioriTest : public CdTest {
 protected:
  void SetUp() override {
    CdTest::SetUp();
    // The violations play no part in the expected rankings or messages; one input with one rival
    // is there to make a complete tableau.
    Load({{"NoCoda", "A"}, {"Max-IO", "B"}, {"Dep-IO", "C"}}, {{"a", {{0, 0, 0}, {1, 1, 1}}}});
  }
  // The constraint count and abbreviations are taken from Form1::Data at the time of the call, so
  // a test may reload or alter the data first.
  bool Read() { return APrioriRankings::ReadAPrioriRankings(Form1::Data.NumberOfConstraints, Form1::Data.Abbrev); }
  // The rankings as "A>B" texts, in constraint order.
  static std::vector<std::string> Rankings() {
    // Scans row by row, the dominating constraint first, so expected lists must be in that order:
    // A>C comes before C>B. The diagonal is included, so a constraint marked over itself would
    // show up as A>A. The bounds are fixed at 3, so constraints after the third are not looked at.
    std::vector<std::string> pairs;
    const auto& a = Form1::Data.Abbrev;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        if (Module1::APrioriRanking(i, j)) pairs.push_back(a(i) + ">" + a(j));
    return pairs;
  }
  std::string OnlyMessage() const {
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. Execution therefore goes on after a wrong count, and the next line must
    // guard back() against an empty list.
    EXPECT_EQ(boxes.Calls().size(), 1u);
    return boxes.Calls().empty() ? "" : boxes.Calls().back().text;
  }
};

using Pairs = std::vector<std::string>;

// The file as a spreadsheet saves it: CR LF or LF, a trailing tab or none, a blank counting as a
// mark; only the row's label and its cells matter.
TEST_F(APrioriTest, ReadsTheFileAsSpreadsheetsSaveIt) {
  // A mark is any text in a cell, be it 1, x or yes, and a row may stop early. In the last case
  // the row "B, 1" marks only its first column, giving B>A, while the fourth heading and the row
  // after C are passed over.
  struct Case {
    const char* bytes;
    Pairs expected;
  } cases[] = {
      {"\tA\tB\tC\r\nA\t\t1\t\r\nB\t\t\t\r\nC\t\t\t\r\n", {"A>B"}},
      {"\tA\tB\tC\nA\t\t1\nB\nC\tx\tyes\n", {"A>B", "C>A", "C>B"}},
      {"\tA\tB\tC\t\nA\t\t\t \t\nB\t\t\tx\t\nC\t\t\t\t\n", {"A>C", "B>C"}},
      {"\tA\tB\tC\tignored\r\nA\r\nB\t1\r\nC\r\nmore\t1\t1\t1\r\n", {"B>A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Each case overwrites the file of the one before, so a mark left over from an earlier read
    // would also fail the comparison: the first case gives A>B, the last must give B>A alone.
    WriteAPrioriFile(c.bytes);
    EXPECT_TRUE(Read());
    EXPECT_EQ(Rankings(), c.expected);
  }
  // The boxes are not cleared inside the loop, so this one check covers all the cases.
  EXPECT_TRUE(boxes.Calls().empty());
}

// Each read starts again from the input file's own rankings, so a ranking taken out of the file
// is gone at the next read, and one of the input file stays.
TEST_F(APrioriTest, RankingsDroppedFromTheFileAreDropped) {
  TableauData& d = Form1::Data;
  // Load leaves this list without entries, so it has to be enlarged first. Index 0 of an entry
  // holds the dominating constraint and index 1 the dominated one: 3 and 2 stand for C over B.
  d.APrioriRankingList.ReDim(1, 1);
  d.APrioriRankingList(1, 0) = 3;
  d.APrioriRankingList(1, 1) = 2;
  d.NumberOfAPrioriRankings = 1;
  WriteAPrioriFile("\tA\tB\tC\r\nA\t\t1\t1\r\nB\r\nC\r\n");
  EXPECT_TRUE(Read());
  EXPECT_EQ(Rankings(), (Pairs{"A>B", "A>C", "C>B"}));
  // Only the mark for A over B is gone. C>B survives although row C of the file is blank, since it
  // comes from the input file's list.
  WriteAPrioriFile("\tA\tB\tC\r\nA\t\t\t1\r\nB\r\nC\r\n");
  EXPECT_TRUE(Read());
  EXPECT_EQ(Rankings(), (Pairs{"A>C", "C>B"}));
}

// Every refusal says why, ends in "proceed without", and leaves False.
TEST_F(APrioriTest, RefusalsSayWhy) {
  struct Case {
    const char* bytes;  // nullptr: no file
    // Rows and columns in the messages count from 1 and include the heading row and the label
    // column. With the headings A, C, B the wrong name C is the second constraint but stands in
    // column 3.
    std::string message;
  } cases[] = {
      {nullptr,
       "Error:  you're trying to do ranking or factorial typology without having first created a file of a priori "
       "rankings.\n\nTo create such a file, select from the A Priori Rankings menu the item Make or edit a file "
       "containing a priori rankings and edit this file with a spreadsheet.  For now, I will proceed without a "
       "priori rankings."},
      {"\tA\tC\tB\r\nA\r\nB\r\nC\r\n",
       "Sorry, I can't do a priori rankings.  In your a priori rankings file, TinyAPriori.txt, column  3, you have "
       "the constraint name C, but in the input file Tiny.txt, the constraint that appears in this order is B. "
       "Please fix the file TinyAPriori.txt before proceeding further."},
      {"\tA\tB\tC\r\nA\t\t1\r\nC\r\nB\r\n",
       "Sorry, I can't do a priori rankings.  In your a priori rankings file, TinyAPriori.txt, row  3, you have the "
       "constraint name C, but in the input file Tiny.txt, the constraint that appears in this order is B. Please "
       "fix the file TinyAPriori.txt if you want a priori rankings; for now, I will proceed without it."},
      {"\tA\tB\tC\r\nA\t\t1\r\nB\t\t1\r\nC\r\n",
       "Error:  your a priori rankings table, TinyAPriori.txt, posits a constraint, B, that a priori dominates "
       "itself. Please fix this problem if you want a priori rankings; for now, I will proceed without them."},
      {"\tA\tB\tC\r\nA\t\t\t1\r\nB\r\nC\t1\r\n",
       "Error:  in your a priori rankings table, TinyAPriori.txt, the constraint A is posited to dominate the "
       "constraint C and vice versa, which is impossible. Please fix this problem if you want a priori rankings; "
       "for now, I will proceed without them."},
      {"\tA\tB\tC\r\nA\t\t1\r\nB\r\n",
       "Sorry, I can't do a priori rankings.  Your a priori rankings file, TinyAPriori.txt, ends before the row of "
       "the constraint C.  Please fix the file TinyAPriori.txt if you want a priori rankings; for now, I will "
       "proceed without it."},
      {"",
       "Sorry, I can't do a priori rankings.  Your a priori rankings file, TinyAPriori.txt, is empty: its first "
       "line should name the constraints.  Please fix the file TinyAPriori.txt if you want a priori rankings; for "
       "now, I will proceed without it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Without this the file of the previous case would still be there for a case that writes none.
    // Removing a file that does not exist is not an error.
    std::filesystem::remove(Output("TinyAPriori.txt"));
    if (c.bytes) WriteAPrioriFile(c.bytes);
    // OnlyMessage expects exactly one box, so those of earlier cases must go.
    boxes.Clear();
    EXPECT_FALSE(Read());
    EXPECT_EQ(OnlyMessage(), c.message);
    EXPECT_EQ(boxes.Calls().back().icon, platform::Icon::Exclamation);
  }
}

// A over B, B over C, C over A, with D over A: the loop report shows what could be ranked, the
// stratum that holds the contradiction and its rankings; then the program ends.
TEST_F(APrioriTest, ALoopIsReportedAndEndsTheProgram) {
  // No two of these constraints dominate each other directly, so the check for mutual domination
  // cannot catch the loop; only the chain of three does. E has no rankings at all and so lands in
  // the first stratum beside D.
  Load({{"NoCoda", "A"}, {"Max-IO", "B"}, {"Dep-IO", "C"}, {"Onset", "D"}, {"NoLab", "E"}},
       {{"a", {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}}}});
  WriteAPrioriFile("\tA\tB\tC\tD\tE\r\nA\t\t1\r\nB\t\t\t1\r\nC\t1\r\nD\t1\r\nE\r\n");
  try {
    Read();
    // Reached only if Read returns. The box and the report are examined after the catch, since
    // both must be complete before the exception is thrown.
    FAIL() << "a loop must end the program";
  } catch (const platform::ProgramEnded& e) {
    EXPECT_TRUE(e.AtOnce);
  }
  const std::string folder = Module1::OutputFolder;
  EXPECT_EQ(OnlyMessage(),
            "Error:  in your a priori rankings table, TinyAPriori.txt, there is a contradiction, i.e. a chain of "
            "domination relations that forms a loop.  To help find this loop, go to the directory " + folder +
                ", and open the file called BadLoopInTinyAPriori.txt.  Fix the loop, and restart Marlix.");
  // The ranking D >> A was in the file too but is not listed: D is already ranked in stratum 1,
  // and the list keeps to rankings within the bottom stratum.
  EXPECT_EQ(ReadLines(Output("BadLoopInTinyAPriori.txt")),
            (Lines{"Error:  in your a priori rankings table, " + folder +
                       "TinyAPriori.txt, there is a contradiction, specifically a chain of domination relations that "
                       "forms a loop.  To help find this loop, I have carried out Constraint Demotion, relying solely "
                       "on the a priori rankings provided in your file.  The contradiction is located somewhere in "
                       "the bottom stratum below.",
                   "",
                   "Stratum #1:", "   D", "   E", "",
                   "Stratum #2 (contains contradiction):", "   A", "   B", "   C", "", "",
                   "The following list of a priori rankings from your file can be inspected to locate the "
                   "contradiction:",
                   "",
                   "   A >> B", "   B >> C", "   C >> A"}));
}

// A file written from strata reads back as the rankings of those strata: a constraint outranks
// every constraint of a lower stratum and none of its own.
TEST_F(APrioriTest, StrataFileRoundTrip) {
  Array1<int32_t> stratum(3);
  // B is alone in stratum 1, with A and C together in stratum 2. So row B gets a mark under A and
  // under C, and the other two rows stay blank.
  stratum(1) = 2;
  stratum(2) = 1;
  stratum(3) = 2;
  // WriteAPrioriFile, which creates the folder in the other tests, is not used here.
  std::filesystem::create_directories(Module1::OutputFolder);
  APrioriRankings::WriteAPrioriRankingsFromStrata(2, stratum, 3, Form1::Data.Abbrev);
  EXPECT_EQ(ReadFile(Output("TinyAPriori.txt")), "\tA\tB\tC\r\nA\t\t\t\r\nB\t1\t\t1\r\nC\t\t\t\r\n");
  EXPECT_TRUE(Read());
  EXPECT_EQ(Rankings(), (Pairs{"B>A", "B>C"}));
  EXPECT_TRUE(boxes.Calls().empty());
}

// Prints the section into three files, the draft, the word-processor text and the HTML, and hands
// back the lines of each.
class APrioriSectionTest : public APrioriTest {
 protected:
  struct Results {
    Lines tmp, doc, htm;
  };
  Results PrintSection() {
    namespace files = platform::files;
    std::filesystem::create_directories(Module1::OutputFolder);
    // Pointers to the main window's own file numbers, so that the loop sets the same variables
    // that are then passed to the printer.
    int* numbers[] = {&Form1::TmpFile, &Form1::DocFile, &Form1::HTMFile};
    const char* names[] = {"draft.txt", "quality.txt", "results.htm"};
    for (int k = 0; k < 3; ++k) {
      *numbers[k] = files::FreeFile();
      files::OpenForOutput(*numbers[k], Output(names[k]));
    }
    Form1::PrintOutTheAprioriRankings(Form1::TmpFile, Form1::DocFile, Form1::HTMFile);
    // The files must be closed before they are read back, or buffered text could be missing.
    files::Close({Form1::TmpFile, Form1::DocFile, Form1::HTMFile});
    return {ReadLines(Output(names[0])), ReadLines(Output(names[1])), ReadLines(Output(names[2]))};
  }
};

// Small caps go into the word-processor table only; the plain table centres its cells.
TEST_F(APrioriSectionTest, TableMarksEveryRankingWithYes) {
  // Set directly in the table, so no rankings file is needed.
  Module1::APrioriRanking(1, 2) = true;
  Module1::SmallCapsStart = "\\cs";
  Module1::SmallCapsEnd = "\\ce";
  Module1::AlgorithmName = "Recursive Constraint Demotion";
  const Results r = PrintSection();
  // Each column is two spaces plus its widest entry. B's column holds "yes" and is 5 wide, so a
  // row has 1 + 3 + 5 + 3 = 12 characters, with the heading B above the middle letter of "yes".
  EXPECT_EQ(r.tmp, (Lines{"", "1. A Priori Rankings", "",
                          "In the following table, \"yes\" means that the constraint of the indicated row ",
                          "was marked a priori to dominate the constraint in the given column.", "",
                          "   A   B   C", "A     yes   ", "B           ", "C           ", ""}));
  EXPECT_EQ(r.doc, (Lines{"", "\\h1A Priori Rankings",
                          "In the following table, \"yes\" means that the constraint of the indicated row was marked "
                          "a priori to dominate the constraint in the given column.",
                          "\\ks", "\\ts4", "\t\\csA\\ce\t\\csB\\ce\t\\csC\\ce", "\\csA\\ce\t\tyes\t",
                          "\\csB\\ce\t\t\t", "\\csC\\ce\t\t\t", "\\te\\ke"}));
  // Read as raw text, not lines, because the cell looked for below spans several CR LF breaks.
  const std::string html = ReadFile(Output("results.htm"));
  EXPECT_NE(html.find("<p><b>1. A Priori Rankings</b><p><p>"), std::string::npos);
  EXPECT_NE(html.find("<td align=\"center\"\r\n>\r\nyes\r\n</td>"), std::string::npos);
  EXPECT_EQ(html.find("\\cs"), std::string::npos);
}

// After a GLA run the paragraph on the minimal difference follows, with the box's value trimmed.
TEST_F(APrioriSectionTest, GLARunNamesTheMinimalDifference) {
  Module1::AlgorithmName = "GLA";
  // Stands in for the text box; the spaces around 20 are what the trimming has to remove.
  GLA::InstallValueThatImplementsAPrioriRankingsText([] { return std::string(" 20 "); });
  const Results r = PrintSection();
  GLA::InstallValueThatImplementsAPrioriRankingsText(nullptr);
  const Lines tail(r.tmp.end() - 6, r.tmp.end());
  // No column holds "yes" here, so row C is 1 + 3 + 3 + 3 = 10 characters wide, not 12.
  EXPECT_EQ(tail, (Lines{"C         ", "", "", "  An a priori ranking was implemented as a minimal difference ",
                         "  in ranking values of 20.", ""}));
  // The draft's two lines are run together here: the space that ends the first and the two that
  // indent the second make the three spaces after "difference".
  EXPECT_EQ(r.doc.back(), "  An a priori ranking was implemented as a minimal difference   in ranking values of 20.");
}

}  // namespace
}  // namespace cd_test
