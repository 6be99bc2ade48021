// The "What is it?" boxes, the Help menu's manuals and about box, and the typology summary viewers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "gla/window.h"
#include "maxent/maxent_window.h"
#include "platform/controls.h"
#include "ui/about_box.h"
#include "startup/startup.h"
#include "ui/help.h"
#include "ui/main_window_fixture.h"

namespace {

using namespace Form1;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Each test puts a fake outside program in place, clicks a control and then compares two records:
// the message boxes shown and the log of arguments the program was given. The base fixture points
// the program folder at "program" but puts no manual there, so a manual is missing unless the test
// writes one. Pdf() and Doc() give the full paths that the handlers must name in their messages
// and pass on.
class Help : public ui_testing::MainWindowTest {
 protected:
  std::string Pdf() const { return Path("program/MarlixManual_2.3.2.pdf"); }
  std::string Doc() const { return Path("program/MarlixManual.doc"); }
};

// Closing question of the first and last boxes in the table below; the other three end with
// kVisit. Both are char pointers, which + cannot join to a literal, hence the std::string around
// them there.
const char* const kArchivePapers =
    "If you're connected to the Web, click Yes to open the archive of the papers on the algorithm, else No to return "
    "to the main Marlix screen.";
const char* const kVisit =
    "If you're connected to the Web, click Yes to visit this link, else No to return to the main Marlix screen.";

TEST_F(Help, EachWhatIsItBoxExplainsItsAlgorithmAndYesOpensOnePage) {
  // Holds pointers to the window's own buttons, so the loop clicks the real controls and not
  // copies.
  const std::pair<platform::CommandButton*, std::string> cases[] = {
      {&cmdIdentifyCD,
       "Constraint Demotion is a very fast algorithm that ranks every constraint as high as the data will permit.  "
       "References:  the papers on Constraint Demotion by its authors, collected in the Rutgers Optimality "
       "Archive.\n\n" + std::string(kArchivePapers)},
      {&cmdIdentifyLFCD,
       "Low-Faithfulness Constraint Demotion attempts to form a maximally restrictive grammar by ranking "
       "Faithfulness constraints as low as possible.  Reference:\n\nthe papers on Low-Faithfulness Constraint "
       "Demotion in the Rutgers Optimality Archive, https://roa.rutgers.edu/.\n\n" + std::string(kVisit)},
      {&cmdIdentifyBCD,
       "Biased Constraint Demotion attempts to form a maximally restrictive grammar by ranking Faithfulness "
       "constraints as low as possible.  Reference:\n\nthe papers on Biased Constraint Demotion in the Rutgers "
       "Optimality Archive, https://roa.rutgers.edu/.\n\n" + std::string(kVisit)},
      {&cmdIdentifyGLA,
       "The Gradual Learning Algorithm learns stochastic grammars in which ranking is expressed by assigning each "
       "constraint a value along a scale.  It can be used for analyzing free variation and for matching corpus "
       "frequencies.  Reference:  the papers on the Gradual Learning Algorithm by its authors, downloadable from "
       "\n\nhttps://roa.rutgers.edu/.\n\n" + std::string(kVisit)},
      {&cmdIdentifyMaximumEntropy,
       "The Maximum Entropy model is a non-OT model that assigns a weight to every constraint, and outputs a "
       "probability for each candidate.  Reference:  the papers on Maximum Entropy grammars by its authors, in the "
       "Rutgers Optimality Archive at\n\nhttps://roa.rutgers.edu/\n\n" + std::string(kArchivePapers)},
  };
  FakeOpener();
  for (const auto& [button, text] : cases) {
    SCOPED_TRACE(button->Name);
    // The fake opener appends to its log, so without this the page opened for one button would
    // still be there when the next is checked for silence after No.
    std::remove(Path("opened.log").c_str());
    boxes.Clear();
    // The answer has to be set before the click, because the box is asked and answered inside
    // DoClick.
    boxes.Answer(Answer::No);
    button->DoClick();
    // An ASSERT, since the checks below index the first call: with no box shown, the test must
    // stop here.
    ASSERT_EQ(boxes.Texts(), std::vector<std::string>{text});
    EXPECT_EQ(boxes.Calls()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(boxes.Calls()[0].icon, Icon::Information);
    EXPECT_EQ(boxes.Calls()[0].title, "Marlix");
    // Log gives an empty string when the file does not exist, so this holds only if No started no
    // program.
    EXPECT_EQ(Log("opened.log"), "");
    boxes.Answer(Answer::Yes);
    button->DoClick();
    // One bracketed line means the opener ran once with one argument. The log is read without
    // waiting, so the opener must have finished by the time DoClick returns.
    EXPECT_EQ(Log("opened.log"), Arg("https://roa.rutgers.edu/"));
  }
}

TEST_F(Help, PdfManualOpensThroughTheDesktop) {
  FakeOpener();
  WriteFile(Pdf(), "%PDF-1.4\n");
  mnuOpenHelpAsPDF.DoClick();
  EXPECT_EQ(Log("opened.log"), Arg(Pdf()));
  EXPECT_TRUE(boxes.Texts().empty());
}

// Pdf() is deliberately not written here. The empty log at the end shows that the handler finds
// the file missing before it tries the desktop.
TEST_F(Help, MissingPdfManualIsNamedWithItsVersion) {
  FakeOpener();
  mnuOpenHelpAsPDF.DoClick();
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Sorry, I can't find\n\n" + Pdf() +
                                     ",\n\nwhich is the PDF version of the manual.\n\nYou may have better luck trying "
                                     "to open this file outside of Marlix.\n\nClick OK to return to the main Marlix "
                                     "screen."});
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
  EXPECT_EQ(Log("opened.log"), "");
}

