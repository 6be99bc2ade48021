/*
 * Runs the dialog that sets Module1::HtmlShadingColor. The two text boxes are alternatives, and
 * their background colours are the state that tells them apart: the white box is in use and the
 * grey one is ignored. Each Change handler whitens its own box and greys the other, and saving
 * reads the colour to choose which text to check and convert. Design writes the starting state
 * once at program start and again through Main or Reset.
 */
#include "ui/html_options.h"

#include <cmath>
#include <cstdio>

#include "core/numbers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/vbstring.h"
#include "platform/msgbox.h"
#include "ui/window_design.h"

namespace frmHTMLOptions {

using namespace platform;

Window Form("frmHTMLOptions");
Label lblGrayness("lblGrayness"), lblColorCode("lblColorCode");
TextBox txtGrayness("txtGrayness"), txtHTMLColorCode("txtHTMLColorCode");
CommandButton cmdSaveAndExit("cmdSaveAndExit"), cmdExitOnly("cmdExitOnly");

namespace {

using ui_design::Place;

void Design() {
  ui_design::Frame(Form, "HTML Options", 7500, 3705, Form_Load);

  Place(lblGrayness, 240, 240, 6975, 435);
  lblGrayness.Caption =
      "Pick how dark you want shading in HTML (Web page) tableaux to be.  1 = white, 100 = black.";
  lblGrayness.WordWrap = true;
  Place(txtGrayness, 3000, 720, 1455, 375);
  txtGrayness.Text = "50";
  txtGrayness.Alignment = Alignment::Center;
  txtGrayness.BackColor = kGray;
  txtGrayness.Change = txtGrayness_Change;

  Place(lblColorCode, 240, 1260, 6975, 435);
  lblColorCode.Caption =
      "Or, enter a standard six-character HTML color code.  (To find one, search the Web for \"HTML color "
      "codes\".)";
  lblColorCode.WordWrap = true;
  Place(txtHTMLColorCode, 3000, 1740, 1455, 375);
  txtHTMLColorCode.Text.clear();
  txtHTMLColorCode.Alignment = Alignment::Center;
  // White here and grey for the darkness box make the code box the one in use at first, so the 50
  // shown above is not saved unless the user edits that box.
  txtHTMLColorCode.BackColor = kWhite;
  txtHTMLColorCode.Change = txtHTMLColorCode_Change;

  Place(cmdSaveAndExit, 1200, 2400, 2295, 495);
  cmdSaveAndExit.Caption = "&Save and exit";
  cmdSaveAndExit.Click = cmdSaveAndExit_Click;
  Place(cmdExitOnly, 3960, 2400, 2295, 495);
  cmdExitOnly.Caption = "E&xit without saving";
  cmdExitOnly.Click = cmdExitOnly_Click;

  ui_design::SetControls(Form, {&lblGrayness, &txtGrayness, &lblColorCode, &txtHTMLColorCode, &cmdSaveAndExit,
                                &cmdExitOnly});
}

}  // namespace

void Reset() { ui_design::Reset(Form, Design); }

void Main() { ui_design::Show(Form, Design); }

void Form_Load() {
  Form.CenterOnScreen();
  Form.SetCaption(std::string("Marlix ") + Module1::kVersion + " - " + Module1::CurrentFilePath());
  // The present colour goes into the box that starts in use, so saving without an edit checks and
  // stores that same colour.
  txtHTMLColorCode.SetText(Module1::HtmlShadingColor);
}

void txtGrayness_Change() {
  txtGrayness.SetBackColor(kWhite);
  txtHTMLColorCode.SetBackColor(kGray);
}

void txtHTMLColorCode_Change() {
  txtHTMLColorCode.SetBackColor(kWhite);
  txtGrayness.SetBackColor(kGray);
}

bool BadPercentage(std::string& text) {
  if (!s::ConsistsOfDigits(text)) {
    MsgBox("Please enter a whole number.", Buttons::OK, Icon::Exclamation);
    return true;
  }
  double v = num::Val(text);
  // Both ends pass: 1 and 100 are accepted, 0 and 101 get the range message.
  if (v >= 1 && v <= 100) return false;
  MsgBox("Please enter a whole number from the range 1-100.", Buttons::OK, Icon::Exclamation);
  return true;
}

bool BadColorCode(std::string& text) {
  // The length is taken without outer blanks, but the loop reads the untrimmed text, which is at
  // least as long. So "FF00AA " passes, while " FF00AA" fails on its first character. Lower-case
  // letters fail too.
  if (vb::Len(vb::Trim(text)) != 6) return true;
  for (int i = 0; i < 6; ++i) {
    char c = text[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return true;
  }
  return false;
}

std::string ColorCodeForGrayness(std::string& text) {
  double darkness = std::floor(num::Val(text));
  // Maps darkness to one channel value: 1 gives 100/100*256-1 = 255 (FF), 50 gives 129.56, rounded
  // to 130 (82), and 100 gives 1.56, rounded to 2 (02).
  double v = (101 - darkness) / 100 * 256 - 1;
  int n = static_cast<int>(std::lround(v));
  char pair[8];
  std::snprintf(pair, sizeof pair, "%02X", n & 0xFF);
  return std::string(pair) + pair + pair;
}

void cmdSaveAndExit_Click() {
  std::string color;
  // The background colour is the only record of which box was edited last, so a change to these
  // colours must keep this test in step.
  if (txtGrayness.BackColor == kWhite) {
    std::string t = txtGrayness.Text;
    if (BadPercentage(t)) {
      MsgBox("Please enter a number between 0 and 100.", Buttons::OK, Icon::Exclamation);
      return;
    }
    color = ColorCodeForGrayness(t);
  } else {
    std::string t = txtHTMLColorCode.Text;
    if (BadColorCode(t)) {
      MsgBox("Please enter a valid HTML color code.  These generally are six characters long, and include any "
             "digit plus letters from A-F.",
             Buttons::OK, Icon::Exclamation);
      return;
    }
    // Drops the trailing blanks that BadColorCode lets through.
    color = vb::Trim(t);
  }
  Module1::HtmlShadingColor = color;
  MsgBox("Ok.  This change will take effect the next time you run a learning simulation.  (It will not change "
         "an output file already created.)",
         Buttons::OK, Icon::Information);
  Form.Unload();
}

void cmdExitOnly_Click() { Form.Unload(); }

namespace {
// Runs Design during static initialisation. It must stay below the window and control definitions,
// because objects in one source file are initialised in the order they are defined.
const bool kDesigned = (Design(), true);
}  // namespace

}  // namespace frmHTMLOptions
