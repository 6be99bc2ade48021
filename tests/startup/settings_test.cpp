/*
 * Checks that the user's settings survive the trip through their text file, and how the reader
 * treats files written by hand. The settings live in global variables and controls, so a test sets
 * those, calls SaveUserChoices or writes a file itself, runs ReadMarlixIni and looks at the
 * globals again. The file alternates key lines and value lines, which is why a value is found at
 * an odd index when the lines are counted from 0. Messages to the user are recorded in boxes, and
 * an empty record means the reading met no trouble.
 */
#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "platform/files.h"
#include "startup/settings.h"
#include "startup_support.h"

namespace {

using namespace Module1;
using namespace Form1;
using startup_test::StartupTest;

// Each test begins with the data folder installed but no settings file in the user folder. A test
// that wants particular contents there has to write them before it calls ReadMarlixIni.
class SettingsTest : public StartupTest {
 protected:
  // Install does not create the program folder, and copying into a folder that does not exist
  // throws, so the base set-up has to come first.
  void SetUp() override {
    StartupTest::SetUp();
    Install();
    UseFolders();
  }
  std::string SettingsFile() const { return UserDir() + "/MarlixRememberUserChoices.txt"; }
  // The relative name here and the full one in SettingsFile must keep pointing at the same file,
  // or tests would write one file and check another.
  void Settings(const std::string& text) const { WriteFile("user/MarlixRememberUserChoices.txt", text); }
  // What a new process starts with: design controls and empty settings, the folders kept.
  void NewProcess() {
    // The folders are set after the reset, because the reset would undo them if the order were
    // reversed.
    testing_support::ResetAllState();
    UseFolders();
  }
};

// Ties the reader, the writer and the installed defaults together. A new setting, a renamed key or
// a changed number format has to appear in the writer and in the installed files alike, or the
// comparison of the whole file fails.
TEST_F(SettingsTest, TheDefaultsAreWhatTheWriterWritesForThem) {
  // Reading the installed defaults and writing them back gives the same file, after the last file.
  ReadMarlixIni();
  // The installed defaults carry no rows for the last file, so the three values are given here and
  // account for the first six lines of the expected text.
  FileName = "French";
  FileSuffix = ".txt";
  InputFilePath = "/home/ann/";
  SaveUserChoices();
  EXPECT_EQ(ReadFile(SettingsFile()),
            "Last file read:  Name  (e.g. French)\r\nFrench\r\n"
            "Last file read:  suffix (.txt/.in)\r\n.txt\r\n"
            "Last file read:  path (e.g. c:\\program files\\marlix\\)\r\n/home/ann/\r\n" +
                Installed("DefaultSettings.ini"));
  // The two installed files must stay equal: one is what a first reading takes, the other is what
  // restoring the defaults puts in its place.
  EXPECT_EQ(Installed("DefaultSettings.ini"), Installed("MarlixRememberUserChoices.txt"));
  EXPECT_TRUE(optMaximumEntropy.Value());
  EXPECT_EQ(NumberOfCycles, 5000);
  EXPECT_EQ(InitialPlasticity, 2);
  EXPECT_EQ(FinalPlasticity, 0.002);
  EXPECT_EQ(CyclesToTest, 2000);
  EXPECT_EQ(HtmlShadingColor, "828282");
  EXPECT_EQ(ResultsViewer, "InternalViewer");
}

// The values include some that careless trimming or formatting would damage: a name with a leading
// space, a path with a space inside and a number small enough for exponent form.
TEST_F(SettingsTest, EverySettingComesBackAsItWasWritten) {
  FileName = " Odd name";
  FileSuffix = ".in";
  InputFilePath = "/data/my files/";
  optBiasedConstraintDemotion.SetValue(true);
  chkDiagnosticTableaux.SetValue(0);
  chkArguerOn.SetValue(0);
  chkMostInformativeBasis.SetValue(1);
  chkDetailedArguments.SetValue(0);
  chkMiniTableaux.SetValue(0);
  mnuIncludeRankingInFTResults.SetChecked(true);
  mnuIncludeTableaux.SetChecked(true);
  optSwitchSomeAxes.SetValue(true);
  mnuSortCandidatesByHarmony.SetChecked(false);
  ResultsViewer = "WebPage";
  mnuDeleteTmpFiles.SetChecked(true);
  mnuFTSumFile.SetChecked(true);
  mnuCompactFTFile.SetChecked(true);
  mnuSmallCaps.SetChecked(true);
  NumberOfCycles = 123456;
  InitialPlasticity = 0.5;
  FinalPlasticity = 1e-5;
  CyclesToTest = 7;
  IncludeTableauxInGLAOutput = true;
  ExactProportions = true;
  UseMagriUpdateRule = true;
  HtmlShadingColor = "C0C0C0";
  SaveUserChoices();
  const std::vector<std::string> lines = ReadLines(SettingsFile());
  // 54 lines are 27 pairs of key and value. The value of pair n stands at index 2n - 1, so the
  // algorithm in index 7 belongs to the fourth pair and the cycles in index 39 to the twentieth.
  // Inserting a row moves every index after it.
  ASSERT_EQ(lines.size(), 54u);
  EXPECT_EQ(lines[7], "BCD");
  EXPECT_EQ(lines[27], "WebPage");
  // No symbol tags are set in this test, and without them the font row says normal.
  EXPECT_EQ(lines[29], "normal");
  // Numbers are written with a space on both sides and without a zero before the point, so 0.5
  // becomes " .5 ". The reader has to accept that form again.
  EXPECT_EQ(lines[39], " 123456 ");
  EXPECT_EQ(lines[41], " .5 ");

  NewProcess();
  ReadMarlixIni();
  EXPECT_EQ(FileName, " Odd name");
  EXPECT_EQ(FileSuffix, ".in");
  EXPECT_EQ(InputFilePath, "/data/my files/");
  // The output folder has no row of its own. It is put together from the path, FilesFor, the name
  // and a slash, and the leading space of the name ends up inside it.
  EXPECT_EQ(OutputFolder, "/data/my files/FilesFor Odd name/");
  EXPECT_TRUE(optBiasedConstraintDemotion.Value());
  EXPECT_FALSE(optMaximumEntropy.Value());
  // This menu item is not in the file either. It shows because reading selects the algorithm's
  // option button.
  EXPECT_TRUE(mnuSpecificBCD.Visible);
  EXPECT_EQ(chkDiagnosticTableaux.Value(), 0);
  EXPECT_EQ(chkArguerOn.Value(), 0);
  EXPECT_FALSE(chkDetailedArguments.Visible);  // the check box's click action ran
  EXPECT_EQ(chkMostInformativeBasis.Value(), 1);
  EXPECT_EQ(chkDetailedArguments.Value(), 0);
  EXPECT_EQ(chkMiniTableaux.Value(), 0);
  EXPECT_TRUE(mnuIncludeRankingInFTResults.Checked());
  EXPECT_TRUE(mnuIncludeTableaux.Checked());
  EXPECT_TRUE(optSwitchSomeAxes.Value());
  EXPECT_FALSE(optSwitchAll.Value());
  EXPECT_FALSE(mnuSortCandidatesByHarmony.Checked());
  EXPECT_EQ(ResultsViewer, "WebPage");
  EXPECT_TRUE(mnuDeleteTmpFiles.Checked());
  EXPECT_TRUE(mnuFTSumFile.Checked());
  EXPECT_TRUE(mnuCompactFTFile.Checked());
  EXPECT_TRUE(mnuSmallCaps.Checked());
  // The two tags are not set by the test. They follow from the small capitals switch that was read
  // as on.
  EXPECT_EQ(SmallCapsStart, "\\cs");
  EXPECT_EQ(SmallCapsEnd, "\\ce");
  EXPECT_EQ(NumberOfCycles, 123456);
  EXPECT_EQ(InitialPlasticity, 0.5);
  EXPECT_EQ(FinalPlasticity, 1e-5);
  EXPECT_EQ(CyclesToTest, 7);
  EXPECT_TRUE(IncludeTableauxInGLAOutput);
  EXPECT_TRUE(ExactProportions);
  EXPECT_TRUE(UseMagriUpdateRule);
  EXPECT_EQ(HtmlShadingColor, "C0C0C0");
  EXPECT_TRUE(boxes.Calls().empty());
}

// Walks through each word the writer can put in the algorithm row, then through the viewer row,
// where several values in memory share one word in the file.
TEST_F(SettingsTest, EachAlgorithmAndViewerComesBack) {
  struct Case {
    platform::OptionButton* button;
    const char* written;
  };
  const Case algorithms[] = {{&optConstraintDemotion, "Constraint demotion"},
                             {&optFaithfulnessLow, "Low faith"},
                             {&optGLA, "GLA"},
                             {&optMaximumEntropy, "Maximum entropy"},
                             {&optBiasedConstraintDemotion, "BCD"}};
  for (const Case& c : algorithms) {
    NewProcess();
    c.button->SetValue(true);
    SaveUserChoices();
    EXPECT_EQ(ReadLines(SettingsFile())[7], c.written);
    NewProcess();
    // Without this the button could be on merely because it is the one selected in the initial
    // state, as maximum entropy is.
    optGLA.SetValue(true);  // something else before reading
    ReadMarlixIni();
    EXPECT_TRUE(c.button->Value()) << c.written;
  }
  // A viewer other than the three named first is written as internal. An empty value and Notepad
  // therefore both come back as InternalViewer, not as they were.
  const std::pair<const char*, const char*> viewers[] = {
      {"PCWrite", "pcwrite"}, {"User specified", "custom"}, {"WebPage", "WebPage"},
      {"InternalViewer", "internal"}, {"", "internal"}, {"Notepad", "internal"}};
  // No new process is needed between these passes, since the variable is overwritten with a text
  // that no row yields before each reading.
  for (const auto& [viewer, written] : viewers) {
    ResultsViewer = viewer;
    SaveUserChoices();
    EXPECT_EQ(ReadLines(SettingsFile())[27], written);
    ResultsViewer = "something else";
    ReadMarlixIni();
    EXPECT_EQ(ResultsViewer, std::string(written) == "internal" ? "InternalViewer" : viewer);
  }
}

// A key is matched after trimming and in any case, its value is the line below it, and lines that
// match no key are passed over. What happens to the value depends on the row: the path keeps its
// outer spaces, the yes/no and axes rows drop them and ignore case, and the colour is trimmed but
// keeps its case.
TEST_F(SettingsTest, KeysInAnyCaseAndOrderAndValuesAsEachRowReadsThem) {
  Settings(
      "   SWITCH AXES FOR ALL CROWDED TABLEAUX (ALL/WHERE NEEDED/NEVER):  \r\n"
      " Never \r\n"
      "a line that is no key\r\n"
      "Last file read:  path (e.g. c:\\program files\\marlix\\)\r\n"
      " /kept as written/ \r\n"
      "Last file read:  Name  (e.g. French)\r\n"
      "French\r\n"
      "Diagnostics if ranking fails (yes/no):\r\n"
      " No \r\n"
      "Times to go through forms\r\n"
      "  777 trials\r\n"
      "Initial plasticity\r\n"
      ".25,3\r\n"
      "Include Tableaux in GLA Output (yes/no)\r\n"
      " YES ,extra\r\n"
      "shading color for html output (use normal html color codes, i.e. six-digit hexadecimal)\r\n"
      "  AbCdEf  \r\n");
  ReadMarlixIni();
  EXPECT_TRUE(optNeverSwitchAxes.Value());
  EXPECT_EQ(InputFilePath, " /kept as written/ ");
  // The path row comes before the name row here, so the name is still empty when the folder is
  // built: " /kept as written/ " plus FilesFor plus nothing plus a slash. Reading the name
  // afterwards does not rebuild it.
  EXPECT_EQ(OutputFolder, " /kept as written/ FilesFor/");  // built with the name held then
  EXPECT_EQ(FileName, "French");
  EXPECT_EQ(chkDiagnosticTableaux.Value(), 0);
  // Only the leading number counts, so "  777 trials" gives 777.
  EXPECT_EQ(NumberOfCycles, 777);
  // A comma ends the value: ".25,3" is read as .25, and " YES ,extra" below as yes.
  EXPECT_EQ(InitialPlasticity, 0.25);
  EXPECT_TRUE(IncludeTableauxInGLAOutput);
  EXPECT_EQ(HtmlShadingColor, "AbCdEf");
  EXPECT_TRUE(boxes.Calls().empty());
}

// A word that a row does not know leaves the setting as it was, without a message. The starting
// values are set by hand so that an untouched setting can be told from one that was reset.
TEST_F(SettingsTest, UnrecognisedValuesChangeNothingExceptTheSortingTick) {
  optMaximumEntropy.SetValue(true);
  ResultsViewer = "PCWrite";
  NumberOfCycles = 5000;
  CyclesToTest = 2000;
  FinalPlasticity = 0.002;
  ExactProportions = true;
  // Starts unticked, because only then can the tick made by the empty line be seen.
  mnuSortCandidatesByHarmony.SetChecked(false);
  Settings(
      "last ranking algorithm used (constraint demotion/low faith/gla):\r\nrcd\r\n"
      "Switch axes for all crowded tableaux (all/where needed/never):\r\nsome\r\n"
      "Word processor for examining results (pcwrite/internal/custom):\r\nnotepad\r\n"
      "Ranking argumentation(yes/no):\r\nperhaps\r\n"
      "Final plasticity\r\n\r\n"
      "Input forms to GLA in exact proportion to their frequency (yes/no)\r\nmaybe\r\n"
      "sort candidates in tableaux by harmony\r\n\r\n");
  ReadMarlixIni();
  EXPECT_TRUE(optMaximumEntropy.Value());
  EXPECT_TRUE(optSwitchAll.Value());
  EXPECT_EQ(ResultsViewer, "PCWrite");
  EXPECT_EQ(chkArguerOn.Value(), 1);
  EXPECT_EQ(NumberOfCycles, 5000);
  EXPECT_EQ(CyclesToTest, 2000);
  // An empty number line counts as no value: 0.002 stays and does not become 0.
  EXPECT_EQ(FinalPlasticity, 0.002);
  EXPECT_TRUE(ExactProportions);
  EXPECT_TRUE(mnuSortCandidatesByHarmony.Checked());  // an empty line ticks it
  EXPECT_TRUE(boxes.Calls().empty());
}

// One value has no digits and the other is beyond the range of a 32-bit integer, whose largest
// value is 2147483647. Either way the rows before the bad one keep their effect, the bad one
// changes nothing and the rows after it are not reached.
TEST_F(SettingsTest, ANumberThatIsNotOneEndsTheReadingAndSaysSo) {
  for (const char* value : {"many", " 99999999999 "}) {
    SCOPED_TRACE(value);
    // Both passes share one set of globals. Without resetting them, the name and the message from
    // the first pass would satisfy the checks of the second.
    boxes.Clear();
    NumberOfCycles = 5000;
    FileName = "";
    CyclesToTest = 2000;
    Settings(std::string("Last file read:  Name  (e.g. French)\r\nFrench\r\nTimes to go through forms\r\n") +
             value + "\r\nNumber of times to test grammar\r\n 7 \r\n");
    ReadMarlixIni();
    EXPECT_EQ(FileName, "French");
    EXPECT_EQ(NumberOfCycles, 5000);
    EXPECT_EQ(CyclesToTest, 2000);  // not read
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text,
              "Program error.  Please notify me at marlix-support@example.org, enclosing a copy of your input "
              "file.  Specify location 49820.");
  }
}

