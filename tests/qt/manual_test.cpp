// The two manuals the build puts into its data folder, where the Help menu looks for them, and the
// icon the about box shows.
#include <gtest/gtest.h>

#include <QImage>

#include <regex>
#include <string>

#include "core/state.h"
#include "platform/files.h"
#include "support/fixture.h"
#include "ui/about_box.h"
#include "ui/help.h"

namespace {

// Checks the files that the build puts into its data folder: a PDF manual, an HTML manual and an
// icon. SetUp points Module1::ProgramFolder at that folder once the base fixture is ready, and the
// tests then ask the program's own path functions for the files. The manuals are read as raw bytes
// and searched for marks of their format and content.
class Manual : public testing_support::MarlixTest {
 protected:
  void SetUp() override {
    MarlixTest::SetUp();
    Module1::ProgramFolder = MARLIX_BUILD_DATA_DIR;
  }
};

TEST_F(Manual, PdfManualIsAPdfOfSeveralPages) {
  ASSERT_EQ(Form1::PdfManualPath(), std::string(MARLIX_BUILD_DATA_DIR) + "/MarlixManual_2.3.2.pdf");
  const std::string pdf = platform::files::ReadAllBytes(Form1::PdfManualPath());
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // The search begins 16 bytes before the end, which leaves room for a line break after the
  // marker.
  EXPECT_NE(pdf.find("%%EOF", pdf.size() - 16), std::string::npos);
  // The last class demands one more character that is not an s, so "/Type /Page" counts and the
  // page tree's "/Type /Pages" does not.
  const std::regex page("/Type\\s*/Page[^s]");
  const auto pages = std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator());
  EXPECT_GT(pages, 1);
}

TEST_F(Manual, WordProcessorManualIsAnHtmlDocument) {
  const std::string doc = platform::files::ReadAllBytes(Form1::WordManualPath());
  EXPECT_EQ(doc.rfind("<!DOCTYPE HTML", 0), 0u);
  EXPECT_NE(doc.find("<meta charset=\"utf-8\" />"), std::string::npos);
  EXPECT_NE(doc.find("<title>Marlix manual</title>"), std::string::npos);
  for (const char* heading : {"2. The input file", "2.2 A worked example", "6. A priori rankings",
                              "13. Where settings are kept"})
    EXPECT_NE(doc.find(heading), std::string::npos) << heading;
  EXPECT_NE(doc.find("</html>"), std::string::npos);
}

// An icon that is missing or cannot be read gives a null image of size 0 by 0, so that fails here
// too.
TEST_F(Manual, AboutBoxIconFitsItsPictureBox) {
  // 495 twips square at 15 twips a pixel.
  EXPECT_EQ(QImage(QString::fromStdString(frmAboutMarlix::IconPath())).size(), QSize(33, 33));
}

}  // namespace
