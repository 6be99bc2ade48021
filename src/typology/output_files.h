// The files a typology run writes: opened with the held-file message and a retry of the opening
// alone, put in place with the result files, and discarded when a fault ends the run first.
#pragma once
#include <functional>
#include <string>

namespace FactorialTypology {

// Opens `path` for output under a free number. While another program holds the file, the message
// names `shownName` and, after OK, the opening is tried again.
int OpenForResults(const std::string& path, const std::string& shownName);
// Tests stand in for the opening (files::OpenForOutput) to play a file held by another program;
// an empty function puts the real one back.
void SetOpenerForTests(std::function<void(int number, const std::string& path)> opener);

// A side file, open for as long as it lives; discarded unless Close() was reached, which holds it
// back until the result files close.
class SideFile {
 public:
  explicit SideFile(const std::string& path) : number_(OpenForResults(path, path)) {}
  ~SideFile();
  SideFile(const SideFile&) = delete;
  SideFile& operator=(const SideFile&) = delete;
  int Number() const { return number_; }
  void Close();

 private:
  int number_;
};

}  // namespace FactorialTypology
