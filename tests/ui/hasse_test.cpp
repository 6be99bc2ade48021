// The Hasse menu and window: viewing with its notices, editing and replotting the source, the
// fitted and full-size views, the paint program, and the window's Exit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "core/desktop.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/process.h"
#include "startup/settings.h"
#include "support/abnormal_end.h"
#include "ui/hasse_window.h"
#include "ui/main_window_fixture.h"

namespace {

using namespace Form1;
using platform::Answer;
using platform::Icon;
namespace files = platform::files;

// Clicks through the Hasse menu and window and checks the boxes shown, the files left on disk and
// the window's geometry. Two flags steer much of it: HasseDiagramMade, set when a replot succeeds
// and cleared when it fails, and HasseSourceEdited, raised by editing and lowered by a replot or
// by the warning on viewing. Tests set them by hand to start from a given point. The pictures are
// small handmade files, and dot is a shell script except in the one test that runs the real
// program.
const char* kFourNodes =
    "digraph G {\n   1 [label=\"W\"]\n   2 [label=\"X\"]\n   3 [label=\"Y\"]\n   4 [label=\"Z\"]\n"
    "   1 -> 2\n   2 -> 3\n   3 -> 4\n}\n";

// A GIF of 40 x 20 pixels (its header is all the window reads of its size).
std::string Gif(int width, int height) {
  std::string g = "GIF89a";
  // Width comes first, then height, each as two bytes with the low one first: 2000 is 0x07D0, so
  // D0 is written before 07. A value above 65535 would not fit.
  for (int v : {width, height}) {
    g += static_cast<char>(v & 0xFF);
    g += static_cast<char>(v >> 8);
  }
  // The length has to be given because the bytes contain zeros: taken as a plain C string, the
  // text would stop after its first byte.
  return g + std::string("\x80\x00\x00\x00\x00\x00\xff\xff\xff\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44"
                         "\x01\x00\x3b",
                         25);
}

class Hasse : public ui_testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // In twips, at 15 to the pixel, this is 1920 x 1080 pixels. It is set before every test
    // because the geometry test puts in a screen of its own.
    platform::Screen() = {28800, 16200};
  }
  std::string Picture() const { return Output("Hasse.gif"); }
  std::string Source() const { return Output("Hasse.txt"); }
  std::string Locations() const { return Path("program/MarlixAuxiliarySoftwareLocations.txt"); }
  // A dot that draws nothing; it only has to be there.
  void FakeDot(const std::string& body = "exit 0") {
    // Calling this again within a test replaces the script; the mkdir then fails because the
    // folder exists, which does no harm.
    Module1::DotLocation = Path("programs/dot");
    ::mkdir(Path("programs").c_str(), 0755);
    WriteProgram(Path("programs/dot"), "#!/bin/sh\n" + body + "\n");
  }
  // No dot anywhere: neither configured nor on the PATH.
  void NoDot() {
    // Both places have to be emptied: with only the setting cleared, a dot installed on the
    // machine would still be found through the PATH.
    Module1::DotLocation.clear();
    ::setenv("PATH", Path("bin").c_str(), 1);
  }
  // The Hasse window showing a picture, with its source and a draft beside it and "Delete
  // temporary files" ticked: what the window's Exit works on.
  void ShowThePictureWithTemporariesToDelete() {
    FakeDot();
    WriteFile(Picture(), Gif(4, 4));
    WriteFile(Source(), kFourNodes);
    WriteFile(Output("DraftOutput.txt"), "Result\r\n");
    // With this set, the view opens without the notice about an earlier picture, so the exit tests
    // can count the boxes that the exit itself raises.
    Module1::HasseDiagramMade = true;
    Form1::mnuViewHasseDiagram.DoClick();
    Form1::mnuDeleteTmpFiles.DoClick();
  }
};

