#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/fault.h"

namespace platform::folders {

namespace {
std::string programOverride, userOverride, scratchOverride;

bool MakeAll(const std::string& folder) {
  std::string partial;
  for (std::size_t i = 0; i < folder.size(); ++i) {
    partial += folder[i];
    if ((folder[i] == '/' && i > 0) || i + 1 == folder.size()) {
      if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st{};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Home() {
  const char* h = std::getenv("HOME");
  return h && *h ? h : "";
}
}  // namespace

std::string WithTrailingSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string ProgramFolder() {
  if (!programOverride.empty()) return programOverride;
  if (const char* env = std::getenv("MARLIX_DATA_DIR"); env && *env) return WithTrailingSlash(env);
#ifdef MARLIX_DATA_DIR
  return WithTrailingSlash(MARLIX_DATA_DIR);
#else
  return "./";
#endif
}

std::string UserFolder() {
  std::string folder = userOverride;
  if (folder.empty()) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) folder = WithTrailingSlash(xdg) + "marlix/";
    else if (!Home().empty()) folder = Home() + "/.config/marlix/";
    else return "";
  }
  return MakeAll(folder) ? WithTrailingSlash(folder) : "";
}

std::string ScratchFolder() {
  std::string folder = scratchOverride;
  if (folder.empty()) {
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    if (run && *run) folder = WithTrailingSlash(run) + "marlix/";
    else if (!Home().empty()) folder = Home() + "/.cache/marlix/";
    else folder = ProgramFolder();
  }
  MakeAll(folder);
  return WithTrailingSlash(folder);
}

std::string NewScratchFile(const std::string& stem, const std::string& suffix) {
  std::string path = ScratchFolder() + stem + "XXXXXX" + suffix;
  int fd = ::mkstemps(path.data(), static_cast<int>(suffix.size()));
  if (fd < 0) RaiseFromErrno(errno, path, "Cannot make a scratch file");
  ::close(fd);
  return path;
}

void SetProgramFolder(const std::string& folder) { programOverride = WithTrailingSlash(folder); }
void SetUserFolder(const std::string& folder) { userOverride = WithTrailingSlash(folder); }
void SetScratchFolder(const std::string& folder) { scratchOverride = WithTrailingSlash(folder); }

}  // namespace platform::folders
