/*
 * Asks whether a faulty input file should be edited and runs the matching menu or exit handler
 * itself. An answer other than Yes counts as No. The file is not read again here, so the caller
 * must still report its failure.
 */
#include "input/edit_current_file.h"

#include "core/state.h"
#include "platform/msgbox.h"
#include "startup/startup.h"

namespace Form1 {

void AskToEditTheFileOrExit(const std::string& firstPart, const std::string& fullPath) {
  platform::Answer a = platform::MsgBox(firstPart + "\n\nClick Yes to edit the file, No to exit Marlix.\n\n"
                                                    "Note:  the location of your input file is as follows:  " +
                                            fullPath,
                                        platform::Buttons::YesNo, platform::Icon::Exclamation,
                                        std::string("Marlix ") + Module1::kVersion);
  if (a == platform::Answer::Yes) {
    mnuEditCurrentFile_Click();
  } else {
    cmdExit_Click();
  }
}

}  // namespace Form1
