// Steps that write files of results or copies of the data, and the end of a save that failed.
#pragma once
#include <functional>
#include <string>

namespace Form1 {

// Runs one step; while another program holds the file open, names the file (as `heldFile` gives it
// then) and, after OK, runs the step again.
void SaveStep(const std::function<std::string()>& heldFile, const std::function<void()>& step);
// After a fault numbered `number` (described by `what`): closes `file` if it is open, names `name` in
// `folder` when it was read-only, else reports a program error; then ends the program.
[[noreturn]] void EndFailedSave(int number, int file, const std::string& name, const std::string& folder,
                                const std::string& what = {});
// A file that could not be created in `folder` because the folder cannot be written (not because a
// read-only file or a folder stands at its name): the message that says so; "" otherwise.
std::string FolderCannotBeWritten(const std::string& name, const std::string& folder);
// How a program-error message begins: "Program error", and on a full disk the file it refused and
// the disk, as `what` tells them.
std::string ProgramError(int number, const std::string& what);

}  // namespace Form1
