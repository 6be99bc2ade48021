/*
 * Keeps the globals that say which input file is current in step with the user's choice. Open and
 * Save As split the chosen path into folder, bare name and suffix and store them through
 * MakeCurrent, which also marks the data as not digested. Open and Reload then digest the file,
 * while Save As writes the data already loaded and sets the mark again. While ARunIsGoing() is
 * true, these actions return before they touch the globals.
 */
#include "ui/file_menu.h"

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "input/digest.h"
#include "input/keyword.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "startup/current_file.h"
#include "startup/recent_files.h"
#include "startup/settings.h"
#include "ui/form1_layout.h"
#include "ui/handler_support.h"

namespace Form1 {

namespace {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;

// The folder must end in its separator and the name must come without suffix: "/data/", "verbs"
// and ".txt" give the output folder "/data/FilesForverbs/".
void MakeCurrent(const std::string& folder, const std::string& name, const std::string& suffix) {
  using namespace Module1;
  InputFilePath = folder;
  FileName = name;
  FileSuffix = suffix;
  OutputFolder = InputFilePath + "FilesFor" + FileName + "/";
  InputFileDigested = false;
}

// The folder of a chosen full path, with its separator: the path without its title.
std::string FolderOf(const platform::FileDialog& d) {
  // Relies on the title being the tail of the full path: "/data/verbs.txt" has 15 characters and
  // "verbs.txt" 9, so the first 6, "/data/", remain.
  return vb::Left(d.FileName, vb::Len(d.FileName) - vb::Len(d.FileTitle));
}

// k counts from 1, as the menu items do, and indexes the list directly.
void OpenRecent(int k) {
  if (ARunIsGoing()) return;
  LetWindowsDictateTheFile(RecentlyOpenedFiles[k]);
  NameTheCurrentFile(" - ");
  std::string path;
  RefreshRecentlyOpenedFiles(path);
  Module1::InputFileDigested = false;
}

}  // namespace

void mnuOpen_Click() {
  using namespace Module1;
  if (ARunIsGoing()) return;
  try {
    lblProgressWindow.SetCaption("");
    platform::FileDialog d;
    d.Filter =
        "Excel files (*.xls)|*.xls|Tab-delimited text (*.txt)|*.txt|Ranker files (*.in)|*.in|All file types (*.xls, "
        "*.txt, *.in)|*.xls;*.txt;*.in";
    d.FilterIndex = 4;
    d.InitDir = InputFilePath;
    d.FileName = FileName + (FileSuffix == ".in" ? ".in" : FileSuffix == ".txt" ? ".txt" : ".xls");
    if (!platform::ShowOpen(d)) return;

    const std::string& title = d.FileTitle;
    const std::string lower = vb::LCase(title);
    std::string suffix;
    if (vb::Right(lower, 3) == ".in") suffix = ".in";
    else if (vb::Right(lower, 4) == ".txt" || vb::Right(lower, 4) == ".xls") suffix = vb::Right(lower, 4);
    // Leaves before MakeCurrent, so after an illegal choice the former file is still the current
    // one.
    if (suffix.empty()) {
      MsgBox("Only legal file types are:  .xls, .txt, or .in.  Please try again.", Buttons::OK, Icon::Exclamation,
             "Marlix:  select input file");
      return;
    }
    MakeCurrent(FolderOf(d), vb::Left(title, vb::Len(title) - vb::Len(suffix)), suffix);
    NameTheCurrentFile(" -  ");
    mnuEditCurrentFile.SetCaption("Edit the input file " + FileName + FileSuffix);
    // Each run closes its own result files, and a learner window keeps those handed to it: none is
    // closed here.
    ResultsAvailable = false;
    DigestTheInputFile(InputFilePath, FileName, FileSuffix);
  } catch (const std::exception& e) {
    // Other faults end the action here without a message; whatever MakeCurrent had stored by then
    // stays.
    if (PassesHandlers(e)) throw;
  }
}

void cmdDifferentFile_Click() { mnuOpen_Click(); }

void mnuReload_Click() {
  using namespace Module1;
  if (ARunIsGoing()) return;
  mnuReturnToMainMenu_Click();
  ResultsAvailable = false;
  DigestTheInputFile(InputFilePath, FileName, FileSuffix);
}

void mnuSaveAs_Click() {
  using namespace Module1;
  if (ARunIsGoing()) return;
  try {
    // The data must be in memory before the dialog, since saving writes them under the new name. A
    // digest that fails ends the action with the current file unchanged.
    if (!InputFileDigested) {
      if (!DigestTheInputFile(InputFilePath, FileName, FileSuffix)) return;
      InputFileDigested = true;
    }
    platform::FileDialog d;
    d.Filter = "Ranker files (*.in)|*.in|Backup files (*.bak)|*.bak";
    d.FilterIndex = 1;
    d.InitDir = InputFilePath;
    d.FileName = FileName + FileSuffix;
    d.DefaultExt = FileSuffix;
    if (!platform::ShowSave(d)) return;

    const std::string& title = d.FileTitle;
    std::string suffix;
    if (vb::Right(title, 3) == ".in") suffix = ".in";
    else if (vb::Right(title, 4) == ".txt") suffix = ".txt";
    if (suffix.empty()) {
      MsgBox("Sorry, I can only save .in or .txt files.  Note that .txt files can be opened and converted by Excel.",
             Buttons::OK, Icon::Exclamation);
      return;
    }
    // Must come after the digest above, which still needs the old path, name and suffix.
    MakeCurrent(FolderOf(d), vb::Left(title, vb::Len(title) - vb::Len(suffix)), suffix);
    // The loaded data are the new file's.
    InputFileDigested = true;
    EnableRunButtons();
    NameTheCurrentFile(" -  ");
    SaveUserChoices();
    SaveInputFile();
  } catch (const std::exception& e) {
    if (PassesHandlers(e)) throw;
  }
}

void mnuOpenRecent1_Click() { OpenRecent(1); }
void mnuOpenRecent2_Click() { OpenRecent(2); }
void mnuOpenRecent3_Click() { OpenRecent(3); }
void mnuOpenRecent4_Click() { OpenRecent(4); }
void mnuOpenRecent5_Click() { OpenRecent(5); }
void mnuOpenRecent6_Click() { OpenRecent(6); }

void ConnectFileMenuHandlers() {
  mnuOpen.Click = mnuOpen_Click;
  cmdDifferentFile.Click = cmdDifferentFile_Click;
  mnuReload.Click = mnuReload_Click;
  mnuSaveAs.Click = mnuSaveAs_Click;
  void (*const recent[])() = {mnuOpenRecent1_Click, mnuOpenRecent2_Click, mnuOpenRecent3_Click,
                              mnuOpenRecent4_Click, mnuOpenRecent5_Click, mnuOpenRecent6_Click};
  // Menu items count from 1 and the array from 0, so item 1 gets recent[0] and item 6 gets
  // recent[5].
  for (int k = 1; k <= 6; ++k) mnuOpenRecentItem(k).Click = recent[k - 1];
}

}  // namespace Form1