TEST_F(Hasse, ViewAfterEditingOnlyWarnsThenShowsThePictureOnDisk) {
  FakeDot();
  WriteFile(Picture(), Gif(40, 20));
  HasseSourceEdited = true;
  // Disabled beforehand so that the check after the click shows the view command turning it on
  // again.
  cmdRank.SetEnabled(false);
  mnuViewHasseDiagram.DoClick();
  EXPECT_TRUE(cmdRank.Enabled);
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"You've just edited the Hasse input file.  Please select the option Replot Hasse "
                                     "Diagram from the Hasse menu before inspecting your Hasse diagram.\n\nYou can "
                                     "view the old Hasse diagram anyway if you like simply by clicking View Hasse "
                                     "diagram again."});
  // The warning lowers the flag itself, and that is what lets the next click through to the
  // picture.
  EXPECT_FALSE(HasseSourceEdited);
  EXPECT_FALSE(frmHasse::Form.Loaded);

  // A picture from an earlier run of the program: the notice, then the window.
  boxes.Clear();
  // The second View item works on the same flag, so the warning given through the first one is not
  // repeated here.
  mnuViewHasseDiagramII.DoClick();
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{
                "You haven't run a suitable ranking algorithm yet, so the Hasse diagram I'm about to show, if any, is "
                "one already on your disk drive.\n\nIf you want a fresh Hasse diagram, either \n\n   Run the Gradual "
                "Learning Algorithm, requesting Pairwise Ranking Probabilities on the options menu, or\n   Run any of "
                "the other ranking algorithms, checking Include Ranking Arguments first."});
  ASSERT_TRUE(frmHasse::Form.Visible);
  EXPECT_EQ(frmHasse::Form.Caption, "Marlix 2.3.2 - Hasse Diagram");
  EXPECT_EQ(ReadFile(frmHasse::imgHasse.Picture), Gif(40, 20));
  EXPECT_FALSE(frmHasse::imgHasse.Stretch);
  // 40 x 20 pixels are 600 x 300 twips; the window is 500 wider and 800 higher, at the top right.
  EXPECT_EQ(frmHasse::imgHasse.Left, 200);
  EXPECT_EQ(frmHasse::imgHasse.Width, 600);
  EXPECT_EQ(frmHasse::imgHasse.Height, 300);
  EXPECT_EQ(frmHasse::Form.Width, 1100);
  EXPECT_EQ(frmHasse::Form.Height, 1100);
  // The right edges meet: 28800 - 1100 puts the left side at 27700.
  EXPECT_EQ(frmHasse::Form.Left, 28800 - 1100);
  EXPECT_EQ(frmHasse::Form.Top, 0);

  // Shown again, the window keeps the picture it loaded, whatever is drawn since.
  Module1::HasseDiagramMade = true;
  // The new width changes the header bytes, so comparing contents tells the old picture from the
  // new one.
  WriteFile(Picture(), Gif(80, 20));
  mnuViewHasseDiagram.DoClick();
  EXPECT_EQ(ReadFile(frmHasse::imgHasse.Picture), Gif(40, 20));
  // The main menu's return closes it.
  mnuReturnToMainMenu_Click();
  EXPECT_FALSE(frmHasse::Form.Loaded);
}

TEST_F(Hasse, ViewWithoutAPicture) {
  FakeDot();
  mnuViewHasseDiagram.DoClick();
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"You haven't run a suitable ranking algorithm yet, so I can't show you a Hasse "
                                     "diagram.\n\nTo get a Hasse diagram, either \n\n   Run the Gradual Learning "
                                     "Algorithm on your file, or\n   Run any of the other ranking algorithms, checking "
                                     "Include Ranking Arguments first."});
  // With neither a picture on disk nor one made in this run, the message is all there is, and no
  // window is loaded.
  EXPECT_FALSE(frmHasse::Form.Loaded);

  // Made in this run but gone since: the window opens empty after its load's message.
  Module1::HasseDiagramMade = true;
  // Each case pairs a value of the ranking arguments box with the message it leads to. Unticked
  // (0), the user is told to tick it, with an exclamation icon; ticked (1), the absence has no
  // known reason, so the text carries an error number and the icon is critical.
  const std::pair<int, std::string> cases[] = {
      {0, "Marlix did not generate a graphics file for the Hasse diagram.\n\nTo generate such a file, you must check "
          "the Include Ranking Arguments box before you rank.\n\nNote that you can still view your results without "
          "the Hasse diagram."},
      {1, "For undiagnosed reasons, Marlix did not generate a graphics file for the Hasse diagram.\n\nPlease report "
          "this error to " + Module1::SupportContactText + ", specifying error #88555.\n\nNote that you can still "
          "view your results without the Hasse diagram."}};
  for (const auto& [arguer, message] : cases) {
    chkArguerOn.SetValue(arguer);
    boxes.Clear();
    mnuViewHasseDiagram.DoClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{message});
    EXPECT_EQ(boxes.Calls()[0].icon, arguer ? Icon::Critical : Icon::Exclamation);
    EXPECT_TRUE(frmHasse::Form.Visible);
    EXPECT_EQ(frmHasse::imgHasse.Picture, "");
    // Closing between the cases matters: a window that is still loaded keeps what it has, so the
    // second view would not go through the load that gives the message.
    frmHasse::mnuClose.DoClick();
    EXPECT_FALSE(frmHasse::Form.Loaded);
  }
}

