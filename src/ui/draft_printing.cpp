/*
 * Lets the user choose a reduction and an orientation, then prints the current file's plain
 * results. The menu handler opens the options window, whose print button calls
 * Form1::PrintDraftCopy. That function reads the file, takes the options straight from the
 * window's controls, has DraftPages::Paginate lay out the pages and passes them to the system
 * printer. The controls are globals that Design fills during start-up, so they hold their default
 * options even before the window is first shown.
 */
#include "ui/draft_printing.h"

#include <string>

#include "core/form1_controls.h"
#include "core/numbers.h"
#include "core/state.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "ui/draft_pages.h"
#include "ui/handler_support.h"
#include "ui/window_design.h"

namespace frmPrinting {

using namespace platform;

Window Form("frmPrinting");
Frame fraReduction("fraReduction"), fraOrientation("fraOrientation");
Label lblReduction("lblReduction");
TextBox txtReduction("txtReduction");
OptionButton optPortrait("optPortrait"), optLandscape("optLandscape");
CommandButton cmdSwitchPrinters("cmdSwitchPrinters"), cmdExit("cmdExit"), cmdPrint("cmdPrint");

namespace {

using ui_design::Place;

// Each option button stores the address of this vector in Group, so it is a file-level object and
// not a local of Design.
std::vector<OptionButton*> orientationButtons{&optPortrait, &optLandscape};

void Design() {
  ui_design::Frame(Form, "Marlix - Options for Draft Printing", 4725, 4875, Form_Load);

  Place(fraReduction, 240, 240, 4215, 1695);
  fraReduction.Caption = "Reduction";
  Place(lblReduction, 120, 300, 2655, 1215);
  lblReduction.Caption =
      "Specify a number for how much reduction you want in the printed output.  100 = full size; less than 100 is "
      "reduced-size print.";
  lblReduction.WordWrap = true;
  Place(txtReduction, 2880, 600, 1095, 375);
  txtReduction.Text = "80";
  txtReduction.Alignment = Alignment::Center;
  txtReduction.Change = nullptr;

  Place(fraOrientation, 240, 2040, 2415, 1215);
  fraOrientation.Caption = "Page Orientation";
  Place(optPortrait, 240, 360, 1815, 315);
  optPortrait.Caption = "Portrait";
  Place(optLandscape, 240, 720, 1815, 315);
  optLandscape.Caption = "Landscape";
  for (OptionButton* o : orientationButtons) {
    o->Group = &orientationButtons;
    o->Click = nullptr;
  }
  // Both values are set, so a repeated design returns to portrait whatever the user chose before.
  optPortrait.SetValueSilently(true);
  optLandscape.SetValueSilently(false);

  Place(cmdSwitchPrinters, 2880, 2160, 1575, 435);
  cmdSwitchPrinters.Caption = "&Switch printers";
  cmdSwitchPrinters.Click = cmdSwitchPrinters_Click;
  Place(cmdExit, 2880, 2760, 1575, 435);
  cmdExit.Caption = "E&xit this menu";
  cmdExit.Click = cmdExit_Click;
  cmdExit.Cancel = true;  // Escape leaves the window without printing
  Place(cmdPrint, 240, 3480, 4215, 615);
  cmdPrint.Caption = "&Print draft output for the current file";
  cmdPrint.Font.Size = 9.75;
  cmdPrint.Click = cmdPrint_Click;

  // Design may run again through Show or Reset. Starting from an empty list keeps a repeated run
  // from adding the controls to those already there.
  Form.Controls.clear();
  Form.Add(fraReduction);
  Form.Add(lblReduction, &fraReduction);
  Form.Add(txtReduction, &fraReduction);
  Form.Add(fraOrientation);
  Form.Add(optPortrait, &fraOrientation);
  Form.Add(optLandscape, &fraOrientation);
  Form.Add(cmdSwitchPrinters);
  Form.Add(cmdExit);
  Form.Add(cmdPrint);
  // These notifications wait until every control has its properties and its parent, and the
  // window's own comes last.
  for (Control* c : Form.Controls) c->Notify();
  Form.Notify();
}

}  // namespace

void Main() { ui_design::Show(Form, Design); }

void Form_Load() {
  Form.CenterOnScreen();
  // Replaces the caption that Design gave the window. The explicit std::string makes the first + a
  // string joining whatever type kVersion has.
  Form.SetCaption(std::string("Marlix ") + Module1::kVersion + " - Print in Draft Mode");
}

void cmdSwitchPrinters_Click() { SystemPrinter().ChoosePrinter(); }
void cmdPrint_Click() { Form1::PrintDraftCopy(); }
void cmdExit_Click() { Form.Unload(); }

void Reset() { ui_design::Reset(Form, Design); }

namespace {
// Must stay below the controls and orientationButtons, which Design uses: globals of one source
// file are initialised in order of definition.
const bool kDesigned = (Design(), true);
}  // namespace

}  // namespace frmPrinting

