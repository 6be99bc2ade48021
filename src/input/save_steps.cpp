/*
 * Runs file statements with a retry, and turns a save that cannot go on into a message and the end
 * of the program. SaveStep deals with a refused permission itself; other faults pass through to
 * the caller, which hands their number and text to EndFailedSave. That chooses its message with
 * FolderCannotBeWritten and ProgramError.
 */
#include "input/save_steps.h"

#include "core/state.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/msgbox.h"

namespace Form1 {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
namespace files = platform::files;

void SaveStep(const std::function<std::string()>& heldFile, const std::function<void()>& step) {
  // The number of tries has no limit. The step runs again from its start, so it must bear being
  // repeated after a refusal.
  for (;;) {
    try {
      step();
      return;
    } catch (const platform::Fault& f) {
      if (f.Number() != platform::err::PermissionDenied) throw;
    }
    MsgBox("Error.  Probably what is happening is this:  I'm trying to open the file " + heldFile() +
               " for purposes of storing my results, but a file of this name is already open.  I suggest you try "
               "to find this file, close it, then click OK.",
           Buttons::OK, Icon::Exclamation);
  }
}

std::string FolderCannotBeWritten(const std::string& name, const std::string& folder) {
  // The name is joined to the folder directly, so `folder` must end with its separator.
  if (platform::folders::CanWriteInto(folder) || files::FolderExists(folder + name)) return "";
  return "Error.  The folder " + folder + " cannot be written" +
         (name.empty() ? std::string() : ", so I can't create " + name + " there") +
         ".  Please make the folder writable, or move your input file to a folder that can be written, and run "
         "again.";
}

std::string ProgramError(int number, const std::string& what) {
  if (number == platform::err::DiskFull && !what.empty()) return "Program error, which the software calls " + what;
  return "Program error";
}

void EndFailedSave(int number, int file, const std::string& name, const std::string& folder,
                   const std::string& what) {
  // A number of 0 means that none was taken before the fault.
  if (file > 0) files::Discard(file);
  // The folder is looked at first, and for this fault alone; an empty answer leaves a read-only
  // file as the conjecture.
  const std::string unwritable =
      number == platform::err::PathFileAccess ? FolderCannotBeWritten(name, folder) : std::string();
  if (!unwritable.empty()) {
    MsgBox(unwritable, Buttons::OK, Icon::Exclamation);
  } else if (number == platform::err::PathFileAccess) {
    MsgBox("Error.  I conjecture that " + name + " already exists in " + folder +
               " as a Read-Only file.  Try deleting this file (or right click, Properties, decheck Read-Only) and "
               "rerunning Marlix.",
           Buttons::OK, Icon::Exclamation);
  } else {
    MsgBox(ProgramError(number, what) + ".  You can ask for help at " + Module1::SupportContactText +
               ".  Please send a copy of your input file with your message.",
           Buttons::OK, Icon::Critical);
  }
  platform::EndAtOnce();
}

}  // namespace Form1
