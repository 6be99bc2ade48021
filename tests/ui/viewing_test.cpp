// View Results in each view mode, the internal viewer, and "Show how ranking was done".
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/events.h"
#include "platform/files.h"
#include "startup/settings.h"
#include "ui/main_window_fixture.h"
#include "ui/viewing.h"

namespace {

using namespace Form1;
using platform::Answer;
using platform::Icon;

// Clicks View Results and its menu relatives, then checks which program was started with which
// file, or what the internal viewer holds, and which message boxes appeared. SetUp leaves the
// state after a finished run: a plain result, a print version and a web page on disk, with
// ResultsAvailable set. ResultsViewer holds the chosen mode and steers the click; fake programs
// write their arguments to logs, which the tests read back. The button's font starts at 10 points
// bold, and a click that gets to its end makes it 8 points regular, so the font tells success from
// an early stop. The last tests show the ranking trace through the same viewer and programs.
class Viewing : public ui_testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteFile(Output("DraftOutput.txt"), "Result\r\n\r\nA >> B\r\n");
    WriteFile(Output("QualityOutput.txt"), "\\h1Result\r\n");
    WriteFile(Module1::OutputFolder + "ResultsForIlokano.htm", "<html></html>\r\n");
    Module1::ResultsAvailable = true;
    cmdViewResults.Font.Size = 10;
    cmdViewResults.Font.Bold = true;
  }
  std::string HtmlFile() const { return Module1::OutputFolder + "ResultsForIlokano.htm"; }
  std::string Lines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
  }
};

