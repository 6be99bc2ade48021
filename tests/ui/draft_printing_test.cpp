// Draft printing: the pages worked out for the printer, and the Print button's run with a printer
// that records what it was given.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/printer.h"
#include "ui/draft_pages.h"
#include "ui/draft_printing.h"
#include "ui/main_window_fixture.h"

namespace {

using namespace Form1;
using platform::PageOrientation;
using platform::PrintedLine;
using platform::PrintedPage;
namespace files = platform::files;

// Lines of text, "1" to "n", with empty lines at the given places (from 1).
std::vector<std::string> Lines(int n, std::vector<int> blanks = {}) {
  // The places in blanks are line numbers, not indexes: Lines(3, {2}) gives "1", "", "3". A blank
  // uses up its number, so a line's text always tells its place in the input.
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i)
    lines.push_back(std::find(blanks.begin(), blanks.end(), i) != blanks.end() ? "" : std::to_string(i));
  return lines;
}

TEST(DraftPages, BreaksAndNumbersAtTheWorkedLimits) {
  // A line height that lands lines exactly on the limits: 1125 + 225 k.
  struct Case {
    const char* what;
    double zoom;
    PageOrientation orientation;
    // All four are page coordinates. A blank line whose top is below blankLimit starts a new page,
    // and so does any line whose top is below hardLimit; numberX is the left edge of the page
    // number.
    double top, blankLimit, hardLimit, numberX;
  } cases[] = {
      {"80 portrait", 80, PageOrientation::Portrait, 1125, 16200, 18000, 12600},
      {"100 landscape", 100, PageOrientation::Landscape, 900, 8640, 10800, 14400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 45 divides each distance from the top to a limit evenly, for instance (16200 - 1125) / 45 =
    // 335 and (8640 - 900) / 45 = 172. Lines therefore fall exactly on the limits, and a
    // comparison that is off by one shows.
    const double h = 45;
    const int atBlankLimit = static_cast<int>((c.blankLimit - c.top) / h) + 1;  // the line whose top is the limit
    const int atHardLimit = static_cast<int>((c.hardLimit - c.top) / h) + 1;
    // A blank line on the limit stays; the next blank line, below it, starts page 2.
    auto pages = DraftPages::Paginate(Lines(atBlankLimit + 2, {atBlankLimit, atBlankLimit + 1}), c.zoom,
                                      c.orientation, h);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].front(), (PrintedLine{800, c.top, "1"}));
    EXPECT_EQ(pages[0].back(), (PrintedLine{800, c.blankLimit, ""}));
    // The page number takes the first line and one line height is left free under it, so the text
    // goes on at top + 2h. The blank line that caused the break is not dropped: it opens page 2,
    // and the last line follows at top + 3h.
    EXPECT_EQ(pages[1], (PrintedPage{{c.numberX, c.top, "p.  2"},
                                     {800, c.top + 2 * h, ""},
                                     {800, c.top + 3 * h, std::to_string(atBlankLimit + 2)}}));
    // Any line below the hard limit starts a new page; one on it does not.
    pages = DraftPages::Paginate(Lines(atHardLimit + 1), c.zoom, c.orientation, h);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].back(), (PrintedLine{800, c.hardLimit, std::to_string(atHardLimit)}));
    // Index 1, because the page number is the first entry of page 2.
    EXPECT_EQ(pages[1][1], (PrintedLine{800, c.top + 2 * h, std::to_string(atHardLimit + 1)}));
  }
  // No lines: one empty page. Page 1 has no number, later pages count on.
  EXPECT_EQ(DraftPages::Paginate({}, 100, PageOrientation::Portrait, 240), std::vector<PrintedPage>(1));
  auto pages = DraftPages::Paginate(Lines(250), 100, PageOrientation::Portrait, 240);
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_EQ(pages[0][0].Text, "1");
  EXPECT_EQ(pages[4][0].Text, "p.  5");
}

// Records the documents it prints; its orientation may be stuck.
class RecordingPrinter : public platform::Printer {
 public:
  // Returns the orientation in force, which may differ from the one asked for; page limits have to
  // be taken from the result. The request is recorded even when it is not met.
  PageOrientation SetOrientation(PageOrientation asked) override {
    asked_.push_back(asked);
    return stuckPortrait ? PageOrientation::Portrait : asked;
  }
  double LineHeight() override { return 240; }
  void PrintDocument(int zoom, const std::vector<PrintedPage>& pages) override {
    // Raised ahead of the recording, so that a failed print does not count as a document.
    if (fails) platform::Raise(platform::err::DeviceIO, "offline");
    zooms.push_back(zoom);
    documents.push_back(pages);
  }
  std::string DeviceName() override { return "Draft Printer"; }
  void ChoosePrinter() override { ++chosen; }

  bool stuckPortrait = false, fails = false;
  int chosen = 0;
  // zooms and documents grow together, one entry each for a printed document, so equal indexes
  // belong to the same print.
  std::vector<int> zooms;
  std::vector<std::vector<PrintedPage>> documents;
  std::vector<PageOrientation> asked_;
};

class DraftPrinting : public ui_testing::MainWindowTest {
 protected:
  // The recorder is put in place before the click opens the print window. SetPrinter gets the
  // address of a member, which is valid as long as the fixture object lives.
  void SetUp() override {
    MainWindowTest::SetUp();
    platform::SetPrinter(&printer);
    mnuDraftPrint.DoClick();
  }
  std::string Draft() const { return Output("DraftOutput.txt"); }
  const char* Sent() const { return "File IlokanoDraftOutput.txt has been sent to the printer Draft Printer."; }
  RecordingPrinter printer;
};

