/*
 * Checks the text that the report printers write to the draft, quality and HTML result files, and
 * how a whole set of those files is opened and put in place. Most of the file tests print through
 * open file numbers and then call LinesOf, which closes the file, so a number can be read back
 * once and only after its last write. The heading printers share the counter
 * Module1::SectionNumber, which opening a set puts back to zero. The later tests go through
 * Module1::OpenResultFiles and CloseResultFiles and make closing fail, to show that the previous
 * set on disk survives.
 */
#include "report/result_files.h"

#include <filesystem>

#include "core/state.h"
#include "platform/clock.h"
#include "platform/fault.h"
#include "report/report_fixture.h"

namespace report_test {
namespace {

// Opens draft.txt, quality.txt and results.htm before each test body. Tests that call
// Module1::OpenResultFiles work with a second set under other names, beside these three.
class ResultFilesTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    OpenResultFiles();
  }
};

// The counter advances once per call, even when a file is skipped: the second heading gets -1 for
// the draft, so the draft jumps from 1 to 3 while the HTML file shows 1, 2 and 3. The quality file
// gets the \h1 mark and no number.
TEST_F(ResultFilesTest, SectionHeadingNumbersEveryFileItIsGiven) {
  Module1::PrintSectionHeading(doc, tmp, htm, "Result");
  Module1::PrintSectionHeading(doc, -1, htm, "Hasse Diagram");
  Module1::PrintSectionHeading(doc, tmp, htm, "Tableaux");
  EXPECT_EQ(Module1::SectionNumber, 3);
  EXPECT_EQ(LinesOf(tmp), (Lines{"", "1. Result", "", "", "3. Tableaux", ""}));
  EXPECT_EQ(LinesOf(doc), (Lines{"", "\\h1Result", "", "\\h1Hasse Diagram", "", "\\h1Tableaux"}));
  EXPECT_EQ(LinesOf(htm), (Lines{"<p><b>1. Result</b><p><p>", "<p><b>2. Hasse Diagram</b><p><p>",
                               "<p><b>3. Tableaux</b><p><p>"}));
}

TEST_F(ResultFilesTest, DocumentTitle) {
  Module1::PrintDocumentTitle(doc, tmp, htm, "Result of Applying Gradual Learning Algorithm to Tiny.txt");
  EXPECT_EQ(LinesOf(tmp), (Lines{"Result of Applying Gradual Learning Algorithm to Tiny.txt", ""}));
  EXPECT_EQ(LinesOf(doc), (Lines{"\\ti\\ftResult of Applying Gradual Learning Algorithm to Tiny.txt", ""}));
  EXPECT_EQ(LinesOf(htm), (Lines{"<b><big>Result of Applying Gradual Learning Algorithm to Tiny.txt</big></b><p>"}));
}

// One text goes raw to the draft and quality files, while in the HTML file &, <, > and the double
// quote become references. Headings and titles must both do this.
TEST_F(ResultFilesTest, InputTextIsEscapedInTheHtmlFileOnly) {
  Module1::PrintSectionHeading(doc, tmp, htm, "/a<b/ & \"c\"");
  Module1::PrintDocumentTitle(doc, tmp, htm, "x>y");
  EXPECT_EQ(LinesOf(tmp), (Lines{"", "1. /a<b/ & \"c\"", "", "x>y", ""}));
  EXPECT_EQ(LinesOf(doc), (Lines{"", "\\h1/a<b/ & \"c\"", "\\ti\\ftx>y", ""}));
  EXPECT_EQ(LinesOf(htm), (Lines{"<p><b>1. /a&lt;b/ &amp; &quot;c&quot;</b><p><p>", "<b><big>x&gt;y</big></b><p>"}));
}

// An ampersand is left alone only where it already begins something shaped like a reference: &
// with letters and a semicolon, or &# with decimal digits and a semicolon. So the &D; in "R&D;"
// passes, while "&;", "&#;" and the hexadecimal "&#x41;" get their ampersand escaped.
TEST(HtmlEscape, CharacterReferencesPassUnchanged) {
  EXPECT_EQ(Module1::HtmlEscape("&#9758; &nbsp;pa"), "&#9758; &nbsp;pa");
  EXPECT_EQ(Module1::HtmlEscape("R&D; &; &#; &#x41; & a&b"), "R&D; &amp;; &amp;#; &amp;#x41; &amp; a&amp;b");
  EXPECT_EQ(Module1::HtmlEscape("plain ʃa"), "plain ʃa");
}

// One text and the lines expected from it in the draft (plain), quality (doc) and HTML (htm)
// files.
struct ParagraphCase {
  std::string text;
  Lines plain, doc, htm;
};

