// The ranking run from the ranking button: a tab-delimited file on disk, Constraint Demotion
// chosen, and the files and the main window as the user finds them afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/form1_controls.h"
#include "core/learners.h"
#include "gla/window.h"
#include "input/digest.h"
#include "maxent/maxent_window.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/files.h"
#include "ranking/compute_ranking.h"
#include "ranking_fixture.h"
#include "startup/current_file.h"
#include "startup/startup.h"
#include "support/abnormal_end.h"
#include "ui/form1_layout.h"

namespace ranking_test {
namespace {

using namespace Form1;

// Clicks the ranking button as a user would and then examines what the run left behind: result
// files, message boxes, shared state and the window. Each test starts with kThreeStrata as the
// current file, not yet read; a test that needs other data calls Use, which rewrites Tiny.txt and
// makes the next click read it. The small builders put together expected text, and
// ExpectEndedEarly gathers the state after a run that stopped before it had results. Heading lines
// can be compared exactly because the fixture fixes the clock.
class RunTest : public RankingRunTest {
 protected:
  void SetUp() override {
    RankingRunTest::SetUp();
    Use(kThreeStrata);
  }

  Lines Quality() const { return ReadLines(Output("TinyQualityOutput.txt")); }
  Lines Html() const { return ReadLines(Output("ResultsForTiny.htm")); }