TEST_F(Hasse, APictureThatCannotBeShownNamesBothFiles) {
  FakeDot();
  // The file exists, so this is not the missing-picture case: the failure comes from the contents,
  // and the box names the source and the picture for the user to examine.
  WriteFile(Picture(), "not a picture");
  Module1::HasseDiagramMade = true;
  mnuViewHasseDiagram.DoClick();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"An error occurred in trying to display your Hasse diagram.  For "
                                                    "diagnosis, try examining these two files:\n\n" + Source() +
                                                    "\n\n" + Picture()});
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Critical);
  EXPECT_TRUE(frmHasse::Form.Visible);
  EXPECT_EQ(frmHasse::imgHasse.Picture, "");
}

TEST_F(Hasse, ViewWithoutDotOffersTheDownload) {
  // Apart from the missing dot, the state is that of ViewWithoutAPicture, yet the box is a
  // different one: the absence of dot is reported ahead of the absence of a ranking. This is why
  // the other viewing tests install a dot that does nothing.
  NoDot();
  FakeOpener();
  const std::string question =
      "Marlix did not generate a graphics file for the Hasse diagram.\n\nI conjecture that this because Marlix was "
      "unable to access the necessary ATT GraphViz software.\n\nIf you have already installed GraphViz, open the "
      "file\n\n" + Locations() + ".\n\nand alter it to tell Marlix where the crucial program of GraphViz, dot, "
      "resides on your computer.  \n\nIf you have not installed GraphViz , you can get it for free by downloading "
      "it from https://graphviz.org/download/.\n\nNote that you can still view your results without the Hasse "
      "diagram.\n\nIf you're connected to the Web, click Yes to try to download GraphViz, else click No to return to "
      "the main Marlix screen.";
  boxes.Answer(Answer::No);
  mnuViewHasseDiagram.DoClick();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{question});
  // Answering No must start nothing; the same click answered with Yes hands the download address
  // to the desktop's opener.
  EXPECT_EQ(Log("opened.log"), "");
  EXPECT_FALSE(frmHasse::Form.Loaded);
  boxes.Answer(Answer::Yes);
  mnuViewHasseDiagram.DoClick();
  EXPECT_EQ(Log("opened.log"), Arg("https://graphviz.org/download/"));
}

TEST_F(Hasse, FitAndOriginalSizeGeometry) {
  const platform::ScreenSize screen{20000, 12000};
  struct Case {
    long imageWidth, imageHeight;
    // The eight numbers are the left, top, width and height of the window, then those of the
    // picture. For 30000 x 15000 the full-size window is 30000 + 500 by 15000 + 800, and its left
    // side is 20000 - 30500 = -10500, off the screen.
    frmHasse::Geometry original, fitted;
  } cases[] = {
      // Larger than the screen: the full-size window overflows it; fitted, it is the screen less 200 high.
      {30000, 15000, {20000 - 30500, 0, 30500, 15800, 200, 0, 30000, 15000},
       {0, 0, 20000, 11800, 200, 0, 19500, 11200}},
      // Smaller: fitting keeps the size and stretches the picture over the window.
      {3000, 2000, {20000 - 3500, 0, 3500, 2800, 200, 0, 3000, 2000}, {16500, 0, 3500, 2800, 200, 0, 3000, 2200}},
  };
  for (const Case& c : cases) {
    const frmHasse::Geometry original = frmHasse::OriginalSize(c.imageWidth, c.imageHeight, screen);
    EXPECT_EQ(original, c.original) << c.imageWidth;
    // Fitted is given the size of the window, not of the picture. It limits 30500 x 15800 to 20000
    // x 11800, then takes off 500 and 600 for the picture, giving 19500 x 11200. In the small case
    // 2800 - 600 makes the picture 2200 high where it was 2000, hence the stretching.
    EXPECT_EQ(frmHasse::Fitted(original.Width, original.Height, screen), c.fitted) << c.imageWidth;
  }

  // The two items alternate and the picture is stretched only while fitted.
  FakeDot();
  // At 15 twips to the pixel this is 30000 x 15000, the first case above, so the window must show
  // the same numbers.
  WriteFile(Picture(), Gif(2000, 1000));
  Module1::HasseDiagramMade = true;
  // The screen has to be changed before the view, because the window takes its place from it when
  // it opens.
  platform::Screen() = screen;
  mnuViewHasseDiagram.DoClick();
  EXPECT_EQ(frmHasse::Form.Width, 30500);
  EXPECT_FALSE(frmHasse::mnuOriginalSize.Visible);
  frmHasse::mnuShrink.DoClick();
  EXPECT_EQ(frmHasse::Form.Height, 11800);
  EXPECT_EQ(frmHasse::imgHasse.Width, 19500);
  EXPECT_TRUE(frmHasse::imgHasse.Stretch);
  EXPECT_TRUE(frmHasse::mnuOriginalSize.Visible);
  EXPECT_FALSE(frmHasse::mnuShrink.Visible);
  frmHasse::mnuOriginalSize.DoClick();
  // Going back must give the full-size numbers again, so the picture's own size has to survive the
  // fitting.
  EXPECT_EQ(frmHasse::Form.Width, 30500);
  EXPECT_EQ(frmHasse::imgHasse.Height, 15000);
  EXPECT_FALSE(frmHasse::imgHasse.Stretch);
  EXPECT_FALSE(frmHasse::mnuOriginalSize.Visible);
  EXPECT_TRUE(frmHasse::mnuShrink.Visible);
}

