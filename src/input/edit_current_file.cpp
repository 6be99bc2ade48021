#include "input/edit_current_file.h"

#include <new>

#include "core/desktop.h"
#include "core/form1_controls.h"
#include "core/state.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "startup/startup.h"

namespace Form1 {

namespace {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;

std::string CurrentFilePath() {
  return Module1::InputFilePath + Module1::FileName + Module1::FileSuffix;
}

void ShowTheReloadItem() {
  mnuReload.SetCaption("Reload " + Module1::FileName + Module1::FileSuffix);
  mnuReload.SetVisible(true);
}

void SayTheDesktopCouldNotOpenIt(const std::string& path) {
  MsgBox("Sorry, I can't find your input file, which is supposed to be located at\n\n" + path +
             "\n\nYou may have better luck trying to open this file outside of Marlix.\n\n"
             "Click OK to return to the main Marlix screen.",
         Buttons::OK, Icon::Exclamation);
}

void EditInputFileWithSpreadsheet() {
  std::string path = CurrentFilePath();
  try {
    if (!Module1::SpreadsheetLocation.empty() && platform::files::FileExists(Module1::SpreadsheetLocation)) {
      platform::StartProgram({Module1::SpreadsheetLocation, path});
    } else if (UseWindowsPrograms::OpenWithWindowsProgram(path) != UseWindowsPrograms::ShellOpenSucceeded) {
      SayTheDesktopCouldNotOpenIt(path);
      return;
    }
    ShowTheReloadItem();
    return;
  } catch (const platform::Fault&) {
  } catch (const std::bad_alloc&) {
  }
  MsgBox("Program error.  For help please contact " + Module1::SupportContactText +
             ", specifying error #14962, and including a copy of your input file.\n\n"
             "For now, I suggest you edit your input file by exiting Marlix and accessing it directly with your "
             "own software.\n\nClick OK to return to the main Marlix screen.",
         Buttons::OK, Icon::Critical);
}

}  // namespace

void mnuEditCurrentFile_Click() {
  std::string path = CurrentFilePath();
  int number = 0;
  try {
    if (!platform::files::FileExists(path)) {
      MsgBox("Sorry, I can't find the file you're trying to edit, which is:\n\n" + path +
                 "\n\nYou can try to locate this file yourself by clicking on the Work With Different File button.",
             Buttons::OK, Icon::Exclamation);
      return;
    }
    if (Module1::FileSuffix == ".in") {
      MsgBox("Sorry, but I'm unable to call up a Windows editor for this file.  Please exit Marlix and edit the "
             "file on your own, then restart.",
             Buttons::OK, Icon::Exclamation);
      platform::EndAtOnce();
    }
    if (UseWindowsPrograms::OpenWithWindowsProgram(path) != UseWindowsPrograms::ShellOpenSucceeded) {
      SayTheDesktopCouldNotOpenIt(path);
      return;
    }
    ShowTheReloadItem();
    return;
  } catch (const platform::Fault& f) {
    number = f.Number();
  } catch (const std::bad_alloc&) {
    number = platform::err::OutOfMemory;
  }
  if (number == platform::err::InvalidProcedureCall) {
    EditInputFileWithSpreadsheet();
    return;
  }
  MsgBox("Program error.  For help please contact " + Module1::SupportContactText +
             ", specifying error #95972, and including a copy of your input file.  "
             "For now, I suggest you edit your input file, which is located at:\n\n" +
             path + "\n\nby exiting Marlix first and opening the file using whatever software you normally use.",
         Buttons::OK, Icon::Critical);
}

void AskToEditTheFileOrExit(const std::string& firstPart, const std::string& fullPath) {
  platform::Answer a = MsgBox(firstPart + "\n\nClick Yes to edit the file, No to exit Marlix.\n\n"
                                          "Note:  the location of your input file is as follows:  " + fullPath,
                              Buttons::YesNo, Icon::Exclamation, std::string("Marlix ") + Module1::kVersion);
  if (a == platform::Answer::Yes) {
    mnuEditCurrentFile_Click();
  } else {
    cmdExit_Click();
  }
}

}  // namespace Form1