  // The date line follows the fixed clock: 2013, 1, 10, 15, 7 prints as 1-10-2013, 3:07 p.m. The
  // result has seven lines whatever the title, and a later test uses that size to find where the
  // body begins.
  static Lines Header(const std::string& title) {
    return {title, "", "", "1-10-2013, 3:07 p.m.", "", "Marlix 2.3.2, release date 1/10/2013", ""};
  }
  static Lines Plus(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  // A constraint's line in the strata summary: the full name 36 characters wide.
  static std::string Row(const std::string& name, const std::string& abbrev) {
    // For Max-IO this gives 6 spaces, the 6 letters, 30 spaces of padding and 6 more, so the
    // abbreviation starts after 48 characters. A name must not exceed 36 characters, because the
    // subtraction is unsigned and would wrap to a huge count.
    return std::string(6, ' ') + name + std::string(36 - name.size(), ' ') + std::string(6, ' ') + abbrev;
  }
  static bool NoResultFileOpen() {
    for (int f : {TmpFile, DocFile, HTMFile})
      if (f > 0 && platform::files::IsOpen(f)) return false;
    return true;
  }
  // The window as an orderly early end leaves it.
  void ExpectEndedEarly() {
    // These conditions fit a test in which no run has succeeded yet. Where earlier results exist
    // they stay available, so such a test checks its own conditions instead.
    EXPECT_TRUE(NoResultFileOpen());
    EXPECT_TRUE(cmdRank.Enabled);
    EXPECT_NE(lblProgressWindow.Caption, "I'm done.");
    EXPECT_FALSE(Module1::ResultsAvailable);
    EXPECT_FALSE(mnuReload.Visible);
  }
  static std::string Question(bool tie) {
    return std::string("Caution:  you've selected a ranking algorithm that can't deal with multiple winners, but "
                       "your input file contains some.  \n\n") +
           (tie ? "Moreover, for at least one of your input forms, there are multiple candidates that are tied for "
                  "highest frequency.\n\nIf you continue, I will choose the first-listed highest-frequency "
                  "candidate for each of your inputs to serve as the sole "
                : "If you continue, I will choose the highest-frequency candidate for each of your inputs to serve "
                  "as the sole ") +
           "\"winning candidate\" for purposes of learning, and ignore the positive input frequencies of all "
           "other candidates.\n\nYou may find it more effective to chose the Gradual Learning Algorithm or Maxent "
           "(on the \"Choose Ranking Algorithm\" menu), which can deal with multiple winners.\n\nClick Yes to "
           "continue with ranking, No to return to the main Marlix screen.";
  }
};

TEST_F(RunTest, ASuccessfulRanking) {
  cmdRank.DoClick();
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  const Lines draft = Draft();
  // Dep-IO is never violated, so it prefers no loser and shares stratum 1 with Max-IO, below it as
  // in the input file. The comparison stops at the tableaux heading and resumes with the closing
  // section.
  const Lines top = Plus(Header("Results of Applying Recursive Constraint Demotion to Tiny.txt"),
                         {"",
                          "1. Result",
                          "",
                          "A ranking was found that generates the correct outputs.",
                          "",
                          "   Stratum #1",
                          Row("Max-IO", "Max"),
                          Row("Dep-IO", "Dep"),
                          "   Stratum #2",
                          Row("NoCoda", "NoCoda"),
                          "   Stratum #3",
                          Row("Onset", "Onset"),
                          "",
                          "2. Tableaux",
                          ""});
  ASSERT_GE(draft.size(), top.size());
  EXPECT_EQ(Lines(draft.begin(), draft.begin() + top.size()), top);
  // This section lists constraints in the file's order, not by stratum. Onset counts as not
  // necessary although it has a stratum of its own: it is violated only by the winner [a], so
  // without it Max still decides /pat/ and NoCoda still decides /a/.
  const Lines bottom = {"",
                        "3. Status of Proposed Constraints:  Necessary or Unnecessary",
                        "",
                        "   Max     Necessary",
                        "   NoCoda  Necessary",
                        "   Onset   Not necessary",
                        "   Dep     Not necessary",
                        "",
                        "A check has determined that the grammar will still work even if the ",
                        "constraints marked above as unnecessary are removed en masse.",
                        ""};
  ASSERT_GE(draft.size(), bottom.size());
  EXPECT_EQ(Lines(draft.end() - bottom.size(), draft.end()), bottom);

  const Lines quality = Quality();
  EXPECT_EQ(Lines(quality.begin(), quality.begin() + 10),
            (Lines{"\\ti\\ftResults of Applying Recursive Constraint Demotion to Tiny.txt", "",
                   "\\hrRankings for Tiny.txt\t1-10-2013\t\\pn", "", "\\cn1-10-2013, 3:07 p.m.", "",
                   "\\cnMarlix 2.3.2", "\\cnRelease date 1/10/2013", "", ""}));
  // The stratum's label stands only on its first row, so the row for Dep-IO starts with a tab. The
  // table is searched for because its distance from the top is not part of the check.
  const Lines strataTable = {"\\h1Result",
                             "A ranking was found that generates the correct outputs.",
                             "\\ks",
                             "\\ts3",
                             "\\ntStratum\tConstraint Name\tAbbreviation",
                             "Stratum #1\tMax-IO\tMax",
                             "\tDep-IO\tDep",
                             "Stratum #2\tNoCoda\tNoCoda",
                             "Stratum #3\tOnset\tOnset",
                             "\\te\\ke"};
  EXPECT_NE(std::search(quality.begin(), quality.end(), strataTable.begin(), strataTable.end()), quality.end());
  const Lines html = Html();
  // The second row of stratum 1 starts with an empty cell.
  const Lines secondRow = {"<tr>", "<td>", "&nbsp;", "</td>", "<td>", "Dep-IO", "</td>"};
  EXPECT_NE(std::search(html.begin(), html.end(), secondRow.begin(), secondRow.end()), html.end());
  EXPECT_EQ(html.front(), "<HEAD>");
  EXPECT_EQ(html.back(), "</BODY>");
  EXPECT_NE(std::find(html.begin(), html.end(), "<p><p>1-10-2013, 3:07 p.m."), html.end());
  EXPECT_TRUE(platform::files::FileExists(Output("HowIRankedTiny.txt")));
  EXPECT_TRUE(platform::files::FileExists(Output("StringencyRelationsAmongContraintsForTiny.txt")));

  EXPECT_EQ(Module1::AlgorithmName, "Recursive Constraint Demotion");
  EXPECT_TRUE(ConvergenceFlag);
  EXPECT_EQ(NumberOfStrata, 3);
  // Stratum is indexed by the constraint's place in the file, so the 1 at the end is Dep-IO back
  // in the first stratum. Collecting the four in one list makes a failure show them together.
  EXPECT_EQ((Lines{std::to_string(Stratum(1)), std::to_string(Stratum(2)), std::to_string(Stratum(3)),
                   std::to_string(Stratum(4))}),
            (Lines{"1", "2", "3", "1"}));
  EXPECT_TRUE(NoResultFileOpen());
  EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
  EXPECT_TRUE(cmdViewResults.Default);
  EXPECT_FALSE(cmdRank.Default);
  EXPECT_EQ(cmdViewResults.Font.Size, 10);
  EXPECT_TRUE(cmdViewResults.Font.Bold);
  EXPECT_EQ(Form.ActiveControl, &cmdViewResults);
  EXPECT_EQ(cmdRank.Caption, "Rank Tiny.txt");
  EXPECT_TRUE(cmdRank.Enabled);
  EXPECT_TRUE(Module1::ResultsAvailable);
  EXPECT_TRUE(Module1::InputFileDigested);
  EXPECT_TRUE(mnuReload.Visible);
  EXPECT_EQ(mnuReload.Caption, "Reload Tiny.txt");
}

// Files another process left half replaced in the output folder are put in order before the run
// writes there: a file the run does not write comes out of the group with the others.
TEST_F(RunTest, ARunFirstFinishesFilesLeftHalfReplaced) {
  for (int renames : {0, 1}) {
    SCOPED_TRACE(renames);
    std::filesystem::create_directories(Output(""));
    // The folder must exist before the group is left in it. The two rounds differ in the renames
    // value given to the helper, and either state must end the same way.
    testing_support::EndInTheMiddleOfAGroup({Output("TinyDraftOutput.txt"), Output("TinyNotes.txt")}, renames);
    cmdRank.DoClick();
    EXPECT_TRUE(boxes.Calls().empty());
    // The run itself writes no TinyNotes.txt, so its new text shows that the broken-off
    // replacement was carried through and not rolled back. The draft was in the same group but
    // then got the run's own report.
    EXPECT_EQ(ReadFile(Output("TinyNotes.txt")), "new TinyNotes.txt\r\n");
    EXPECT_EQ(Draft().front(), "Results of Applying Recursive Constraint Demotion to Tiny.txt");
    EXPECT_EQ(testing_support::HiddenFiles(Output("")), std::vector<std::string>{});
  }
}

TEST_F(RunTest, TheSameRunTwiceGivesTheSameFiles) {
  auto snapshot = [&] {
    std::vector<std::pair<std::string, std::string>> all;
    // Names are kept with contents, so a file that appears or vanishes in the second run fails the
    // comparison as well as one that changes.
    for (const std::string& name : platform::files::ListFiles(Output("")))
      all.emplace_back(name, ReadFile(Output(name)));
    return all;
  };
  cmdRank.DoClick();
  const auto first = snapshot();
  // Five is the least a successful run leaves: draft, quality, web page, trace and stringency
  // report.
  EXPECT_GE(first.size(), 5u);
  cmdRank.DoClick();
  EXPECT_EQ(snapshot(), first);
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(RunTest, NoRankingWithHints) {
  Use(kContradiction);
  chkDiagnosticTableaux.SetValue(0);
  cmdRank.DoClick();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Draft(), Plus(Header("Results of Applying Recursive Constraint Demotion to Tiny.txt"),
                          {"",
                           "1. Result",
                           "",
                           "There is no ranking of the proposed constraints which yields the correct outputs.  ",
                           "You can learn more about why the constraints fail by selecting Show How Ranking Was Done "
                           "from the View menu.",
                           "",
                           "",
                           "To obtain diagnostic tableaux, try running the program again, first checking the ",
                           "Diagnostics if Ranking Fails box.",
                           "",
                           "You can also diagnose by selecting Show How Ranking Was Done from the View menu.",
                           ""}));
  EXPECT_FALSE(ConvergenceFlag);
  // B prefers r1 and A prefers r2, so nothing can join even the first stratum and the count stays
  // at 1. A failed ranking is still a finished run: the window says so and the results are
  // available.
  EXPECT_EQ(NumberOfStrata, 1);
  EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
  EXPECT_TRUE(Module1::ResultsAvailable);
}

TEST_F(RunTest, HarmonicBoundingEndsTheReportAfterTheHeader) {
  // The loser [pa] has no violations at all, while the winner [pata] violates A once, so no
  // ranking of A and B can favour the winner.
  Use("\t\t\tA\tB\r\n\t\t\tA\tB\r\n"
      "pata\tpata\t1\t1\t0\r\n\tpa\t0\t0\t0\r\n");
  cmdRank.DoClick();
  EXPECT_EQ(Draft(), Plus(Header("Results of Applying Recursive Constraint Demotion to Tiny.txt"),
                          {"", "There's a problem with the constraint set.", "",
                           "For input #1, /pata/, losing candidate [pa]",
                           "harmonically bounds winning candidate [pata].", "", "",
                           "Therefore, a grammar with just these constraints won't work.", ""}));
  EXPECT_EQ(Html().back(), "</BODY>");
  EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
  EXPECT_TRUE(Module1::ResultsAvailable);
}

struct MultipleWinnersCase {
  const char* what;
  const char* frequencies[2];
  bool tie;
  Lines note;
};

TEST_F(RunTest, MultipleWinnersAskAndWarn) {
  const Lines first = {"",
                       "1. Cautionary Note",
                       "",
                       "The Recursive Constraint Demotion algorithm assumes that for each input, ",
                       "there is only one winning candidate.  However, your input file included ",
                       "multiple winners. ",
                       "For purposes of ranking, Marlix adopted the highest frequency candidate as ",
                       "the single \"winner\".",
                       ""};
  const Lines last = {"Unless this is actually what you want to have happen, you may find it ",
                      "better to use the Gradual Learning Algorithm or MaxEnt instead.", ""};
  const Lines tie = {"Moreover, in at least one case, two candidate were tied for the highest ",
                     "frequency. Marlix selected the first of these as the winner for purposes ", "of computation.",
                     ""};
  const std::vector<MultipleWinnersCase> cases = {
      {"no tie", {"1", "2"}, false, Plus(first, last)},
      {"a tie", {"1", "1"}, true, Plus(Plus(first, tie), last)},
  };
  for (const MultipleWinnersCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The second candidate wins with frequency 2; with a tie the first one does.
    Use(std::string("\t\t\tA\tB\r\n\t\t\tA\tB\r\n") + "i\tv\t" + c.frequencies[0] + "\t1\t0\r\n" +
                        "\tw\t" + c.frequencies[1] + "\t0\t1\r\n");
    // Calls from the round before would spoil the count of one. The answer has to be waiting
    // before the click, because the question comes up during it.
    boxes.Clear();
    boxes.Answer(platform::Answer::Yes);
    cmdRank.DoClick();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, Question(c.tie));
    EXPECT_EQ(boxes.Calls()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Exclamation);
    const Lines draft = Draft();
    // The heading's length does not depend on its title, so an empty one serves to find where the
    // note begins.
    const std::size_t header = Header("").size();
    ASSERT_GE(draft.size(), header + c.note.size());
    EXPECT_EQ(Lines(draft.begin() + header, draft.begin() + header + c.note.size()), c.note);
    EXPECT_EQ(Data.Winner(1), c.tie ? "v" : "w");
  }
}

TEST_F(RunTest, NoToTheMultipleWinnerQuestionEndsTheRun) {
  Use("\t\t\tA\tB\r\n\t\t\tA\tB\r\ni\tv\t1\t1\t0\r\n\tw\t2\t0\t1\r\n");
  boxes.Answer(platform::Answer::No);
  cmdRank.DoClick();
  EXPECT_EQ(boxes.Calls().size(), 1u);
  ExpectEndedEarly();
  // The web page was begun but holds nothing after its opening tag, and there is no algorithm name
  // and no trace: the question is asked after this file is opened and before a ranker starts.
  EXPECT_EQ(Html().back(), "<body>");
  EXPECT_EQ(Module1::AlgorithmName, "");
  EXPECT_FALSE(platform::files::FileExists(Output("HowIRankedTiny.txt")));
}

TEST_F(RunTest, ConstraintDemotionReadsAgainDataReadWithFirstListedWinners) {
  // Read while Maximum Entropy is chosen: the first-listed candidate v is the winner.
  Use("\t\t\tA\tB\r\n\t\t\tA\tB\r\ni\tv\t0\t1\t0\r\n\tw\t1\t0\t1\r\n");
  optMaximumEntropy.SetValue(true);
  ASSERT_TRUE(DigestTheInputFile(Module1::InputFilePath, Module1::FileName, Module1::FileSuffix));
  EXPECT_EQ(Data.Winner(1), "v");
  optConstraintDemotion.SetValue(true);
  cmdRank.DoClick();
  EXPECT_EQ(Data.Winner(1), "w");
  EXPECT_TRUE(ConvergenceFlag);
  // With w as winner, A prefers it and B prefers v, giving A stratum 1 and B stratum 2. Had v
  // remained the winner the strata would be the other way round, so this shows that the ranker
  // used the data read again.
  EXPECT_EQ((std::vector<int>{Stratum(1), Stratum(2)}), (std::vector<int>{1, 2}));
}

TEST_F(RunTest, AnotherCurrentFileIsReadBeforeItIsReported) {
  cmdRank.DoClick();
  // A recent file chosen: it becomes current, and nothing says that the data are not its own.
  WriteFile("Other.txt", kContradiction);
  // Use is avoided here because it would clear InputFileDigested; changing the current file must
  // be enough for a new read.
  LetWindowsDictateTheFile(Path("Other.txt"));
  chkDiagnosticTableaux.SetValue(0);
  cmdRank.DoClick();
  const Lines draft = ReadLines(Module1::OutputFolder + "OtherDraftOutput.txt");
  ASSERT_FALSE(draft.empty());
  EXPECT_EQ(draft.front(), "Results of Applying Recursive Constraint Demotion to Other.txt");
  EXPECT_FALSE(ConvergenceFlag);
  EXPECT_EQ(Data.ConstraintName(1), "A");
}

TEST_F(RunTest, AnOutputFolderThatCannotBeMade) {
  WriteFile("FilesForTiny", "");
  cmdRank.DoClick();
  EXPECT_EQ(boxes.Texts(), Lines{"Error.  I conjecture that you have moved your input file to a different "
                                 "directory.  Try clicking the Work With Different File button to relocate your "
                                 "input file."});
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Exclamation);
  ExpectEndedEarly();
}

TEST_F(RunTest, AReadOnlyResultFileEndsTheProgram) {
  std::filesystem::create_directories(Output("ResultsForTiny.htm"));
  EXPECT_THROW(cmdRank.DoClick(), platform::ProgramEnded);
  EXPECT_EQ(boxes.Texts(),
            Lines{"Error.  I conjecture that ResultsForTiny.htm already exists in " + Output("") +
                  " as a Read-Only file.  Try deleting this file (or right click, Properties, decheck Read-Only) "
                  "and rerunning Marlix."});
}

// While one lives, this process may not write into `folder`: its mode forbids it, and where the
// tests run as root, who may write anywhere, the process acts as an ordinary user (the test's
// folder and the settings folder opened to it).
class NoWritingInto {
 public:
  // Mode 0555 allows listing and entering but no new files. Root is not held by modes, so the
  // effective user is changed as well; the two other folders must be opened up before that, while
  // the process still has the right to do so.
  NoWritingInto(const std::string& folder, const std::string& testFolder, const std::string& settingsFolder)
      : folder_(folder) {
    ::chmod(folder.c_str(), 0555);
    if (::geteuid() != 0) return;
    ::chmod(testFolder.c_str(), 0755);
    std::filesystem::create_directories(settingsFolder);
    ::chmod(settingsFolder.c_str(), 0777);
    asUser_ = ::seteuid(65534) == 0;
  }
  ~NoWritingInto() {
    // Root has to come back first, because the ordinary user does not own the folder and could not
    // change its mode.
    if (asUser_) (void)::seteuid(0);
    ::chmod(folder_.c_str(), 0755);
  }
  // False only when the process is root and the switch to the ordinary user failed, in which case
  // the mode does not keep it from writing and the test is skipped.
  bool Holds() const { return ::geteuid() != 0; }

