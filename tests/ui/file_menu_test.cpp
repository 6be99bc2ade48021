// The File menu: Open, Open recent, Save As, Reload, and editing followed by Reload.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/files.h"
#include "startup/current_file.h"
#include "startup/recent_files.h"
#include "startup/settings.h"
#include "ui/editing.h"
#include "ui/file_menu.h"
#include "ui/main_window_fixture.h"

namespace {

using namespace Form1;
using platform::Icon;

// Runs the File menu's click procedures on files in the test's own folder, with scripted dialogs
// and recorded message boxes. The tests look at shared state: the current file's path, name,
// suffix and output folder in Module1, the captions that show them, the constraints read into
// Data, and the flags InputFileDigested and ResultsAvailable. Naming a file and reading it are
// separate steps, so a test checks both. NumberOfConstraints tells what was read: 0 for nothing
// yet, 3 for the larger table.
const char* const kTwoConstraints =
    "\t\t\tOnset\tNoCoda\r\n"
    "\t\t\tOns\tNoC\r\n"
    "/ta/\tta\t1\t\t\r\n"
    "\tat\t\t1\t1\r\n";
// The same data as the tab-delimited writer puts them.
const char* const kTwoConstraintsAsSaved =
    "\t\t\tOnset\tNoCoda\r\n"
    "\t\t\tOns\tNoC\r\n"
    "/ta/\tta\t 1 \t\t\r\n"
    "\tat\t\t 1 \t 1 \r\n";
// The third constraint, Max, marks this table, so that data read from it cannot be taken for data
// from the first.
const char* const kThreeConstraints =
    "\t\t\tOnset\tNoCoda\tMax\r\n"
    "\t\t\tOns\tNoC\tMax\r\n"
    "/tat/\tta\t1\t\t\t1\r\n"
    "\ttat\t\t\t1\t\r\n";

class FileMenu : public ui_testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Use(Path("data/"), "Ilokano", ".txt");
    // InputFile() follows the current file, so Use has to come before this write.
    WriteFile(InputFile(), kTwoConstraints);
    ::mkdir(Path("other").c_str(), 0755);
  }
  struct Current {
    std::string path, name, suffix, output;
    // Compares all four members, so a change of file that stops halfway shows up in a single
    // check.
    bool operator==(const Current&) const = default;
  };
  // Copies the values, so that a test can hold the state from before a click and compare it
  // afterwards.
  static Current Now() {
    return {Module1::InputFilePath, Module1::FileName, Module1::FileSuffix, Module1::OutputFolder};
  }
  // The captions that name the current file.
  static std::vector<std::string> Captions() {
    return {Form.Caption, cmdRank.Caption, cmdFacType.Caption, mnuEditCurrentFile.Caption};
  }
};

