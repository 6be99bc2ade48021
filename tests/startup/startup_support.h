// What the start-up tests share: the installed data folder copied into the test's program folder.
#pragma once
#include <filesystem>
#include <string>

#include "core/state.h"
#include "platform/events.h"
#include "platform/folders.h"
#include "support/fixture.h"

namespace startup_test {

class StartupTest : public testing_support::MarlixTest {
 protected:
  std::string ProgramDir() const { return Path("program"); }
  std::string UserDir() const { return Path("user"); }
  // Installs the real data folder as the program folder.
  void Install() const {
    for (const auto& entry : std::filesystem::directory_iterator(MARLIX_DATA_DIR))
      if (entry.is_regular_file())
        std::filesystem::copy_file(entry.path(), ProgramDir() + "/" + entry.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
  }
  // The folders as the load step sets them, without running it.
  void UseFolders() const {
    Module1::ProgramFolder = ProgramDir();
    Module1::SafePlace = UserDir();
  }
  std::string Installed(const std::string& name) const {
    return ReadFile(std::string(MARLIX_DATA_DIR) + "/" + name);
  }
};

}  // namespace startup_test
