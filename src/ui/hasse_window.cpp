/*
 * Shows the Hasse diagram in a window of its own and runs the menu commands that view, edit and
 * replot it. The drawing program dot turns a text source into a GIF in the output folder; the
 * window displays a scratch copy of that GIF, sized from its header. Two shared flags tie the
 * commands together: HasseSourceEdited makes the view command ask for a replot first, and
 * HasseDiagramMade tells whether a drawing has succeeded. Faults in the commands mostly become
 * messages, except those that PassesHandlers lets through.
 */
#include "ui/hasse_window.h"

#include <chrono>
#include <thread>

#include "arguments/dot_runs.h"
#include "arguments/hasse_source.h"
#include "core/desktop.h"
#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "startup/current_file.h"
#include "startup/settings.h"
#include "startup/software_locations.h"
#include "ui/form1_layout.h"
#include "ui/handler_support.h"
#include "ui/window_design.h"

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
namespace files = platform::files;

// Built anew at each call, so the path follows the current file and output folder.
std::string Picture() { return Module1::OutputFolder + Module1::FileName + "Hasse.gif"; }
std::string LocationsFile() { return Module1::ProgramFolder + "/" + Form1::kSoftwareLocationsName; }
bool DotPresent() { return !Form1::DotProgram().empty(); }
using Form1::Exclaim;
void Critical(const std::string& text) { MsgBox(text, Buttons::OK, Icon::Critical); }

// A GIF's width and height in pixels, from its header; fault 481 (not a picture) when it is none.
std::pair<long, long> GifSize(const std::string& path) {
  // Ten bytes are enough: a signature of 6 bytes, then width and height of 2 bytes each.
  const std::string bytes = files::ReadAllBytes(path).substr(0, 10);
  // The length is tested first, so the reads up to byte 9 stay inside the string. Comparing only
  // "GIF8" accepts both GIF87a and GIF89a.
  if (bytes.size() < 10 || bytes.compare(0, 4, "GIF8") != 0) platform::Raise(481, "Not a GIF picture: " + path);
  auto word = [&](int at) {
    // The low byte comes first: bytes 44 and 1 give 44 + 256 = 300. Without the casts to unsigned
    // char, a byte of 128 or more could count as negative.
    return static_cast<long>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  return {word(6), word(8)};
}

}  // namespace