TEST_F(FileMenu, OpenReadsTheChosenFileAndNamesIt) {
  WriteFile("other/Tagalog.txt", kThreeConstraints);
  // Both flags are set as if a run had finished, so that finding them false at the end proves that
  // opening cleared them.
  Module1::InputFileDigested = true;
  Module1::ResultsAvailable = true;
  dialogs.Choose(Path("other/Tagalog.txt"));
  cmdDifferentFile_Click();

  ASSERT_EQ(dialogs.Calls().size(), 1u);
  const platform::FileDialog& shown = dialogs.Calls()[0].dialog;
  EXPECT_FALSE(dialogs.Calls()[0].save);
  EXPECT_EQ(shown.Filter,
            "Excel files (*.xls)|*.xls|Tab-delimited text (*.txt)|*.txt|Ranker files (*.in)|*.in|All file types "
            "(*.xls, *.txt, *.in)|*.xls;*.txt;*.in");
  // The index counts from 1, so 4 is the last pair, the one that takes all three suffixes.
  EXPECT_EQ(shown.FilterIndex, 4);
  // The folder and the name proposed are those of the file that was current before the choice.
  EXPECT_EQ(shown.InitDir, Path("data/"));
  EXPECT_EQ(shown.FileName, "Ilokano.txt");

  EXPECT_EQ(Now(), (Current{Path("other/"), "Tagalog", ".txt", Path("other/FilesForTagalog/")}));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Marlix 2.3.2 -  " + Path("other/") + "Tagalog.txt",
                                                  "Rank Tagalog.txt", "Factorial typology for Tagalog.txt",
                                                  "Edit the input file Tagalog.txt"}));
  EXPECT_EQ(Data.NumberOfConstraints, 3);
  EXPECT_EQ(Data.InputForm(1), "/tat/");
  EXPECT_FALSE(Module1::InputFileDigested);  // the next run reads it again
  EXPECT_FALSE(Module1::ResultsAvailable);
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(FileMenu, OpenTakesTheSuffixInAnyCaseAndKeepsTheNamesCase) {
  boxes.AlwaysAnswer(platform::Answer::Yes);  // whatever the reader asks about a missing file
  // The suffix is put into lower case and the name keeps its letters: TaGalog.Xls gives TaGalog
  // and .xls. None of these files is ever written, so the new names hold even when there is
  // nothing to read.
  const std::pair<const char*, const char*> cases[] = {
      {"TaGalog.TXT", ".txt"}, {"TaGalog.Xls", ".xls"}, {"TaGalog.IN", ".in"}};
  for (const auto& [title, suffix] : cases) {
    SCOPED_TRACE(title);
    dialogs.Choose(Path("other/") + title);
    mnuOpen_Click();
    EXPECT_EQ(Now(), (Current{Path("other/"), "TaGalog", suffix, Path("other/FilesForTaGalog/")}));
    EXPECT_EQ(cmdRank.Caption, std::string("Rank TaGalog") + suffix);
  }
}

TEST_F(FileMenu, OpenOfAnotherKindOrCancelledChangesNothing) {
  const std::vector<std::string> captions = Captions();
  // A text left from earlier, so that the empty caption after the refusal is seen to be cleared
  // and not merely unset.
  lblProgressWindow.SetCaption("I'm done.");
  // The file exists, which leaves its suffix as the reason for the refusal.
  WriteFile("other/Notes.doc", "x");
  dialogs.Choose(Path("other/Notes.doc"));
  mnuOpen_Click();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Only legal file types are:  .xls, .txt, or .in.  Please try again.");
  EXPECT_EQ(boxes.Calls()[0].title, "Marlix:  select input file");
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
  EXPECT_EQ(lblProgressWindow.Caption, "");

  dialogs.Cancel();
  mnuOpen_Click();
  // Checked after both the refusal and the cancel, so a change made by either would show.
  EXPECT_EQ(Now(), (Current{Path("data/"), "Ilokano", ".txt", Path("data/FilesForIlokano/")}));
  EXPECT_EQ(Captions(), captions);
  EXPECT_EQ(Data.NumberOfConstraints, 0);
}

TEST_F(FileMenu, NothingChangesTheCurrentFileWhileARunIsGoing) {
  // Gives the first recent item a file it could open; with an empty entry, its click might do
  // nothing for another reason.
  RecentlyOpenedFiles[1] = Path("other/Tagalog.txt");
  // The program counts as being in a run while this object lives, which is to the end of the test.
  RunGoing going;
  // A dialog would throw: none may be shown.
  mnuOpen_Click();
  mnuSaveAs_Click();
  mnuOpenRecent1_Click();
  mnuReload_Click();
  EXPECT_EQ(Now(), (Current{Path("data/"), "Ilokano", ".txt", Path("data/FilesForIlokano/")}));
  EXPECT_EQ(Data.NumberOfConstraints, 0);
}

