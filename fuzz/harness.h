// What every fuzz target shares: a private folder with the program's folders inside it, every
// question answered No, and ending the program (at once, or through the exit sequence) taken as
// a normal outcome.
#pragma once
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

namespace fuzz {

inline std::string folder;
inline platform::ScriptedMessageBoxes* boxes = nullptr;

inline void Initialize() {
  std::string templ = (std::filesystem::temp_directory_path() / "marlix-fuzz-XXXXXX").string();
  if (!::mkdtemp(templ.data())) std::abort();
  folder = templ + "/";
  for (const char* sub : {"program", "user", "scratch", "input"}) std::filesystem::create_directories(folder + sub);
  std::filesystem::copy(std::string(MARLIX_DATA_DIR) + "/NatClasses", folder + "program/NatClasses");
  platform::folders::SetProgramFolder(folder + "program");
  platform::folders::SetUserFolder(folder + "user");
  platform::folders::SetScratchFolder(folder + "scratch");
  platform::SetEndingThrows(true);
  platform::SetYieldHandler([] {});
  boxes = new platform::ScriptedMessageBoxes();
  boxes->AlwaysAnswer(platform::Answer::No);
  std::atexit([] { std::filesystem::remove_all(folder); });
}

// Puts the program back to its start-up state before each input.
inline void ResetEverything() {
  Module1::Reset();
  Form1::ResetState();
  Form1::ResetControls();
  Form1::ConnectInputHandlers();
  UseWindowsPrograms::Reset();
  Form1::ResetStartupState();
  Module1::SafePlace = folder + "user";
  Module1::ProgramFolder = folder + "program";
  Form1::optConstraintDemotion.SetValue(true);
  boxes->Clear();
}

// Reads the bytes as the current input file with the given suffix.
inline void ReadAsCurrentFile(const uint8_t* data, size_t size, const std::string& suffix) {
  ResetEverything();
  Module1::InputFilePath = folder + "input/";
  Module1::FileName = "fuzz";
  Module1::FileSuffix = suffix;
  Module1::OutputFolder = Module1::InputFilePath + "FilesForfuzz/";
  platform::files::WriteAllBytes(Module1::InputFilePath + "fuzz" + suffix,
                                 std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    Form1::DigestTheInputFile(Module1::InputFilePath, Module1::FileName, Module1::FileSuffix);
  } catch (const platform::ProgramEnded&) {
  }
  platform::files::CloseAll();
}

}  // namespace fuzz