// In the draft PARA breaks the line, and a blank line closes the paragraph; the other two files
// drop the marker and join the pieces. Nothing but spaces before the first marker gives no draft
// line, yet a marker at the end does give an empty one. "PAPARARA" shows the difference in method:
// the draft splits once into "PA" and "RA", while removal elsewhere joins these into a new PARA,
// which is removed too, leaving nothing.
TEST_F(ResultFilesTest, ParagraphMarkers) {
  const std::vector<ParagraphCase> cases = {
      {"onePARAtwo", {"one", "two", ""}, {"onetwo"}, {"<p><p>onetwo"}},
      {"endsPARA", {"ends", "", ""}, {"ends"}, {"<p><p>ends"}},
      {"PARAstarts", {"starts", ""}, {"starts"}, {"<p><p>starts"}},
      {"   PARA a PARA b ", {" a ", " b ", ""}, {"    a  b "}, {"<p><p>    a  b "}},
      {"PAPARARA", {"PA", "RA", ""}, {""}, {"<p><p>"}},
      {"", {"", ""}, {""}, {"<p><p>"}},
      {"   ", {"", ""}, {"   "}, {"<p><p>   "}},
      // A user's text is never split or cut.
      {"(at " + Module1::KeptWhole("PARADIGM") + "Hasse.gif)PARA" + Module1::KeptWhole("PAPARARA"),
       {"(at PARADIGMHasse.gif)", "PAPARARA", ""}, {"(at PARADIGMHasse.gif)PAPARARA"},
       {"<p><p>(at PARADIGMHasse.gif)PAPARARA"}},
  };
  for (const ParagraphCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The same three names serve each case. This works because LinesOf has closed the earlier
    // files and opening for output starts them empty.
    int t = Open("p.txt"), d = Open("p.doc"), h = Open("p.htm");
    Module1::PrintParagraph(d, t, h, c.text);
    EXPECT_EQ(LinesOf(t), c.plain);
    EXPECT_EQ(LinesOf(d), c.doc);
    EXPECT_EQ(LinesOf(h), c.htm);
  }
}

// Unlike a heading's markup, references written by the caller must survive here, so "&nbsp;" stays
// while the quotes around "yes" are escaped. The first call skips two files, which is why only the
// HTML file holds both paragraphs.
TEST_F(ResultFilesTest, ParagraphKeepsTheCallersEntitiesAndEscapesTheRest) {
  Module1::PrintParagraph(-1, -1, htm, "These are the winning outputs.  &#9758; &nbsp; specifies candidates.");
  Module1::PrintParagraph(doc, tmp, htm, "In the following table, \"yes\" means that the constraint PARAwas marked.");
  EXPECT_EQ(LinesOf(htm), (Lines{"<p><p>These are the winning outputs.  &#9758; &nbsp; specifies candidates.",
                               "<p><p>In the following table, &quot;yes&quot; means that the constraint was marked."}));
  EXPECT_EQ(LinesOf(tmp), (Lines{"In the following table, \"yes\" means that the constraint ", "was marked.", ""}));
  EXPECT_EQ(LinesOf(doc), (Lines{"In the following table, \"yes\" means that the constraint was marked."}));
}

// Skipping a file does not skip the count: the heading printed nowhere still moves SectionNumber
// to 1. WritePiece leaves the line open, so "a " and "b" share a line, and WriteLine without text
// ends an empty one.
TEST_F(ResultFilesTest, FileNumbersOfZeroOrLessAreSkipped) {
  Module1::PrintSectionHeading(-1, -1, -1, "Nothing");
  Module1::PrintDocumentTitle(0, -1, 0, "Nothing");
  Module1::PrintParagraph(-1, 0, -1, "NothingPARAat all");
  Module1::WritePiece(-1, "x");
  Module1::WriteLine(0, "x");
  Module1::WritePiece(tmp, "a ");
  Module1::WriteLine(tmp, "b");
  Module1::WriteLine(tmp);
  EXPECT_EQ(Module1::SectionNumber, 1);
  EXPECT_EQ(LinesOf(tmp), (Lines{"a b", ""}));
  EXPECT_TRUE(LinesOf(doc).empty());
  EXPECT_TRUE(LinesOf(htm).empty());
}

// Only numbers of zero or less mean "no file". A positive number such as 77 that was not opened
// must raise a fault, or output would be lost silently.
TEST_F(ResultFilesTest, AFileNumberThatIsNotOpenIsAFault) {
  try {
    Module1::PrintParagraph(-1, 77, -1, "text");
    FAIL() << "no fault";
  } catch (const platform::Fault& f) {
    EXPECT_EQ(f.Number(), platform::err::BadFileNameOrNumber);
  }
  // The HTML head writes into the number it is given, without the test.
  EXPECT_THROW(PrintTableaux::PrintHtmlHead(0), platform::Fault);
}