TEST_F(Help, NoProgramForPdfFilesOffersTheReaderDownload) {
  // The fake notes its arguments before it runs this body, so a failed attempt still leaves its
  // line in the log.
  FakeOpener("exit 3");
  WriteFile(Pdf(), "%PDF-1.4\n");
  const std::string question =
      "I can't find your copy of the Adobe Acrobat Reader, needed to read the PDF version of the manual.\n\nIf you "
      "don't have the Acrobat Reader, download it from\n\nhttps://pdfreaders.org/\n\nand try again.\n\nIf you do "
      "have the Reader, then there is a program error.  Please contact " + Module1::SupportContactText +
      ", specifying error #99457.\n\nClick Yes if you would like to try downloading the Adobe Acrobat Reader, No to "
      "return to the main Marlix screen.";
  boxes.Answer(Answer::No);
  mnuOpenHelpAsPDF.DoClick();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{question});
  EXPECT_EQ(boxes.Calls()[0].buttons, Buttons::YesNo);
  EXPECT_EQ(Log("opened.log"), Arg(Pdf()));
  boxes.Answer(Answer::Yes);
  mnuOpenHelpAsPDF.DoClick();
  // The log is not cleared between the clicks: the first line is from the click answered No, the
  // second from the retry, and the third is the download page that Yes asks for. The order counts.
  EXPECT_EQ(Log("opened.log"), Arg(Pdf()) + Arg(Pdf()) + Arg("https://pdfreaders.org/"));
}

TEST_F(Help, WordManualGoesToTheWordProcessorElseTheDesktop) {
  WriteFile(Doc(), "<html></html>");
  FakeOpener();
  FakeWordProcessor();
  mnuViewManual_Click();
  // The word processor is not waited for by the program, so Log is told to poll, up to 500 times
  // at 10 ms, until a whole line has been written.
  EXPECT_EQ(Log("writer.log", true), Arg(Doc()));
  EXPECT_EQ(Log("opened.log"), "");

  // Nothing exists at this place, so the manual must fall through to the desktop opener, whose log
  // was still empty until now.
  Module1::WordProcessorLocation = Path("programs/none");
  mnuViewManual_Click();
  EXPECT_EQ(Log("opened.log"), Arg(Doc()));
  EXPECT_TRUE(boxes.Texts().empty());

  // Now both routes fail, and only then does the box appear, naming the file where the word
  // processor's location is set.
  FakeOpener("exit 3");
  mnuViewManual_Click();
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Currently, Help consists of using your word processor to show you the "
                                     "manual.\n\nBut I can't find your word processor for this purpose.  Please open "
                                     "this file:\n\n" + Path("program/MarlixAuxiliarySoftwareLocations.txt") +
                                     "\n\nand type in the name and location of your word processor.  Then try Help "
                                     "again."});
}

TEST_F(Help, MissingWordManualGivesOneMessageWithOrWithoutAWordProcessor) {
  const std::string message =
      "Currently, Help consists of showing you the manual (which has contents and links).\n\nBut I can't find the "
      "manual in its proper place, i.e. \n\n" + Doc() + "\n\nPlease check the folder in which you installed Marlix; "
      "if all else fails, you might try reinstalling Marlix to fix this problem.";
  FakeOpener();
  // The unconfigured pass comes first because FakeWordProcessor sets a global location that would
  // carry over into a later pass.
  for (bool configured : {false, true}) {
    SCOPED_TRACE(configured ? "word processor configured" : "none configured");
    if (configured) FakeWordProcessor();
    boxes.Clear();
    mnuViewManual_Click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{message});
  }
  EXPECT_EQ(Log("writer.log"), "");
  EXPECT_EQ(Log("opened.log"), "");
}

