/*
 * Prints small grids through the table writer and compares, line by line, what lands in the
 * word-processor, HTML and plain text files. Each test builds its table with Grid or calls the
 * padding helpers directly, then checks the result; the printed files are read back with LinesOf.
 * The HTML table tag and shading colour are shared globals that SetUp sets before a table test
 * prints, so the expected lines can spell them out. The writer may change the table it is given,
 * so some tests look at the cells afterwards too.
 */
#include "report/table.h"

#include "core/state.h"
#include "platform/fault.h"
#include "report/report_fixture.h"

namespace report_test {
namespace {

using platform::Array2;

// A table from rows of cells.
Array2<std::string> Grid(const std::vector<Lines>& rows) {
  // The first index is the column and the second the row, both from 1, so rows[1][0] lands in t(1,
  // 2). The width comes from the first row: rows must not be empty and no later row may be longer.
  Array2<std::string> t(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) t(c + 1, r + 1) = rows[r][c];
  return t;
}

class TableTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    Module1::HtmlTableTag = "<table class=\"test\">";
    Module1::HtmlShadingColor = "ffcc99";
    OpenResultFiles();
  }
};

TEST_F(TableTest, BoldFirstRowWithShadedAndEmptyCellsInAllThreeForms) {
  Array2<std::string> t = Grid({{"Constraint", "Status"}, {"NoCoda", "\\sh"}, {"Max", "*\\sh"}, {"Dep", ""}});
  // The three flags are, in order, bold first row, bold first column and centred cells.
  s::PrintTable(doc, tmp, htm, t, true, false, false);
  EXPECT_EQ(LinesOf(doc), (Lines{"\\ks", "\\ts2", "\\ntConstraint\tStatus", "NoCoda\t\\sh", "Max\t*\\sh",
                                 "Dep\t", "\\te\\ke"}));
  EXPECT_EQ(LinesOf(htm), (Lines{"<p>", "<table class=\"test\">",
                                 "<tr>", "<td>", "<b>", "Constraint", "</b></td>", "<td>", "<b>", "Status", "</b></td>", "</tr>",
                                 "<tr>", "<td>", "NoCoda", "</td>", "<td bgcolor=#ffcc99", ">", "&nbsp;", "</td>", "</tr>",
                                 "<tr>", "<td>", "Max", "</td>", "<td bgcolor=#ffcc99", ">", "*", "</td>", "</tr>",
                                 "<tr>", "<td>", "Dep", "</td>", "<td>", "&nbsp;", "</td>", "</tr>",
                                 "</table>", "<p>"}));
  // Columns are padded to their widest cell and parted by two blanks: 10 + 2 + 6 gives 18
  // characters in each row. The shading marks do not count towards the width.
  EXPECT_EQ(LinesOf(tmp), (Lines{"Constraint  Status", "NoCoda            ", "Max         *     ",
                                 "Dep               ", ""}));
  // The caller's table keeps the changes: marks cut, empty cells turned into a blank.
  EXPECT_EQ(t(2, 2), " ");
  EXPECT_EQ(t(2, 3), "*");
  EXPECT_EQ(t(2, 4), " ");
}

TEST_F(TableTest, CentredCellsAndBoldFirstColumn) {
  Array2<std::string> t = Grid({{"a", "abc"}, {"bb", "abcdef"}});
  s::PrintTable(doc, tmp, htm, t, false, true, true);
  EXPECT_EQ(LinesOf(doc), (Lines{"\\ks", "\\ts2", "\\nta\tabc", "\\ntbb\tabcdef", "\\te\\ke"}));
  EXPECT_EQ(LinesOf(htm), (Lines{"<p>", "<table class=\"test\">",
                                 "<tr>", "<td>", "<b>", "a", "</b></td>", "<td align=\"center\"", ">", "abc", "</td>", "</tr>",
                                 "<tr>", "<td>", "<b>", "bb", "</b></td>", "<td align=\"center\"", ">", "abcdef", "</td>", "</tr>",
                                 "</table>", "<p>"}));
  // Of the 3 spare blanks beside abc in a column of 6, one goes left and two go right.
  EXPECT_EQ(LinesOf(tmp), (Lines{"a    abc  ", "bb  abcdef", ""}));
}