TEST_F(Viewing, EachModeShowsItsFileWithItsProgram) {
  struct Case {
    const char* mode;
    bool wordProcessor;
    const char* log;     // the program expected to start
    std::string shown;   // with this one argument
    // ResultsViewer after the click. It differs from the mode before it in the second case, where
    // a missing word processor turns "User specified" into "Shell execute" for later views too.
    const char* modeAfter;
  };
  const Case cases[] = {
      {"User specified", true, "writer.log", Output("DraftOutput.txt"), "User specified"},
      {"User specified", false, "opened.log", Output("DraftOutput.txt"), "Shell execute"},
      {"Shell execute", true, "opened.log", Output("DraftOutput.txt"), "Shell execute"},
      {"WebPage", true, "opened.log", HtmlFile(), "WebPage"},
      {"PrepareForPrinting", true, "writer.log", Output("QualityOutput.txt"), "PrepareForPrinting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.wordProcessor ? " with" : " without") + " a word processor");
    // The fake programs append to their logs, so a line left from the case before would be read as
    // a second argument.
    std::remove(Path("opened.log").c_str());
    std::remove(Path("writer.log").c_str());
    FakeOpener();
    // Points at no program first, because a word processor made for an earlier case is still on
    // disk and its location would otherwise carry over. FakeWordProcessor then sets the working
    // location where the case asks for one.
    Module1::WordProcessorLocation = Path("programs/none");
    if (c.wordProcessor) FakeWordProcessor();
    // The case before left the font at 8 points regular; without this reset the font checks below
    // could pass on its result.
    cmdViewResults.Font = {"MS Sans Serif", 10, true};
    ResultsViewer = c.mode;

    cmdViewResults_Click();

    // Waits for the log, since a started program may still be running when the click returns.
    EXPECT_EQ(Log(c.log, true), Arg(c.shown));
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(ResultsViewer, c.modeAfter);
    EXPECT_FALSE(txtViewOutput.Visible);
    EXPECT_EQ(cmdViewResults.Font.Size, 8);
    EXPECT_FALSE(cmdViewResults.Font.Bold);
  }
}

TEST_F(Viewing, InternalViewerAlsoForPCWriteAndNoMode) {
  FakeOpener();
  for (const char* mode : {"InternalViewer", "PCWrite", ""}) {
    SCOPED_TRACE(mode);
    ResultsViewer = mode;
    // The text is emptied and the main arrangement restored, so that neither the text nor the
    // visible viewer can be left over from the mode before.
    txtViewOutput.Text.clear();
    mnuReturnToMainMenu_Click();
    cmdViewResults_Click();
    // The viewer joins lines with "\n" alone, whatever the file has: the "\r\n" endings on disk
    // are gone, and the blank line is kept.
    EXPECT_EQ(txtViewOutput.Text, "Result\n\nA >> B\n");
    EXPECT_TRUE(txtViewOutput.Visible);
    EXPECT_FALSE(cmdRank.Visible);
    EXPECT_TRUE(mnuReturnToMainMenu.Visible);
    EXPECT_EQ(ResultsViewer, mode);  // the settings keep what was chosen
    EXPECT_EQ(Log("opened.log"), "");
    EXPECT_EQ(cmdViewResults.Font.Size, 8);
  }
  EXPECT_TRUE(boxes.Calls().empty());
  // Number 1 must be free again, so the viewer has closed what it read.
  EXPECT_FALSE(platform::files::IsOpen(1));
}

TEST_F(Viewing, ViewerHoldsTwoThousandLinesAndOffersTheRestElsewhere) {
  FakeOpener();
  ResultsViewer = "InternalViewer";
  WriteFile(Output("DraftOutput.txt"), Lines(2000));
  cmdViewResults_Click();
  EXPECT_TRUE(txtViewOutput.Visible);
  EXPECT_EQ(txtViewOutput.Text.substr(0, 14), "line 1\nline 2\n");
  EXPECT_TRUE(boxes.Calls().empty());

  mnuReturnToMainMenu_Click();
  txtViewOutput.Text.clear();
  WriteFile(Output("DraftOutput.txt"), Lines(2001));
  // The answer is queued before the click, because the box is asked and answered inside it.
  boxes.Answer(Answer::Yes);
  cmdViewResults_Click();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Your output file is too big to be displayed in Marlix.  Click Yes to display it with your word "
            "processor; No to exit Marlix.\n\nIf you choose to view the output file some other way, note that it is "
            "located in the following place:\n\n" +
                Output("DraftOutput.txt"));
  EXPECT_EQ(boxes.Calls()[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
  // Although the box speaks of a word processor, Yes goes to the desktop opener here. The log is
  // read without waiting, so this relies on the opener having finished when the click returns.
  EXPECT_EQ(Log("opened.log"), Arg(Output("DraftOutput.txt")));
  EXPECT_FALSE(txtViewOutput.Visible);
  // The lines read before the limit was passed must not stay behind in the hidden viewer.
  EXPECT_EQ(txtViewOutput.Text, "");
  // Giving up part way through the file must still close it; the first four numbers are tried so
  // that a leak shows whichever of them was used.
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(platform::files::IsOpen(n));

  // No ends the program through the exit sequence, which keeps the settings.
  boxes.Answer(Answer::No);
  // The file still has 2001 lines, so the same question comes again. The end of the program
  // arrives as an exception, which lets the test look at what was saved first.
  EXPECT_THROW(cmdViewResults_Click(), platform::ProgramEnded);
  EXPECT_TRUE(platform::files::FileExists(Module1::SafePlace + "/" + kSettingsName));
}

TEST_F(Viewing, BeforeAnyRun) {
  Module1::ResultsAvailable = false;
  ResultsViewer = "InternalViewer";
  const std::string question =
      "You haven't run the program yet.  Click Yes to see the results of the last time Marlix was run, else click "
      "No and click Rank or Factorial Typology.";
  boxes.Answer(Answer::No);
  cmdViewResults_Click();
  ASSERT_EQ(boxes.Texts(), std::vector<std::string>{question});
  EXPECT_FALSE(txtViewOutput.Visible);
  EXPECT_EQ(cmdViewResults.Font.Size, 10);  // stopped before the end

  // Yes shows the files of an earlier run although ResultsAvailable was false at the start.
  boxes.Clear();
  boxes.Answer(Answer::Yes);
  cmdViewResults_Click();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{question});
  EXPECT_EQ(txtViewOutput.Text, "Result\n\nA >> B\n");

  boxes.Clear();
  // With no file left there are no earlier results to offer, so a single message replaces the
  // question.
  std::remove(Output("DraftOutput.txt").c_str());
  cmdViewResults_Click();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "I can't display an output.  I conjecture that this is because you haven't run the "
                               "program yet.  Click on Rank or Factorial Typology first, then try View again."});
}

