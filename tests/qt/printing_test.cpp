// Draft printing through Qt's printer, into a PDF file.
#include <gtest/gtest.h>

#include <regex>

#include "core/form1_controls.h"
#include "core/state.h"
#include "platform/files.h"
#include "platform/qt/qt_printer.h"
#include "qt/qt_fixture.h"
#include "ui/draft_pages.h"
#include "ui/draft_printing.h"

namespace {

// Prints a draft file to PDF through the Qt printer and compares the number of pages with what the
// paginator gives for the same lines. PdfPages counts the page objects in the raw bytes, leaving
// out the "/Pages" tree nodes. The printer has to be installed, and the draft file written, before
// the print button is pressed.
long PdfPages(const std::string& pdf) {
  const std::regex page("/Type\\s*/Page[^s]");
  return std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator());
}

class QtPrinting : public qt_test::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    // The printing window takes the draft from this folder under this name, here
    // TinyDraftOutput.txt.
    Module1::OutputFolder = Dir();
    Module1::FileName = "Tiny";
  }
  platform::ScriptedMessageBoxes boxes;
};

TEST_F(QtPrinting, DraftFilePrintsToAPdfOfItsPages) {
  platform::qt::QtPrinter printer;
  printer.SetOutputFile(QString::fromStdString(Path("draft.pdf")));
  platform::SetPrinter(&printer);
  std::string text;
  std::vector<std::string> lines;
  for (int i = 1; i <= 150; ++i) {
    lines.push_back(i % 40 == 0 ? "" : "Line " + std::to_string(i) + " of the draft");
    text += lines.back() + "\r\n";
  }
  WriteFile(Path("TinyDraftOutput.txt"), text);
  frmPrinting::Main();
  frmPrinting::cmdPrint.DoClick();
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(Form1::lblProgressWindow.Caption,
            "File TinyDraftOutput.txt has been sent to the printer " + Path("draft.pdf") + ".");
  const std::string pdf = platform::files::ReadAllBytes(Path("draft.pdf"));
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  // The count is worked out with the printer's own line height, so it holds whatever font metrics
  // the machine has.
  const auto expected =
      DraftPages::Paginate(lines, 80, platform::PageOrientation::Portrait, printer.LineHeight()).size();
  // With a single page, the comparison below would say nothing about page breaks.
  EXPECT_GT(expected, 1u);
  EXPECT_EQ(PdfPages(pdf), static_cast<long>(expected));
  frmPrinting::Reset();
}

}  // namespace
