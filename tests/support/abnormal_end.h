// Files as a process that was killed while it put them in place together leaves them.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/files.h"

namespace testing_support {

// Each of `paths` held "old <name>"; a group of them, each "new <name>", was being put in place when
// the process ended after `renames` renames (0: before the first).
inline void EndInTheMiddleOfAGroup(const std::vector<std::string>& paths, int renames) {
  namespace files = platform::files;
  std::vector<int> numbers;
  for (const std::string& path : paths) {
    const std::string name = std::filesystem::path(path).filename().string();
    files::WriteAllBytes(path, "old " + name + "\r\n");
    numbers.push_back(files::FreeFile());
    files::OpenForOutput(numbers.back(), path);
    files::WriteLine(numbers.back(), "new " + name);
  }
  files::SimulateEndInGroupClose(renames);
  EXPECT_THROW(files::CloseTogether(numbers), platform::ProgramEnded);
}

// The hidden files of a folder: those the program makes while it writes are among them.
inline std::vector<std::string> HiddenFiles(const std::string& folder) {
  std::vector<std::string> hidden;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string()[0] == '.') hidden.push_back(e.path().filename().string());
  return hidden;
}

}  // namespace testing_support