TEST_F(TableTest, CentredShadedCellHasBothAttributesOnLinesOfTheirOwn) {
  Array2<std::string> t = Grid({{"x", "y\\sh"}});
  s::PrintTableAsHtml(t, htm, false, false, true);
  EXPECT_EQ(LinesOf(htm), (Lines{"<p>", "<table class=\"test\">", "<tr>", "<td>", "x", "</td>",
                                 "<td align=\"center\"", " bgcolor=#ffcc99", ">", "y", "</td>", "</tr>",
                                 "</table>", "<p>"}));
}

TEST_F(TableTest, OneCellTableAndAMarkThatIsNotAtTheEnd) {
  Array2<std::string> t = Grid({{"a\\shb"}});
  s::PrintTable(doc, tmp, htm, t, false, false, false);
  // A mark in mid-cell shades nothing: two files keep it as text, while the plain file drops it.
  EXPECT_EQ(LinesOf(doc), (Lines{"\\ks", "\\ts1", "a\\shb", "\\te\\ke"}));
  EXPECT_EQ(LinesOf(htm), (Lines{"<p>", "<table class=\"test\">", "<tr>", "<td>", "a\\shb", "</td>", "</tr>",
                                 "</table>", "<p>"}));
  EXPECT_EQ(LinesOf(tmp), (Lines{"ab", ""}));
}

TEST_F(TableTest, PlainPaddingWithoutCentringAndWithoutTheHtmlFile) {
  // Without the HTML form an empty cell stays empty, so the plain column has no width.
  Array2<std::string> t = Grid({{"k", "abc", ""}, {"kk", "abcdef", ""}});
  // Both -1 and 0 leave a file out.
  s::PrintTable(-1, tmp, 0, t, false, false, false);
  EXPECT_EQ(LinesOf(tmp), (Lines{"k   abc     ", "kk  abcdef  ", ""}));
  EXPECT_EQ(t(3, 1), "");
}

TEST_F(TableTest, HtmlCellsAreEscapedButTheCallersTableIsNot) {
  Array2<std::string> t = Grid({{"/a<b/", "&#9758; &nbsp;pa"}});
  s::PrintTable(doc, tmp, htm, t, false, false, false);
  Lines h = LinesOf(htm);
  EXPECT_EQ(h[4], "/a&lt;b/");
  // Entities already in a cell pass through, so their ampersand is not escaped twice.
  EXPECT_EQ(h[7], "&#9758; &nbsp;pa");
  EXPECT_EQ(t(1, 1), "/a<b/");
  EXPECT_EQ(LinesOf(tmp), (Lines{"/a<b/  &#9758;  pa", ""}));
}

TEST_F(TableTest, WidthsCountCharactersNotBytes) {
  // ʃ takes two bytes in UTF-8, so by bytes both names would be 3 wide and the first would get no
  // padding.
  Array2<std::string> t = Grid({{"ʃa", "x"}, {"abc", "y"}});
  s::PrintTableAsText(t, tmp, false);
  EXPECT_EQ(LinesOf(tmp), (Lines{"ʃa   x", "abc  y", ""}));
}

TEST_F(TableTest, SkippedFilesAndUnopenedNumbers) {
  Array2<std::string> t = Grid({{"a"}});
  s::PrintTable(-1, -1, -1, t, true, true, true);
  EXPECT_TRUE(LinesOf(tmp).empty());
  EXPECT_THROW(s::PrintTable(99, -1, -1, t, false, false, false), platform::Fault);
  // The single-file forms do not test the number.
  EXPECT_THROW(s::PrintTableAsHtml(t, 0, false, false, false), platform::Fault);
  EXPECT_THROW(s::PrintTableAsText(t, -1, false), platform::Fault);
}

TEST(TableHelpers, PadAndCentre) {
  EXPECT_EQ(s::PadRightToWidth("abc", 6), "abc   ");
  // Text wider than the field comes back whole and is not cut.
  EXPECT_EQ(s::PadRightToWidth("abcdef", 4), "abcdef");
  EXPECT_EQ(s::CenterInWidth("abc", 6), " abc  ");
  EXPECT_EQ(s::CenterInWidth("ab", 6), "  ab  ");
  EXPECT_EQ(s::CenterInWidth("abcdef", 3), "abcdef");
  EXPECT_EQ(s::CenterInWidth("", 0), "");
}

}  // namespace
}  // namespace report_test
