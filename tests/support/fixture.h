// The base of every test: a private temporary folder, every folder of the program pointed into it,
// scripted message boxes, ending the program as an exception, and all program state reset.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/msgbox.h"

namespace testing_support {

// Puts every namespace with state back to its start-up values.
void ResetAllState();

// Every file of a folder by name, with its bytes. The hidden ones are the temporaries of files the
// program writes: with them, a comparison also catches one left behind.
enum class Hidden { LeftOut, Included };
std::map<std::string, std::string> FolderContents(const std::string& folder, Hidden hidden);

class MarlixTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The test's own folder, with a trailing '/'.
  const std::string& Dir() const { return dir_; }
  std::string Path(const std::string& name) const { return dir_ + name; }
  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& path) const;
  // The file's lines, split at CR LF (a final line end gives no empty last line).
  std::vector<std::string> ReadLines(const std::string& path) const;

  platform::ScriptedMessageBoxes boxes;

 private:
  std::string dir_;
};

}  // namespace testing_support
