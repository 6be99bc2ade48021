/*
 * Turns a full path, passed in or taken from the stored command line, into the parts the program
 * works with: FileName, FileSuffix, InputFilePath and OutputFolder in Module1. The folder,
 * deletion and caption functions build on those shared variables, so the path must have been
 * split, or the variables set elsewhere, before they run.
 */
#include "startup/current_file.h"

#include "core/form1_controls.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/msgbox.h"

namespace Form1 {

namespace {
std::string commandLine;
}

std::string CommandLineFromArguments(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    // A path with blanks that arrives as several arguments is whole again: "/data/My" and
    // "File.txt" give "/data/My File.txt".
    if (i > 1) line += ' ';
    line += argv[i];
  }
  // A name relative to where the program was started would mean another file once it is stored in
  // the settings and the recent-files list.
  bool quoted = !line.empty() && line.front() == '"';
  if (quoted) line.erase(0, 1);
  if (!line.empty() && line.front() != '/') line = platform::folders::Absolute(line);
  // The opening quote was taken off so that the test for "/" sees the path itself.
  // LetWindowsDictateTheFile strips both quotes from its own copy.
  return quoted ? '"' + line : line;
}

void SetCommandLine(const std::string& line) { commandLine = line; }
const std::string& CommandLine() { return commandLine; }

void LetWindowsDictateTheFile(const std::string& MyFileName) {
  using namespace Module1;
  try {
    std::string path = MyFileName.empty() ? commandLine : MyFileName;
    if (path.empty()) return;
    if (path.front() == '"') path.erase(0, 1);
    if (!path.empty() && path.back() == '"') path.pop_back();

    // "/data/French.TXT" gives FileSuffix ".txt", FileName "French", InputFilePath "/data/" and
    // OutputFolder "/data/FilesForFrench/". InputFilePath keeps its separator because names are
    // appended to it directly.
    if (auto dot = path.rfind('.'); dot != std::string::npos) {
      FileSuffix = vb::LCase(path.substr(dot));
      path.erase(dot);
    }
    auto separator = path.find_last_of("/\\");
    if (separator == std::string::npos) return;
    FileName = path.substr(separator + 1);
    InputFilePath = path.substr(0, separator + 1);
    OutputFolder = InputFilePath + "FilesFor" + FileName + "/";
  } catch (const platform::ProgramEnded&) {
    throw;
  } catch (const std::exception&) {
    platform::MsgBox(
        "I'm having trouble finding the file you want me to work on.  Please try again using the button "
        "that says Work with Different File.",
        platform::Buttons::OK, platform::Icon::Exclamation);
  }
}

void CreateAFolderForOutputFiles() {
  using namespace Module1;
  OutputFolder = InputFilePath + "FilesFor" + FileName + "/";
  // A run that ended abnormally there may have left its results half replaced.
  platform::files::RecoverFolder(OutputFolder);
  // RecoverFolder stands before the try, so a failure there goes to the caller; only a failure to
  // make the folder is sorted out below.
  try {
    platform::files::MakeFolder(OutputFolder);
  } catch (const platform::ProgramEnded&) {
    throw;
  } catch (const std::exception& e) {
    int number = platform::ErrorNumberOf(e);
    if (number == platform::err::PathFileAccess || number == platform::err::PathNotFound) return;
    platform::MsgBox("Program error:  please contact " + SupportContactText +
                         ", providing a copy of your input file and specifying error #50051.",
                     platform::Buttons::OK, platform::Icon::Critical);
    platform::EndAtOnce();
  }
}

void DeleteTmpFiles() {
  using namespace Module1;
  try {
    for (const char* ending : {"DraftOutput.txt", "Hasse.txt", ".sav"}) {
      std::string path = OutputFolder + FileName + ending;
      // Tested first, because a failed deletion would end the loop and leave the later files in
      // place.
      if (platform::files::FileExists(path)) platform::files::DeleteFile(path);
    }
  } catch (const platform::ProgramEnded&) {
    throw;
  } catch (const std::exception&) {
    // The files not yet reached stay.
  }
}

void ResetCurrentFileState() { commandLine.clear(); }

void NameTheCurrentFile(const char* dash) {
  // FileSuffix holds its own dot, so "French" and ".txt" join without one.
  const std::string nameAndSuffix = Module1::FileName + Module1::FileSuffix;
  cmdFacType.SetCaption("Factorial typology for " + nameAndSuffix);
  cmdRank.SetCaption("Rank " + nameAndSuffix);
  Form.SetCaption(std::string("Marlix ") + Module1::kVersion + dash + Module1::CurrentFilePath());
}

}  // namespace Form1