// Both summary rows set the visibility of the same separator, so their order in the file decides:
// yes followed by no leaves it hidden, though the item of the first row is visible.
TEST_F(SettingsTest, TheSeparatorFollowsTheLastSummarySwitchRead) {
  Settings(
      "Include summary file for factorial typology (yes/no):\r\nyes\r\n"
      "Compact file for factorial typology, collapsing neutralized outputs (yes/no):\r\nno\r\n");
  ReadMarlixIni();
  EXPECT_TRUE(mnuFTSumFile.Checked());
  EXPECT_TRUE(mnuViewCompactFactorialTypologySummaryFile.Visible);
  EXPECT_FALSE(mnuCompactFTFile.Checked());
  EXPECT_FALSE(mnuViewCompactFileCollapsingNeutralizedOutputs.Visible);
  EXPECT_FALSE(mnuSepFacType.Visible);
}

// Having symbol tags makes the writer put IPA in the font row. The new process clears them, so
// finding them empty afterwards shows that reading the row sets none.
TEST_F(SettingsTest, ACandidateFontIsWrittenButNotReadBack) {
  SymbolTag1 = "\\ss";
  SymbolTag2 = "\\se";
  SaveUserChoices();
  EXPECT_EQ(ReadLines(SettingsFile())[28], "Font for printing candidates (normal/IPA):");
  EXPECT_EQ(ReadLines(SettingsFile())[29], "IPA");
  NewProcess();
  ReadMarlixIni();
  EXPECT_EQ(SymbolTag1, "");
  EXPECT_EQ(SymbolTag2, "");
}

