// The Praat export: the two files line by line, and the loaded data left as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "input/digest.h"
#include "input/handlers.h"
#include "input/praat.h"
#include "platform/events.h"
#include "platform/files.h"
#include "input/input_test.h"

namespace {

using platform::Buttons;
using platform::Icon;

// Each test copies a keyword fixture under a name of its choice, because the stem of the current
// file names both the output folder and the two exported files: small.in gives
// FilesForsmall/smallForPraat.OTGrammar.txt.
class PraatExportTest : public input_tests::InputTest {
 protected:
  // The keyword fixture `name`, as the current file `as`.
  void UseFixture(const std::string& name, const std::string& as) {
    // This two-argument form hides the inherited UseFixture, and it takes its bytes from the
    // keyword fixtures instead of the input ones.
    UseFile(as, platform::files::ReadAllBytes(std::string(MARLIX_FIXTURES) + "/keyword/" + name));
  }
  // The ending is a parameter because a stem that ends in BACKUP gets file names without .txt.
  std::string DoneMessage(const std::string& stem, const std::string& ending = ".txt") const {
    return "Done!  I have created the two necessary Praat-format files, " + stem + "ForPraat.OTGrammar" + ending +
           " and " + stem + "ForPraat.PairDistribution" + ending + ".  They are in the folder " +
           Module1::OutputFolder + ".";
  }
};

TEST_F(PraatExportTest, WritesTheGrammarAndThePairsInFileOrder) {
  UseFixture("praat_small.in", "small.in");
  Form1::mnuSaveAsPraat.DoClick();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, DoneMessage("small"));
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::None);
  EXPECT_EQ(boxes.Calls()[0].buttons, Buttons::OK);
  // Candidates stand in file order, so "pat" comes before "pa" although "pa" is the more frequent.
  // A quote inside a quoted string is doubled, as in "p""a", while the text after the exclamation
  // mark keeps it single.
  EXPECT_EQ(ReadLines(Dir() + "FilesForsmall/smallForPraat.OTGrammar.txt"),
            (std::vector<std::string>{"File type = \"ooTextFile\"",
                                      "Object class = \"OTGrammar 2\"",
                                      "",
                                      "<OptimalityTheory>",
                                      "0 ! leak",
                                      "2 constraints",
                                      "constraint [1]: \"*Coda\" 0.0 0.0 1 ! *Coda",
                                      "constraint [2]: \"Max \"\"IO\"\"\" 0.0 0.0 1 ! Max \"IO\"",
                                      "",
                                      "0 fixed rankings",
                                      "",
                                      "2 tableaus",
                                      "input [1]: \"/pat/\" 3",
                                      "\tcandidate[1]: \"pat\" 1 0",
                                      "\tcandidate[2]: \"pa\" 0 1",
                                      "\tcandidate[3]: \"p\"\"a\" 0 2",
                                      "input [2]: \"/ta/\" 2",
                                      "\tcandidate[1]: \"ta\" 0 0",
                                      "\tcandidate[2]: \"tat\" 1 0"}));
  // One pair for each candidate, numbered on across the inputs: three of /pat/ and two of /ta/
  // make the size 5. The weight is the candidate's frequency, written also when it is zero, a
  // fraction or negative.
  EXPECT_EQ(ReadLines(Dir() + "FilesForsmall/smallForPraat.PairDistribution.txt"),
            (std::vector<std::string>{"File type = \"ooTextFile\"",
                                      "Object class = \"PairDistribution\"",
                                      "",
                                      "pairs: size = 5",
                                      "pairs [1];",
                                      "    string1 = \"/pat/\"",
                                      "    string2 = \"pat\"",
                                      "    weight = 3",
                                      "pairs [2];",
                                      "    string1 = \"/pat/\"",
                                      "    string2 = \"pa\"",
                                      "    weight = 7",
                                      "pairs [3];",
                                      "    string1 = \"/pat/\"",
                                      "    string2 = \"p\"\"a\"",
                                      "    weight = 0",
                                      "pairs [4];",
                                      "    string1 = \"/ta/\"",
                                      "    string2 = \"ta\"",
                                      "    weight = 0.25",
                                      "pairs [5];",
                                      "    string1 = \"/ta/\"",
                                      "    string2 = \"tat\"",
                                      "    weight = -0.5"}));
  // Every line ends in CR LF, the last one too.
  const std::string bytes = ReadFile(Dir() + "FilesForsmall/smallForPraat.PairDistribution.txt");
  // The lines compared above carry no line ends, so the raw bytes are checked here: 13 characters
  // of text and the two of CR LF make 15.
  EXPECT_EQ(bytes.substr(bytes.size() - 15), "weight = -0.5\r\n");
}

