/*
 * Hands the current input file to an outside program and then offers Reload, so that the edited
 * file can be read again. The click handler first asks the desktop to open the file; only when
 * that ends in an invalid procedure call does it turn to the configured spreadsheet program. Both
 * ways show the Reload item only after a program has been started, and report other faults in a
 * message.
 */
#include "ui/editing.h"

#include "core/desktop.h"
#include "core/form1_controls.h"
#include "core/state.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "ui/handler_support.h"

namespace Form1 {

namespace {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
using UseWindowsPrograms::OpenWithWindowsProgram;
using UseWindowsPrograms::ShellOpenSucceeded;

void ShowTheReloadItem() {
  mnuReload.SetCaption("Reload " + Module1::FileName + Module1::FileSuffix);
  mnuReload.SetVisible(true);
}

void SayTheInputFileCannotBeOpened(const std::string& path) {
  MsgBox("Sorry, I can't find your input file, which is supposed to be located at\n\n" + path +
             "\n\nYou may have better luck trying to open this file outside of Marlix.\n\n"
             "Click OK to return to the main Marlix screen.",
         Buttons::OK, Icon::Exclamation);
}

// The second way, when the desktop cannot be asked at all: the configured spreadsheet program.
void EditInputFileWithSpreadsheet() {
  const std::string path = CurrentFilePath();
  try {
    // Without a spreadsheet program at the configured place, the desktop is asked once more, and a
    // refusal now ends in the message that the file cannot be opened.
    if (platform::files::FileExists(Module1::SpreadsheetLocation)) {
      StartWithoutWaiting(Module1::SpreadsheetLocation, platform::files::ActualPath(path));
    } else if (OpenWithWindowsProgram(path) != ShellOpenSucceeded) {
      SayTheInputFileCannotBeOpened(path);
      return;
    }
    ShowTheReloadItem();
  } catch (const std::exception& e) {
    // The end of the program and a test script's lack of answers also travel as exceptions; they
    // must not end in an error message here.
    if (PassesHandlers(e)) throw;
    MsgBox("Program error.  For help please contact " + Module1::SupportContactText +
               ", specifying error #14962, and including a copy of your input file.\n\n"
               "For now, I suggest you edit your input file by exiting Marlix and accessing it directly with your "
               "own software.\n\nClick OK to return to the main Marlix screen.",
           Buttons::OK, Icon::Critical);
  }
}

}  // namespace

void mnuEditCurrentFile_Click() {
  // Taken outside the try block because the message in the handler below names it too.
  const std::string path = CurrentFilePath();
  try {
    if (!platform::files::FileExists(path)) {
      MsgBox("Sorry, I can't find the file you're trying to edit, which is:\n\n" + path +
                 "\n\nYou can try to locate this file yourself by clicking on the Work With Different File button.",
             Buttons::OK, Icon::Exclamation);
      return;
    }
    // The comparison is exact, so only a suffix of precisely ".in" ends the program here. A
    // missing file has already been reported above, with the program left running.
    if (Module1::FileSuffix == ".in") {
      MsgBox("Sorry, but I'm unable to call up a text editor for this file.  Please exit Marlix and edit the file "
             "on your own, then restart.",
             Buttons::OK, Icon::Exclamation);
      platform::EndAtOnce();
    }
    if (OpenWithWindowsProgram(path) != ShellOpenSucceeded) {
      SayTheInputFileCannotBeOpened(path);
      return;
    }
    ShowTheReloadItem();
  } catch (const std::exception& e) {
    if (PassesHandlers(e)) throw;
    // Only this error number leads to the second way; any other fault is reported below. The
    // fallback has its own handler, so its faults do not come back to this one.
    if (platform::ErrorNumberOf(e) == platform::err::InvalidProcedureCall) {
      EditInputFileWithSpreadsheet();
      return;
    }
    MsgBox("Program error.  For help please contact " + Module1::SupportContactText +
               ", specifying error #95972, and including a copy of your input file.  For now, I suggest you edit your "
               "input file, which is located at:\n\n" +
               path + "\n\nby exiting Marlix first and opening the file using whatever software you normally use.",
           Buttons::OK, Icon::Critical);
  }
}

void ConnectEditingHandlers() { mnuEditCurrentFile.Click = mnuEditCurrentFile_Click; }

}  // namespace Form1