TEST_F(ResultFilesTest, HtmlHead) {
  Module1::FileName = "Tiny";
  Module1::FileSuffix = ".txt";
  Module1::HtmlShadingColor = "ffcc99";
  PrintTableaux::PrintHtmlHead(htm);
  EXPECT_EQ(LinesOf(htm),
            (Lines{
                "<HEAD>",
                "<meta charset=\"utf-8\">",
                "<title>Marlix 2.3.2 Tiny.txt</title>",
                "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">",
                "<link rel=\"stylesheet\" type=\"text/css\" media=\"screen\" href=\"base.css\">",
                "<style type=\"text/css\">",
                ".test {background-color: white; border-style: solid; border-width: 0;}.cl1 {border-right-width: thin;}",
                ".cl4 {border-right-width: 2px;border-right-color:gray;background-color: ffcc99;}",
                ".cl8 {border-right-width: 2px;border-right-color:gray;background-color: white;}",
                ".cl9 {background-color: ffcc99;}",
                ".cl10 {background-color: white;}",
                "</style>",
                "</HEAD>",
                "<body>",
            }));
}

// With no shading colour set, the .cl4 and .cl9 rules are still written, with an empty value. The
// & in "R&D <1>" starts no reference, so it is escaped along with the angle brackets.
TEST_F(ResultFilesTest, HtmlHeadWithoutShadingColourAndAnEscapedFileName) {
  Module1::FileName = "R&D <1>";
  Module1::FileSuffix = ".in";
  PrintTableaux::PrintHtmlHead(htm);
  Lines lines = LinesOf(htm);
  // Asserted rather than expected, since the indexing below would run past the end of a shorter
  // list.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[2], "<title>Marlix 2.3.2 R&amp;D &lt;1&gt;.in</title>");
  EXPECT_EQ(lines[7], ".cl4 {border-right-width: 2px;border-right-color:gray;background-color: ;}");
  EXPECT_EQ(lines[9], ".cl9 {background-color: ;}");
}

TEST_F(ResultFilesTest, OpeningAndClosingTheResultFiles) {
  Module1::OutputFolder = Dir();
  Module1::FileName = "Tiny";
  Module1::FileSuffix = ".txt";
  // A leftover count from an earlier run, which opening must reset so that the first heading is
  // number 1.
  Module1::SectionNumber = 7;
  ResultFileSet set = Module1::OpenResultFiles();
  EXPECT_EQ(Module1::SectionNumber, 0);
  Module1::PrintSectionHeading(set.DocFile, set.TmpFile, set.HTMFile, "Result");
  Module1::CloseResultFiles(set, true);
  EXPECT_FALSE(platform::files::IsOpen(set.TmpFile) || platform::files::IsOpen(set.DocFile) ||
               platform::files::IsOpen(set.HTMFile));
  EXPECT_EQ(ReadLines(Path("TinyDraftOutput.txt")), (Lines{"", "1. Result", ""}));
  EXPECT_EQ(ReadLines(Path("TinyQualityOutput.txt")), (Lines{"", "\\h1Result"}));
  Lines htmLines = ReadLines(Path("ResultsForTiny.htm"));
  // 14 lines of head written on opening, one heading and the closing "</BODY>".
  ASSERT_EQ(htmLines.size(), 16u);
  EXPECT_EQ(htmLines[0], "<HEAD>");
  EXPECT_EQ(htmLines[13], "<body>");
  EXPECT_EQ(htmLines[14], "<p><b>1. Result</b><p><p>");
  EXPECT_EQ(htmLines[15], "</BODY>");

  // The Maximum Entropy window closes them without "</BODY>"; the files are replaced, not appended to.
  set = Module1::OpenResultFiles();
  Module1::CloseResultFiles(set, false);
  EXPECT_EQ(ReadLines(Path("ResultsForTiny.htm")).back(), "<body>");
  EXPECT_TRUE(ReadLines(Path("TinyDraftOutput.txt")).empty());
}

