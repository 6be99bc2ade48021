// The HTML shading dialog: the darkness and colour-code checks, their messages, and the colour stored.
#include <gtest/gtest.h>

#include "core/state.h"
#include "support/fixture.h"
#include "ui/html_options.h"

namespace {

using testing_support::MarlixTest;
using namespace frmHTMLOptions;

// The one message that follows a successful save, whichever of the two boxes the colour came from.
const char* const kSaved =
    "Ok.  This change will take effect the next time you run a learning simulation.  (It will not change an "
    "output file already created.)";
const char* const kBadCode =
    "Please enter a valid HTML color code.  These generally are six characters long, and include any digit plus "
    "letters from A-F.";

class HTMLOptions : public MarlixTest {};

TEST_F(HTMLOptions, DarknessBecomesAGrey) {
  // A grey repeats one two-digit hex value three times: 50 gives 82, which is 130 of 255. At 95
  // the value drops to 14, a single hex digit, and has to be padded to 0E or the code would be
  // shorter than six characters. Spaces around the number are ignored.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"1", "FFFFFF"}, {"2", "FCFCFC"}, {"50", "828282"}, {"94", "111111"},
      {"95", "0E0E0E"}, {"100", "020202"}, {" 50 ", "828282"}};
  for (const auto& [darkness, code] : cases) {
    Module1::HtmlShadingColor = "C0C0C0";
    Main();
    // The box starts at 50, so for the rows that enter 50 the text would otherwise stay the same
    // and the entry would not count as typed.
    txtGrayness.SetText("");  // retyped, as a user would
    txtGrayness.SetText(darkness);
    boxes.Clear();
    cmdSaveAndExit.DoClick();
    EXPECT_EQ(Module1::HtmlShadingColor, code) << darkness;
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kSaved});
    EXPECT_EQ(boxes.Calls().back().icon, platform::Icon::Information);
    EXPECT_FALSE(Form.Visible);
  }
}

TEST_F(HTMLOptions, RejectedDarknessShowsTwoMessagesAndKeepsTheDialog) {
  // Letters and a minus sign fail as not being a whole number, while an empty box is treated like
  // a number outside 1-100. The second, general message follows in every case.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"5a", "Please enter a whole number."},
      {"-3", "Please enter a whole number."},
      {"0", "Please enter a whole number from the range 1-100."},
      {"101", "Please enter a whole number from the range 1-100."},
      {"", "Please enter a whole number from the range 1-100."}};
  for (const auto& [darkness, first] : cases) {
    Module1::HtmlShadingColor = "C0C0C0";
    Main();
    // Typing a valid number first makes sure that each row changes the text, the empty one
    // included.
    txtGrayness.SetText("7");
    txtGrayness.SetText(darkness);
    boxes.Clear();
    cmdSaveAndExit.DoClick();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{first, "Please enter a number between 0 and 100."}))
        << darkness;
    for (const auto& call : boxes.Calls()) EXPECT_EQ(call.icon, platform::Icon::Exclamation);
    EXPECT_EQ(Module1::HtmlShadingColor, "C0C0C0");
    EXPECT_TRUE(Form.Visible);
    EXPECT_EQ(txtGrayness.Text, darkness);
    // Closes the rejected dialog, which is still open, so that the next row starts from a fresh
    // one.
    cmdExitOnly.DoClick();
  }
}

TEST_F(HTMLOptions, StoredColourMakesTheCodeBoxActive) {
  Module1::InputFilePath = "/home/u/";
  Module1::FileName = "Ilokano";
  Module1::FileSuffix = ".txt";
  Module1::HtmlShadingColor = "C0C0C0";
  Main();
  EXPECT_EQ(Form.Caption, "Marlix 2.3.2 - /home/u/Ilokano.txt");
  EXPECT_EQ(txtHTMLColorCode.Text, "C0C0C0");
  // White marks the box whose contents will be saved and grey the other one; a stored colour makes
  // that the code box.
  EXPECT_EQ(txtHTMLColorCode.BackColor, kWhite);
  EXPECT_EQ(txtGrayness.BackColor, kGray);
  // Cleared while the dialog is open, so the value found after saving can only have come from the
  // code box.
  Module1::HtmlShadingColor.clear();
  cmdSaveAndExit.DoClick();
  EXPECT_EQ(Module1::HtmlShadingColor, "C0C0C0");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kSaved});
}

TEST_F(HTMLOptions, ColourCodes) {
  // An empty second value means that the code is refused. A space after the code is dropped but
  // one before it is not, and lower-case letters do not count as hex digits.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"FFFFFF ", "FFFFFF"}, {"0A1B2C", "0A1B2C"}, {"ffffff", ""}, {" FFFFFF", ""}, {"FFFFF", ""},
      {"FFFFFFF", ""}, {"GGGGGG", ""}, {"", ""}};
  for (const auto& [code, stored] : cases) {
    Module1::HtmlShadingColor = "123456";
    Main();
    // 30 would be a valid darkness, so a refusal shows that the code box was the one read.
    txtGrayness.SetText("30");  // typed first: the code typed later counts
    txtHTMLColorCode.SetText(code == "123456" ? "x" : code);
    if (code.empty()) txtHTMLColorCode_Change();
    boxes.Clear();
    cmdSaveAndExit.DoClick();
    if (stored.empty()) {
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kBadCode}) << code;
      EXPECT_EQ(Module1::HtmlShadingColor, "123456");
      cmdExitOnly.DoClick();
    } else {
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kSaved}) << code;
      EXPECT_EQ(Module1::HtmlShadingColor, stored);
    }
  }
}

TEST_F(HTMLOptions, EmptyStoredColourRefusesAnImmediateSave) {
  Main();
  EXPECT_EQ(txtGrayness.BackColor, kGray);
  // With no stored colour the code box is still the active one, and its empty text is not a valid
  // code. The darkness of 50 in the other box is not used in its place.
  cmdSaveAndExit.DoClick();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kBadCode});
  EXPECT_TRUE(Form.Visible);
}

TEST_F(HTMLOptions, ExitWithoutSavingKeepsTheColour) {
  Module1::HtmlShadingColor = "ABCDEF";
  Main();
  // A valid entry, so that only the way of leaving the dialog keeps it from being stored.
  txtGrayness.SetText("10");
  cmdExitOnly.DoClick();
  EXPECT_EQ(Module1::HtmlShadingColor, "ABCDEF");
  EXPECT_TRUE(boxes.Texts().empty());
  // Loaded again, the dialog starts from its design state.
  Main();
  // The 10 typed before has gone with the closed dialog.
  EXPECT_EQ(txtGrayness.Text, "50");
}

}  // namespace
