// Feeds arbitrary bytes to the keyword-format reader as the current input file. Every question is
// answered No; ending the program (at once, or through the exit sequence) is a normal outcome.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/desktop.h"
#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "input/digest.h"
#include "input/handlers.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "startup/startup.h"

namespace {

// Runs the program's own input reading on one generated file after another within a single
// process. LLVMFuzzerInitialize is called once and sets up the folder and message boxes that all
// inputs share; LLVMFuzzerTestOneInput then resets the program's global state, writes the bytes as
// fuzz.in and has it digested.
std::string folder;
platform::ScriptedMessageBoxes* boxes = nullptr;

// Without this, one input's state would carry over and a failure might not repeat from its input
// alone. The folders and the option are set last, so that the resets cannot undo them.
void ResetEverything() {
  Module1::Reset();
  Form1::ResetState();
  Form1::ResetControls();
  Form1::ConnectInputHandlers();
  UseWindowsPrograms::Reset();
  Form1::ResetStartupState();
  Module1::SafePlace = folder + "user";
  Module1::ProgramFolder = folder + "program";
  Form1::optConstraintDemotion.SetValue(true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string templ = (std::filesystem::temp_directory_path() / "marlix-fuzz-XXXXXX").string();
  if (!::mkdtemp(templ.data())) std::abort();
  folder = templ + "/";
  for (const char* sub : {"program", "user", "scratch", "input"}) std::filesystem::create_directories(folder + sub);
  platform::folders::SetProgramFolder(folder + "program");
  platform::folders::SetUserFolder(folder + "user");
  platform::folders::SetScratchFolder(folder + "scratch");
  // Ending the program becomes a ProgramEnded exception, which the input function catches; a real
  // exit would stop the whole run.
  platform::SetEndingThrows(true);
  platform::SetYieldHandler([] {});
  boxes = new platform::ScriptedMessageBoxes();
  boxes->AlwaysAnswer(platform::Answer::No);
  // Registered after folder was constructed, so it runs before that string is destroyed.
  std::atexit([] { std::filesystem::remove_all(folder); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetEverything();
  boxes->Clear();
  Module1::InputFilePath = folder + "input/";
  Module1::FileName = "fuzz";
  Module1::FileSuffix = ".in";
  Module1::OutputFolder = Module1::InputFilePath + "FilesForfuzz/";
  platform::files::WriteAllBytes(Module1::InputFilePath + "fuzz.in",
                                 std::string_view(reinterpret_cast<const char*>(data), size));
  // Only ProgramEnded is caught; any other exception escapes and is reported as a failure.
  try {
    Form1::DigestTheInputFile(Module1::InputFilePath, Module1::FileName, Module1::FileSuffix);
  } catch (const platform::ProgramEnded&) {
  }
  // Digesting may be cut short by the exception with files still open, so they are closed before
  // the next input rewrites fuzz.in.
  platform::files::CloseAll();
  return 0;
}
