/*
 * Opens the two manuals and the about box for the Help menu. Each manual handler builds a full
 * path, hands the file to an outside program and turns the result code into a message. The PDF
 * goes straight to the program Windows associates with it. The .doc manual is looked for first,
 * then goes to the configured word processor if that exists, and to the Windows association
 * otherwise. In both handlers an exception either goes on to the caller, when PassesHandlers picks
 * it, or becomes a message.
 */
#include "ui/help.h"

#include "core/desktop.h"
#include "core/form1_controls.h"
#include "core/state.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "startup/software_locations.h"
#include "ui/about_box.h"
#include "ui/handler_support.h"

namespace Form1 {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
namespace files = platform::files;
namespace desktop = UseWindowsPrograms;

const std::string kBackToMain = "Click OK to return to the main Marlix screen.";

}  // namespace

// The PDF's name carries kVersion, so a new version number needs a file of the new name in
// ProgramFolder; the .doc name stays the same across versions.
std::string PdfManualPath() { return Module1::ProgramFolder + "/MarlixManual_" + Module1::kVersion + ".pdf"; }
std::string WordManualPath() { return Module1::ProgramFolder + "/MarlixManual.doc"; }

void mnuOpenHelpAsPDF_Click() {
  // Built outside the try so that the catch block can still name the file in its message.
  const std::string M = PdfManualPath();
  try {
    const int32_t result = desktop::OpenWithWindowsProgram(M);
    if (result == desktop::ShellOpenSucceeded) return;
    if (result == desktop::kFileNotFound) {
      Exclaim("Sorry, I can't find\n\n" + M + ",\n\nwhich is the PDF version of the manual.\n\nYou may have better "
              "luck trying to open this file outside of Marlix.\n\n" + kBackToMain);
    } else if (result == desktop::kAccessDenied || result == desktop::kNoAssociation) {
      // Access denied is treated like a missing association: both are taken to mean that no PDF
      // reader could be started, so the user is offered the download.
      const std::string question =
          "I can't find your copy of the Adobe Acrobat Reader, needed to read the PDF version of the manual.\n\nIf "
          "you don't have the Acrobat Reader, download it from\n\n" + std::string(Module1::PdfReaderDownloadAddress) +
          "\n\nand try again.\n\nIf you do have the Reader, then there is a program error.  Please contact " +
          Module1::SupportContactText + ", specifying error #99457.\n\nClick Yes if you would like to try "
          "downloading the Adobe Acrobat Reader, No to return to the main Marlix screen.";
      if (MsgBox(question, Buttons::YesNo, Icon::Exclamation) == Answer::Yes)
        desktop::OpenWebAddress(Module1::PdfReaderDownloadAddress);
    } else {
      Exclaim("Program error.  I can't open the PDF version of the manual.  Please contact " +
              Module1::SupportContactText + ", specifying error #95457.\n\n" + kBackToMain);
    }
  } catch (const std::exception& e) {
    // The bare throw passes on the same exception object with its type intact, so callers can
    // still tell what it was.
    if (PassesHandlers(e)) throw;
    Exclaim("Program error.  For help contact " + Module1::SupportContactText +
            ", enclosing a copy of your input file and specifying error #99376.\n\nYou can consult the Help file "
            "on your own if you like; use the free downloadable PDF reader (" +
            Module1::PdfReaderDownloadAddress + ") to open this file:\n\n   " + M + "\n\n" + kBackToMain);
  }
}

void mnuViewManual_Click() {
  const std::string W = WordManualPath();
  try {
    // Checked first because the word processor branch below gets no result code that could report
    // a missing manual.
    if (!files::FileExists(W)) {
      Exclaim("Currently, Help consists of showing you the manual (which has contents and links).\n\nBut I can't "
              "find the manual in its proper place, i.e. \n\n" + W + "\n\nPlease check the folder in which you "
              "installed Marlix; if all else fails, you might try reinstalling Marlix to fix this problem.");
      return;
    }
    if (files::FileExists(Module1::WordProcessorLocation)) {
      // Nothing is checked after the start; only an exception leads to a message here.
      StartWithoutWaiting(Module1::WordProcessorLocation, W);
      return;
    }
    const int32_t result = desktop::OpenWithWindowsProgram(W);
    if (result == desktop::kFileNotFound) {
      // Reached only when the manual was there at the first check and is not found on opening.
      Exclaim("Sorry, I can't find\n\n" + W + ",\n\nwhich is the Word version of the manual.\n\nYou may have better "
              "luck trying to open this file outside of Marlix.\n\n" + kBackToMain);
    } else if (result != desktop::ShellOpenSucceeded) {
      // Every other failure code, access denied included, ends in the advice to name a word
      // processor in the software locations file, which feeds the branch above.
      Exclaim("Currently, Help consists of using your word processor to show you the manual.\n\nBut I can't find "
              "your word processor for this purpose.  Please open this file:\n\n" + Module1::ProgramFolder + "/" +
              kSoftwareLocationsName + "\n\nand type in the name and location of your word processor.  Then try "
              "Help again.");
    }
  } catch (const std::exception& e) {
    if (PassesHandlers(e)) throw;
    Exclaim("Sorry, I can't display Help.  For assistance contact " + Module1::SupportContactText +
            ", specifying error #14773.  \n\nYou may be able to read the Help file simply by opening it in the "
            "following location:\n\n" + W + "\n\nClick OK to return to the main Marlix menu.");
  }
}

void mnuAboutMarlix_Click() { frmAboutMarlix::Main(); }

void ConnectHelpHandlers() {
  mnuOpenHelpAsPDF.Click = mnuOpenHelpAsPDF_Click;
  mnuAboutMarlix.Click = mnuAboutMarlix_Click;
}

}  // namespace Form1