TEST_F(DraftPrinting, PrintsTheDraftFileWithTheWindowsOptions) {
  EXPECT_TRUE(frmPrinting::Form.Visible);
  EXPECT_EQ(frmPrinting::Form.Caption, "Marlix 2.3.2 - Print in Draft Mode");
  EXPECT_EQ(frmPrinting::txtReduction.Text, "80");
  // Three lines, not four: the line end after the last one does not start another. With a line
  // height of 240 their tops are 1125, 1365 and 1605.
  WriteFile(Draft(), "Result\r\n\r\nA >> B\r\n");
  frmPrinting::cmdPrint.DoClick();
  EXPECT_EQ(lblProgressWindow.Caption, Sent());
  ASSERT_EQ(printer.zooms, std::vector<int>{80});
  EXPECT_EQ(printer.documents[0],
            (std::vector<PrintedPage>{{{800, 1125, "Result"}, {800, 1365, ""}, {800, 1605, "A >> B"}}}));
  // Printed again, it starts at page 1 again; the window stays open.
  frmPrinting::cmdPrint.DoClick();
  ASSERT_EQ(printer.documents.size(), 2u);
  EXPECT_EQ(printer.documents[1], printer.documents[0]);
  EXPECT_TRUE(frmPrinting::Form.Visible);

  // Landscape at full size; a printer that stays in portrait keeps the portrait limits.
  WriteFile(Draft(), std::string(50, 'x') + "\r\n" + std::string(2000, '\n'));
  // The 2000 newlines just written run past the limits of either orientation, so there is a second
  // page whose number shows which limits were used.
  frmPrinting::txtReduction.SetText("100");
  frmPrinting::optLandscape.SetValue(true);
  for (bool stuck : {false, true}) {
    printer.stuckPortrait = stuck;
    frmPrinting::cmdPrint.DoClick();
    EXPECT_EQ(printer.asked_.back(), PageOrientation::Landscape);
    // Landscape was asked for both times, but the stuck printer answers portrait. Its number then
    // stands at 10080, which is the 12600 of an 80 percent page times 80 / 100.
    EXPECT_EQ(printer.documents.back()[1][0], (PrintedLine{stuck ? 10080.0 : 14400.0, 900, "p.  2"}));
  }
  frmPrinting::cmdSwitchPrinters.DoClick();
  EXPECT_EQ(printer.chosen, 1);
  frmPrinting::cmdExit.DoClick();
  EXPECT_FALSE(frmPrinting::Form.Loaded);
}

TEST_F(DraftPrinting, EmptyFileEndsAnEmptyDocument) {
  // No bytes give no lines, and no lines still give one empty page. The printer therefore gets a
  // document, and the run ends as a success.
  WriteFile(Draft(), "");
  frmPrinting::cmdPrint.DoClick();
  EXPECT_EQ(printer.documents, std::vector<std::vector<PrintedPage>>{std::vector<PrintedPage>(1)});
  EXPECT_EQ(lblProgressWindow.Caption, Sent());
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(DraftPrinting, RefusalsPrintNothing) {
  // SetUp writes no draft file, so this click meets a missing one. The refusals further down need
  // the file, or they would stop at this same message.
  frmPrinting::cmdPrint.DoClick();
  // The rest of the sentence is handed to Output as part of the name, so that it follows the path
  // directly.
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Sorry, I can't find the file needed to draft-print your "
                                                    "results, " + Output("DraftOutput.txt.  Click OK to continue.")});
  EXPECT_EQ(lblProgressWindow.Caption, "Printing...");

  WriteFile(Draft(), "Result\r\n");
  const std::string critical = "I can't print your results, and I don't know why.  Contact product support (" +
                               Module1::SupportContactText + ").";
  // Zero, text that is no number and a negative number all end in the same general message. The
  // boxes are cleared in each pass because they add up.
  for (const char* reduction : {"0", "abc", "-50"}) {
    SCOPED_TRACE(reduction);
    frmPrinting::txtReduction.SetText(reduction);
    boxes.Clear();
    frmPrinting::cmdPrint.DoClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{critical});
    EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Critical);
  }
  EXPECT_TRUE(printer.documents.empty());

  // A usable value again: the -50 left by the loop would bring back the general message and hide
  // the printer's own error.
  frmPrinting::txtReduction.SetText("80");
  printer.fails = true;
  boxes.Clear();
  frmPrinting::cmdPrint.DoClick();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"I can't print your results.  Possible cause:  I'm having "
                                                    "trouble accessing the printer."});
  EXPECT_EQ(lblProgressWindow.Caption, "Printing...");
}

TEST_F(DraftPrinting, ADraftStillBeingWrittenIsPrintedAsFarAsItGotAndStaysOpen) {
  WriteFile(Draft(), "Old result\r\n");
  TmpFile = files::FreeFile();
  // Opening for output drops the old result, so what gets printed can come only from the line
  // written next, while the file is still open.
  files::OpenForOutput(TmpFile, Draft());
  files::WriteLine(TmpFile, "New result");
  frmPrinting::cmdPrint.DoClick();
  ASSERT_EQ(printer.documents.size(), 1u);
  EXPECT_EQ(printer.documents[0], (std::vector<PrintedPage>{{{800, 1125, "New result"}}}));
  // Printing must leave the writer's file open and its place unmoved: the line added now has to
  // land right behind the first one.
  ASSERT_TRUE(files::IsOpen(TmpFile));
  files::WriteLine(TmpFile, "more");
  files::Close(TmpFile);
  EXPECT_EQ(ReadFile(Draft()), "New result\r\nmore\r\n");
}

}  // namespace
