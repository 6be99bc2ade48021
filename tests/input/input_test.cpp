/*
 * Gives the input tests a current file on disk and short ways to read it. SetUp points the Module1
 * folders into the test's own folder and must run before the rest. UseFile or UseFixture then
 * writes a file and sets the Module1 globals, from which Read, ReadCandidatesOnly and CurrentPath
 * take their file.
 */
#include "input/input_test.h"

#include "core/form1_controls.h"
#include "input/handlers.h"
#include "core/state.h"
#include "input/digest.h"
#include "input/tab_reader.h"
#include "platform/files.h"

namespace input_tests {

std::string Rows(const std::vector<std::string>& rows) {
  std::string all;
  for (std::string row : rows) {
    for (char& c : row)
      if (c == '|') c = '\t';
    all += row + "\r\n";
  }
  return all;
}

void InputTest::SetUp() {
  MarlixTest::SetUp();
  // The exit sequence that a No answer runs writes its files here.
  Module1::SafePlace = Dir() + "user";
  Module1::ProgramFolder = Dir() + "program";
  // Ordinary winner choice unless a test selects Maximum Entropy.
  Form1::ConnectInputHandlers();
  Form1::optConstraintDemotion.SetValue(true);
}

void InputTest::UseFile(const std::string& name, const std::string& bytes) {
  WriteFile(name, bytes);
  std::size_t dot = name.rfind('.');
  Module1::InputFilePath = Dir();
  // With no dot, rfind gives npos, so the whole name is kept and the suffix is empty; "a.b.in"
  // splits at the last dot into "a.b" and ".in".
  Module1::FileName = name.substr(0, dot);
  Module1::FileSuffix = dot == std::string::npos ? "" : name.substr(dot);
  Module1::OutputFolder = Dir() + "FilesFor" + Module1::FileName + "/";
}

void InputTest::UseFixture(const std::string& fixture) {
  UseFile(fixture, platform::files::ReadAllBytes(std::string(MARLIX_FIXTURES) + "/input/" + fixture));
}

bool InputTest::Read() {
  return Form1::DigestTheInputFile(Module1::InputFilePath, Module1::FileName, Module1::FileSuffix);
}

bool InputTest::ReadCandidatesOnly() {
  return Form1::RedimensionTheArrays() &&
         Form1::DigestTabDelimitedTextFile(Module1::FileName, Module1::FileSuffix);
}

std::string InputTest::CurrentPath() const {
  return Module1::InputFilePath + Module1::FileName + Module1::FileSuffix;
}

}  // namespace input_tests
