// A typology run from the typology button: the input file on disk, the report and the side files
// as the user reads them, and the ends of a run that the main road does not reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <new>

#include "core/form1_controls.h"
#include "core/state.h"
#include "gla/window.h"
#include "maxent/maxent_window.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "startup/startup.h"
#include "support/full_disk.h"
#include "typology/output_files.h"
#include "typology_fixture.h"
#include "ui/form1_layout.h"

namespace typology_test {
namespace {

using namespace Form1;

// Patterns (a1, b2) under C1 >> C2 and (a2, b1) under C2 >> C1; a1 and b1 are the marked winners.
const char* const kTwoByTwo =
    "\t\t\tConOne\tConTwo\r\n"
    "\t\t\tC1\tC2\r\n"
    "a\ta1\t1\t0\t1\r\n"
    "\ta2\t\t1\t0\r\n"
    "b\tb1\t1\t1\t0\r\n"
    "\tb2\t\t0\t1\r\n";

// The middle of the program error box, between the fault's own description and the support
// contact. The test that uses it compares the whole box text for equality, so the wording here has
// to match the program's character by character.
const char* const kProgramError =
    ".   I would appreciate your letting me know the about the problem.  Email me at ";

// Adds to the typology fixture the checks these tests share: finding a line in a report and
// confirming that the window and its files are at rest after a run.
class RunTest : public TypologyRunTest {
 protected:
  // Compares whole lines, so trailing blanks and the indentation count: "   [PARAa3] " with its
  // final blank is not the same line as "   [PARAa3]".
  static bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Looks at the file numbers of the three result files. A number of zero or less is passed over,
  // because it stands for no open file and should not be asked about.
  static bool NoResultFileOpen() {
    for (int f : {TmpFile, DocFile, HTMFile})
      if (f > 0 && platform::files::IsOpen(f)) return false;
    return true;
  }
  // The window as a run leaves it, however it ended.
  void ExpectIdle() {
    // Checks the two run buttons, the typology's own flag and the general ARunIsGoing state
    // separately, since a run that ended badly could restore one of them and leave another set,
    // which would block the next run.
    EXPECT_TRUE(NoResultFileOpen());
    EXPECT_TRUE(cmdRank.Enabled);
    EXPECT_TRUE(cmdFacType.Enabled);
    EXPECT_FALSE(RunningFactorialTypology);
    EXPECT_FALSE(ARunIsGoing());
  }
};

// The draft's lines down to the end of the constraint table, blank lines included. The time,
// version and file name are literal, so a comparison holds only while the program's clock stands
// at this minute and the input is called Tiny.txt.
const Lines kHeader = {"Results of Factorial Typology Search",
                       "",
                       "1-10-2013, 3:07 p.m.",
                       "",
                       "Marlix version 2.3.2, release date 1/10/2013",
                       "",
                       "Source file:  Tiny.txt",
                       "",
                       "",
                       "1. Constraints",
                       "",
                       "    Full Name  Abbr.",
                       "1.  ConOne     C1   ",
                       "2.  ConTwo     C2   ",
                       ""};

// Follows one complete run with both optional summary files ticked, and compares the same two
// patterns as they appear in the draft, word-processor, HTML and tabbed files.
TEST_F(RunTest, ARunWritesTheHeaderSummaryWinnersTOrdersAndSummaryFiles) {
  Use(kTwoByTwo);
  mnuFTSumFile.SetChecked(true);
  mnuCompactFTFile.SetChecked(true);
  Lines captions;
  bool buttonsDisabled = true;
  // Runs at each yield of the typology. The && keeps buttonsDisabled false once a single yield has
  // found one of the three buttons enabled. It would also stay true if there were no yields, which
  // the exact caption list checked later rules out.
  platform::SetYieldHandler([&] {
    captions.push_back(lblProgressWindow.Caption);
    buttonsDisabled = buttonsDisabled && !cmdRank.Enabled && !cmdFacType.Enabled && !cmdDifferentFile.Enabled;
    cmdFacType.DoClick();  // a second run must wait for this one
  });
  cmdFacType.DoClick();
  // The streamed text is evaluated only when the expectation fails, that is, when there is at
  // least one box, so front() is not called on an empty list. The same pattern recurs below.
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();

  Lines draft = kHeader;
  // Two constraints give 2! = 2 rankings. Under C1 >> C2, a1 and b2 win because they satisfy C1,
  // and the reverse ranking picks a2 and b1. Each pattern therefore holds one marked winner and
  // one unmarked form, which exercises both the ">" and the blank in its place.
  draft.insert(draft.end(), {"All rankings were considered.",
                             "",
                             "",
                             "",
                             "",
                             "2. Summary Information",
                             "",
                             "With 2 constraints, the number of logically possible grammars is 2.",
                             "",
                             "There were 2 different output patterns.",
                             "",
                             "Forms marked as winners in the input file are marked with >.",
                             "",
                             "       Output #1   Output #2",
                             "/a/   >a1          a2 ",
                             "/b/    b2         >b1 ",
                             "",
                             "",
                             "3. List of Winners",
                             "",
                             "The following specifies for each candidate whether there is at least one ranking "
                             "that derives it:",
                             "",
                             "/a/:  ",
                             "   [a1]:           yes",
                             "   [a2]:           yes",
                             "/b/:  ",
                             "   [b1]:           yes",
                             "   [b2]:           yes",
                             "",
                             "4. T-orders",
                             "",
                             "The t-order is the set of implications in a factorical typology.",
                             "",
                             "If this input  has this output  then this input  has this output",
                             "/a/            [a1]             /b/              [b2]           ",
                             "/a/            [a2]             /b/              [b1]           ",
                             "/b/            [b1]             /a/              [a2]           ",
                             "/b/            [b2]             /a/              [a1]           ",
                             "",
                             "For a tabbed listing of the t-order found here, see the file ",
                             Output("TinyTOrder.txt."),
                             ""});
  EXPECT_EQ(Draft(), draft);
  // Between starts with its first marker line and stops before its second, so the opening line is
  // part of the expected list and the closing heading is not.
  EXPECT_EQ(Between(Quality(), "\\ti\\ftResults of Factorial Typology Search", "\\h1Constraints"),
            (Lines{"\\ti\\ftResults of Factorial Typology Search", "", "\\cn1-10-2013, 3:07 p.m.", "",
                   "\\cnMarlix 2.3.2", "\\cnRelease date 1/10/2013", "\\cnSource file:  Tiny.txt",
                   "\\hrFactorial typology for Tiny.txt\t1-10-2013\t\\pn", ""}));
  // The table code counts columns: \ts3 is one column for the inputs and one for each of the two
  // patterns. The marked winner is the same as in the draft, but here the symbol stands between
  // \ws and \we.
  EXPECT_EQ(Between(Quality(), "\\h1Summary Information", "\\h1List of Winners"),
            (Lines{"\\h1Summary Information", "With 2 constraints, the number of logically possible grammars is 2.",
                   "There were 2 different output patterns.",
                   "Forms marked as winners in the input file are marked with \\wsF\\we.", "", "\\ts3",
                   "\\nt\tOutput #1\tOutput #2", "/a/:\t\\wsF\\we [a1]\t[a2]", "/b/:\t[b2]\t\\wsF\\we [b1]", "\\te",
                   ""}));
  // An unmarked form gets five non-breaking spaces where a marked one has the pointing hand, so
  // that the names line up in the page. The closing tag as the last line shows that the page was
  // finished.
  const Lines html = Html();
  EXPECT_TRUE(Has(html, "Forms marked as winners in the input file are marked with &#9758; &nbsp;."));
  EXPECT_TRUE(Has(html, "&#9758; &nbsp;a1"));
  EXPECT_TRUE(Has(html, "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;b2"));
  EXPECT_EQ(html.back(), "</BODY>");
  // One row for each pattern and one column for each input, in the order of the patterns in the
  // report. The line ends are compared too, so they have to stay CR LF.
  EXPECT_EQ(ReadFile(Output("TinyFTSum.txt")), "/a/\t/b/\r\na1\tb2\r\na2\tb1\r\n");
  // Unlike the rows of the other summary file, these end in a tab before the line end.
  EXPECT_EQ(ReadFile(Output("TinyCompactSum.txt")), "2\ta1\tb2\t\r\n2\ta2\tb1\t\r\n");
  // Every pair implies the other input's output: no list of pairs that imply nothing.
  EXPECT_EQ(ReadFile(Output("TinyTOrder.txt")),
            "If this input\tyields this output\tthen this input\tyields this output\r\n"
            "a\ta1\tb\tb2\r\na\ta2\tb\tb1\r\nb\tb1\ta\ta2\r\nb\tb2\ta\ta1\r\n");

  // Exactly three yields. The typology starts yielding per input with the second one, so there is
  // no "Doing form #1". A second run started by the click inside the handler would have added
  // captions of its own.
  EXPECT_EQ(captions, (Lines{"Working...", "Ready", "Doing form #2 out of 2"}));
  EXPECT_TRUE(buttonsDisabled);
  ExpectIdle();
  // Not in the collected captions, because the label gets this text after the last yield.
  EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
  EXPECT_EQ(cmdViewResults.Font.Size, 10);
  EXPECT_TRUE(cmdViewResults.Font.Bold);
  EXPECT_EQ(Form.ActiveControl, &cmdViewResults);
  EXPECT_TRUE(Module1::ResultsAvailable);
  EXPECT_EQ(mnuReload.Caption, "Reload Tiny.txt");
  EXPECT_TRUE(mnuReload.Visible);

  // A second run works on the data as read: the input file is not needed again.
  std::filesystem::remove(Path("Tiny.txt"));
  // Removes the handler, so that the second run goes through without clicks made from inside it.
  platform::SetYieldHandler(nullptr);
  cmdFacType.DoClick();
  EXPECT_TRUE(boxes.Calls().empty());
  // An equal draft also shows that a new run replaces the old report and does not append to it.
  EXPECT_EQ(Draft(), draft);
}

TEST_F(RunTest, ThePatternTableComesInGroupsOfFour) {
  // One input whose candidate k violates only constraint k: each wins when its constraint is lowest.
  auto oneInput = [&](int candidates) {
    std::string file = "\t\t\t", names = "\t\t\t";
    for (int c = 1; c <= candidates; ++c) {
      // The three leading tabs put the first name in the fourth column, after input, candidate and
      // frequency, so a tab is needed only between names.
      file += (c > 1 ? "\t" : "") + std::string("Con") + std::to_string(c);
      names += (c > 1 ? "\t" : "") + std::string("K") + std::to_string(c);
    }
    file += "\r\n" + names + "\r\n";
    for (int k = 1; k <= candidates; ++k) {
      // Only the first row carries the input and a frequency, which makes c1 the marked winner.
      // With two candidates the rows are "i, c1, 1, 1, 0" and "empty, c2, empty, 0, 1", each
      // violation bringing its own leading tab.
      file += (k == 1 ? "i\tc1\t1" : "\tc" + std::to_string(k) + "\t");
      for (int c = 1; c <= candidates; ++c) file += c == k ? "\t1" : "\t0";
      file += "\r\n";
    }
    return file;
  };
  struct Case {
    int candidates;
    Lines tables;  // the table lines of the summary in the word-processor file
  };
  // The number of patterns equals the number of candidates, and each table has one column more
  // than the patterns it shows. Four patterns fill one table of 5 columns, five need a second one
  // of 2, and one pattern gives a single table of 2. The one-candidate case has to come last,
  // because the draft check after the loop reads its report.
  for (const Case& c : {Case{4, {"\\ts5"}}, Case{5, {"\\ts5", "\\ts2"}}, Case{1, {"\\ts2"}}}) {
    Use(oneInput(c.candidates));
    cmdFacType.DoClick();
    Lines tables;
    for (const std::string& line : Between(Quality(), "\\h1Summary Information", "\\h1List of Winners"))
      if (line.rfind("\\ts", 0) == 0) tables.push_back(line);
    EXPECT_EQ(tables, c.tables) << c.candidates << " candidates";
  }
  // With one input the columns are only as wide as their candidates.
  EXPECT_EQ(Between(Draft(), "       Output #1", ""), (Lines{"       Output #1", "/i/   >c1 "}));
  Use(oneInput(5));
  cmdFacType.DoClick();
  // The fifth pattern starts a new block with its own heading row, and the input label is repeated
  // there. c5 has no ">" since it has no frequency in the input.
  EXPECT_EQ(Between(Draft(), "       Output #1  Output #2  Output #3  Output #4", "3. List of Winners"),
            (Lines{"       Output #1  Output #2  Output #3  Output #4", "/i/   >c1   c2   c3   c4 ", "",
                   "       Output #5", "/i/    c5 ", "", ""}));
}

TEST_F(RunTest, TheNumberOfGrammarsAndTheListOfWinners) {
  struct Case {
    int constraints;
    std::string line;
  };
  // The number of grammars is the factorial of the number of constraints. 170! is about 7.26E+306
  // and still fits a double, whose largest value is about 1.8E+308. 171! would be about 1.24E+309,
  // so the report has to give words in place of a number.
  for (const Case& c :
       {Case{170, "With 170 constraints, the number of logically possible grammars is 7.25741561530799E+306."},
        Case{171, "With 171 constraints, the number of logically possible grammars is too large to compute."}}) {
    std::string names = "\t\t", abbrevs = "\t\t", violations;
    for (int k = 1; k <= c.constraints; ++k) {
      names += "\tCon" + std::to_string(k);
      abbrevs += "\tC" + std::to_string(k);
      violations += "\t0";
    }
    // A single candidate without violations wins under any ranking, so even 171 constraints leave
    // the search itself trivial.
    Use(names + "\r\n" + abbrevs + "\r\ni\to\t1" + violations + "\r\n");
    cmdFacType.DoClick();
    EXPECT_TRUE(Has(Draft(), c.line)) << c.constraints;
  }

  // A name of more than 10 characters gets no blanks; a bounded candidate is "no", after the others.
  Use("\t\t\tA\tB\r\n\t\t\tA\tB\r\n"
      "i\tbounded\t1\t2\t1\r\n\tashortname\t\t0\t1\r\n\tlongername11\t\t1\t0\r\n");
  // Names of up to 10 characters are followed by 13 minus their length in blanks, which aligns the
  // verdicts: 3 for ashortname, 6 for bounded. Longer names get a fixed 2. "bounded" has 2 and 1
  // violations against 0 and 1 for ashortname, so no ranking selects it, and it moves from first
  // in the file to last in the list.
  cmdFacType.DoClick();
  EXPECT_EQ(Between(Draft(), "/i/:  ", ""),
            (Lines{"/i/:  ", "   [ashortname]:   yes", "   [longername11]:  yes", "   [bounded]:  " + std::string(4, ' ') + "no"}));
}

// The a priori section of kTwoByTwo with C1 >> C2.
const Lines kAPrioriSection = {"2. A Priori Rankings", "", "In the following table, \"yes\" means that the constraint of the "
                               "indicated row ", "was marked a priori to dominate the constraint in the given column.", "",
                               "    C1  C2 ", "C1      yes", "C2         ", "", "", "", ""};

// Onset, NoCoda, Max and Dep over /pa/, /pat/, /a/ and /at/, deletion written "0". [a] for /pa/ is
// harmonically bounded; [ta] for /at/ is bounded by [0] and [ta.ti] together.
const char* const kSyllables =
    "\t\t\tOnset\tNoCoda\tMax\tDep\r\n"
    "\t\t\tOns\tNoCoda\tMax\tDep\r\n"
    "pa\tpa\t1\t\t\t\t\r\n\ta\t\t1\t\t1\t\r\n"
    "pat\tpat\t1\t\t1\t\t\r\n\tpa\t\t\t\t1\t\r\n\tpa.ti\t\t\t\t\t1\r\n"
    "a\ta\t1\t1\t\t\t\r\n\tta\t\t\t\t\t1\r\n\t0\t\t\t\t1\t\r\n"
    "at\tat\t1\t1\t1\t\t\r\n\ta\t\t1\t\t1\t\r\n\ttat\t\t\t1\t\t1\r\n\tta\t\t\t\t1\t1\r\n"
    "\t0\t\t\t\t2\t\r\n\ta.ti\t\t1\t\t\t1\r\n\tta.ti\t\t\t\t\t2\r\n";

// A larger typology with known structure: 4! = 24 rankings collapse into 7 patterns, because many
// rankings choose the same four winners. The same input is then run again under a priori rankings.
TEST_F(RunTest, TheSyllableTypologyOfOnsetNoCodaMaxAndDep) {
  Use(kSyllables);
  mnuFTSumFile.SetChecked(true);
  cmdFacType.DoClick();
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  const Lines draft = Draft();
  EXPECT_TRUE(Has(draft, "With 4 constraints, the number of logically possible grammars is 24."));
  // Seven patterns make a block of four and a block of three. The columns are wider than in the
  // two-input case because /pat/ is the longest label, and each row still marks the winner given
  // in the input.
  EXPECT_EQ(Between(draft, "There were 7 different output patterns.", "3. List of Winners"),
            (Lines{"There were 7 different output patterns.", "",
                   "Forms marked as winners in the input file are marked with >.", "",
                   "         Output #1   Output #2   Output #3   Output #4",
                   "/pa/    >pa         >pa         >pa         >pa ",
                   "/pat/   >pat        >pat        >pat         pa ",
                   "/a/     >a           ta          0          >a ",
                   "/at/    >at          tat         0           a ", "",
                   "         Output #5   Output #6   Output #7",
                   "/pa/    >pa         >pa         >pa ",
                   "/pat/    pa          pa.ti       pa.ti ",
                   "/a/      0          >a           ta ",
                   "/at/     0           a.ti        ta.ti ", "", ""}));
  // [ta] violates Max and Dep once each, [0] violates Max twice and [ta.ti] Dep twice. If Max
  // ranks above Dep, [ta.ti] beats [ta]; if Dep ranks above Max, [0] does. Neither rival is enough
  // by itself, so a check that compares candidates only two at a time would wrongly list [ta] as
  // derivable.
  EXPECT_EQ(Between(draft, "/at/:  ", ""),
            (Lines{"/at/:  ", "   [at]:           yes", "   [a]:            yes", "   [tat]:          yes",
                   "   [0]:            yes", "   [a.ti]:         yes", "   [ta.ti]:        yes",
                   "   [ta]:           no"}));
  // Deleting /a/ goes with deleting /at/; [pa] for /pa/, in every pattern, implies nothing.
  const Lines torder = ReadLines(Output("TinyTOrder.txt"));
  // A count of one checks two things together: the implication was found, and it was not written
  // twice.
  EXPECT_EQ(std::count(torder.begin(), torder.end(), "a\t0\tat\t0"), 1);
  EXPECT_EQ(std::count(torder.begin(), torder.end(), "at\ttat\ta\tta"), 1);
  // [a] for /pa/ and [ta] for /at/ are here for a different reason than [pa] for /pa/: they occur
  // in no pattern, so there is nothing they could imply.
  EXPECT_EQ(Lines(torder.end() - 5, torder.end()),
            (Lines{"Nothing is implicated by these input-output pairs:", "Input\tCandidate", "pa\tpa", "pa\ta",
                   "at\tta"}));

  // Onset over NoCoda and Max over Dep a priori: three patterns are left.
  std::filesystem::create_directories(Module1::OutputFolder);
  // A mark means that the constraint of the row dominates that of the column: the x in the row of
  // Ons stands under NoCoda, the one in the row of Max under Dep. The a priori file takes its name
  // from the input file and lies in the output folder.
  WriteFile(Output("TinyAPriori.txt"),
            "\tOns\tNoCoda\tMax\tDep\r\nOns\t\tx\r\nNoCoda\r\nMax\t\t\t\tx\r\nDep\r\n");
  mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(true);
  cmdFacType.DoClick();
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  // With Max above Dep, deleting is always worse than inserting, so the patterns with [0] or with
  // [pa] for /pat/ are gone. [pa.ti] together with [a] needs NoCoda above Dep above Onset, which
  // contradicts Onset above NoCoda.
  EXPECT_EQ(ReadFile(Output("TinyFTSum.txt")),
            "/pa/\t/pat/\t/a/\t/at/\r\npa\tpat\ta\tat\r\npa\tpat\tta\ttat\r\npa\tpa.ti\tta\tta.ti\r\n");
}

TEST_F(RunTest, APrioriRankingsAreTakenOnceForTheRun) {
  Use(kTwoByTwo);
  // The a priori file has to exist before the first run, so the test makes the output folder
  // itself.
  std::filesystem::create_directories(Module1::OutputFolder);
  WriteFile(Output("TinyAPriori.txt"), "\tC1\tC2\r\nC1\t\t1\r\nC2\r\n");
  mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(true);
  // Unticking the item while the search yields does not change the rankings of this run.
  platform::SetYieldHandler([] {
    // Waits for the caption of the search, because at an earlier yield the rankings may not have
    // been taken yet and the run would rightly go without them.
    if (lblProgressWindow.Caption.rfind("Doing form", 0) == 0) mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(false);
  });
  cmdFacType.DoClick();
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  const Lines draft = Draft();
  // The a priori section takes number 2 and pushes the summary to 3.
  EXPECT_EQ(Between(draft, "2. A Priori Rankings", "3. Summary Information"), kAPrioriSection);
  // C1 >> C2 leaves a single ranking, under which a1 and b2 win. Had the unticking reached this
  // run, there would be two patterns and a2 would be derivable. The sentence keeps its plural form
  // for one pattern.
  EXPECT_TRUE(Has(draft, "There were 1 different output patterns."));
  EXPECT_TRUE(Has(draft, "/a/   >a1 "));
  EXPECT_TRUE(Has(draft, "   [a2]:           no"));
}

// The GLA window as a ranking run hands it over: open, its Run button waiting.
void OpenTheGLAWindow() {
  // The chosen algorithm decides which window the Rank button opens, so it has to be set before
  // the click.
  optGLA.SetValue(true);
  Module1::NumberOfCycles = 1000;
  Module1::CyclesToTest = 100;
  cmdRank.DoClick();
  // A fatal assertion returns from the function it stands in, which is why this helper returns
  // void. The test that called it goes on after a failure here.
  ASSERT_TRUE(GLA::Form.Loaded);
}

TEST_F(RunTest, TheGLAWindowStartsNoRunWhileTheTypologyWorks) {
  Use(kTwoByTwo);
  OpenTheGLAWindow();
  bool clicked = false;
  platform::SetYieldHandler([&] {
    // The flag is set before the click, so that a yield caused by the click itself does not click
    // again. Yields outside a typology run are ignored.
    if (RunningFactorialTypology && !clicked) {
      clicked = true;
      GLA::cmdRun.DoClick();
    }
  });
  cmdFacType.DoClick();
  // Without this the test would pass even if the typology never yielded and nothing had been
  // tried.
  ASSERT_TRUE(clicked);
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  const Lines draft = Draft();
  // The learner writes to the same draft file, so a first line and later sections that belong to
  // the typology show that the report was not replaced or cut short.
  EXPECT_EQ(draft.front(), "Results of Factorial Typology Search");
  EXPECT_TRUE(Has(draft, "2. Summary Information"));
  EXPECT_TRUE(Has(draft, "4. T-orders"));
  EXPECT_EQ(GLA::cmdRun.Caption, "&Run GLA");
  ExpectIdle();
}

// The learner windows' own menus and buttons, used while the typology yields, neither read the input
// file nor touch the a priori rankings nor give the run buttons back.
TEST_F(RunTest, TheLearnerWindowsChangeNothingWhileTheTypologyWorks) {
  Use(kTwoByTwo);
  OpenTheGLAWindow();
  bool clicked = false;
  platform::SetYieldHandler([&] {
    // Acts once, at the first yield of the typology. Later yields have nothing to do.
    if (!RunningFactorialTypology || clicked) return;
    clicked = true;
    GLA::mnuEditAprioriRankings.DoClick();
    GLA::mnuDoGLAWithAPrioriRankings.DoClick();
  });
  cmdFacType.DoClick();
  ASSERT_TRUE(clicked);
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  EXPECT_FALSE(platform::files::FileExists(Output("TinyAPriori.txt")));
  // Both windows have their own item for a priori rankings, and neither may end up ticked by the
  // click in the learner window.
  EXPECT_FALSE(mnuConstrainAlgorithmsByAPrioriRankings.Checked());
  EXPECT_FALSE(GLA::mnuDoGLAWithAPrioriRankings.Checked());
  EXPECT_TRUE(Has(Draft(), "All rankings were considered."));
  ExpectIdle();
  // Puts the GLA window away, so that the second half of the test starts with the maximum entropy
  // window alone.
  GLA::Reset();

  optMaximumEntropy.SetValue(true);
  cmdRank.DoClick();
  ASSERT_TRUE(MyMaxEnt::Form.Loaded);
  // Both start with the value that fails the expectations below, so a handler that did not get as
  // far as setting them cannot pass for a success.
  bool rankEnabled = true, rankRefused = false;
  clicked = false;
  platform::SetYieldHandler([&] {
    if (!RunningFactorialTypology || clicked) return;
    clicked = true;
    // Closing a learner window normally gives the run buttons back. The state is read at once,
    // inside the yield, because after the typology the buttons are enabled anyway and would show
    // nothing.
    MyMaxEnt::cmdExit.DoClick();
    rankEnabled = cmdRank.Enabled || cmdFacType.Enabled;
    // Calls the click handler directly, so the disabled button plays no part and the handler
    // itself has to refuse. The window was closed just before, so if it is still not loaded, no
    // ranking run opened it.
    cmdRank_Click();
    rankRefused = !MyMaxEnt::Form.Loaded;
  });
  cmdFacType.DoClick();
  ASSERT_TRUE(clicked);
  EXPECT_FALSE(rankEnabled);
  EXPECT_TRUE(rankRefused);
  ExpectIdle();
}

TEST_F(RunTest, AfterAGLARunTheAPrioriSectionSaysNothingOfRankingValues) {
  Use(kTwoByTwo);
  OpenTheGLAWindow();
  GLA::cmdRun.DoClick();
  // The point of the test depends on this: the name of the last algorithm is still "GLA" when the
  // typology starts, and the a priori section must not be worded for that algorithm.
  ASSERT_EQ(Module1::AlgorithmName, "GLA");
  std::filesystem::create_directories(Module1::OutputFolder);
  WriteFile(Output("TinyAPriori.txt"), "\tC1\tC2\r\nC1\t\t1\r\nC2\r\n");
  mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(true);
  // Drops whatever the learner's run reported, so that the check below concerns the typology
  // alone.
  boxes.Clear();
  cmdFacType.DoClick();
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  EXPECT_EQ(Between(Draft(), "2. A Priori Rankings", "3. Summary Information"), kAPrioriSection);
}

TEST_F(RunTest, AnUnreadableAPrioriFileUnticksTheItem) {
  Use(kTwoByTwo);
  std::filesystem::create_directories(Module1::OutputFolder);
  // "Wrong" is not the abbreviation of a constraint in the input, whose second one is C2, so the
  // table cannot be matched.
  WriteFile(Output("TinyAPriori.txt"), "\tC1\tWrong\r\nC1\t\t1\r\nWrong\r\n");
  mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(true);
  cmdFacType.DoClick();
  // One warning and no more. The run then goes on as if the item had never been ticked: both
  // patterns are found, and the section is left out rather than printed empty.
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Exclamation);
  EXPECT_FALSE(mnuConstrainAlgorithmsByAPrioriRankings.Checked());
  const Lines draft = Draft();
  EXPECT_TRUE(Has(draft, "All rankings were considered."));
  EXPECT_FALSE(Has(draft, "2. A Priori Rankings"));
  EXPECT_TRUE(Has(draft, "There were 2 different output patterns."));
}

// a1 and a3 both violate ConTwo once and differ only in frequency, 3 and 2. a2 has a profile of
// its own and no frequency.
const char* const kDuplicates =
    "\t\t\tConOne\tConTwo\r\n"
    "\t\t\tC1\tC2\r\n"
    "a\ta1\t3\t0\t1\r\n"
    "\ta2\t\t1\t0\r\n"
    "\ta3\t2\t0\t1\r\n";

TEST_F(RunTest, DuplicateProfilesAreReportedAndMergedOnYes) {
  Use(kDuplicates);
  // The answer has to be lined up before the click, because the question comes up in the middle of
  // the run.
  boxes.Answer(platform::Answer::Yes);
  cmdFacType.DoClick();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  const platform::MessageBoxCall& q = boxes.Calls()[0];
  EXPECT_EQ(q.text,
            "There are candidates for the same input that have exactly the same violations.  This usually produces "
            "unreliable results. Pick Yes to deal with this by merging the duplicates into a single virtual "
            "candidate, No to proceed without merging, and Cancel to exit Marlix.");
  EXPECT_EQ(q.title, "Marlix:  Problem with your input file");
  EXPECT_EQ(q.buttons, platform::Buttons::YesNoCancel);
  EXPECT_EQ(q.icon, platform::Icon::Exclamation);
  const Lines draft = Draft();
  // The later candidate is reported as a duplicate of the earlier one, a3 of a1. The section is
  // inserted as number 2, so the summary becomes 3.
  EXPECT_EQ(Between(draft, "2. Candidates with duplicate violations", "3. Summary Information"),
            (Lines{"2. Candidates with duplicate violations", "",
                   "There's a problem with the input file. For input #1, /a/, this candidate: ", "   [a3] ",
                   "violates the same constraints, the same number of times, as this candidate:", "   [a1]", "",
                   "User elected to address this problem by amalgamating candidates with a single violation profile ",
                   "into a single virtual candidate.", "", "", ""}));
  // The merged candidate carries both names, and the blanks after it are counted from the length
  // of the joined name.
  EXPECT_TRUE(Has(draft, "   [a1 & a3]:      yes"));
}

TEST_F(RunTest, DuplicateProfilesKeptApartOnNoAreBothDerived) {
  Use(kDuplicates);
  boxes.Answer(platform::Answer::No);
  cmdFacType.DoClick();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  const Lines draft = Draft();
  EXPECT_EQ(Between(draft, "   [a1]", "3. Summary Information"), (Lines{"   [a1]", "", "User elected to ignore this.", "", "", ""}));
  EXPECT_EQ(Between(draft, "/a/:  ", ""),
            (Lines{"/a/:  ", "   [a1]:           yes", "   [a2]:           yes", "   [a3]:           yes"}));
  // Under C1 >> C2, a1 and a3 tie and each gives a pattern; C2 >> C1 gives a2. That makes three
  // patterns from two rankings, more than there are grammars.
  EXPECT_TRUE(Has(draft, "There were 3 different output patterns."));
}

// File names, inputs and candidates that hold "PARA" are not split into paragraphs.
TEST_F(RunTest, UserTextsHoldingParaReachTheReportWhole) {
  // The file name, both inputs and the candidates contain the marker. a1 and a3 are duplicates, so
  // the names also pass through the duplicate section. PARAc has one candidate that always wins,
  // which puts it among the pairs that imply nothing.
  WriteFile("PARADIGM.txt",
            "\t\t\tConOne\tConTwo\r\n\t\t\tC1\tC2\r\n"
            "PARAa\tPARAa1\t3\t0\t1\r\n\tPARAa2\t\t1\t0\r\n\tPARAa3\t2\t0\t1\r\n"
            "PARAc\tPARAc1\t1\t0\t0\r\n");
  // The input has a name other than Tiny.txt, so the file is chosen here and marked as not yet
  // read, in order that the click reads it.
  LetWindowsDictateTheFile(Path("PARADIGM.txt"));
  Module1::InputFileDigested = false;
  boxes.Answer(platform::Answer::No);
  cmdFacType.DoClick();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  const Lines draft = ReadLines(Output("PARADIGMDraftOutput.txt"));
  EXPECT_TRUE(Has(draft, "Source file:  PARADIGM.txt"));
  EXPECT_TRUE(Has(draft, "There's a problem with the input file. For input #1, /PARAa/, this candidate: "));
  EXPECT_TRUE(Has(draft, "   [PARAa3] "));
  EXPECT_TRUE(Has(draft, "   [PARAa1]"));
  EXPECT_TRUE(Has(draft, "PARAc --> PARAc1"));
  EXPECT_TRUE(Has(draft, Module1::OutputFolder + "PARADIGMTOrder.txt."));
  const Lines quality = ReadLines(Output("PARADIGMQualityOutput.txt"));
  // In the draft the path stands on a line of its own, while the word-processor file keeps the
  // sentence in one line. The path has to come through whole both ways.
  EXPECT_TRUE(Has(quality, "For a tabbed listing of the t-order found here, see the file " + Module1::OutputFolder +
                               "PARADIGMTOrder.txt."));
}

TEST_F(RunTest, CancellingTheDuplicateQuestionEndsTheProgramAndKeepsThePreviousResults) {
  Use(kTwoByTwo);
  cmdFacType.DoClick();
  // The report of a successful run, against which the draft is compared after the cancelled one.
  const Lines before = Draft();
  Use(kDuplicates);
  boxes.Answer(platform::Answer::Cancel);
  // Ending the program is an exception that passes through the click to the caller. The running
  // flag and the result files must therefore be put right while it passes.
  EXPECT_THROW(cmdFacType.DoClick(), platform::ProgramEnded);
  EXPECT_EQ(Draft(), before);
  EXPECT_FALSE(RunningFactorialTypology);
  EXPECT_TRUE(NoResultFileOpen());
}

TEST_F(RunTest, AFailedReadEndsTheRunWithTheHtmlHeadOnly) {
  Use(kTwoByTwo);
  // The file goes away after it was chosen and before it is read, which happens only at the click.
  std::filesystem::remove(Path("Tiny.txt"));
  cmdFacType.DoClick();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  // Tests the start of the text alone, as the path that follows depends on the test's folder.
  EXPECT_EQ(boxes.Calls()[0].text.rfind("Sorry, I can't find the file ", 0), 0u);
  EXPECT_EQ(Draft(), Lines{});
  // The head of the page was already written when the read failed, so the page stops at the
  // opening of its body while the draft has no lines.
  EXPECT_EQ(Html().back(), "<body>");
  ExpectIdle();
  EXPECT_NE(lblProgressWindow.Caption, "I'm done.");
  EXPECT_FALSE(Module1::ResultsAvailable);
}

TEST_F(RunTest, AHeldFileIsNamedAndOnlyItsOpeningIsTriedAgain) {
  Use(kTwoByTwo);
  mnuFTSumFile.SetChecked(true);
  struct Case {
    std::string file, named;
  };
  // One file for each kind of opening: a report, the page and a side file. The message gives the
  // full path for two of them, but the bare name for the page.
  for (const Case& c : {Case{"TinyDraftOutput.txt", Output("TinyDraftOutput.txt")},
                        Case{"ResultsForTiny.htm", "ResultsForTiny.htm"},
                        Case{"TinyFTSum.txt", Output("TinyFTSum.txt")}}) {
    bool held = true;
    // Refuses the file on the first attempt and opens it normally on the next. The switch is
    // turned before raising, because nothing after Raise is reached; otherwise the retry would
    // fail again and again.
    FactorialTypology::SetOpenerForTests([&](int number, const std::string& path) {
      if (held && path == Output(c.file)) {
        held = false;
        platform::Raise(platform::err::PermissionDenied, "held");
      }
      platform::files::OpenForOutput(number, path);
    });
    boxes.Clear();
    cmdFacType.DoClick();
    EXPECT_EQ(boxes.Texts(), Lines{"Error.  Probably what is happening is this:  I'm trying to open the file " +
                                   c.named +
                                   " for purposes of storing my results, but a file of this name is already open.  "
                                   "I suggest you try to find this file, close it, then click OK."});
    const Lines draft = Draft();
    // A retry that restarted more than the opening would write the sections a second time, so each
    // heading has to be there exactly once.
    EXPECT_EQ(std::count(draft.begin(), draft.end(), "2. Summary Information"), 1) << c.file;
    EXPECT_EQ(std::count(draft.begin(), draft.end(), "3. List of Winners"), 1) << c.file;
    EXPECT_EQ(ReadFile(Output("TinyFTSum.txt")), "/a/\t/b/\r\na1\tb2\r\na2\tb1\r\n");
    EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
  }
}

TEST_F(RunTest, AFaultEndsTheRunInOrderAndThePreviousResultsStay) {
  Use(kTwoByTwo);
  cmdFacType.DoClick();
  const Lines before = Draft();
  int yields = 0;
  platform::SetYieldHandler([&] {
    // The counter starts after the first run, so this is the second yield of the run under test.
    // Testing for equality raises the error once and leaves any later yields alone.
    if (++yields == 2) platform::Raise(platform::err::DeviceIO, "Device I/O error");
  });
  cmdFacType.DoClick();
  EXPECT_EQ(boxes.Texts(), Lines{"Program error, specifically:  Device I/O error" + std::string(kProgramError) +
                                 Module1::SupportContactText +
                                 ", specifying error #84575, and including a copy of your input file."});
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Critical);
  EXPECT_EQ(Draft(), before);
  // Temporaries have names that begin with a dot. One found here would mean that the failed run
  // did not clean up after itself.
  for (const auto& entry : std::filesystem::directory_iterator(Module1::OutputFolder))
    EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
  ExpectIdle();
  // Nothing of the failed run leaks into a later ranking run.
  platform::SetYieldHandler(nullptr);
  optConstraintDemotion.SetValue(true);
  chkArguerOn.SetValue(0);
  boxes.Clear();
  // A different algorithm writes the draft next. Its own title as the first line shows that it is
  // neither mixed with nor replaced by output of the failed typology.
  cmdRank.DoClick();
  EXPECT_EQ(Draft().front(), "Results of Applying Recursive Constraint Demotion to Tiny.txt");
}