namespace Form1 {

namespace {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
namespace files = platform::files;

}  // namespace

void mnuDraftPrint_Click() { frmPrinting::Main(); }

// Reads the whole file and checks the reduction before it asks for the printer, so a missing file
// or an unusable number sends nothing to it. Errors raised on the way are turned into messages by
// their number in the handler at the end.
void PrintDraftCopy() {
  const std::string draft = Module1::OutputFolder + Module1::FileName + "DraftOutput.txt";
  try {
    lblProgressWindow.SetCaption("Printing...");
    // The run that still writes the draft is left to finish it: what it wrote so far is printed.
    const std::string source = files::CurrentVersion(draft);
    // Tested before opening, so that the message can name the file. The FileNotFound case below
    // covers the same error when a later call raises it.
    if (!files::FileExists(source)) {
      MsgBox("Sorry, I can't find the file needed to draft-print your results, " + Module1::OutputFolder +
                 Module1::FileName + "DraftOutput.txt.  Click OK to continue.",
             Buttons::OK, Icon::Exclamation);
      return;
    }
    std::vector<std::string> lines;
    {
      // The guard takes the number before the file is opened, and its scope ends with this block.
      // The file is thus finished with before printing starts, also when reading a line throws.
      files::ClosesFile file{files::FreeFile()};
      files::OpenForInput(file.number, source);
      while (!files::Eof(file.number)) lines.push_back(files::LineInput(file.number));
    }
    const float Z = static_cast<float>(num::Val(frmPrinting::txtReduction.Text));
    // Paginate divides 100 by the reduction, so zero has no usable scale and a negative number
    // would turn the positions round. Neither error has a case of its own below, so both end in
    // the general message.
    if (Z == 0) platform::Raise(platform::err::DivisionByZero, "A reduction of 0");
    if (Z < 0) platform::Raise(platform::err::InvalidProcedureCall, "A negative reduction");
    // The reduction goes on in two forms: with 72.4 in the box, the printer is given 72, while the
    // pages are laid out with 72.4.
    const int zoom = num::CLng(Z);

    platform::Printer& printer = platform::SystemPrinter();
    // The layout follows the orientation that SetOrientation returns, not the one asked for, so
    // the page limits fit the printer's answer. The line height is likewise asked for only after
    // this call.
    const platform::PageOrientation orientation = printer.SetOrientation(
        frmPrinting::optPortrait.Value() ? platform::PageOrientation::Portrait : platform::PageOrientation::Landscape);
    printer.PrintDocument(zoom, DraftPages::Paginate(lines, Z, orientation, printer.LineHeight()));
    lblProgressWindow.SetCaption("File " + Module1::FileName + "DraftOutput.txt has been sent to the printer " +
                                 printer.DeviceName() + ".");
  } catch (const std::exception& e) {
    // Exceptions that PassesHandlers picks out are not for this function; they go on to the caller
    // without a message.
    if (PassesHandlers(e)) throw;
    switch (platform::ErrorNumberOf(e)) {
      case platform::err::FileNotFound:
        MsgBox("I can't print your results.  Possible cause:  you need to run the program first, to get an output "
               "file I can print.  Try clicking the Rank button.",
               Buttons::OK, Icon::Exclamation);
        break;
      case platform::err::DeviceIO:
        MsgBox("I can't print your results.  Possible cause:  I'm having trouble accessing the printer.", Buttons::OK,
               Icon::Exclamation);
        break;
      default:
        MsgBox("I can't print your results, and I don't know why.  Contact product support (" +
                   Module1::SupportContactText + ").",
               Buttons::OK, Icon::Critical);
    }
  }
}

void ConnectDraftPrintingHandlers() { mnuDraftPrint.Click = mnuDraftPrint_Click; }

}  // namespace Form1