 private:
  std::string folder_;
  bool asUser_ = false;
};

// An output folder that cannot be written is named as such, whichever algorithm the run was for,
// and the program ends as it does for a read-only result file.
TEST_F(RunTest, AnOutputFolderThatCannotBeWrittenIsNamed) {
  // Without its window installed the Gradual Learning Algorithm stops at a box saying that it is
  // not available, and the folder would not be reported.
  GLA::InstallWindow();
  MyMaxEnt::Install();
  for (platform::OptionButton* algorithm : {&optConstraintDemotion, &optGLA, &optMaximumEntropy}) {
    SCOPED_TRACE(algorithm->Name);
    algorithm->SetValue(true);
    std::filesystem::create_directories(Output(""));
    boxes.Clear();
    {
      // The guard lives just as long as the click, so the mode and the user are restored before
      // the checks, and also when the test skips.
      NoWritingInto folder(Output(""), Dir(), Module1::SafePlace);
      if (!folder.Holds()) GTEST_SKIP() << "no ordinary user to act as";
      EXPECT_THROW(cmdRank.DoClick(), platform::ProgramEnded);
    }
    EXPECT_EQ(boxes.Texts(),
              Lines{"Error.  The folder " + Output("") +
                    " cannot be written, so I can't create TinyDraftOutput.txt there.  Please make the folder "
                    "writable, or move your input file to a folder that can be written, and run again."});
  }
}

TEST_F(RunTest, EndingAtOnceLeavesThePreviousResultFiles) {
  cmdRank.DoClick();
  const std::string draft = ReadFile(Output("TinyDraftOutput.txt")), quality = ReadFile(Output("TinyQualityOutput.txt"));
  ASSERT_FALSE(draft.empty());
  // The web page is replaced by a directory, so the second run has to end while the draft and
  // quality files of the first are in the folder.
  std::filesystem::remove(Output("ResultsForTiny.htm"));
  std::filesystem::create_directories(Output("ResultsForTiny.htm"));
  EXPECT_THROW(cmdRank.DoClick(), platform::ProgramEnded);
  platform::files::CloseAll();  // as the process does on its way out
  // Closing the files must not put the broken-off run's output in place of the earlier results, so
  // both still read as they did.
  EXPECT_EQ(ReadFile(Output("TinyDraftOutput.txt")), draft);
  EXPECT_EQ(ReadFile(Output("TinyQualityOutput.txt")), quality);
}

TEST_F(RunTest, StepsNotBuiltYetSaySoAndEndInOrder) {
  struct Case {
    platform::OptionButton* algorithm;
    const char* data;
    const char* message;
  };
  const std::vector<Case> cases = {
      {&optGLA, kThreeStrata, "The Gradual Learning Algorithm is not available yet."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Use(c.data);
    c.algorithm->SetValue(true);
    boxes.Clear();
    cmdRank.DoClick();
    EXPECT_EQ(boxes.Texts(), Lines{c.message});
    ExpectEndedEarly();
  }
  EXPECT_EQ(Module1::AlgorithmName, "");  // no ranker ran
}

TEST_F(RunTest, ALearnerNotBuiltYetLeavesTheLastResultsAsTheyAre) {
  cmdRank.DoClick();
  ASSERT_EQ(lblProgressWindow.Caption, "I'm done.");
  const Lines draft = Draft();
  ASSERT_FALSE(draft.empty());
  for (platform::OptionButton* learner : {&optGLA, &optMaximumEntropy}) {
    learner->SetValue(true);
    boxes.Clear();
    cmdRank.DoClick();
    // One box is shown for each learner, and the earlier draft and its availability survive. The
    // checks of ExpectEndedEarly would fail here because the first run did succeed.
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Draft(), draft);
    EXPECT_TRUE(Module1::ResultsAvailable);
    EXPECT_TRUE(cmdRank.Enabled);
  }
}

TEST_F(RunTest, MoreConstraintsThanStrataCanHold) {
  std::string names = "\t\t", abbrevs = "\t\t", winner = "i\tw\t1", rival = "\tr\t0";
  // Each line starts with the columns for input, candidate and frequency, then gets 1001
  // constraint columns. The winner has 0 and the rival 1 throughout, so no constraint prefers the
  // loser and the count alone brings the run to its fault.
  for (int k = 1; k <= 1001; ++k) {
    names += "\tC" + std::to_string(k);
    abbrevs += "\tC" + std::to_string(k);
    winner += "\t0";
    rival += "\t1";
  }
  Use(names + "\r\n" + abbrevs + "\r\n" + winner + "\r\n" + rival + "\r\n");
  cmdRank.DoClick();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Critical);
  // A call to rfind with position 0 gives 0 only if the text starts with the phrase; the wording
  // between it and the error code is left unchecked.
  EXPECT_EQ(boxes.Calls()[0].text.rfind("Program error, which the software calls ", 0), 0u);
  EXPECT_NE(boxes.Calls()[0].text.find("and the error code 15092."), std::string::npos);
  ExpectEndedEarly();
}