namespace frmHasse {

using namespace platform;

Window Form("frmHasse");
Image imgHasse("imgHasse");
MenuItem mnuView("mnuView"), mnuShrink("mnuShrink"), mnuOriginalSize("mnuOriginalSize"), mnuPaint("mnuPaint"),
    mnuClose("mnuClose"), mnuExit("mnuExit");

namespace {

// The window shows a copy of the picture, so that a later drawing does not change it under the
// open window.
std::string shownCopy;

// Clearing the name makes a second call harmless, and a copy that has already gone from the disk
// is no fault.
void ForgetCopy() {
  if (!shownCopy.empty() && files::FileExists(shownCopy)) files::DeleteFile(shownCopy);
  shownCopy.clear();
}

void Item(MenuItem& m, const char* caption, std::vector<MenuItem*> items, void (*click)(), bool visible = true) {
  m.Design(caption, std::move(items), click, false, visible);
}

// Brings the window, its picture and its menus to their starting state. It runs once when the
// program starts and again from Reset, so whatever the commands change has to be set back here.
void Design() {
  ui_design::Frame(Form, "Marlix - Hasse Diagram", 4800, 3600, Form_Load);
  ui_design::Place(imgHasse, 200, 0, 0, 0);
  imgHasse.Picture.clear();
  imgHasse.Stretch = false;
  Item(mnuShrink, "&Fit image to screen", {}, mnuShrink_Click);
  // Starts hidden because a picture opens at its original size; this item and mnuShrink take turns
  // at being visible.
  Item(mnuOriginalSize, "View image at &original size", {}, mnuOriginalSize_Click, false);
  Item(mnuPaint, "View image with &Paint program", {}, mnuPaint_Click);
  Item(mnuView, "&View", {&mnuShrink, &mnuOriginalSize, &mnuPaint}, nullptr);
  Item(mnuClose, "&Close this window", {}, mnuClose_Click);
  Item(mnuExit, "E&xit Marlix", {}, mnuExit_Click);
  Form.MenuBar = {&mnuView, &mnuClose, &mnuExit};
  ui_design::SetControls(Form, {&imgHasse});
}

void Apply(const Geometry& g) {
  imgHasse.Move(g.ImageLeft, g.ImageTop, g.ImageWidth, g.ImageHeight);
  Form.Move(g.Left, g.Top, g.Width, g.Height);
}

}  // namespace

// Puts the window at the top right of the screen, 500 wider and 800 higher than the picture. On a
// screen 15000 wide, a picture of 3000 by 2000 gets a window of 3500 by 2800 with its left edge at
// 11500. The screen's size sets no limit here; Fitted applies one.
Geometry OriginalSize(long imageWidth, long imageHeight, const ScreenSize& screen) {
  const long width = imageWidth + 500, height = imageHeight + 800;
  return {screen.Width - width, 0, width, height, 200, 0, imageWidth, imageHeight};
}

// Starts from the window's size, not the picture's, and cuts it to the screen less 200 in height.
// On a screen of 15000 by 11000, a window of 16500 by 12000 becomes 15000 by 10800 with its left
// edge at 0, and the picture 14500 by 10200.
Geometry Fitted(long windowWidth, long windowHeight, const ScreenSize& screen) {
  if (windowHeight > screen.Height - 200) windowHeight = screen.Height - 200;
  if (windowWidth > screen.Width) windowWidth = screen.Width;
  return {screen.Width - windowWidth, 0, windowWidth, windowHeight, 200, 0, windowWidth - 500, windowHeight - 600};
}

void Main() { ui_design::Show(Form, Design); }

void Form_Load() {
  // Kept outside the try block, since the handler's message names this path.
  const std::string picture = Picture();
  try {
    Form.SetCaption(std::string("Marlix ") + Module1::kVersion + " - Hasse Diagram");
    // The copy from an earlier showing goes first, so whichever branch follows, no old scratch
    // file is left behind.
    ForgetCopy();
    // Tested before the picture, so without dot this message appears even if a picture from an
    // earlier drawing is on the disk.
    if (!DotPresent()) {
      Exclaim("Marlix did not generate a graphics file for the Hasse diagram.\n\nI conjecture that this because "
              "Marlix was unable to access the necessary ATT GraphViz software.\n\nIf you have already installed "
              "GraphViz, open the file " + LocationsFile() + ", in the Marlix folder, and alter it to tell Marlix "
              "where the crucial program of GraphViz, dot, resides on your computer.\n\nIf you have not "
              "installed GraphViz , you can get it for free by downloading it from " +
              Module1::GraphToolDownloadAddress + ".\n\nNote that you can still view your results without the "
              "Hasse diagram.\n\nClick OK to proceed further.");
    } else if (!files::FileExists(picture)) {
      // For algorithms other than GLA, an unticked ranking arguments box explains the missing
      // picture. With GLA, or with the box ticked, the cause is unknown and an error number is
      // given instead.
      if (Module1::AlgorithmName != "GLA" && Form1::chkArguerOn.Value() != 1)
        Exclaim("Marlix did not generate a graphics file for the Hasse diagram.\n\nTo generate such a file, you must "
                "check the Include Ranking Arguments box before you rank.\n\nNote that you can still view your "
                "results without the Hasse diagram.");
      else
        Critical("For undiagnosed reasons, Marlix did not generate a graphics file for the Hasse diagram.\n\n"
                 "Please report this error to " + Module1::SupportContactText + ", specifying error #88555.\n\nNote "
                 "that you can still view your results without the Hasse diagram.");
    } else {
      // Read before the scratch file is made, so a file that is not a GIF raises its fault without
      // leaving a copy.
      const auto [pixelsWide, pixelsHigh] = GifSize(picture);
      // The name is stored before the copying starts, so ForgetCopy can still remove the file if
      // the copying fails.
      shownCopy = platform::folders::NewScratchFile("MarlixHasseWindow", ".gif");
      files::CopyFile(picture, shownCopy);
      // An earlier showing may have ended with the picture fitted to the screen.
      imgHasse.Stretch = false;
      imgHasse.Picture = shownCopy;
      // Window sizes are in twips, so pixels are converted first: at 15 twips per pixel, 300
      // pixels become 4500 and the window is 5000 wide.
      Apply(OriginalSize(pixelsWide * Screen().TwipsPerPixelX, pixelsHigh * Screen().TwipsPerPixelY, Screen()));
    }
  } catch (const std::exception& e) {
    if (Form1::PassesHandlers(e)) throw;
    Critical("An error occurred in trying to display your Hasse diagram.  For diagnosis, try examining these two "
             "files:\n\n" + HasseSource::SourcePath() + "\n\n" + picture);
  }
}

void mnuShrink_Click() {
  try {
    // Goes by the window's present size, so a size the user has dragged it to counts.
    Apply(Fitted(Form.Width, Form.Height, Screen()));
    imgHasse.Stretch = true;
    // Stretch changes here after Apply has moved the picture, so the change is announced
    // separately. In mnuOriginalSize_Click Stretch is set first and the moves follow it.
    imgHasse.Notify();
    mnuOriginalSize.SetVisible(true);
    mnuShrink.SetVisible(false);
  } catch (const std::exception& e) {
    // Other faults end here without a message. If Apply failed, the two menu items have not yet
    // changed places.
    if (Form1::PassesHandlers(e)) throw;
  }
}

void mnuOriginalSize_Click() {
  imgHasse.Stretch = false;
  // With no picture loaded both stay 0, and OriginalSize gives a bare window of 500 by 800.
  long width = 0, height = 0;
  if (!imgHasse.Picture.empty()) {
    // Measures the window's own copy, so the size fits what is shown even if a later drawing has
    // replaced the GIF in the output folder.
    const auto [w, h] = GifSize(imgHasse.Picture);
    width = w * Screen().TwipsPerPixelX;
    height = h * Screen().TwipsPerPixelY;
  }
  Apply(OriginalSize(width, height, Screen()));
  mnuOriginalSize.SetVisible(false);
  mnuShrink.SetVisible(true);
}

void mnuPaint_Click() {
  // This is the picture in the output folder, not the window's copy, so after a replot the paint
  // program may show a newer drawing than the window does.
  const std::string picture = Picture();
  try {
    // The configured program is tried first. The desktop's own choice of program is used only
    // after the user agrees, and any answer but Yes ends the command.
    if (files::FileExists(Module1::GraphicsProgramLocation)) {
      Form1::StartWithoutWaiting(Module1::GraphicsProgramLocation, picture);
      return;
    }
    if (MsgBox("I'm having trouble displaying your Hasse diagram.  The problem seems to be that I can't find your "
               "paint program (or other graphics program).\n\nI'm currently looking for this program (and not "
               "finding it) in this location:\n\n" + Module1::GraphicsProgramLocation + "\n\nPlease open the "
               "file\n\n" + LocationsFile() + "\n\nand type in the location of your paint program (or other "
               "graphics program) on the relevant line.  Then try again.\n\nIf you like, I can try to find some "
               "other program to show your Hasse diagram.  Click Yes for this option, No to return to the main "
               "Marlix window.",
               Buttons::YesNo, Icon::Exclamation) != Answer::Yes)
      return;
    if (UseWindowsPrograms::OpenWithWindowsProgram(picture) == UseWindowsPrograms::ShellOpenSucceeded) return;
    Critical("Sorry, I can't still am having trouble displaying your Hasse file.\n\nPlease report this program error "
             "to " + Module1::SupportContactText + ", specifying error #70046.\n\nClick OK to return to the main "
             "Marlix screen.");
  } catch (const std::exception& e) {
    if (Form1::PassesHandlers(e)) throw;
    Critical("Program error.  I can't call up your paint program (or other software) to view your Hasse diagram, "
             "for a reason not yet diagnosed.  For help please contact " + Module1::SupportContactText +
             ", specifying error #46172, and including a copy of your input file.\n\nClick OK to return to the main "
             "menu.");
  }
}

void mnuClose_Click() { Form.Unload(); }

void mnuExit_Click() {
  // Files still being written were not finished: they go, and the earlier ones stay. The program
  // ends whatever fails on the way (a full disk refusing the settings).
  files::CloseAll();
  // Each step has its own try block, so settings that cannot be saved do not keep the temporary
  // files from being deleted. The plus sign turns each lambda into a plain function pointer, which
  // gives the list a single element type.
  for (void (*step)() : {+[] { Form1::SaveUserChoices(); },
                         +[] { if (Form1::mnuDeleteTmpFiles.Checked()) Form1::DeleteTmpFiles(); }}) {
    try {
      step();
    } catch (const platform::ProgramEnded&) {
      // Caught ahead of the general handler, which would otherwise swallow the end of the program
      // and go on to the next step.
      throw;
    } catch (const std::exception&) {
    }
  }
  platform::EndAtOnce();
}

// The window is unloaded before its scratch file is deleted, so no open window is left showing a
// picture whose file has gone.
void Reset() {
  if (Form.Loaded) Form.Unload();
  ForgetCopy();
  Design();
}

namespace {
// Runs Design while the program's static objects are being set up; the comma expression only
// supplies a value to store. It has to stay below the window, the picture, the menu items and
// shownCopy, because objects in one source file are constructed in the order of their definitions.
const bool kDesigned = (Design(), true);
}  // namespace

}  // namespace frmHasse