TEST_F(Hasse, EditTheSource) {
  FakeDot();
  // The opener fails throughout this test, so the edit that succeeds at the end can only have gone
  // through the word processor.
  FakeOpener("exit 3");
  mnuEditHasseTextFile.DoClick();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"I can't find the text file \n\n" + Source() +
                                                    "\n\nthat underlies your Hasse diagram.  You may have to rank "
                                                    "your constraints again in order to obtain this file."});

  // No word processor and nothing that opens text files: the message, and the flag stays.
  WriteFile(Source(), kFourNodes);
  boxes.Clear();
  mnuEditHasseTextFile.DoClick();
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"I can't show you the source file for your Hasse diagram because I can't find "
                                     "your word processor.\n\nPlease open the file \n\n" + Locations() +
                                     "\n\nand type in the location of your word processor."});
  EXPECT_FALSE(HasseSourceEdited);

  // The word processor gets the source; an open Hasse window is closed first.
  WriteFile(Picture(), Gif(4, 4));
  Module1::HasseDiagramMade = true;
  mnuViewHasseDiagram.DoClick();
  ASSERT_TRUE(frmHasse::Form.Loaded);
  FakeWordProcessor();
  boxes.Clear();
  mnuEditHasseTextFile.DoClick();
  EXPECT_TRUE(boxes.Texts().empty());
  // Closing also drops the loaded picture, so a later view reads the file afresh instead of
  // showing the one from before the edit.
  EXPECT_FALSE(frmHasse::Form.Loaded);
  EXPECT_TRUE(HasseSourceEdited);
  EXPECT_EQ(Log("writer.log", true), Arg(Source()));
}

TEST_F(Hasse, ReplotDrawsTheEditedSource) {
  // The rest depends on what a real dot writes, so the test stops here with a clear reason if none
  // is installed.
  ASSERT_FALSE(platform::FindOnPath("dot").empty()) << "GraphViz dot is needed";
  WriteFile(Source(), kFourNodes);
  HasseSourceEdited = true;
  // A replot clicked while the drawing waits for dot leaves that drawing alone.
  int replots = 0;
  // The handler runs whenever the program yields while it waits for dot. The count goes up before
  // the nested click is made, so a yield during that click cannot make another one.
  platform::SetYieldHandler([&] {
    if (replots++ == 0) mnuReplotHasse.DoClick();
  });
  mnuReplotHasse.DoClick();
  // More than one yield shows that waiting went on after the one that made the nested click, so
  // that click did fall in the middle of a drawing. The empty box list below shows that it was
  // ignored silently.
  EXPECT_GT(replots, 1);
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_TRUE(Module1::HasseDiagramMade);
  EXPECT_FALSE(HasseSourceEdited);
  // GIF87a and GIF89a both begin with these four characters, so either version is accepted.
  EXPECT_EQ(ReadFile(Picture()).rfind("GIF8", 0), 0u);
  EXPECT_EQ(lblProgressWindow.Caption, "Done.");
}