// A disk that fills up at any of the run's last bytes: the three result files and the side files
// stay those of the run before, all of them, and no temporary is left.
TEST_F(RunTest, ADiskFullAtTheLastBytesKeepsThePreviousResultAndSideFiles) {
  mnuFTSumFile.SetChecked(true);
  mnuCompactFTFile.SetChecked(true);
  auto read = [this] {
    // The six files in a fixed order, so that two states of the folder compare as two lists and a
    // single changed file is enough to make them differ.
    std::vector<std::string> all;
    for (const char* name : {"TinyDraftOutput.txt", "TinyQualityOutput.txt", "ResultsForTiny.htm", "TinyFTSum.txt",
                             "TinyCompactSum.txt", "TinyTOrder.txt"})
      all.push_back(ReadFile(Output(name)));
    return all;
  };
  auto run = [] { platform::RunHandler([] { cmdFacType.DoClick(); }); };
  auto attacked = [this] { Use(kTwoByTwo); };
  // Measured first, because the measuring runs write files under the same names. The run that
  // produces the "previous" files has to come after them.
  const long long room = testing_support::RoomARunNeeds(boxes, attacked, run);
  // The previous run had other tableaux under the same name: its files differ from the attacked run's.
  Use("\t\t\tConOne\tConTwo\r\n\t\t\tC1\tC2\r\na\ta1\t1\t0\t1\r\n\ta2\t\t1\t0\r\n");
  cmdFacType.DoClick();
  // Taken from an input without /b/. If the files were equal to those of the attacked run, a
  // replaced file could not be told from a kept one.
  const std::vector<std::string> previous = read();
  testing_support::ExpectALateFullDiskKeeps(boxes, attacked, run, room, read, previous, Module1::OutputFolder,
                                            [this] { ExpectIdle(); });
}

