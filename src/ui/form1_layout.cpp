/*
 * Scales the main window from two fixed tables, one with the controls' places at the reference
 * size and one with a long and a short caption for each labelled control. Form_Resize derives the
 * scales from the window's outer size and applies them in separate steps, so that a failure in one
 * does not stop the next. PrepareTheScreenToShowAFile and mnuReturnToMainMenu_Click switch between
 * viewer and main screen by showing and hiding controls, and the visibility of txtViewOutput feeds
 * back into the layout. ConnectHandlers ties the window's events to their handlers and installs
 * HandlerFault for what they let escape.
 */
#include "ui/form1_layout.h"

#include <cmath>
#include <exception>

#include "arguments/dot_runs.h"
#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "input/handlers.h"
#include "maxent/maxent_window.h"
#include "ranking/compute_ranking.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/events.h"
#include "typology/run.h"
#include "ui/editing.h"
#include "ui/explanations.h"
#include "ui/draft_printing.h"
#include "ui/hasse_window.h"
#include "ui/help.h"
#include "ui/option_menus.h"
#include "ui/file_menu.h"
#include "ui/apriori_menu.h"
#include "gla/window.h"
#include "ui/html_options.h"
#include "ui/viewing.h"

namespace Form1 {

using namespace platform;

// Empty until ConnectHasseHandlers assigns it, so a caller has to test it before the call.
std::function<void()> UnloadHasseWindow;

namespace {

// Places in twips of the reference window; a zero height marks the argument frame, whose height
// follows chkArguerOn.
struct Place {
  Control* control;
  long left, top, width, height;
};

const std::vector<Place>& LayoutTable() {
  static const std::vector<Place> table{
      {&cmdRank, 360, 360, 3735, 1455},
      {&cmdFacType, 8040, 240, 2655, 1695},
      {&cmdDifferentFile, 240, 4560, 10455, 675},
      {&cmdViewResults, 240, 5520, 10455, 675},
      {&cmdExit, 240, 6480, 10455, 675},
      {&frmArguments, 4560, 1800, 3255, 0},
      {&chkArguerOn, 360, 320, 2295, 375},
      {&chkMostInformativeBasis, 360, 640, 2655, 375},
      {&chkDetailedArguments, 360, 960, 2655, 375},
      {&chkMiniTableaux, 360, 1320, 2655, 375},
      {&chkDiagnosticTableaux, 4920, 3840, 2175, 375},
      {&Frame2, 8040, 2160, 2655, 2055},
      {&optSwitchAll, 120, 360, 2295, 375},
      {&optSwitchSomeAxes, 120, 960, 2295, 375},
      {&optNeverSwitchAxes, 120, 1560, 2295, 375},
      {&Frame3, 360, 1920, 3735, 2175},
      {&optConstraintDemotion, 120, 360, 2600, 195},
      {&optGLA, 120, 720, 2600, 195},
      {&optFaithfulnessLow, 120, 1080, 2600, 195},
      {&optBiasedConstraintDemotion, 120, 1440, 2600, 195},
      {&optMaximumEntropy, 120, 1800, 2600, 195},
      {&cmdIdentifyCD, 2640, 360, 975, 195},
      {&cmdIdentifyGLA, 2640, 720, 975, 195},
      {&cmdIdentifyLFCD, 2640, 1080, 975, 195},
      {&cmdIdentifyBCD, 2640, 1440, 975, 195},
      {&cmdIdentifyMaximumEntropy, 2640, 1800, 975, 195},
      {&Shape2, 120, 240, 4215, 4095},
      {&lblProgressWindow, 4560, 240, 3255, 1335},
  };
  return table;
}

// The long caption stands while the scale is at least the threshold. At 0.88 frmArguments (0.9)
// reads "Arguments", while chkDiagnosticTableaux (0.85) keeps its long text.
struct CaptionRow {
  Control* control;
  const char* longCaption;
  const char* shortCaption;
  double threshold;
};

const std::vector<CaptionRow>& CaptionTable() {
  static const std::vector<CaptionRow> table{
      {&frmArguments, "Ranking Argumentation", "Arguments", 0.9},
      {&chkMiniTableaux, "Include Illustrative Minitableaux", "Minitableaux", 0.9},
      {&chkDetailedArguments, "Show details of argumentation", "Details", 0.9},
      {&chkMostInformativeBasis, "Prefer few, bundled arguments", "Bundle", 0.9},
      {&chkArguerOn, "Include ranking arguments", "Include", 0.9},
      {&chkDiagnosticTableaux, "Diagnostics if ranking fails", "Diagnostics", 0.85},
      {&Frame2, "Options for crowded tableaux", "Crowded tableaux", 0.95},
      {&optNeverSwitchAxes, "Never switch axes", "Never", 0.7},
      {&optSwitchSomeAxes, "Switch axes where needed", "If needed", 0.85},
      {&optSwitchAll, "Switch axes for all tableaux", "All", 0.85},
      {&Frame3, "Choose Ranking Algorithm", "Algorithm", 0.7},
      {&optBiasedConstraintDemotion, "Biased Constraint Demotion", "BCD", 0.9},
      {&optFaithfulnessLow, "Low Faithfulness CD", "LFCD", 0.9},
      {&optGLA, "Gradual Learning Algorithm", "GLA", 0.9},
      {&optConstraintDemotion, "Constraint Demotion", "CD", 0.9},
      {&optMaximumEntropy, "Maximum Entropy", "MaxEnt", 0.9},
  };
  return table;
}

// The tables hold plain Control pointers, so the casts find the kind that has a caption. A control
// of another kind is left as it is, without an error; a new kind in CaptionTable needs its own
// branch here.
void SetCaption(Control& c, const char* caption) {
  if (auto* f = dynamic_cast<Frame*>(&c)) f->SetCaption(caption);
  else if (auto* k = dynamic_cast<CheckBox*>(&c)) k->SetCaption(caption);
  else if (auto* o = dynamic_cast<OptionButton*>(&c)) o->SetCaption(caption);
}

const std::vector<CommandButton*>& WhatIsItButtons() {
  static const std::vector<CommandButton*> b{&cmdIdentifyCD, &cmdIdentifyGLA, &cmdIdentifyLFCD, &cmdIdentifyBCD,
                                             &cmdIdentifyMaximumEntropy};
  return b;
}

// A step of the layout that fails is passed over; the next resize lays out again.
template <class F>
void Step(F f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

void Form_Resize() {
  // A window 10905 wide and 7905 high gives 1 for both scales, as (7905 - 600) / 7305 = 1. Places
  // follow each direction's own scale; captions and fonts follow S, the smaller one, so that text
  // fits the tighter direction. At the same width and a height of 6444, vertical is 5844 / 7305 =
  // 0.8, and so is S.
  const double H = static_cast<double>(Form.Height), W = static_cast<double>(Form.Width);
  const double vertical = (H - 600) / 7305, horizontal = W / 10905;
  const double S = vertical < horizontal ? vertical : horizontal;

  for (const Place& p : LayoutTable())
    Step([&] {
      long height = p.height;
      // The frame is tall enough for its further options only while ranking arguments are switched
      // on. At a vertical scale of 0.8 it becomes 1440 high when checked and 800 when unchecked.
      if (p.control == &frmArguments) {
        if (chkArguerOn.Value() == 1) height = 1800;
        else if (chkArguerOn.Value() == 0) height = 1000;
        else height = -1;  // grayed: the height stays
      }
      long w = std::lround(p.width * horizontal);
      // A kept height is taken from the control as it stands and must not be scaled, because it is
      // already in the window's present measure.
      long h = height < 0 ? p.control->Height : std::lround(height * vertical);
      // Leaves only this control's step; the loop goes on with the next row.
      if (w <= 0 || h <= 0) return;  // a size no window takes
      p.control->Move(std::lround(p.left * horizontal), std::lround(p.top * vertical), w, h);
    });

  for (const CaptionRow& r : CaptionTable())
    Step([&] { SetCaption(*r.control, S >= r.threshold ? r.longCaption : r.shortCaption); });

  Step([&] {
    for (const Place& p : LayoutTable()) {
      // The shape takes a place from the table but no font size. For the others, S = 0.88 gives
      // 7.04 in general, 8 on the two run buttons (8.8 rounded down) and 10.56 on the progress
      // label.
      if (p.control == &Shape2) continue;
      double size = 8 * S;
      if (p.control == &cmdRank || p.control == &cmdFacType) size = std::floor(10 * S);
      else if (p.control == &lblProgressWindow) size = 12 * S;
      // A window no higher than 600 makes S zero or negative, and the fonts then keep their last
      // size.
      if (size > 0) p.control->SetFontSize(size);
    }
  });

  Step([&] {
    // The buttons go when the viewer is open or when the scale is too small for them, so the
    // viewer's visibility must be set before a layout is asked for.
    bool hide = txtViewOutput.Visible || S < 0.85;
    for (CommandButton* b : WhatIsItButtons()) b->SetVisible(!hide);
  });

  // The viewer keeps the height the viewer arrangement gives it: a box 200 twips short of the
  // window's outer height reaches below the window, and the last lines of a result could never
  // be scrolled into sight.
  Step([&] {
    if (H - 900 > 0 && W - 200 > 0)
      txtViewOutput.Move(txtViewOutput.Left, txtViewOutput.Top, static_cast<long>(W) - 200,
                         static_cast<long>(H) - 900);
  });

  Step([&] {
    cmdFacType.SetDefault(false);
    cmdRank.SetDefault(true);
  });

  // Handlers of waiting events can run inside this call, so a caller must not assume that the
  // state is unchanged when Form_Resize returns.
  DoEvents();
}

void PrepareTheScreenToShowAFile() {
  // The window is moved first because the viewer takes its size from it. On a screen of 15360 by
  // 11520 the window becomes 15260 by 11120 and the viewer 15060 by 10220.
  Form.Move(0, 0, Screen().Width - 100, Screen().Height - 400);
  txtViewOutput.Move(100, 0, Form.Width - 200, Form.Height - 900);
  txtViewOutput.SetVisible(true);
  for (Control* c : std::initializer_list<Control*>{&frmArguments, &Frame2, &Frame3, &cmdRank, &cmdFacType,
                                                    &cmdDifferentFile, &chkDiagnosticTableaux})
    c->SetVisible(false);
  mnuReturnToMainMenu.SetVisible(true);
}

void mnuReturnToMainMenu_Click() {
  Form.SetWindowState(WindowState::Normal);
  Form.SetSize(kReferenceWidth, kReferenceHeight);
  Form.CenterOnScreen();
  txtViewOutput.SetVisible(false);
  // Once more without the viewer, so the "What is it?" buttons come back.
  Form_Resize();
  if (UnloadHasseWindow) UnloadHasseWindow();
  for (Control* c : std::initializer_list<Control*>{&frmArguments, &Frame2, &Frame3, &cmdRank, &cmdViewResults,
                                                    &cmdFacType, &cmdExit, &cmdDifferentFile,
                                                    &chkDiagnosticTableaux})
    c->SetVisible(true);
  mnuFactoricalTypology.SetVisible(true);
  mnuAPrioriRankings.SetVisible(true);
  mnuReturnToMainMenu.SetVisible(false);
}

bool Form_QueryUnload() {
  cmdExit.DoClick();
  return true;
}

void HandlerFault(const std::exception& e) {
  MsgBox("Program error, which the software calls " + std::string(e.what()) + ".  Please contact " +
             Module1::SupportContactText + ", including a copy of your input file.",
         Buttons::OK, Icon::Critical);
  // The run the fault ended did not finish its files: the previous ones stay.
  for (int* file : {&TmpFile, &DocFile, &HTMFile}) {
    if (*file > 0) files::Discard(*file);
    *file = 0;
  }
  RunningFactorialTypology = false;
  cmdRank.SetEnabled(true);
  cmdFacType.SetEnabled(true);
}

void ConnectHandlers() {
  // Set before the events are bound, so that it is in place for the first handler that runs.
  SetFaultHandler(HandlerFault);
  Form.Resize = Form_Resize;
  Form.QueryUnload = Form_QueryUnload;
  mnuReturnToMainMenu.Click = mnuReturnToMainMenu_Click;
  mnuHTMLOptions.Click = [] { frmHTMLOptions::Main(); };
  ConnectInputHandlers();
  ConnectFileMenuHandlers();
  ConnectViewingHandlers();
  ConnectEditingHandlers();
  BindRankingHandlers();
  cmdFacType.Click = cmdFacType_Click;
  ConnectAPrioriMenuHandlers();
  MyMaxEnt::Install();
  ConnectExplanationHandlers();
  ConnectOptionMenuHandlers();
  ConnectHelpHandlers();
  ConnectHasseHandlers();
  ConnectDraftPrintingHandlers();
  GLA::InstallWindow();
}

}  // namespace Form1