TEST_F(Hasse, ReplotThatFailsSaysSoTwiceThirtySecondsApart) {
  FakeDot("exit 1");
  WriteFile(Source(), kFourNodes);
  Module1::HasseDiagramMade = true;
  HasseSourceEdited = true;
  double now = 1000;
  // Each reading of the clock moves it on by half a second, so a wait of thirty seconds passes in
  // about sixty readings and takes no real time.
  platform::clock::SetMonotonicClock([&] { return now += 0.5; });
  boxes.AlwaysAnswer(Answer::OK);
  mnuReplotHasse.DoClick();
  const std::string sorry = "Sorry, I can't plot a Hasse diagram.";
  ASSERT_EQ(boxes.Texts(), (std::vector<std::string>{sorry, sorry}));
  EXPECT_GT(now - 1000, 30);
  // A failed replot withdraws the claim that a diagram was made, but the source still counts as
  // edited, since no picture has been drawn from it.
  EXPECT_FALSE(Module1::HasseDiagramMade);
  EXPECT_TRUE(HasseSourceEdited);
  EXPECT_EQ(lblProgressWindow.Caption, sorry);

  // Without a dot to run there is nothing to wait for: one box of another kind appears, in place
  // of the two apologies.
  NoDot();
  boxes.Clear();
  mnuReplotHasse.DoClick();
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"I can't replot your Hasse diagram because I can't find the ATT GraphViz "
                                     "software needed.\n\nPlease make sure this software is installed (you can "
                                     "download it from https://graphviz.org/download/), then open the file\n\n" +
                                     Locations() + "\n\nand type in the location of the GraphViz program called "
                                     "dot."});
}

TEST_F(Hasse, AReplotOnAFullDiskKeepsBothOldPictures) {
  // These scripts rely on how dot is called: the first argument names the output type and the
  // fourth is the file to write. Anything other than -Tps is treated as the GIF.
  const char* const dots[] = {
      // The GIF stays empty, the PostScript is cut, and dot says it failed.
      "case \"$1\" in -Tps) head -c 20480 /dev/zero > \"$4\";; *) : > \"$4\";; esac; exit 1",
      // The disk refused only the GIF's last bytes, which dot does not notice.
      "case \"$1\" in -Tps) printf '%%%%!PS-Adobe-3.0 new\\n%%%%%%%%EOF\\n' > \"$4\";; *) printf 'GIF89a\\004\\000' > \"$4\";; "
      "esac; exit 0",
  };
  // The second script exits with 0 although its GIF stops after the width, before any height. The
  // exit status therefore cannot decide alone; what was written has to be examined too.
  for (const char* dot : dots) {
    SCOPED_TRACE(dot);
    FakeDot(dot);
    WriteFile(Source(), kFourNodes);
    WriteFile(Picture(), Gif(4, 4));
    // Recognisable old contents are put in place for both pictures, so that replacing either one,
    // even by an empty file, would show in the comparisons below.
    WriteFile(Output("Hasse.ps"), "%!PS-Adobe-3.0 the old picture\n");
    Module1::HasseDiagramMade = true;
    double now = 1000;
    platform::clock::SetMonotonicClock([&] { return now += 0.5; });
    boxes.Clear();
    boxes.AlwaysAnswer(Answer::OK);
    mnuReplotHasse.DoClick();
    const std::string sorry = "Sorry, I can't plot a Hasse diagram.";
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{sorry, sorry}));
    EXPECT_FALSE(Module1::HasseDiagramMade);
    EXPECT_EQ(ReadFile(Picture()), Gif(4, 4));
    EXPECT_EQ(ReadFile(Output("Hasse.ps")), "%!PS-Adobe-3.0 the old picture\n");
    // Nothing hidden may stay behind in the output folder after the failure either, in addition to
    // the old pictures being kept.
    EXPECT_EQ(testing_support::HiddenFiles(Module1::OutputFolder), std::vector<std::string>{});
  }
}