// The export reads the file again with the first-listed candidates as winners, which differs from
// the normal read. Everything that this second read changes has to be put back afterwards: the
// data, the flags and the state of the controls.
TEST_F(PraatExportTest, TheLoadedDataStayAsTheyWere) {
  UseFixture("praat_small.in", "small.in");
  ASSERT_TRUE(Read());
  Module1::InputFileDigested = true;
  // Both flags are set by hand before the export, so that a reset by its second read would show at
  // the end.
  Form1::FactorialTypologyAlreadyRunOnThisFile = true;
  // "pa" with 7 beats "pat" with 3, though "pat" is listed first. The two ways of reading
  // therefore give different winners, and the checks below can tell which data are loaded.
  ASSERT_EQ(Form1::Data.Winner(1), "pa");  // the most frequent
  const bool tied = Form1::TiedHighestFrequency;

  std::vector<bool> enabledDuringTheRead;
  bool orderPreservedDuringTheRead = false;
  // The handler runs when the export yields during its read, the one moment at which the temporary
  // state can be seen. It just records; the checks follow once the export has returned.
  platform::SetYieldHandler([&] {
    // The element type is spelled out because the list mixes pointers to different kinds of
    // control, from which no common type could be deduced.
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &Form1::cmdRank, &Form1::cmdFacType, &Form1::cmdDifferentFile, &Form1::mnuOpen, &Form1::mnuSaveAsPraat})
      enabledDuringTheRead.push_back(c->Enabled);
    orderPreservedDuringTheRead = Form1::PreserveCandidateOrder;
  });
  // Disabled beforehand, to show that the export restores the earlier state of each control and
  // does not simply enable them all.
  Form1::cmdFacType.SetEnabled(false);
  Form1::mnuSaveAsPraat.DoClick();

  // Five entries also mean a single yield: a second one would have added five more.
  EXPECT_EQ(enabledDuringTheRead, (std::vector<bool>{false, false, false, false, false}));
  EXPECT_TRUE(orderPreservedDuringTheRead);
  EXPECT_FALSE(Form1::PreserveCandidateOrder);
  EXPECT_TRUE(Form1::cmdRank.Enabled);
  EXPECT_FALSE(Form1::cmdFacType.Enabled);
  EXPECT_TRUE(Form1::cmdDifferentFile.Enabled);
  EXPECT_TRUE(Form1::mnuSaveAsPraat.Enabled);

  const TableauData& d = Form1::Data;
  EXPECT_EQ(d.Winner(1), "pa");
  EXPECT_EQ(d.WinnerFrequency(1), 7);
  // The winner is not among the rivals, so three candidates leave two. Had the data of the export
  // stayed loaded, "pat" would be the winner and "pa" a rival.
  ASSERT_EQ(d.NumberOfRivals(1), 2);
  EXPECT_EQ(d.Rival(1, 1), "pat");
  EXPECT_EQ(d.Rival(1, 2), "p\"a");
  EXPECT_EQ(d.Winner(2), "ta");
  EXPECT_FALSE(Form1::ReadWithFirstListedWinners);
  EXPECT_EQ(Form1::TiedHighestFrequency, tied);
  EXPECT_TRUE(Module1::InputFileDigested);
  EXPECT_TRUE(Form1::FactorialTypologyAlreadyRunOnThisFile);
  // The files hold the first-listed candidate first.
  EXPECT_EQ(ReadLines(Dir() + "FilesForsmall/smallForPraat.OTGrammar.txt")[13], "\tcandidate[1]: \"pat\" 1 0");
}

