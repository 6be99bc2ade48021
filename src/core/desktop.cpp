/*
 * Hands a file, folder or web address to xdg-open and translates its exit code into this module's
 * result codes. The wait for that code is limited and keeps handling events; an opener that
 * outlasts it is put on a list, which the next call clears of finished processes before doing
 * anything else. OpenWebAddress goes the same way but reports exceptions in a message box.
 */
#include "core/desktop.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/process.h"

namespace UseWindowsPrograms {

namespace {

constexpr double kWaitSeconds = 20;
// Zero means that kWaitSeconds applies.
double waitLimitForTests = 0;

// Openers still running when the wait ended; reaped later so they leave no zombies.
std::vector<platform::Process>& Unfinished() {
  static std::vector<platform::Process> list;
  return list;
}

void ReapUnfinished() {
  auto& list = Unfinished();
  std::erase_if(list, [](platform::Process& p) { return !p.Running(); });
}

// "scheme://..." or "mailto:...": handed to the desktop as it stands.
bool IsWebAddress(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' ||
                             text[i] == '-' || text[i] == '.'))
    ++i;
  if (i == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  if (text.compare(i, 3, "://") == 0) return true;
  std::string scheme = text.substr(0, i);
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "mailto" && i < text.size() && text[i] == ':';
}

}  // namespace

int32_t OpenWithWindowsProgram(const std::string& address) {
  ReapUnfinished();
  std::string path = address;
  // Only paths are checked on disk; an address would fail the existence test.
  if (!IsWebAddress(address)) {
    if (!platform::files::FileExists(address) && !platform::files::FolderExists(address)) return kFileNotFound;
    // A file found in another case is opened under its own name.
    path = platform::files::ActualPath(address);
    // Tested beforehand because the exit codes mapped below have no case for denied access.
    if (::access(path.c_str(), R_OK) != 0) return kAccessDenied;
  }
  std::string opener = platform::FindOnPath("xdg-open");
  if (opener.empty()) platform::Raise(platform::err::InvalidProcedureCall, "xdg-open is not installed");
  platform::Process process;
  try {
    process = platform::StartProgram({opener, path});
  } catch (const platform::Fault&) {
    platform::Raise(platform::err::InvalidProcedureCall, "xdg-open could not be started");
  }

  const double limit = waitLimitForTests > 0 ? waitLimitForTests : kWaitSeconds;
  const double start = platform::clock::MonotonicSeconds();
  bool running = true;
  for (;;) {
    // The clock is monotonic, so setting the system time neither shortens nor extends the wait.
    if (platform::clock::MonotonicSeconds() - start > limit) break;
    platform::DoEvents();
    running = process.Running();
    if (!running) break;
    // A short pause keeps the wait from taking a whole processor.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // An opener still at work after the limit counts as a success, and its exit code is not used
  // later.
  if (running) {
    Unfinished().push_back(process);
    return ShellOpenSucceeded;
  }
  switch (process.ExitCode()) {
    case 0: return ShellOpenSucceeded;
    case 2: return kFileNotFound;
    default: return kNoAssociation;  // 3: no program for it; 4: the program failed; 1 and signals
  }
}

void OpenWebAddress(const std::string& address) {
  try {
    OpenWithWindowsProgram(address);
  } catch (const platform::ProgramEnded&) {
    // This handler has to come before the general one, which could otherwise take the end of the
    // program for a failed download and show the message.
    throw;
  } catch (const std::exception&) {
    platform::MsgBox("Sorry, attempt to download from the Web failed.", platform::Buttons::OK,
                     platform::Icon::Exclamation);
  }
}

void SetWaitLimitForTests(double seconds) { waitLimitForTests = seconds; }

void Reset() { waitLimitForTests = 0; }

}  // namespace UseWindowsPrograms