TEST_F(RunTest, OneRunAtATime) {
  {
    // While this object lives a run counts as going, so the click inside the braces must not start
    // another; the missing draft shows that it did not.
    RunGoing learner;
    cmdRank.DoClick();
  }
  EXPECT_FALSE(platform::files::FileExists(Output("TinyDraftOutput.txt")));

  // While the read yields, nothing can start a run or change the current file.
  std::vector<bool> enabledWhileReading;
  platform::SetYieldHandler([&] {
    for (platform::Control* c : std::initializer_list<platform::Control*>{&cmdRank, &cmdFacType, &cmdDifferentFile,
                                                                          &mnuOpen, &mnuOpenRecent, &mnuReload})
      enabledWhileReading.push_back(c->Enabled);
  });
  cmdRank.DoClick();
  // Without this check a run that never yielded would pass, since an empty list also holds no true
  // value.
  ASSERT_FALSE(enabledWhileReading.empty());
  EXPECT_EQ(std::count(enabledWhileReading.begin(), enabledWhileReading.end(), true), 0);
  EXPECT_TRUE(cmdDifferentFile.Enabled);
  EXPECT_TRUE(mnuOpen.Enabled);
  EXPECT_TRUE(cmdRank.Enabled);
}

// As the program does it: installed data, a settings file from an earlier start, the input file
// on the command line, the load step, "Constraint Demotion" and the ranking button.
TEST_F(RunTest, TheProgramWithAFileOnItsCommandLine) {
  for (const auto& entry : std::filesystem::directory_iterator(MARLIX_DATA_DIR))
    if (entry.is_regular_file())
      std::filesystem::copy_file(entry.path(), Path("program/" + entry.path().filename().string()));
  std::filesystem::copy_file(Path("program/MarlixRememberUserChoices.txt"), Path("user/MarlixRememberUserChoices.txt"));
  // The reset drops state the fixture had set up, so the handlers are connected again and the
  // algorithm is chosen again below, after the load step has been given the file.
  testing_support::ResetAllState();
  ConnectHandlers();
  BindRankingHandlers();
  Form_Load(Path("Tiny.txt"));
  platform::DisableUnconnected(Form);
  optConstraintDemotion.SetValue(true);
  cmdRank.DoClick();
  EXPECT_EQ(boxes.Texts(), Lines{});
  EXPECT_EQ(Draft().front(), "Results of Applying Recursive Constraint Demotion to Tiny.txt");
  EXPECT_FALSE(Quality().empty());
  EXPECT_EQ(Html().back(), "</BODY>");
  EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
  EXPECT_TRUE(cmdRank.Enabled);
  EXPECT_TRUE(cmdFacType.Enabled);
}

}  // namespace
}  // namespace ranking_test