TEST_F(FileMenu, OpenRecentMakesTheEntryCurrentWithoutReading) {
  const std::string a = Path("data/A.txt"), b = Path("data/B.txt"), c = Path("other/C.xls");
  // One path to a line, newest first. Three entries fill the first three items and leave the
  // fourth caption empty.
  WriteFile(Module1::SafePlace + "/" + kRecentFilesName, a + "\r\n" + b + "\r\n" + c + "\r\n");
  UpdateOpenRecentMenu();
  EXPECT_EQ(mnuOpenRecent3.Caption, "&3 " + c);
  EXPECT_EQ(mnuOpenRecent4.Caption, "");
  Module1::InputFileDigested = true;
  Module1::ResultsAvailable = true;
  // Kept to show that Open recent, unlike Open, leaves this caption alone.
  const std::string editCaption = mnuEditCurrentFile.Caption;

  mnuOpenRecent3_Click();
  EXPECT_EQ(Now(), (Current{Path("other/"), "C", ".xls", Path("other/FilesForC/")}));
  // One space after the dash here, but two after Open and Save As; captions are compared letter by
  // letter.
  EXPECT_EQ(Form.Caption, "Marlix 2.3.2 - " + Path("other/") + "C.xls");
  EXPECT_EQ(cmdRank.Caption, "Rank C.xls");
  EXPECT_EQ(cmdFacType.Caption, "Factorial typology for C.xls");
  EXPECT_EQ(mnuEditCurrentFile.Caption, editCaption);
  // C moves from third place to first. The others keep their order, and C is not listed twice.
  EXPECT_EQ(ReadLines(Module1::SafePlace + "/" + kRecentFilesName), (std::vector<std::string>{c, a, b}));
  EXPECT_EQ(mnuOpenRecent1.Caption, "&1 " + c);
  // Nothing has been read yet: clearing this flag leaves the reading to the next run.
  // ResultsAvailable stays as it was, where Open would clear it.
  EXPECT_FALSE(Module1::InputFileDigested);
  EXPECT_TRUE(Module1::ResultsAvailable);
  EXPECT_EQ(Data.NumberOfConstraints, 0);

  // An empty entry: the file named on the command line, when there is one.
  SetCommandLine(Path("data/Ilokano.txt"));
  mnuOpenRecent5_Click();
  EXPECT_EQ(Now(), (Current{Path("data/"), "Ilokano", ".txt", Path("data/FilesForIlokano/")}));
  // The file from the command line joins the list at its end, in fourth place, while a chosen
  // entry goes to the front.
  EXPECT_EQ(ReadLines(Module1::SafePlace + "/" + kRecentFilesName),
            (std::vector<std::string>{c, a, b, Path("data/Ilokano.txt")}));
}