// Value 2 is the grey state, neither ticked nor unticked. The file has only yes and no for it, and
// grey goes to no.
TEST_F(SettingsTest, AGreyCheckBoxIsWrittenAsNo) {
  chkMiniTableaux.SetValueSilently(2);
  SaveUserChoices();
  EXPECT_EQ(ReadLines(SettingsFile())[16], "Include illustrative minitableaux (yes/no):");
  EXPECT_EQ(ReadLines(SettingsFile())[17], "no");
}

// The file ends straight after a key, so the value line cannot be read. This takes the same path
// as a bad number, with the same message and location, and the name read earlier stays.
TEST_F(SettingsTest, AKeyWithoutAValueKeepsWhatWasReadAndSaysSo) {
  Settings("Last file read:  Name  (e.g. French)\r\nFrench\r\nTimes to go through forms\r\n");
  ReadMarlixIni();
  EXPECT_EQ(FileName, "French");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Program error.  Please notify me at " + SupportContactText +
                                       ", enclosing a copy of your input file.  Specify location 49820.");
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Critical);
}

// With no settings file in the user folder, the reader first copies the installed one there and
// then reads it. Later saves thus change the user's copy only.
TEST_F(SettingsTest, TheInstalledCopyIsTakenWhenSafePlaceHasNone) {
  ReadMarlixIni();
  EXPECT_EQ(ReadFile(SettingsFile()), Installed("MarlixRememberUserChoices.txt"));
  EXPECT_TRUE(optMaximumEntropy.Value());
}