TEST_F(ResultFilesTest, ASetThatCannotBeFinishedLeavesThePreviousSet) {
  Module1::OutputFolder = Dir();
  Module1::FileName = "Tiny";
  Module1::FileSuffix = ".txt";
  ResultFileSet set = Module1::OpenResultFiles();
  Module1::PrintSectionHeading(set.DocFile, set.TmpFile, set.HTMFile, "Previous");
  Module1::CloseResultFiles(set, true);
  // Taken as whole contents, so that the comparisons after each failure also notice a changed line
  // end.
  const std::string draft = ReadFile("TinyDraftOutput.txt"), quality = ReadFile("TinyQualityOutput.txt"),
                    html = ReadFile("ResultsForTiny.htm");
  // The disk is full before "</BODY>", or just after it, with the three files' last bytes unwritten.
  for (long long room : {0LL, 9LL}) {
    // "</BODY>" has 7 characters, so 9 bytes leave room for it and a two-byte line end, and the
    // failure moves on to the remaining buffered output.
    SCOPED_TRACE(room);
    set = Module1::OpenResultFiles();
    Module1::PrintSectionHeading(set.DocFile, set.TmpFile, set.HTMFile, "Next");
    platform::files::SimulateFullDisk(room);
    EXPECT_THROW(Module1::CloseResultFiles(set, true), platform::Fault);
    // The limit is lifted before the next round, which has to open and write a new set.
    platform::files::SimulateFullDisk(-1);
    for (int f : {set.TmpFile, set.DocFile, set.HTMFile}) EXPECT_FALSE(platform::files::IsOpen(f));
    EXPECT_EQ(ReadFile("TinyDraftOutput.txt"), draft);
    EXPECT_EQ(ReadFile("TinyQualityOutput.txt"), quality);
    EXPECT_EQ(ReadFile("ResultsForTiny.htm"), html);
  }
}

// Replacing the set is all or nothing: when the HTML file cannot be put in place, both text files
// must still hold the previous run's contents. The open run is not disturbed by removing
// ResultsForTiny.htm, because its output reaches that name only on closing.
TEST_F(ResultFilesTest, ASetOneOfWhichCannotTakeItsPlaceLeavesThePreviousSet) {
  Module1::OutputFolder = Dir();
  Module1::FileName = "Tiny";
  Module1::FileSuffix = ".txt";
  ResultFileSet set = Module1::OpenResultFiles();
  Module1::PrintSectionHeading(set.DocFile, set.TmpFile, set.HTMFile, "Previous");
  Module1::CloseResultFiles(set, true);
  const std::string draft = ReadFile("TinyDraftOutput.txt"), quality = ReadFile("TinyQualityOutput.txt");
  // While the run writes, a folder takes the place of the last of the three.
  set = Module1::OpenResultFiles();
  Module1::PrintSectionHeading(set.DocFile, set.TmpFile, set.HTMFile, "Next");
  std::filesystem::remove(Path("ResultsForTiny.htm"));
  std::filesystem::create_directory(Path("ResultsForTiny.htm"));
  EXPECT_THROW(Module1::CloseResultFiles(set, true), platform::Fault);
  for (int f : {set.TmpFile, set.DocFile, set.HTMFile}) EXPECT_FALSE(platform::files::IsOpen(f));
  EXPECT_EQ(ReadFile("TinyDraftOutput.txt"), draft);
  EXPECT_EQ(ReadFile("TinyQualityOutput.txt"), quality);
  EXPECT_TRUE(std::filesystem::is_directory(Path("ResultsForTiny.htm")));
  // A name that starts with a dot and contains "Tiny" would be a working file of the failed set,
  // which closing has to clear away.
  for (const auto& e : std::filesystem::directory_iterator(Dir()))
    if (e.path().filename().string()[0] == '.')
      EXPECT_EQ(e.path().filename().string().find("Tiny"), std::string::npos) << "left behind: " << e.path();
}

struct ClockCase {
  platform::clock::WallTime at;
  std::string date, time;
};

// Only the month loses its leading zero, so January 5 gives "1-05-2013". Hour 0 shows as 12 a.m.,
// 12 stays 12 p.m., 15 becomes 3 p.m., and seconds are dropped without rounding.
TEST(ReportHeaderClock, DateAndTimeFromTheWallClock) {
  const std::vector<ClockCase> cases = {
      {{2013, 1, 10, 15, 7, 0}, "1-10-2013", "3:07 p.m."},
      {{2013, 10, 1, 0, 5, 0}, "10-01-2013", "12:05 a.m."},
      {{2013, 1, 5, 12, 30, 59}, "1-05-2013", "12:30 p.m."},
      {{2024, 12, 31, 11, 59, 0}, "12-31-2024", "11:59 a.m."},
      {{2013, 2, 28, 23, 0, 0}, "2-28-2013", "11:00 p.m."},
      {{2013, 2, 28, 10, 0, 0}, "2-28-2013", "10:00 a.m."},
  };
  for (const ClockCase& c : cases) {
    platform::clock::SetWallClock([&c] { return c.at; });
    EXPECT_EQ(Module1::DateWithoutLeadingZero(), c.date);
    EXPECT_EQ(Module1::TimeWithAmPm(), c.time);
  }
  // The installed lambda refers to an element of cases, so it must be removed before cases goes
  // out of scope.
  platform::clock::SetWallClock(nullptr);
}

}  // namespace
}  // namespace report_test