// The steps break one thing at a time and put it back where a later step needs it, so their order
// matters. Boxes are cleared between steps because the checks expect exactly one message.
TEST_F(Viewing, MissingFilesAndFailingPrograms) {
  Module1::SupportContactText = "the support desk";
  // The plain result file gone after a run.
  std::remove(Output("DraftOutput.txt").c_str());
  // ResultsAvailable is true here, so a missing file is reported as an error with a number, unlike
  // the mild message given before a run.
  cmdViewResults_Click();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "I can't find the output file generated by Marlix.  It is supposed to be located at:\n\n" +
                Output("DraftOutput.txt") +
                "\n\nI suggest you rerun Marlix and try again.  If this doesn't work, then there is a program "
                "error; please contact the support desk, specifying error #41126.");
  WriteFile(Output("DraftOutput.txt"), "Result\r\n");

  // No web page.
  boxes.Clear();
  ResultsViewer = "WebPage";
  std::remove(HtmlFile().c_str());
  cmdViewResults_Click();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Sorry, I can't find the file " + Module1::OutputFolder +
                                                    "ResultsForIlokano.htm.  Click OK to continue."});

  // The desktop has no program for the page.
  boxes.Clear();
  WriteFile(HtmlFile(), "<html></html>");
  // The page exists and the opener starts, but its exit status of 3 counts as a failure to show
  // the file.
  FakeOpener("exit 3");
  cmdViewResults_Click();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Sorry, I'm having trouble displaying your output file.  You may want to open it from "
                               "outside Marlix; it is located at:\n\n" +
                               HtmlFile() + "\n\nClick OK to return to the main Marlix screen."});
  // None of the three failed clicks so far got as far as changing the font.
  EXPECT_EQ(cmdViewResults.Font.Size, 10);

  // No word processor for printing.
  boxes.Clear();
  // The location is named in the message but holds no program. Unlike "User specified", printing
  // does not fall back on the desktop opener.
  Module1::WordProcessorLocation = Path("programs/winword");
  ResultsViewer = "PrepareForPrinting";
  cmdViewResults_Click();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Error.  I conjecture that your computer doesn't have a word processor in the location " +
                Path("programs/winword") +
                ".  \n\nYou can fix this by using Notepad to edit MarlixAuxiliarySoftwareLocations.txt, which is "
                "located at " +
                Path("program") +
                "/MarlixAuxiliarySoftwareLocations.txt.  Change the line that follows location of your word "
                "processor:, indicating where your word processor really is.  \n\nFor now, it you want to look at "
                "your results, exit Marlix, and use a word processor to open either " +
                Output("DraftOutput.txt") + " or " + Output("QualityOutput.txt") + ".");

  // No desktop opener at all.
  boxes.Clear();
  // Removing the fake is not enough, as the machine may have a real xdg-open; PATH is cut down to
  // the test's own folder so that no opener can be found.
  std::remove(Path("bin/xdg-open").c_str());
  ::setenv("PATH", Path("bin").c_str(), 1);
  ResultsViewer = "Shell execute";
  cmdViewResults_Click();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  // Having no opener is reported as a program error with the critical icon, while a missing word
  // processor above gets the milder exclamation.
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Critical);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Program error.  Please contact the support desk, including a copy of your input file and specifying "
            "error #32228.");
}

TEST_F(Viewing, ViewMenuChoosesTheModeAndShows) {
  FakeOpener();
  // Starts with the hint for new users in the caption; choosing from the View menu must shorten
  // it.
  cmdViewResults.SetCaption("&View Results (see View menu for options)");
  mnuViewAsWebPage_Click();
  EXPECT_EQ(ResultsViewer, "WebPage");
  EXPECT_EQ(cmdViewResults.Caption, "View Results");
  EXPECT_EQ(Log("opened.log"), Arg(HtmlFile()));

  // The mode is kept in the settings.
  SaveUserChoices();
  // Emptied so that the value checked below can come just from the settings file, which proves
  // both the saving and the reading.
  ResultsViewer.clear();
  ReadMarlixIni();
  EXPECT_EQ(ResultsViewer, "WebPage");

  // From the viewer arrangement, "View result in Marlix" starts from the main one.
  PrepareTheScreenToShowAFile();
  // New text, so that the viewer must read the file again to pass.
  WriteFile(Output("DraftOutput.txt"), "again\r\n");
  mnuViewHere_Click();
  EXPECT_EQ(ResultsViewer, "InternalViewer");
  EXPECT_EQ(txtViewOutput.Text, "again\n");
  EXPECT_TRUE(txtViewOutput.Visible);

  FakeWordProcessor();
  mnuPrintMenuPrepareForPrinting_Click();
  EXPECT_EQ(ResultsViewer, "PrepareForPrinting");
  EXPECT_EQ(Log("writer.log", true), Arg(Output("QualityOutput.txt")));
  // The word processor's log has a line from the print command; without removal the next check
  // would find two arguments.
  std::remove(Path("writer.log").c_str());
  mnuViewCuston_Click();
  EXPECT_EQ(ResultsViewer, "User specified");
  EXPECT_EQ(Log("writer.log", true), Arg(Output("DraftOutput.txt")));
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(Viewing, RunButtonsComeBackOnlyWhenNoRunIsGoing) {
  FakeOpener();
  ResultsViewer = "Shell execute";
  // An empty handler is enough to make Rank count as available; a button whose Click is null must
  // stay disabled when the run buttons come back.
  cmdRank.Click = [] {};
  cmdFacType.Click = nullptr;  // a run that does not exist stays unavailable
  cmdRank.SetEnabled(false);
  cmdFacType.SetEnabled(false);
  {
    // The run counts as going for as long as this object lives, that is, to the closing brace.
    // Both view commands are tried inside, and neither may enable a button.
    RunGoing going;
    cmdViewResults_Click();
    mnuShowHowRankingWasDone_Click();
    EXPECT_FALSE(cmdRank.Enabled);
  }
  // The same click after the scope has ended does enable Rank, so it was the run that held it
  // back.
  cmdViewResults_Click();
  EXPECT_TRUE(cmdRank.Enabled);
  EXPECT_FALSE(cmdFacType.Enabled);
}

// The caller opens the file and passes its number; 7 shows that the function does not depend on
// the number View Results would use.
TEST_F(Viewing, FillTheOutputWindowTakesAnyFileNumber) {
  WriteFile(Output("Other.txt"), "first\r\nsecond\r\n");
  int n = 7;
  platform::files::OpenForInput(n, Output("Other.txt"));
  EXPECT_TRUE(FillTheOutputWindow(n));
  EXPECT_EQ(txtViewOutput.Text, "first\nsecond\n");
  EXPECT_TRUE(platform::files::IsOpen(7));  // the caller's to close
  platform::files::Close(7);

  // A number that is not open: the main arrangement and False.
  PrepareTheScreenToShowAFile();
  int closed = 9;
  EXPECT_FALSE(FillTheOutputWindow(closed));
  EXPECT_FALSE(txtViewOutput.Visible);
  EXPECT_FALSE(platform::files::IsOpen(1));
}

// Shares the files and fonts set up by Viewing but has its own suite name, so the trace tests can
// be run and reported separately.
class ShowHowRankingWasDone : public Viewing {};

TEST_F(ShowHowRankingWasDone, ConstraintDemotionTraceInTheViewer) {
  optConstraintDemotion.SetValue(true);
  WriteFile(Module1::OutputFolder + "HowIRankedIlokano.txt", "Stratum 1\r\n  Onset\r\n");
  // A leftover progress message would stand beside the trace, so the command must clear it; the
  // caption is filled here to make that visible.
  lblProgressWindow.SetCaption("I'm done.");
  mnuShowHowRankingWasDone_Click();
  EXPECT_EQ(txtViewOutput.Text, "Stratum 1\n  Onset\n");
  EXPECT_TRUE(txtViewOutput.Visible);
  EXPECT_TRUE(mnuReturnToMainMenu.Visible);
  EXPECT_EQ(lblProgressWindow.Caption, "");
  EXPECT_TRUE(boxes.Calls().empty());

  // Maximum Entropy chosen looks for the same trace; here it is missing.
  optMaximumEntropy.SetValue(true);
  // The trace was found a moment ago, so it has to be removed to show by the file name in the
  // message which trace is looked for.
  std::remove((Module1::OutputFolder + "HowIRankedIlokano.txt").c_str());
  mnuShowHowRankingWasDone_Click();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Sorry, I can't find your file " + Module1::OutputFolder +
                                                    "HowIRankedIlokano.txt.  Click OK to continue."});
}