TEST_F(PraatExportTest, AStemEndingInBackupGivesNamesWithoutTxt) {
  UseFixture("praat_small.in", "smallBACKUP.in");
  Form1::mnuSaveAsPraat.DoClick();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, DoneMessage("smallBACKUP", ""));
  EXPECT_EQ(platform::files::ListFiles(Dir() + "FilesForsmallBACKUP", "Praat.OTGrammar").size(), 1u);
  EXPECT_EQ(platform::files::ListFiles(Dir() + "FilesForsmallBACKUP", "Praat.PairDistribution").size(), 1u);
  EXPECT_FALSE(platform::files::FileExists(Dir() + "FilesForsmallBACKUP/smallBACKUPForPraat.OTGrammar.txt"));
}

TEST_F(PraatExportTest, ACountPraatCannotHoldIsNamedAndNothingIsWritten) {
  std::string bytes = platform::files::ReadAllBytes(std::string(MARLIX_FIXTURES) + "/keyword/praat_small.in");
  // Replaces the six characters "Max, 2", the count of p"a, with a count one above the limit of
  // 32767. If the fixture no longer held that text, find would give npos and replace would throw.
  bytes.replace(bytes.find("Max, 2"), 6, "Max, 32768");
  UseFile("big.in", bytes);
  Form1::mnuSaveAsPraat.DoClick();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Sorry, Praat cannot hold the violation count 32768 of the candidate p\"a of the input /pat/:  its "
            "violation counts go from -32768 to 32767.  I have not created the Praat files.");
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
  // An empty folder shows that the counts are checked before the first file is written, so no
  // grammar is left without its pairs.
  EXPECT_TRUE(platform::files::ListFiles(Dir() + "FilesForbig", "").empty());
}

TEST_F(PraatExportTest, AFailedReadEndsTheExportBeforeAnyFile) {
  UseFixture("praat_small.in", "small.in");
  ASSERT_TRUE(Read());
  Module1::InputFileDigested = true;
  // The data are loaded by now, but the export needs the file itself once more, and that read
  // fails.
  platform::files::DeleteFile(Dir() + "small.in");
  Form1::mnuSaveAsPraat.DoClick();
  // Two boxes in this order: the reader names the missing file, then the export says that it made
  // nothing.
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[0].text, "Sorry, I can't find the file " + Dir() + "small.in.  Click OK to continue.");
  EXPECT_EQ(boxes.Calls()[1].text,
            "I have not created the Praat files, since I could not read the input file " + Dir() + "small.in.");
  EXPECT_TRUE(platform::files::ListFiles(Dir() + "FilesForsmall", "Praat.OTGrammar.txt").empty());
  EXPECT_TRUE(platform::files::ListFiles(Dir() + "FilesForsmall", "Praat.PairDistribution.txt").empty());
  // The failed read must undo its changes just as a successful one does: the old winners are back,
  // the file still counts as digested and the file-order flag is off.
  EXPECT_EQ(Form1::Data.Winner(1), "pa");
  EXPECT_TRUE(Module1::InputFileDigested);
  EXPECT_FALSE(Form1::PreserveCandidateOrder);
}

}  // namespace

namespace {
// The marked winner "ta" is listed second, so a read in file order would take "at" instead. The
// backup from the normal read must not be rewritten with that choice, hence the comparison of its
// whole text before and after the export.
TEST_F(PraatExportTest, TheBackupKeepsTheMarkedWinners) {
  UseFile("marked.txt", "\t\t\tOnset\tNoCoda\r\n\t\t\tOns\tNoC\r\n/at/\tat\t\t1\t1\r\n\tta\t1\t0\t0\r\n");
  // The first box's text explains a failed read; the test for an empty list keeps the message from
  // indexing a box that was not shown.
  ASSERT_TRUE(Read()) << (boxes.Texts().empty() ? "" : boxes.Texts()[0]);
  const std::string backup = ReadFile(Dir() + "FilesFormarked/markedBackup.txt");
  Form1::mnuSaveAsPraat.DoClick();
  EXPECT_EQ(ReadFile(Dir() + "FilesFormarked/markedBackup.txt"), backup);
}
}  // namespace