TEST_F(SettingsTest, NoSettingsAnywhereGoesOnWithACaution) {
  // The set-up installed this copy, so it has to go before neither folder holds a settings file.
  platform::files::DeleteFile(ProgramDir() + "/MarlixRememberUserChoices.txt");
  ReadMarlixIni();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Caution:  a file, MarlixRememberUserChoices.txt, that normally comes with Marlix is missing from "
            "your Marlix installation.  Marlix will attempt to proceed without this file.\n\nIf you have "
            "trouble, it may be necessary to reinstall the program.When you click OK, Marlix will continue on "
            "this provisional basis.  Try selecting File, Open, in order to proceed.");
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Exclamation);
  EXPECT_TRUE(optMaximumEntropy.Value());  // the design state stays
}

// A settings file that cannot be written: a folder in its place, or a disk full from the first byte
// (the old file then stays as it was). The caller goes on after the one message.
TEST_F(SettingsTest, AnUnwritableSettingsFileIsReportedAndTheCallerGoesOn) {
  // The full disk comes first because it needs an ordinary file in place, which the second pass
  // then replaces with a folder.
  for (bool fullDisk : {true, false}) {
    SCOPED_TRACE(fullDisk ? "disk full" : "folder in the way");
    NewProcess();
    boxes.Clear();
    const std::string old = "Last file read:  Name  (e.g. French)\r\nFrench\r\n";
    if (fullDisk) {
      Settings(old);
      platform::files::SimulateFullDisk(0);
    } else {
      // The first pass left a file under this name, and a folder cannot be made until it is gone.
      platform::files::DeleteFile(SettingsFile());
      platform::files::MakeFolder(SettingsFile());
    }
    EXPECT_NO_THROW(SaveUserChoices());
    // The simulation applies to later writes too, so it is switched off before anything else,
    // including the next test, writes a file.
    platform::files::SimulateFullDisk(-1);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Sorry, I can't save your previous settings.  Please contact " +
                                         SupportContactText +
                                         ", including a copy of your input file and specifying error #40822.  "
                                         "Marlix will resume without saving your settings.");
    EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Critical);
    if (fullDisk) EXPECT_EQ(ReadFile(SettingsFile()), old);
  }
}

}  // namespace
