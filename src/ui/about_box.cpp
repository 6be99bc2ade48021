/*
 * Builds and runs a small window that shows the program's description, its icon and, on request,
 * the acknowledgements. Design gives the controls their fixed properties and handlers, and
 * Form_Load adds the texts and the picture when the window loads. Design runs once during start-up
 * and is also handed to Show and Reset, so it has to leave the same state however often it runs.
 * The close button and a click on the picture both unload the window.
 */
#include "ui/about_box.h"

#include "core/state.h"
#include "platform/msgbox.h"
#include "ui/window_design.h"

namespace frmAboutMarlix {

using namespace platform;

Window Form("frmAboutMarlix");
Label Label1("Label1");
CommandButton cmdAcknowledgements("cmdAcknowledgements"), cmdOK("cmdOK");
PictureBox Picture1("Picture1");

namespace {

using ui_design::Place;

void Design() {
  ui_design::Frame(Form, "AboutMarlix", 6840, 3225, Form_Load);
  Form.BackColor = 0xFFFFFF;

  Place(Label1, 240, 240, 6255, 2055);
  // Emptied here and filled by Form_Load, so a repeated design leaves no text from an earlier
  // showing; the picture below is treated the same way.
  Label1.Caption.clear();
  Label1.WordWrap = true;
  Place(cmdAcknowledgements, 240, 2400, 1935, 375);
  cmdAcknowledgements.Caption = "&Acknowledgments";
  cmdAcknowledgements.Click = cmdAcknowledgements_Click;
  Place(Picture1, 3120, 2340, 495, 495);
  Picture1.Picture.clear();
  Picture1.PrintedLines.clear();
  Picture1.Click = Picture1_Click;
  Place(cmdOK, 4560, 2400, 1935, 375);
  cmdOK.Caption = "&Close";
  cmdOK.Click = cmdOK_Click;
  // Enter and Escape close the box, as they close any about box.
  cmdOK.Default = cmdOK.Cancel = true;

  ui_design::SetControls(Form, {&Label1, &cmdAcknowledgements, &Picture1, &cmdOK});
}

// A std::string, so that a literal can be joined to it with + in the texts below.
const std::string kVersion = Module1::kVersion;

}  // namespace

// The version appears three times, each time from kVersion, so the description and the suggested
// citation agree with the window's title.
std::string Description() {
  return "Marlix " + kVersion +
         " is a workbench for analyses in Optimality Theory: it ranks constraints by Constraint Demotion and its "
         "variants, learns grammars with the Gradual Learning Algorithm and with Maximum Entropy, finds ranking "
         "arguments and draws them as Hasse diagrams, and computes factorial typologies.  It is written and "
         "maintained by the Marlix maintainers." +
         "\n\nIf you use Marlix " + kVersion + " in verifying a published analysis, you may cite it as follows:" +
         "\n\nthe Marlix maintainers (2013) \"Marlix " + kVersion + ",\" software package, " +
         Module1::ProgramWebAddress;
}

// Only joins the path and does not look whether the file exists.
std::string IconPath() { return Module1::ProgramFolder + "/MarlixIcon.png"; }

std::string Acknowledgements() {
  return "Thanks to \n\n"
         "   the contributor of the ranker code for programming Biased Constraint Demotion\n"
         "   a fellow programmer for improvements to the GLA code\n"
         "   a specialist in learning theory for advice on the GLA\n"
         "   colleagues in phonology for ideas and improvements\n"
         "   the testers of earlier versions for debugging"
         "\n\nand to all the users who have reported bugs or made suggestions concerning previous versions of "
         "Marlix.";
}

void Main() { ui_design::Show(Form, Design); }

void Form_Load() {
  Form.CenterOnScreen();
  Form.SetCaption("Marlix " + kVersion);
  Label1.SetCaption(Description());
  // The picture is assigned as a plain field, unlike the captions, which go through SetCaption;
  // the control is therefore notified separately.
  Picture1.Picture = IconPath();
  Picture1.Notify();
}

void cmdAcknowledgements_Click() {
  MsgBox(Acknowledgements(), Buttons::OK, Icon::Information, "Marlix " + kVersion);
}

void cmdOK_Click() { Form.Unload(); }
void Picture1_Click() { Form.Unload(); }

void Reset() { ui_design::Reset(Form, Design); }

namespace {
// Runs Design while the globals are initialised. Within one source file that happens in order of
// definition, so this line must stay below the controls that Design fills in.
const bool kDesigned = (Design(), true);
}  // namespace

}  // namespace frmAboutMarlix