TEST_F(Help, TheLearnerWindowsHelpItemsReachTheManualsAndTheAboutBox) {
  WriteFile(Pdf(), "%PDF-1.4\n");
  WriteFile(Doc(), "<html></html>");
  FakeOpener();
  GLA::mnuViewManualAsPDF.DoClick();
  MyMaxEnt::mnuViewManualAsPDF.DoClick();
  EXPECT_EQ(Log("opened.log"), Arg(Pdf()) + Arg(Pdf()));
  // Set up before the Word item is clicked: a word processor that can be started takes the manual
  // ahead of the desktop.
  FakeWordProcessor();
  GLA::mnuViewManualAsWordFile.DoClick();
  EXPECT_EQ(Log("writer.log", true), Arg(Doc()));
  GLA::mnuAboutMarlix.DoClick();
  EXPECT_TRUE(frmAboutMarlix::Form.Visible);
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(Help, AboutBoxShowsOnceAndThanksByRole) {
  mnuAboutMarlix.DoClick();
  auto& box = frmAboutMarlix::Form;
  EXPECT_TRUE(box.Visible);
  EXPECT_EQ(box.Caption, "Marlix 2.3.2");
  EXPECT_EQ(box.BackColor, 0xFFFFFF);
  // Centred across the screen: a box 400 wide on a screen 1000 wide has its left edge at 300.
  EXPECT_EQ(box.Left, (platform::Screen().Width - box.Width) / 2);
  EXPECT_EQ(frmAboutMarlix::Picture1.Picture, Path("program/MarlixIcon.png"));
  const std::string& label = frmAboutMarlix::Label1.Caption;
  EXPECT_NE(label.find("It is written and maintained by the Marlix maintainers.\n\nIf you use Marlix 2.3.2 in "
                       "verifying a published analysis, you may cite it as follows:\n\nthe Marlix maintainers (2013) "
                       "\"Marlix 2.3.2,\" software package, https://example.org/marlix"),
            std::string::npos)
      << label;

  // A second About brings the same box forward: it is not loaded again.
  frmAboutMarlix::Label1.SetCaption("shown");
  mnuAboutMarlix_Click();
  EXPECT_EQ(frmAboutMarlix::Label1.Caption, "shown");
  // Counts by address, so a second entry for the same form would show up here even if its caption
  // had stayed the same.
  const auto loaded = platform::LoadedWindows();
  EXPECT_EQ(std::count(loaded.begin(), loaded.end(), &box), 1);

  frmAboutMarlix::cmdAcknowledgements.DoClick();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].title, "Marlix 2.3.2");
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Information);
  EXPECT_EQ(boxes.Texts()[0],
            "Thanks to \n\n"
            "   the contributor of the ranker code for programming Biased Constraint Demotion\n"
            "   a fellow programmer for improvements to the GLA code\n"
            "   a specialist in learning theory for advice on the GLA\n"
            "   colleagues in phonology for ideas and improvements\n"
            "   the testers of earlier versions for debugging\n\n"
            "and to all the users who have reported bugs or made suggestions concerning previous versions of Marlix.");

  // Clicking the picture unloads the box, so the next About has to load it afresh and the marker
  // caption "shown" is replaced.
  frmAboutMarlix::Picture1.Click();
  EXPECT_FALSE(box.Loaded);
  mnuAboutMarlix_Click();
  EXPECT_NE(frmAboutMarlix::Label1.Caption, "shown");
  frmAboutMarlix::cmdOK.DoClick();
  EXPECT_FALSE(box.Visible);
}

TEST_F(Help, SummaryViewersOpenTheirFilesAndStaySilentWhenThereIsNone) {
  FakeOpener();
  mnuViewCompactFactorialTypologySummaryFile.DoClick();
  mnuViewCompactFileCollapsingNeutralizedOutputs.DoClick();
  EXPECT_EQ(Log("opened.log"), "");
  // Output joins the results folder, the current file's name and this ending, here
  // FilesForIlokano/IlokanoFTSum.txt. The viewers must build the same path to find the file.
  WriteFile(Output("FTSum.txt"), "x");
  WriteFile(Output("CompactSum.txt"), "x");
  mnuViewCompactFactorialTypologySummaryFile.DoClick();
  mnuViewCompactFileCollapsingNeutralizedOutputs.DoClick();
  EXPECT_EQ(Log("opened.log"), Arg(Output("FTSum.txt")) + Arg(Output("CompactSum.txt")));
  // From here on the files exist but the opener fails, first by its exit status and then by being
  // absent. Neither may raise a box.
  FakeOpener("exit 3");
  mnuViewCompactFactorialTypologySummaryFile.DoClick();
  ::unlink(Path("bin/xdg-open").c_str());
  mnuViewCompactFileCollapsingNeutralizedOutputs.DoClick();  // no opener at all: a fault passed over
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(Help, TheLearnerWindowsExitFreesBothRunButtons) {
  for (platform::CommandButton* exit : {&GLA::cmdExit, &MyMaxEnt::cmdExit}) {
    SCOPED_TRACE(exit->Name);
    // Disabled again on each pass, otherwise the second window's Exit would pass on what the first
    // had enabled.
    cmdRank.SetEnabled(false);
    cmdFacType.SetEnabled(false);
    exit->DoClick();
    EXPECT_TRUE(cmdRank.Enabled);
    EXPECT_TRUE(cmdFacType.Enabled);
  }
}

TEST_F(Help, EveryCommandOfTheMainWindowHasAHandler) {
  // These add to the handlers bound in SetUp and must come before DisableUnconnected, or the
  // commands they serve would count as unconnected. A failure below prints the name of the control
  // or menu item.
  BindStartupHandlers();
  platform::DisableUnconnected(Form);
  for (platform::Control* c : Form.Controls) EXPECT_TRUE(c->Enabled) << c->Name;
  for (platform::MenuItem* m : Form.AllMenuItems()) EXPECT_TRUE(m->Enabled) << m->Name;
}

}  // namespace