// A run that fails at its very end says so on the progress label, whatever its last step showed.
TEST_F(RunTest, AFullDiskAtTheEndSaysOnTheLabelThatTheRunFailed) {
  mnuIncludeRankingInFTResults.SetChecked(true);
  auto run = [] { platform::RunHandler([] { cmdFacType.DoClick(); }); };
  auto attacked = [this] { Use(kTwoByTwo); };
  const long long room = testing_support::RoomARunNeeds(boxes, attacked, run);
  attacked();
  boxes.Clear();
  // One byte less than the run needs, so that the failure comes as late as it can, when the label
  // has already gone through its normal texts.
  platform::files::SimulateFullDisk(room - 1);
  run();
  // Lifts the limit before the assertions, since the fatal one returns from the test and would
  // otherwise leave the disk full for the tests that follow.
  platform::files::SimulateFullDisk(-1);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(lblProgressWindow.Caption, "The factorial typology failed.");
  ExpectIdle();
}

// Exit during the search's yields ends the program: every file of the run before stays as it was.
TEST_F(RunTest, ExitDuringTheSearchLeavesThePreviousFiles) {
  Use(kTwoByTwo);
  mnuFTSumFile.SetChecked(true);
  mnuCompactFTFile.SetChecked(true);
  mnuIncludeRankingInFTResults.SetChecked(true);
  cmdFacType.DoClick();
  // Includes hidden files, so a temporary left behind makes the comparison fail just as a changed
  // result would.
  auto snapshot = [] { return testing_support::FolderContents(Module1::OutputFolder, testing_support::Hidden::Included); };
  const auto previous = snapshot();
  // Exits at the first yield of the second run. The handler is set after the first run, which has
  // to finish to give files worth keeping.
  platform::SetYieldHandler([] { Form1::cmdExit_Click(); });
  EXPECT_THROW(cmdFacType.DoClick(), platform::ProgramEnded);
  EXPECT_EQ(snapshot(), previous);
}

