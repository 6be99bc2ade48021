#include "startup/startup.h"

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "startup/current_file.h"
#include "startup/recent_files.h"
#include "startup/settings.h"
#include "startup/software_locations.h"

namespace Form1 {

namespace {

namespace files = platform::files;

// Stays true once the exit sequence has begun, until ResetStartupState clears it.
bool exiting = false;

// Callers add their own "/" after the result. "/a/b//" becomes "/a/b", while "/" alone is kept so
// that the root does not turn into an empty path.
std::string WithoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

using Module1::CurrentFilePath;

// Shrinks the window where it would leave less than 400 units of the screen free, and does not
// enlarge it. A screen 15000 wide with a form 16000 wide gives a width of 14600 and a left edge at
// 200.
void FitAndCentre() {
  const platform::ScreenSize& screen = platform::Screen();
  long width = Form.Width, height = Form.Height;
  if (screen.Width - 400 < width) width = screen.Width - 400;
  if (screen.Height - 400 < height) height = screen.Height - 400;
  Form.Move((screen.Width - width) / 2, (screen.Height - height) / 2, width, height);
}

// Runs one step of the exit sequence; whatever fails there, the sequence goes on to the end.
template <class Step>
void ExitStep(Step step) {
  try {
    step();
  } catch (const platform::ProgramEnded&) {
    // The end of the program must travel on; it is not a failed step to be passed over.
    throw;
  } catch (const std::exception&) {
  }
}

}  // namespace

bool FindSafePlace() {
  using namespace Module1;
  std::string user = platform::folders::UserFolder();
  SafePlace = user.empty() ? ProgramFolder : WithoutTrailingSlash(user);
  return files::FileExists(SafePlace + "/" + kSettingsName);
}

namespace {

// Copies the two sample files into SafePlace, each only where `always` or where it is missing, and
// makes the text one current; a failed copy leaves the current file as it was.
void TakeTheSample(bool always) {
  using namespace Module1;
  try {
    for (const char* name : {"/TinyIllustrativeFile.xls", "/TinyIllustrativeFile.txt"})
      if (always || !files::FileExists(SafePlace + name)) files::CopyFile(ProgramFolder + name, SafePlace + name);
  } catch (const platform::ProgramEnded&) {
    throw;
  } catch (const std::exception&) {
    return;
  }
  FileName = "TinyIllustrativeFile";
  FileSuffix = ".txt";
  InputFilePath = SafePlace + "/";
  OutputFolder = InputFilePath + "FilesFor" + FileName + "/";
}

}  // namespace

void GiveUserAFileToRun() { TakeTheSample(true); }

void Form_Load() {
  using namespace Module1;
  ProgramFolder = WithoutTrailingSlash(platform::folders::ProgramFolder());
  const std::string before = CurrentFilePath();

  FitAndCentre();
  const bool settingsFound = FindSafePlace();
  ReadMarlixIni();
  ReadSoftwareLocations();
  LetWindowsDictateTheFile("");
  if (!settingsFound) GiveUserAFileToRun();
  // Settings left by a session that never reached Exit may name no file, and the last file may be
  // gone: the captions and every action would then name nothing. A sample the user has edited stays.
  else if (CommandLine().empty() && !files::FileExists(CurrentFilePath()))
    TakeTheSample(false);
  // Data read for another file must not pass for the new file's.
  if (CurrentFilePath() != before) InputFileDigested = false;
  files::RecoverFolder(OutputFolder);

  const std::string nameAndSuffix = FileName + FileSuffix;
  NameTheCurrentFile(" - ");
  mnuEditCurrentFile.SetCaption("Edit the input file " + nameAndSuffix);
  UpdateOpenRecentMenu();
  cmdViewResults.SetCaption("View Results");
  FactorialTypologyAlreadyRunOnThisFile = false;
  RunningFactorialTypology = false;
  HtmlTableTag = "<TABLE BORDER CELLSPACING=\"1\"CELLPADDING = \"1\" > ";
}

void Form_Load(const std::string& commandLine) {
  SetCommandLine(commandLine);
  BindStartupHandlers();
  Form_Load();
}

void cmdExit_Click() {
  // Unloading the main window raises its close request, which leads here again.
  if (exiting) return;
  exiting = true;
  // Comes first because it reads the controls, and the windows are unloaded further down.
  ExitStep([] { SaveUserChoices(); });
  ExitStep([] {
    std::string path;
    RefreshRecentlyOpenedFiles(path);
  });
  ExitStep([] {
    if (mnuDeleteTmpFiles.Checked()) DeleteTmpFiles();
  });
  ExitStep([] { files::CloseAll(); });
  // Each window has a step of its own, so one that fails to unload does not keep the others from
  // being unloaded.
  for (platform::Window* window : platform::LoadedWindows()) ExitStep([window] { window->Unload(); });
  platform::EndProgram();
}

void mnuRestoreDefaultSettings_Click() {
  if (ARunIsGoing()) return;
  using namespace Module1;
  if (platform::MsgBox("Are you sure you want to restore default settings?", platform::Buttons::YesNo,
                       platform::Icon::Exclamation) != platform::Answer::Yes)
    return;
  try {
    files::CopyFile(ProgramFolder + "/" + kDefaultSettingsName, SafePlace + "/" + kSettingsName);
    // Compared here as well as in Form_Load: that function takes its own "before" path only after
    // this read has changed the settings, so it would miss a change of file made here.
    const std::string before = CurrentFilePath();
    ReadMarlixIni();
    if (CurrentFilePath() != before) InputFileDigested = false;
    Form_Load();
  } catch (const platform::ProgramEnded&) {
    throw;
  } catch (const std::exception&) {
    platform::MsgBox(
        "I was unable to restore the default settings.  Try going into the Marlix folder and copying the "
        "contents of DefaultSettings.ini into MarlixRememberUserChoices.txt.  Sorry for the inconvenience.",
        platform::Buttons::OK, platform::Icon::Exclamation);
  }
}

void BindStartupHandlers() {
  cmdExit.Click = cmdExit_Click;
  mnuRestoreDefaultSettings.Click = mnuRestoreDefaultSettings_Click;
}

void ResetStartupState() {
  exiting = false;
  ResetCurrentFileState();
  ResetRecentFilesState();
}

}  // namespace Form1
