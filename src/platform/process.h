// Programs started from an argument vector, never through a shell.
#pragma once
#include <string>
#include <vector>

namespace platform {

class Process {
 public:
  Process() = default;
  explicit Process(int pid) : pid_(pid) {}
  bool Valid() const { return pid_ > 0; }
  // True while the program runs; reaps it once it has ended.
  bool Running();
  // The exit code once ended (-1 while running or when it was killed by a signal).
  int ExitCode() const { return exitCode_; }
  // Ends the program if it still runs, and reaps it.
  void Kill();
  int Pid() const { return pid_; }

 private:
  int pid_ = -1;
  bool ended_ = false;
  int exitCode_ = -1;
};

// Starts argv[0] (looked up on the PATH when it holds no '/') without waiting.
// Fault 53 when the program cannot be started.
Process StartProgram(const std::vector<std::string>& argv);
// The full path of a program on the PATH, or "" when there is none.
std::string FindOnPath(const std::string& name);

}  // namespace platform