namespace Form1 {

void mnuViewHasseDiagram_Click() {
  try {
    // Comes before all the checks, so the run buttons are enabled even when no diagram can be
    // shown.
    EnableRunButtons();
    if (HasseSourceEdited) {
      // Cleared before the message, so the warning appears once per edit and a second click goes
      // on to the old diagram, as the text promises.
      HasseSourceEdited = false;
      Exclaim("You've just edited the Hasse input file.  Please select the option Replot Hasse Diagram from the "
              "Hasse menu before inspecting your Hasse diagram.\n\nYou can view the old Hasse diagram anyway if you "
              "like simply by clicking View Hasse diagram again.");
      return;
    }
    // Form_Load makes the same test, but here the user can also go to the download page. Either
    // answer ends the command without opening the window.
    if (!DotPresent()) {
      if (MsgBox("Marlix did not generate a graphics file for the Hasse diagram.\n\nI conjecture that this because "
                 "Marlix was unable to access the necessary ATT GraphViz software.\n\nIf you have already installed "
                 "GraphViz, open the file\n\n" + LocationsFile() + ".\n\nand alter it to tell Marlix where the "
                 "crucial program of GraphViz, dot, resides on your computer.  \n\nIf you have not installed "
                 "GraphViz , you can get it for free by downloading it from " +
                 Module1::GraphToolDownloadAddress + ".\n\nNote that you can still view your results without the "
                 "Hasse diagram.\n\nIf you're connected to the Web, click Yes to try to download GraphViz, else "
                 "click No to return to the main Marlix screen.",
                 Buttons::YesNo, Icon::Exclamation) == Answer::Yes)
        UseWindowsPrograms::OpenWebAddress(Module1::GraphToolDownloadAddress);
      return;
    }
    // No drawing is on record as made, but a picture may remain on the disk from before. If there
    // is one, the user is told that it is old and it is shown all the same; if there is none, the
    // command ends.
    if (!Module1::HasseDiagramMade) {
      if (!files::FileExists(Picture())) {
        Exclaim("You haven't run a suitable ranking algorithm yet, so I can't show you a Hasse diagram.\n\nTo get a "
                "Hasse diagram, either \n\n   Run the Gradual Learning Algorithm on your file, or\n   Run any of the "
                "other ranking algorithms, checking Include Ranking Arguments first.");
        return;
      }
      Exclaim("You haven't run a suitable ranking algorithm yet, so the Hasse diagram I'm about to show, if any, is "
              "one already on your disk drive.\n\nIf you want a fresh Hasse diagram, either \n\n   Run the Gradual "
              "Learning Algorithm, requesting Pairwise Ranking Probabilities on the options menu, or\n   Run any of "
              "the other ranking algorithms, checking Include Ranking Arguments first.");
    }
    frmHasse::Main();
  } catch (const std::exception& e) {
    if (PassesHandlers(e)) throw;
    Critical("Program error.  For help please contact " + Module1::SupportContactText +
             ", specifying error #45972, and including a copy of your input file.  Click ok to continue without a "
             "Hasse diagram.");
  }
}

void mnuViewHasseDiagramII_Click() { mnuViewHasseDiagram_Click(); }

void mnuEditHasseTextFile_Click() {
  // Needed by the handler's message as well, so it is taken before the try block.
  const std::string source = HasseSource::SourcePath();
  try {
    // Closes the window first, so the old picture is not on view while its source is being
    // changed. This happens even if the source then turns out to be missing.
    if (frmHasse::Form.Loaded) frmHasse::Form.Unload();
    if (!files::FileExists(source)) {
      Exclaim("I can't find the text file \n\n" + source + "\n\nthat underlies your Hasse diagram.  You may have to "
              "rank your constraints again in order to obtain this file.");
      return;
    }
    if (files::FileExists(Module1::WordProcessorLocation)) {
      StartWithoutWaiting(Module1::WordProcessorLocation, source);
      // Set only after the program has started: StartWithoutWaiting raises a fault when it cannot,
      // and the flag then keeps its value. Once set, it makes the next view command ask for a
      // replot.
      HasseSourceEdited = true;
      return;
    }
    if (UseWindowsPrograms::OpenWithWindowsProgram(source) == UseWindowsPrograms::ShellOpenSucceeded) {
      HasseSourceEdited = true;
      return;
    }
    Exclaim("I can't show you the source file for your Hasse diagram because I can't find your word processor.\n\n"
            "Please open the file \n\n" + LocationsFile() + "\n\nand type in the location of your word processor.");
  } catch (const std::exception& e) {
    if (PassesHandlers(e)) throw;
    Critical("Program error.  Please notify " + Module1::SupportContactText + ".  Kindly include your input file and "
             "specify error number 59888.  Marlix will continue (without editing your Hasse source file) when you "
             "click OK.\n\nNote that you can still edit your Hasse source file, located at\n\n" + source +
             "\n\nby exiting Marlix and using your word processor in the ordinary way.");
  }
}

void mnuReplotHasse_Click() {
  try {
    if (!DotPresent()) {
      Exclaim("I can't replot your Hasse diagram because I can't find the ATT GraphViz software needed.\n\nPlease "
              "make sure this software is installed (you can download it from " +
              std::string(Module1::GraphToolDownloadAddress) + "), then open the file\n\n" + LocationsFile() +
              "\n\nand type in the location of the GraphViz program called dot.");
      return;
    }
    // A replot asked for while a drawing yields is that drawing's: it delivers the picture.
    if (HasseDrawingGoing()) return;
    // The label says how the replot ended, not that it still goes on.
    const auto tellHowItEnded = [] {
      // Only the caption of a drawing in progress is replaced; any other text that has appeared in
      // the label since then stays.
      if (lblProgressWindow.Caption == "Creating Hasse diagram...")
        lblProgressWindow.SetCaption(Module1::HasseDiagramMade ? "Done." : "Sorry, I can't plot a Hasse diagram.");
    };
    RunATTDot();
    // A monotonic clock keeps the 30 seconds true even if the system time is changed during the
    // wait.
    const double start = platform::clock::MonotonicSeconds();
    for (;;) {
      // A picture counts once dot has written something into it; a drawing that failed left the old one.
      if (Module1::HasseDiagramMade && files::FileExists(Picture()) && files::FileLength(Picture()) > 0) {
        Module1::HasseDiagramMade = true;
        // The picture now matches the source, so the view command need not ask for a replot.
        HasseSourceEdited = false;
        tellHowItEnded();
        return;
      }
      // The picture is looked for before the time in each round, so one that is ready just as the
      // limit passes still counts.
      if (platform::clock::MonotonicSeconds() - start > 30) {
        Exclaim("Sorry, I can't plot a Hasse diagram.");
        // Must come before tellHowItEnded, which picks "Done." or the failure text by this flag.
        Module1::HasseDiagramMade = false;
        tellHowItEnded();
        return;
      }
      // Lets waiting events be handled, so the program still responds during the wait; the short
      // sleep after it keeps the loop from taking up the processor.
      platform::DoEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  } catch (const std::exception& e) {
    if (PassesHandlers(e)) throw;
    Critical("Program error.  For help contact " + Module1::SupportContactText + ", including a copy of your input "
             "file, and specifying error #44488.  When you click OK, Marlix will return to the main menu.");
  }
}

void ConnectHasseHandlers() {
  mnuViewHasseDiagram.Click = mnuViewHasseDiagram_Click;
  mnuViewHasseDiagramII.Click = mnuViewHasseDiagramII_Click;
  mnuEditHasseTextFile.Click = mnuEditHasseTextFile_Click;
  mnuReplotHasse.Click = mnuReplotHasse_Click;
  // Fills the hook that the main window's layout code declares, so that code can close this window
  // without knowing about frmHasse. The test for Loaded makes the call do nothing when the window
  // is not open.
  UnloadHasseWindow = [] {
    if (frmHasse::Form.Loaded) frmHasse::Form.Unload();
  };
}

}  // namespace Form1