// Inputs /i1/, /i2/ ... of two candidates each, every choice derivable: 2 to the number of inputs patterns.
std::string IndependentPairs(int inputs) {
  std::string names;
  for (int c = 1; c <= 2 * inputs; ++c) names += "\tC" + std::to_string(c);
  std::string text = "\t\t" + names + "\r\n\t\t" + names + "\r\n";
  for (int i = 1; i <= inputs; ++i) {
    std::string a, b;
    for (int c = 1; c <= 2 * inputs; ++c) {
      // Input i uses two constraints that no other input touches: a violates number 2i-1 and b
      // number 2i. For input 2 these are C3 and C4, and C3 >> C4 selects b2 whatever the rest of
      // the ranking. Four inputs thus give 2 x 2 x 2 x 2 = 16 patterns.
      a += c == 2 * i - 1 ? "\t1" : "\t0";
      b += c == 2 * i ? "\t1" : "\t0";
    }
    const std::string n = std::to_string(i);
    text += "i" + n + "\ta" + n + "\t1" + a + "\r\n\tb" + n + "\t" + b + "\r\n";
  }
  return text;
}

// A typology that does not fit in memory stops with a message saying how far it came, whether the
// bound of the patterns' memory or a failed allocation stops it, in the search or in the reports;
// every file of the run before stays as it was.
TEST_F(RunTest, ATypologyTooLargeForMemoryStopsAndThePreviousResultsStay) {
  const std::string tooLarge = "The factorial typology of Tiny.txt is too large to compute here: ";
  const std::string kept = " would need more memory than the program can have here. The results of the previous "
                           "run are kept.";
  // Returns a function that sets the trap, and does not set it right away, so that the normal run
  // at the start of each case is not caught. The caption is copied into both lambdas, because it
  // has to outlive the call.
  auto failAt = [](std::string caption) {
    return [caption] {
      platform::SetYieldHandler([caption] {
        if (lblProgressWindow.Caption == caption) throw std::bad_alloc();
      });
    };
  };
  // Each message names the last input that was finished, with its pattern count doubling from 2 to
  // 4, 8 and 16. When the label shows form #3, two inputs are done, so the text speaks of input #2
  // and 4 patterns. A failure during the reports comes after all four, with 16.
  const struct {
    const char* name;
    std::function<void()> limit;
    std::string message;
  } cases[] = {
      {"bound", [] { FactorialTypology::SimulateMemoryForPatterns(200); },
       "by input #3 of 4, /i3/, the search had found 8 output patterns, and input #4"},
      {"search", failAt("Doing form #3 out of 4"),
       "by input #2 of 4, /i2/, the search had found 4 output patterns, and input #3"},
      {"reports", failAt("Compiling output files..."),
       "by input #4 of 4, /i4/, the search had found 16 output patterns, and reporting them"},
  };
  mnuFTSumFile.SetChecked(true);
  mnuCompactFTFile.SetChecked(true);
  mnuIncludeRankingInFTResults.SetChecked(true);
  auto snapshot = [] { return testing_support::FolderContents(Module1::OutputFolder, testing_support::Hidden::Included); };
  for (const auto& c : cases) {
    Use(IndependentPairs(4));
    // Each case begins with a complete run, so that there are results to keep. The limit is set
    // only after the folder has been recorded.
    cmdFacType.DoClick();
    const auto previous = snapshot();
    boxes.Clear();
    c.limit();
    cmdFacType.DoClick();
    EXPECT_EQ(boxes.Texts(), Lines{tooLarge + c.message + kept}) << c.name;
    // Fatal, because the next line indexes the first box and would read past the end if there were
    // none.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(snapshot(), previous) << c.name;
    EXPECT_EQ(lblProgressWindow.Caption, "The factorial typology is too large to compute here.") << c.name;
    ExpectIdle();
    // Both limits are lifted here, whichever was set, or the normal run that opens the next case
    // would fail as well.
    platform::SetYieldHandler(nullptr);
    FactorialTypology::SimulateMemoryForPatterns(-1);
  }
}

