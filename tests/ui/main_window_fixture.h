// A main window with a current file and its results, fake outside programs that note what they
// were given, and the window's handlers bound.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/desktop.h"
#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "platform/dialogs.h"
#include "support/fake_programs.h"
#include "ui/form1_layout.h"

namespace ui_testing {

class MainWindowTest : public testing_support::FakeProgramsTest {
 protected:
  void SetUp() override {
    FakeProgramsTest::SetUp();
    UseWindowsPrograms::SetWaitLimitForTests(5);
    Module1::SafePlace = Path("user");
    Module1::ProgramFolder = Path("program");
    Form1::ConnectHandlers();
    // A folder name with a blank and a double quote: each path must reach a program as one argument.
    Use(Path("my \"data\"/"), "Ilokano", ".txt");
  }

  // Makes the file current (its folder made) without reading it.
  void Use(const std::string& folder, const std::string& name, const std::string& suffix) {
    ::mkdir(folder.c_str(), 0755);
    Module1::InputFilePath = folder;
    Module1::FileName = name;
    Module1::FileSuffix = suffix;
    Module1::OutputFolder = folder + "FilesFor" + name + "/";
    ::mkdir(Module1::OutputFolder.c_str(), 0755);
  }
  std::string Output(const std::string& ending) const {
    return Module1::OutputFolder + Module1::FileName + ending;
  }
  std::string InputFile() const { return Module1::InputFilePath + Module1::FileName + Module1::FileSuffix; }

  // A program that notes each of its arguments as "[argument]" on a line of `log`, then runs `body`.
  void FakeProgram(const std::string& path, const std::string& log, const std::string& body = "exit 0") {
    WriteProgram(path, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> '" + Path(log) + "'\n" +
                           body + "\n");
  }
  void FakeOpener(const std::string& body = "exit 0") { FakeProgram("bin/xdg-open", "opened.log", body); }
  // The word processor and spreadsheet program at their configured places.
  void FakeWordProcessor() {
    Module1::WordProcessorLocation = Path("programs/writer");
    ::mkdir(Path("programs").c_str(), 0755);
    FakeProgram("programs/writer", "writer.log");
  }
  void FakeSpreadsheet() {
    Module1::SpreadsheetLocation = Path("programs/sheet");
    ::mkdir(Path("programs").c_str(), 0755);
    FakeProgram("programs/sheet", "sheet.log");
  }
  // What a program noted; a program not waited for is given a few seconds to write it.
  std::string Log(const std::string& log, bool wait = false) {
    // The program's shell makes the file before it writes to it: wait for a whole line.
    auto complete = [&] {
      if (::access(Path(log).c_str(), F_OK) != 0) return false;
      std::string text = ReadFile(Path(log));
      return !text.empty() && text.back() == '\n';
    };
    for (int i = 0; wait && i < 500 && !complete(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (::access(Path(log).c_str(), F_OK) != 0) return "";
    return ReadFile(Path(log));
  }
  static std::string Arg(const std::string& a) { return "[" + a + "]\n"; }

  platform::ScriptedFileDialogs dialogs;
};

}  // namespace ui_testing
