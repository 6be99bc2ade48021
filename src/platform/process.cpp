/*
 * Finds and starts programs, then follows them by process id. StartProgram resolves the name with
 * FindOnPath and returns a Process, whose Running or Kill must be called to reap the child. Once
 * ended_ is set, neither touches the id again.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/fault.h"

extern char** environ;

namespace platform {

bool Process::Running() {
  if (!Valid() || ended_) return false;
  int status = 0;
  // Zero means still running. On an error, or an end by signal, the exit code keeps its -1.
  pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r == 0) return true;
  ended_ = true;
  if (r == pid_ && WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
  return false;
}

void Process::Kill() {
  // After reaping, the system may give the id to another process, so it must not be signalled.
  if (!Valid() || ended_) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  ended_ = true;
}

std::string FindOnPath(const std::string& name) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= p.size()) {
    std::size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    std::string dir = p.substr(start, end - start);
    // An empty PATH entry, as in "/a::/b", means the working folder.
    if (dir.empty()) dir = ".";
    std::string full = dir + "/" + name;
    struct stat st{};
    // Folders carry execute permission too, so only regular files count.
    if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(full.c_str(), X_OK) == 0) return full;
    start = end + 1;
  }
  return "";
}

Process StartProgram(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) Raise(err::FileNotFound, "No program to start");
  std::string program = FindOnPath(argv[0]);
  if (program.empty()) Raise(err::FileNotFound, "Cannot start " + argv[0]);
  std::vector<char*> args;
  // These pointers borrow from argv, which outlives the spawn call.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads end of file at once instead of taking the terminal's input; its output streams
  // are inherited.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) Raise(err::FileNotFound, "Cannot start " + argv[0]);
  return Process(pid);
}

}  // namespace platform