// The GLA reads a different file, FullHistory.xls, and goes through three stages: no file, a
// working spreadsheet program, then no program that can show it.
TEST_F(ShowHowRankingWasDone, GlaHistory) {
  optGLA.SetValue(true);
  mnuShowHowRankingWasDone_Click();
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{
                "I can't find the file needed to display how ranking worked.  Be sure that before you run the GLA, "
                "you selected Print File With History of All Actions from the Options menu of the GLA screen.\n\n"
                "Click OK to return to the main Marlix screen."});

  boxes.Clear();
  // The history is tab-separated text in spite of its suffix, which is why a desktop program may
  // stand in for the spreadsheet.
  WriteFile(Output("FullHistory.xls"), "Trial\tOnset\r\n");
  FakeSpreadsheet();
  mnuShowHowRankingWasDone_Click();
  EXPECT_EQ(Log("sheet.log", true), Arg(Output("FullHistory.xls")));

  // No spreadsheet program, and nothing on the desktop that shows the file.
  Module1::SpreadsheetLocation = Path("programs/excel");
  // With no spreadsheet at its location the desktop opener is tried next, as its log shows, and
  // the long message follows when that fails too.
  FakeOpener("exit 3");
  mnuShowHowRankingWasDone_Click();
  EXPECT_EQ(Log("opened.log"), Arg(Output("FullHistory.xls")));
  // Boxes were last cleared before the successful spreadsheet view, so a count of one also shows
  // that view was silent.
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "In order to show how ranking was done, I need to have a copy of Excel, or some other spreadsheet "
            "program, or at least some program that can display tab-separated text. I'm currently looking for this "
            "program in this location:\n\n" +
                Path("programs/excel") + "\n\nPlease open the file\n\n" + Path("program") +
                "/MarlixAuxiliarySoftwareLocations.txt\n\nand type in the location of your spreadsheet program on "
                "the relevant line.  Then rerun Marlix.\n\nYou may also want to try opening the relevant file "
                "outside of Marlix.  It is located at:\n\n" +
                Output("FullHistory.xls") + "\n\nClick OK to return to the main Marlix screen.");
}

}  // namespace