TEST_F(Hasse, PaintProgramElseTheDesktop) {
  FakeDot();
  WriteFile(Picture(), Gif(4, 4));
  Module1::HasseDiagramMade = true;
  mnuViewHasseDiagram.DoClick();
  Module1::GraphicsProgramLocation = Path("programs/paint");
  FakeProgram("programs/paint", "paint.log");
  frmHasse::mnuPaint.DoClick();
  EXPECT_EQ(Log("paint.log", true), Arg(Picture()));

  Module1::GraphicsProgramLocation = Path("programs/none");
  // The opener is made to fail so that answering Yes below goes on to the second box; after No its
  // log must still be empty.
  FakeOpener("exit 3");
  const std::string question =
      "I'm having trouble displaying your Hasse diagram.  The problem seems to be that I can't find your paint "
      "program (or other graphics program).\n\nI'm currently looking for this program (and not finding it) in this "
      "location:\n\n" + Path("programs/none") + "\n\nPlease open the file\n\n" + Locations() + "\n\nand type in the "
      "location of your paint program (or other graphics program) on the relevant line.  Then try again.\n\nIf you "
      "like, I can try to find some other program to show your Hasse diagram.  Click Yes for this option, No to "
      "return to the main Marlix window.";
  boxes.Answer(Answer::No);
  frmHasse::mnuPaint.DoClick();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{question});
  EXPECT_EQ(Log("opened.log"), "");
  boxes.Clear();
  // Yes passes the picture to the desktop's opener. The log shows that it was tried, and its exit
  // code of 3 then brings the second box, the one with the error number.
  boxes.Answer(Answer::Yes);
  frmHasse::mnuPaint.DoClick();
  EXPECT_EQ(Log("opened.log"), Arg(Picture()));
  ASSERT_EQ(boxes.Texts().size(), 2u);
  EXPECT_EQ(boxes.Texts()[1], "Sorry, I can't still am having trouble displaying your Hasse file.\n\nPlease report "
                              "this program error to " + Module1::SupportContactText +
                              ", specifying error #70046.\n\nClick OK to return to the main Marlix screen.");
  EXPECT_EQ(boxes.Calls()[1].icon, Icon::Critical);
}

TEST_F(Hasse, ExitFromTheWindowSavesSettingsAndDeletesTheTemporaryFiles) {
  ShowThePictureWithTemporariesToDelete();
  // A file still being written when the program ends was not finished: the earlier one stays.
  WriteFile(Output("Notes.txt"), "earlier\r\n");
  // This file is opened and written but never closed. The earlier text can survive only if new
  // output does not replace the old file before the close.
  const int open = files::FreeFile();
  files::OpenForOutput(open, Output("Notes.txt"));
  files::WriteLine(open, "unfinished");
  try {
    frmHasse::mnuExit.DoClick();
    FAIL() << "the program did not end";
  } catch (const platform::ProgramEnded& e) {
    EXPECT_TRUE(e.AtOnce);
  }
  EXPECT_FALSE(files::FileExists(Output("DraftOutput.txt")));
  EXPECT_FALSE(files::FileExists(Source()));
  // Deleting the temporary files takes the draft and the Hasse source but leaves the picture.
  EXPECT_TRUE(files::FileExists(Picture()));
  EXPECT_EQ(ReadFile(Output("Notes.txt")), "earlier\r\n");
  EXPECT_TRUE(files::FileExists(Module1::SafePlace + "/" + kSettingsName));
  // The settings are saved on this way out, but the list of recently opened files is not written.
  EXPECT_FALSE(files::FileExists(Module1::SafePlace + "/MarlixRecentlyOpenedFiles.txt"));
}

TEST_F(Hasse, ExitFromTheWindowEndsTheProgramEvenWhenTheSettingsCannotBeSaved) {
  ShowThePictureWithTemporariesToDelete();
  // The disk is filled only after the helper has run, because the helper writes the very files
  // whose deletion is checked. The value -1 ends the simulation before the checks.
  files::SimulateFullDisk(0);
  try {
    frmHasse::mnuExit.DoClick();
    FAIL() << "the program did not end";
  } catch (const platform::ProgramEnded& e) {
    EXPECT_TRUE(e.AtOnce);
  }
  files::SimulateFullDisk(-1);
  // The temporary files go all the same.
  EXPECT_FALSE(files::FileExists(Output("DraftOutput.txt")));
  // The settings' own box, before the end.
  ASSERT_EQ(boxes.Calls().size(), 1u);
  // Matching the opening words is enough to tell this box from the others, and the full text is
  // printed if it differs.
  EXPECT_EQ(boxes.Calls()[0].text.rfind("Sorry, I can't save your previous settings.", 0), 0u) << boxes.Calls()[0].text;
}

}  // namespace
