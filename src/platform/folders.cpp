/*
 * Each public lookup works through a chain of sources and takes the first that gives an answer: an
 * override set by one of the setters, then the environment or the desktop's settings, then a fixed
 * default. The overrides are process-wide strings without a lock, read afresh on every call, so a
 * setter affects later calls but not paths already handed out. UserFolder and ScratchFolder also
 * create what they name, while ProgramFolder only names a place.
 */
#include "platform/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/fault.h"

namespace platform::folders {

namespace {
std::string programOverride, userOverride, scratchOverride;

// Makes each level in turn: "/a/b/" makes "/a/" and then "/a/b/". The test i > 0 skips the root,
// and new levels are open to their owner alone.
bool MakeAll(const std::string& folder) {
  std::string partial;
  for (std::size_t i = 0; i < folder.size(); ++i) {
    partial += folder[i];
    if ((folder[i] == '/' && i > 0) || i + 1 == folder.size()) {
      if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  // EEXIST is also what mkdir reports for a plain file of that name, so only this check tells that
  // a folder is really there.
  struct stat st{};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Home() {
  const char* h = std::getenv("HOME");
  return h && *h ? h : "";
}

bool IsFolder(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder of the running program, from the kernel's link to it; "" when unknown.
std::string ExecutableFolder() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  std::string path(buffer, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}
}  // namespace

std::string InstalledDataFolder(const std::string& programFolder) {
  if (programFolder.empty()) return "";
  const std::string candidate = WithTrailingSlash(programFolder) + "../share/marlix";
  char resolved[PATH_MAX];
  // realpath needs a buffer of PATH_MAX bytes; it removes the ".." step and follows links.
  if (!IsFolder(candidate) || ::realpath(candidate.c_str(), resolved) == nullptr) return "";
  return WithTrailingSlash(resolved);
}

std::string DocumentsFolder() {
  const std::string home = Home();
  if (home.empty()) return "";
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::ifstream dirs((xdg && *xdg ? std::string(xdg) : home + "/.config") + "/user-dirs.dirs");
  std::string line;
  while (std::getline(dirs, line)) {
    const std::string key = "XDG_DOCUMENTS_DIR=";
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With home /home/u, the value "$HOME/Papers" has lost its quotes by now and becomes
    // /home/u/Papers.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // Only an absolute path counts; the home folder itself means the desktop has none.
    if (!value.empty() && value[0] == '/' && WithTrailingSlash(value) != WithTrailingSlash(home))
      return WithTrailingSlash(value);
  }
  return home + "/Documents/";
}

std::string WithTrailingSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// A folder named by the override or the environment is taken without checking that it exists; the
// installed one counts only when it is there.
std::string ProgramFolder() {
  if (!programOverride.empty()) return programOverride;
  if (const char* env = std::getenv("MARLIX_DATA_DIR"); env && *env) return WithTrailingSlash(env);
  if (std::string installed = InstalledDataFolder(ExecutableFolder()); !installed.empty()) return installed;
#ifdef MARLIX_DATA_DIR
  return WithTrailingSlash(MARLIX_DATA_DIR);
#else
  return "./";
#endif
}

std::string UserFolder() {
  std::string folder = userOverride;
  if (folder.empty()) {
    const std::string documents = DocumentsFolder();
    if (documents.empty()) return "";
    folder = documents + "Marlix/";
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
  // The result is not looked at: NewScratchFile raises the fault when no file can be made there.
  MakeAll(folder);
  return WithTrailingSlash(folder);
}

std::string Absolute(const std::string& path) {
  if (path.empty()) return "";
  std::error_code error;
  // The error_code form does not throw when the working folder cannot be read; the path then comes
  // back unchanged.
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return path;
  return absolute.lexically_normal().string();
}

std::string NewScratchFile(const std::string& stem, const std::string& suffix) {
  std::string path = ScratchFolder() + stem + "XXXXXX" + suffix;
  // Replaces the six X's inside `path` itself and creates the file in the same step, so two
  // processes cannot get the same name. The suffix length tells it where the X's end.
  int fd = ::mkstemps(path.data(), static_cast<int>(suffix.size()));
  if (fd < 0) RaiseFromErrno(errno, path, "Cannot make a scratch file");
  ::close(fd);
  return path;
}

// An empty argument stays empty through WithTrailingSlash, which the lookups read as no override.
void SetProgramFolder(const std::string& folder) { programOverride = WithTrailingSlash(folder); }
void SetUserFolder(const std::string& folder) { userOverride = WithTrailingSlash(folder); }
void SetScratchFolder(const std::string& folder) { scratchOverride = WithTrailingSlash(folder); }

bool CanWriteInto(const std::string& folder) {
  // Making an entry in a folder takes both write and search permission; "" stands for the working
  // folder.
  return ::faccessat(AT_FDCWD, (folder.empty() ? "." : folder.c_str()), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace platform::folders