// "PARA" breaks a paragraph's line only in the program's own texts: names and file names that hold
// it stand whole in every file.
TEST_F(RunTest, NamesHoldingPARAStandWhole) {
  // The marker stands in the middle of the input's name and at the start of a candidate's and the
  // file's. a2 and a3 both violate One once, which brings up the duplicate question and puts the
  // names into its text.
  WriteFile("PARAMS.txt",
            "\t\t\tOne\tTwo\r\n\t\t\tC1\tC2\r\n"
            "xPARAy\tPARAa1\t1\t0\t1\r\n\ta2\t\t1\t0\r\n\ta3\t\t1\t0\r\n");
  LetWindowsDictateTheFile(Path("PARAMS.txt"));
  Module1::InputFileDigested = false;
  boxes.Answer(platform::Answer::No);
  cmdFacType.DoClick();
  const Lines draft = ReadLines(Output("PARAMSDraftOutput.txt"));
  const Lines quality = ReadLines(Output("PARAMSQualityOutput.txt"));
  const Lines html = ReadLines(Output("ResultsForPARAMS.htm"));
  EXPECT_TRUE(Has(draft, "Source file:  PARAMS.txt"));
  EXPECT_TRUE(Has(html, "<p><p>Source file:  PARAMS.txt"));
  EXPECT_TRUE(Has(draft, "There's a problem with the input file. For input #1, /xPARAy/, this candidate: "));
  // The draft spreads this message over several lines, whereas here it is one line. The program's
  // own breaks are taken out, and the name of the input still has to stay in one piece.
  EXPECT_TRUE(Has(quality, "There's a problem with the input file. For input #1, /xPARAy/, this candidate:    [a3] "
                           "violates the same constraints, the same number of times, as this candidate:   [a2]"));
  // With a single input there is no other output to imply, so all three pairs land in this list.
  EXPECT_EQ(Between(draft, "Nothing is implicated by these input-output pairs:", "Input   Candidate"),
            (Lines{"Nothing is implicated by these input-output pairs:", "", "xPARAy --> PARAa1", "", "xPARAy --> a2",
                   "", "xPARAy --> a3", ""}));
  EXPECT_TRUE(Has(quality, "xPARAy --> PARAa1"));
  EXPECT_TRUE(Has(draft, Output("PARAMSTOrder.txt") + "."));
  EXPECT_TRUE(Has(quality, "For a tabbed listing of the t-order found here, see the file " + Output("PARAMSTOrder.txt") + "."));
}

}  // namespace
}  // namespace typology_test