TEST_F(FileMenu, SaveAsTxtReadsFirstThenWritesTheDataUnderTheNewName) {
  cmdRank.Click = [] {};
  // Disabled beforehand, so that finding the button enabled afterwards shows that Save As did it.
  cmdRank.SetEnabled(false);
  dialogs.Choose(Path("other/Copy.txt"));
  mnuSaveAs_Click();

  ASSERT_EQ(dialogs.Calls().size(), 1u);
  const platform::FileDialog& shown = dialogs.Calls()[0].dialog;
  EXPECT_TRUE(dialogs.Calls()[0].save);
  EXPECT_EQ(shown.Filter, "Ranker files (*.in)|*.in|Backup files (*.bak)|*.bak");
  EXPECT_EQ(shown.FilterIndex, 1);
  EXPECT_EQ(shown.InitDir, Path("data/"));
  EXPECT_EQ(shown.FileName, "Ilokano.txt");
  // Taken from the current file's suffix, so a name typed without one keeps the format.
  EXPECT_EQ(shown.DefaultExt, ".txt");

  EXPECT_EQ(Now(), (Current{Path("other/"), "Copy", ".txt", Path("other/FilesForCopy/")}));
  EXPECT_EQ(Form.Caption, "Marlix 2.3.2 -  " + Path("other/") + "Copy.txt");
  EXPECT_EQ(cmdRank.Caption, "Rank Copy.txt");
  EXPECT_TRUE(cmdRank.Enabled);
  // The data were read for the save, so memory and the new file agree and the next run need not
  // read again.
  EXPECT_TRUE(Module1::InputFileDigested);
  // The copy is not the input byte for byte: a 1 comes out with a space on each side, while empty
  // cells stay empty.
  EXPECT_EQ(ReadFile("other/Copy.txt"), kTwoConstraintsAsSaved);
  EXPECT_TRUE(platform::files::FolderExists(Path("other/FilesForCopy")));
  EXPECT_TRUE(platform::files::FileExists(Module1::SafePlace + "/" + kSettingsName));
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(FileMenu, SaveAsUnderTheSameNameRightAfterStartKeepsTheData) {
  // Source and target are one file, and nothing has been read so far. Reading has to come before
  // the file is opened for writing; the other order would empty it and leave no data to save.
  dialogs.Choose(InputFile());
  mnuSaveAs_Click();
  EXPECT_EQ(ReadFile(InputFile()), kTwoConstraintsAsSaved);
}

TEST_F(FileMenu, SaveAsInWritesTheKeywordFormat) {
  dialogs.Choose(Path("other/Copy.in"));
  mnuSaveAs_Click();
  EXPECT_EQ(Now(), (Current{Path("other/"), "Copy", ".in", Path("other/FilesForCopy/")}));
  EXPECT_EQ(Form.Caption, "Marlix 2.3.2 -  " + Path("other/") + "Copy.in");
  // The 1 in the third column of the table is no violation: it makes ta the winner. Its empty
  // constraint cells are written as 0, and the two 1s of at stay 1.
  EXPECT_EQ(ReadLines(Path("other/Copy.in")),
            (std::vector<std::string>{"User name:  ", "Constraint:  Onset", "  Abbreviation:  Ons",
                                      "Constraint:  NoCoda", "  Abbreviation:  NoC", "Input:  /ta/",
                                      "  Winner:  ta", "    Ons,      0 ", "    NoC,      0 ", "  Rival:  at",
                                      "    Ons,      1 ", "    NoC,      1 "}));
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(FileMenu, SaveAsRefusesOtherSuffixes) {
  const Current before = Now();
  // Letter case counts here: Copy.TXT and Copy.IN are refused, although Open takes such names.
  for (const char* name : {"Copy.bak", "Copy.TXT", "Copy.IN"}) {
    SCOPED_TRACE(name);
    boxes.Clear();
    dialogs.Choose(Path("other/") + name);
    mnuSaveAs_Click();
    // The refusal comes before the current file is renamed and before anything is written.
    EXPECT_EQ(Now(), before);
    EXPECT_FALSE(platform::files::FileExists(Path("other/") + name));
    ASSERT_EQ(boxes.Calls().size(), 1u);
  }
  dialogs.Choose(Path("other/Copy.bak"));
  boxes.Clear();
  mnuSaveAs_Click();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Sorry, I can only save .in or .txt files.  Note that .txt files "
                                                    "can be opened and converted by Excel."});
  EXPECT_EQ(boxes.Calls()[0].title, platform::kProgramTitle);
}

TEST_F(FileMenu, EditThenReloadRereadsTheFile) {
  // The "editor" adds a constraint to the file it was given.
  FakeOpener(std::string("printf '%s' '") + kThreeConstraints + "' > \"$1\"");
  // Set so that the reload can be seen to clear it: results worked out from two constraints do not
  // fit a file with three.
  Module1::ResultsAvailable = true;
  mnuEditCurrentFile_Click();
  EXPECT_EQ(mnuReload.Caption, "Reload Ilokano.txt");
  ASSERT_TRUE(mnuReload.Visible);
  // Puts the window into its file view first, so that the reload has an arrangement to undo.
  PrepareTheScreenToShowAFile();

  mnuReload_Click();
  // SetUp wrote two constraints, so 3 shows that the file was read after the edit.
  EXPECT_EQ(Data.NumberOfConstraints, 3);
  EXPECT_EQ(Data.ConstraintName(3), "Max");
  EXPECT_FALSE(Module1::ResultsAvailable);
  EXPECT_FALSE(txtViewOutput.Visible);  // back in the main arrangement
  EXPECT_TRUE(cmdRank.Visible);
}

}  // namespace
