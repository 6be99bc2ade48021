/*
 * Defines the GLA window's controls as globals, gives them their design state, and answers its
 * buttons and option menus. WindowMain is the way in: it copies the tableaux into Handed, takes
 * over the open result files, sets boxes and ticks from the Module1 settings and shows the window.
 * GLARunning governs the rest: while it is true a new hand-over is turned away, and a close
 * request only stops the run and is remembered until CloseIfAskedDuringRun. File numbers are owned
 * here from the hand-over on, with 0 meaning no file.
 */
#include "gla/window.h"

#include <functional>
#include <initializer_list>
#include <tuple>

#include "core/form1_controls.h"
#include "core/learners.h"
#include "core/numbers.h"
#include "core/form1_services.h"
#include "core/state.h"
#include "gla/apriori_gla.h"
#include "gla/gla_state.h"
#include "gla/initial_rankings.h"
#include "gla/learning.h"
#include "gla/run.h"
#include "gla/schedule.h"
#include "platform/files.h"

namespace GLA {

using namespace platform;
namespace files = platform::files;

// The controls get no more than their names here; captions, places and handlers come from Design,
// which can therefore run again to restore them.
Window Form("GLA");
Label Label1("Label1"), lblInitMark("lblInitMark"), lblFinalMark("lblFinalMark"),
    lblConstraintsRankedAPrioriMustDifferBy("lblConstraintsRankedAPrioriMustDifferBy"), Label5("Label5"),
    lblExact("lblExact"), lblCustomLearningSchedule("lblCustomLearningSchedule"), lblCustomRank("lblCustomRank"),
    lblAPrioriRankings("lblAPrioriRankings");
TextBox txtNumberOfCycles("txtNumberOfCycles"), txtUpperPlasticity("txtUpperPlasticity"),
    txtLowerPlasticity("txtLowerPlasticity"),
    txtValueThatImplementsAPrioriRankings("txtValueThatImplementsAPrioriRankings"),
    txtTimesToTestGrammar("txtTimesToTestGrammar");
CommandButton cmdExit("cmdExit"), cmdRun("cmdRun");
PictureBox pctProgressWindow("pctProgressWindow");
Line Line1("Line1"), Line2("Line2");

MenuItem mnuInitialRankings("mnuInitialRankings"),
    mnuUseDefaultInitialRankingValues("mnuUseDefaultInitialRankingValues"),
    mnuUseSeparateMarkFaithInitialRankings("mnuUseSeparateMarkFaithInitialRankings"),
    mnuUseFullyCustomizedInitialRankingValues("mnuUseFullyCustomizedInitialRankingValues"),
    mnuUsePreviousResultsAsInitialRankingValues("mnuUsePreviousResultsAsInitialRankingValues"),
    mnuSepInitial("mnuSepInitial"),
    mnuSpecifySeparateMarkFaithInitialRankings("mnuSpecifySeparateMarkFaithInitialRankings"),
    mnuFullyCustomizedInitialRankingValues("mnuFullyCustomizedInitialRankingValues");
MenuItem mnuLearningSchedule("mnuLearningSchedule"), mnuMagri("mnuMagri"),
    mnuUseCustomLearningSchedule("mnuUseCustomLearningSchedule"), mnuSepSchedule("mnuSepSchedule"),
    mnuEditFileWithCustomLearningSchedule("mnuEditFileWithCustomLearningSchedule");
MenuItem mnuAPrioriRankings("mnuAPrioriRankings"), mnuDoGLAWithAPrioriRankings("mnuDoGLAWithAPrioriRankings"),
    mnuSepAPriori("mnuSepAPriori"), mnuEditAprioriRankings("mnuEditAprioriRankings");
MenuItem mnuOptions("mnuOptions"), mnuIncludeTableaux("mnuIncludeTableaux"),
    mnuPairwiseRankingProbabilities("mnuPairwiseRankingProbabilities"), mnuSepOptions("mnuSepOptions"),
    mnuGenerateHistory("mnuGenerateHistory"), mnuFullHistory("mnuFullHistory"),
    mnuExactProportions("mnuExactProportions"), mnuTestWugOnly("mnuTestWugOnly");
MenuItem mnuHelp("mnuHelp"), mnuViewManualAsPDF("mnuViewManualAsPDF"),
    mnuViewManualAsWordFile("mnuViewManualAsWordFile"), mnuSepHelp("mnuSepHelp"), mnuAboutMarlix("mnuAboutMarlix");

namespace {

// Set when a close is requested while a run is going, and used up by CloseIfAskedDuringRun.
bool closeAskedDuringRun = false;

void Place(Control& c, long left, long top, long width, long height, bool visible = true) {
  PlaceAtDesign(c, left, top, width, height);
  c.Visible = visible;
}
void Text(Label& l, const char* caption, long left, long top, long width, long height,
          Alignment a = Alignment::Left, bool visible = true) {
  Place(l, left, top, width, height, visible);
  l.Caption = caption;
  l.Alignment = a;
}
// Dropping the Change handler keeps one attached since the last Design from outliving it.
void Box(TextBox& t, const char* text, long left, long top, long width, long height, Alignment a) {
  Place(t, left, top, width, height);
  t.Text = text;
  t.Alignment = a;
  t.Change = nullptr;
}
// A menu that makes or opens a file named after the current file acts only while that file is the
// window's own.
std::function<void()> ForTheWindowsFile(void (*click)()) {
  // The check is made at each click, not when the menu is built, because the current file may
  // change while the window is open. When it fails, the click does nothing more.
  return [click] {
    if (TheWindowsFileIsCurrent()) click();
  };
}

// Sets every property it handles on each call, defaults included, so a second Design also undoes
// ticks, disabling and hiding done in between. Separators are items with the caption "-" and no
// click.
void Item(MenuItem& m, const char* caption, std::vector<MenuItem*> items = {}, std::function<void()> click = nullptr,
          bool checked = false, bool visible = true) {
  m.Caption = caption;
  m.Items = std::move(items);
  m.Click = click;
  m.SetChecked(checked);
  m.Enabled = true;
  m.Visible = visible;
}

// For options whose state is nothing but the tick. Those with a Module1 setting have handlers of
// their own that keep setting and tick equal.
void Toggle(MenuItem& m) { m.SetChecked(!m.Checked()); }

// Puts the whole window into its start state. It runs at program start, from WindowMain when the
// window is not loaded, and from Reset, so it must set or clear whatever a session can change. The
// box texts are placeholders as far as WindowMain goes, which overwrites four of them from the
// settings.
void Design() {
  Form.Caption = "Gradual Learning Algorithm";
  Form.Width = 9045;
  // 7065 twips is the inside, down to below the two buttons; the title and menu bars come on top,
  // as the 780 twips of Form_Resize allow.
  Form.Height = 7065 + 780;
  Form.Load = [] { Form.CenterOnScreen(); };
  Form.Resize = Form_Resize;
  Form.QueryUnload = Form_QueryUnload;

  Text(Label1, "Number of times to go through forms", 480, 240, 3015, 255, Alignment::Right);
  Box(txtNumberOfCycles, "5000", 3720, 240, 975, 285, Alignment::Right);
  Text(lblInitMark, "Initial  plasticity", 2400, 1680, 1095, 255);
  Box(txtUpperPlasticity, "2", 3720, 1680, 975, 285, Alignment::Right);
  Text(lblFinalMark, "Final  plasticity", 2400, 2280, 1095, 255);
  Box(txtLowerPlasticity, "0.002", 3720, 2280, 975, 285, Alignment::Right);
  Text(lblConstraintsRankedAPrioriMustDifferBy, "Constraints ranked a priori must differ  by", 600, 3000, 2895, 255);
  Box(txtValueThatImplementsAPrioriRankings, "20", 3720, 3000, 975, 285, Alignment::Center);
  Text(Label5, "Number of times to test grammar", 1080, 3840, 2415, 255);
  Box(txtTimesToTestGrammar, "2000", 3720, 3840, 975, 285, Alignment::Center);
  Text(lblExact, "Learning data presented to GLA in exact proportions", 0, 4440, 4575, 255, Alignment::Right);
  Text(lblCustomLearningSchedule, "Custom learning schedule in effect", 240, 4800, 4335, 255, Alignment::Right,
       false);
  Text(lblCustomRank, "Custom initial rankings in effect", 120, 5160, 4455, 255, Alignment::Right, false);
  Text(lblAPrioriRankings, "A priori rankings in effect", 120, 5520, 4455, 375, Alignment::Right);
  Place(cmdExit, 840, 6240, 1695, 615);
  cmdExit.Caption = "E&xit to main screen";
  // Enter is meant for the Run button, the one marked Default; neither button is marked Cancel, so
  // Escape presses none.
  cmdExit.Default = cmdExit.Cancel = false;
  cmdExit.Click = cmdExit_Click;
  Place(cmdRun, 3000, 6240, 1695, 615);
  cmdRun.Caption = "&Run GLA";
  cmdRun.Default = true;
  cmdRun.Cancel = false;
  cmdRun.Click = cmdRun_Click;
  Place(pctProgressWindow, 4920, 240, 3855, 6735);
  // Removes what an earlier run drew or printed.
  pctProgressWindow.Picture.clear();
  pctProgressWindow.PrintedLines.clear();
  for (auto [line, y, colour] : {std::tuple{&Line1, 50L, 3}, std::tuple{&Line2, 55L, 5}}) {
    PlaceAtDesign(*line, 0, 0, 0, 0);
    line->Place(0, y, 9000, y);
    line->BorderColor = colour;
  }

  Item(mnuUseDefaultInitialRankingValues, "Use default initial ranking values (all same)", {},
       mnuUseDefaultInitialRankingValues_Click, true);
  Item(mnuUseSeparateMarkFaithInitialRankings, "Use separate initial ranking values for Markedness and Faithfulness",
       {}, mnuUseSeparateMarkFaithInitialRankings_Click, false, false);
  Item(mnuUseFullyCustomizedInitialRankingValues, "Use fully customized initial ranking values", {},
       mnuUseFullyCustomizedInitialRankingValues_Click);
  Item(mnuUsePreviousResultsAsInitialRankingValues, "Use results of previous run as initial ranking values", {},
       mnuUsePreviousResultsAsInitialRankingValues_Click);
  Item(mnuSepInitial, "-");
  Item(mnuSpecifySeparateMarkFaithInitialRankings,
       "Specify &separate initial ranking values for Markedness and Faithfulness", {},
       mnuSpecifySeparateMarkFaithInitialRankings_Click);
  Item(mnuFullyCustomizedInitialRankingValues, "Edit file for fully customized initial ranking values", {},
       ForTheWindowsFile(mnuFullyCustomizedInitialRankingValues_Click));
  Item(mnuInitialRankings, "&Initial rankings",
       {&mnuUseDefaultInitialRankingValues, &mnuUseSeparateMarkFaithInitialRankings,
        &mnuUseFullyCustomizedInitialRankingValues, &mnuUsePreviousResultsAsInitialRankingValues, &mnuSepInitial,
        &mnuSpecifySeparateMarkFaithInitialRankings, &mnuFullyCustomizedInitialRankingValues});

  Item(mnuMagri, "Use the &Magri update rule", {}, mnuMagri_Click);
  Item(mnuUseCustomLearningSchedule, "&Use custom learning schedule from file", {},
       mnuUseCustomLearningSchedule_Click);
  Item(mnuSepSchedule, "-");
  Item(mnuEditFileWithCustomLearningSchedule, "&Edit file with custom learning schedule", {},
       ForTheWindowsFile(mnuEditFileWithCustomLearningSchedule_Click));
  Item(mnuLearningSchedule, "&Learning schedule",
       {&mnuMagri, &mnuUseCustomLearningSchedule, &mnuSepSchedule, &mnuEditFileWithCustomLearningSchedule});

  Item(mnuDoGLAWithAPrioriRankings, "Run GLA constrained by a priori rankings", {}, mnuDoGLAWithAPrioriRankings_Click);
  Item(mnuSepAPriori, "-");
  Item(mnuEditAprioriRankings, "Make or edit a file containing a priori rankings", {},
       ForTheWindowsFile(mnuEditAprioriRankings_Click));
  Item(mnuAPrioriRankings, "A Priori Rankings", {&mnuDoGLAWithAPrioriRankings, &mnuSepAPriori, &mnuEditAprioriRankings});

  Item(mnuIncludeTableaux, "Include tableaux in output file", {}, mnuIncludeTableaux_Click);
  Item(mnuPairwiseRankingProbabilities, "Include pairwise ranking probabilities in output", {},
       [] { Toggle(mnuPairwiseRankingProbabilities); });
  Item(mnuSepOptions, "-");
  Item(mnuGenerateHistory, "Print file with history of ranking values", {}, [] { Toggle(mnuGenerateHistory); });
  Item(mnuFullHistory, "Print file with history of all actions ", {}, [] { Toggle(mnuFullHistory); });
  Item(mnuExactProportions, "Present data to GLA in exact proportions", {}, mnuExactProportions_Click);
  Item(mnuTestWugOnly, "Test wug forms only", {}, [] { Toggle(mnuTestWugOnly); });
  Item(mnuOptions, "&Options",
       {&mnuIncludeTableaux, &mnuPairwiseRankingProbabilities, &mnuSepOptions, &mnuGenerateHistory, &mnuFullHistory,
        &mnuExactProportions, &mnuTestWugOnly});

  Item(mnuViewManualAsPDF, "View manual as Adobe &PDF file", {}, Form1::mnuOpenHelpAsPDF_Click);
  Item(mnuViewManualAsWordFile, "View manual as Word file", {}, Form1::mnuViewManual_Click);
  Item(mnuSepHelp, "-");
  Item(mnuAboutMarlix, "About Marlix", {}, Form1::mnuAboutMarlix_Click);
  Item(mnuHelp, "&Help", {&mnuViewManualAsPDF, &mnuViewManualAsWordFile, &mnuSepHelp, &mnuAboutMarlix});

  Form.MenuBar = {&mnuInitialRankings, &mnuLearningSchedule, &mnuAPrioriRankings, &mnuOptions, &mnuHelp};
  // Without clearing the list first, a second Design would add each control twice.
  Form.Controls.clear();
  for (Control* c : std::initializer_list<Control*>{
           &Label1, &txtNumberOfCycles, &lblInitMark, &txtUpperPlasticity, &lblFinalMark, &txtLowerPlasticity,
           &lblConstraintsRankedAPrioriMustDifferBy, &txtValueThatImplementsAPrioriRankings, &Label5,
           &txtTimesToTestGrammar, &lblExact, &lblCustomLearningSchedule, &lblCustomRank, &lblAPrioriRankings,
           &cmdExit, &cmdRun, &pctProgressWindow, &Line1, &Line2})
    Form.Add(*c);
  // The helpers above write the fields directly, so the notices go out here, once everything is in
  // place.
  for (Control* c : Form.Controls) c->Notify();
  for (MenuItem* m : Form.AllMenuItems()) m->Notify();
  Form.Notify();
}

// The result files handed over or opened for a run that never finished them, and the side files
// of a run: put away without replacing what an earlier run wrote.
void DiscardOpenFiles() {
  // Covers the three result files and the three side files of a run. Setting each number to 0
  // makes a second call harmless, which matters because both Form_QueryUnload and Form_Unload come
  // here.
  for (int* f : {&TmpFile, &DocFile, &HTMFile, &HistoryFile, &FullHistoryFile, &TabbedOutputFile}) {
    if (*f > 0) files::Discard(*f);
    *f = 0;
  }
}

// Copies elements 1 to n after giving the target the upper bound it is told. n must not exceed
// that bound or the source's own.
template <class T>
void CopyArray1(const Array1<T>& from, Array1<T>& to, int32_t upper, int32_t n) {
  to.ReDim(upper);
  for (int32_t i = 1; i <= n; ++i) to(i) = from(i);
}

}  // namespace

// Overwrites whatever is in the four boxes, including numbers typed but not yet taken into the
// settings.
void FillBoxesFromSettings() {
  txtNumberOfCycles.SetText(num::NumText(Module1::NumberOfCycles));
  txtUpperPlasticity.SetText(num::NumText(Module1::InitialPlasticity));
  txtLowerPlasticity.SetText(num::NumText(Module1::FinalPlasticity));
  txtTimesToTestGrammar.SetText(num::NumText(Module1::CyclesToTest));
}

// The refill is needed because the custom schedule puts "(cust.)" in three of the boxes, where
// DefaultSchedule expects numbers. It also undoes unsaved typing in all four.
void TurnCustomScheduleOff() {
  mnuUseCustomLearningSchedule.SetChecked(false);
  UseCustomLearningSchedule = false;
  lblCustomLearningSchedule.SetVisible(false);
  FillBoxesFromSettings();
}

// The order matters: a hand-over during a run is turned away before anything is touched, files
// left from an earlier hand-over are discarded before their numbers are replaced, and the data are
// copied before the window shows. An old file whose number comes in again is kept, since that
// number now belongs to this hand-over.
void WindowMain(int32_t& nForms, Array1<std::string>& inputForm, Array1<std::string>& winner,
          Array1<double>& winnerFrequency, Array2<int32_t>& winnerViolations, Array1<int32_t>& nRivals,
          Array2<std::string>& rival, Array2<double>& rivalFrequency, Array3<int32_t>& rivalViolations,
          int32_t& nConstraints, Array1<std::string>& constraintName, Array1<std::string>& abbrev, int& tmpFile,
          int& docFile, int& htmFile) {
  if (GLARunning) {
    // One run at a time: the new run's files are not taken.
    for (int* f : {&tmpFile, &docFile, &htmFile}) {
      // The caller's numbers are zeroed as well, so that it does not go on using files that were
      // put away. Data and window stay those of the run in progress.
      if (*f > 0) files::Discard(*f);
      *f = 0;
    }
    return;
  }
  // A window that is still loaded is not redesigned, so ticks without a Module1 setting, such as
  // the history options, survive a new hand-over. After an unload they start unticked.
  if (!Form.Loaded) Design();
  // Files handed over earlier and never written on.
  for (int* f : {&TmpFile, &DocFile, &HTMFile})
    if (*f > 0 && *f != tmpFile && *f != docFile && *f != htmFile) files::Discard(*f);
  // The data and the files now come from the main window, and HandedFile records which file was
  // current when they did.
  UseMainWindowOutputFiles = true;
  HandedFile = Module1::CurrentFilePath();

  TableauData& h = Handed;
  // Starting from a fresh value matters for MaximumNumberOfRivals, which the loop below can raise
  // but not lower.
  h = TableauData();
  h.NumberOfConstraints = nConstraints;
  const int32_t n = nConstraints;
  CopyArray1(abbrev, h.Abbrev, n, n);
  CopyArray1(constraintName, h.ConstraintName, n, n);
  h.NumberOfForms = nForms;
  const int32_t forms = nForms;
  CopyArray1(inputForm, h.InputForm, forms, forms);
  CopyArray1(winner, h.Winner, forms, forms);
  CopyArray1(winnerFrequency, h.WinnerFrequency, forms, forms);
  CopyArray1(nRivals, h.NumberOfRivals, forms, forms);
  // The true largest rival count, without the margin the main window's bound carries.
  for (int32_t i = 1; i <= forms; ++i) h.MaximumNumberOfRivals = std::max(h.MaximumNumberOfRivals, nRivals(i));
  // The rival arrays are rectangular, sized for the form with the most rivals. With counts 2, 5
  // and 3, r is 5 and the first form's cells 3 to 5 are left unfilled, so readers must stop at
  // NumberOfRivals(i).
  const int32_t r = h.MaximumNumberOfRivals;
  h.WinnerViolations.ReDim(forms, n);
  h.Rival.ReDim(forms, r);
  h.RivalFrequency.ReDim(forms, r);
  h.RivalViolations.ReDim(forms, r, n);
  for (int32_t i = 1; i <= forms; ++i) {
    for (int32_t c = 1; c <= n; ++c) h.WinnerViolations(i, c) = winnerViolations(i, c);
    // Bounded by this form's own count, not by r, so no rival is read that the main window did not
    // count.
    for (int32_t j = 1; j <= nRivals(i); ++j) {
      h.Rival(i, j) = rival(i, j);
      h.RivalFrequency(i, j) = rivalFrequency(i, j);
      for (int32_t c = 1; c <= n; ++c) h.RivalViolations(i, j, c) = rivalViolations(i, j, c);
    }
  }
  CopyTheHandedData();

  // The files are the window's own now: the main window no longer closes them.
  TmpFile = tmpFile;
  DocFile = docFile;
  HTMFile = htmFile;
  tmpFile = docFile = htmFile = 0;

  Form.SetCaption(std::string("Marlix ") + Module1::kVersion + " - GLA - " + Module1::FileName +
                  Module1::FileSuffix);
  FillBoxesFromSettings();
  mnuMagri.SetChecked(Module1::UseMagriUpdateRule);
  // The tick follows the main window's item, and the must-differ box with its caption appears only
  // when a priori rankings are on.
  const bool apriori = Form1::mnuConstrainAlgorithmsByAPrioriRankings.Checked();
  mnuDoGLAWithAPrioriRankings.SetChecked(apriori);
  for (Control* c : std::initializer_list<Control*>{&lblAPrioriRankings, &txtValueThatImplementsAPrioriRankings,
                                                    &lblConstraintsRankedAPrioriMustDifferBy})
    c->SetVisible(apriori);
  // The mere presence of the file decides how the window opens: choice 3 with it, choice 1
  // without. Ticks, label and InitialRankingChoice are set together because they must agree, and a
  // choice made for an earlier hand-over is dropped.
  const bool custom = files::FileExists(Module1::OutputFolder + Module1::FileName + "InitialRankings.txt");
  mnuUseFullyCustomizedInitialRankingValues.SetVisible(custom);
  mnuUseFullyCustomizedInitialRankingValues.SetChecked(custom);
  mnuUseDefaultInitialRankingValues.SetChecked(!custom);
  mnuUseSeparateMarkFaithInitialRankings.SetChecked(false);
  mnuUseSeparateMarkFaithInitialRankings.SetVisible(false);
  mnuUsePreviousResultsAsInitialRankingValues.SetChecked(false);
  InitialRankingChoice = custom ? 3 : 1;
  lblCustomRank.SetCaption("Using customized initial ranking values from file");
  lblCustomRank.SetVisible(custom);
  mnuIncludeTableaux.SetChecked(Module1::IncludeTableauxInGLAOutput);
  mnuExactProportions.SetChecked(Module1::ExactProportions);
  lblExact.SetVisible(Module1::ExactProportions);
  // Each accepted hand-over starts with the default schedule, even if the custom one was on
  // before.
  TurnCustomScheduleOff();
  Form.Show();
}

// The main window reaches this one through the installed functions alone. The must-differ text is
// handed over as a function, so that it is read when asked for and not frozen at its value now.
void InstallWindow() {
  GLA::InstallMain(WindowMain);
  GLA::InstallValueThatImplementsAPrioriRankingsText([] { return txtValueThatImplementsAPrioriRankings.Text; });
}

void cmdRun_Click() { RunGLA(); }

// During a run this is the same as a close request, and the main window's buttons are left as they
// are. Otherwise they are enabled again before the window goes.
void cmdExit_Click() {
  if (GLARunning) {
    Form_QueryUnload();
    return;
  }
  Form1::EnableRunButtons();
  Form_Unload();
}

// Returning false keeps the window open. During a run the files must not be discarded here,
// because the run may still be writing to them; clearing GLARunning asks it to stop, and the
// window closes after it has unwound.
bool Form_QueryUnload() {
  if (GLARunning) {
    GLARunning = false;
    closeAskedDuringRun = true;
    return false;
  }
  DiscardOpenFiles();
  return true;
}

// Does nothing on a window that is not loaded, so it may be called twice.
void Form_Unload() {
  if (!Form.Loaded) return;
  DiscardOpenFiles();
  Form.Unload();
}

void CloseIfAskedDuringRun() {
  if (!closeAskedDuringRun) return;
  // Cleared before unloading, so that the request does not also close the window after some later
  // run.
  closeAskedDuringRun = false;
  Form_Unload();
}

// Keeps the progress area filling the space to the right and below, with margins of 390 and 780.
// At the design size that gives 9045 - 4920 - 390 = 3735 wide and 7845 - 240 - 780 = 6825 high.
// The floor of 200 keeps a very small window from giving a zero or negative size.
void Form_Resize() {
  const long width = Form.Width - pctProgressWindow.Left - 390;
  const long height = Form.Height - pctProgressWindow.Top - 780;
  pctProgressWindow.Move(pctProgressWindow.Left, pctProgressWindow.Top, width < 200 ? 200 : width,
                         height < 200 ? 200 : height);
}

// The setting takes the opposite of the tick and the tick then follows the setting, so the two
// agree even if they had drifted apart. The next hand-over reads the setting back.
void mnuMagri_Click() {
  Module1::UseMagriUpdateRule = !mnuMagri.Checked();
  mnuMagri.SetChecked(Module1::UseMagriUpdateRule);
}

void mnuIncludeTableaux_Click() {
  Module1::IncludeTableauxInGLAOutput = !mnuIncludeTableaux.Checked();
  mnuIncludeTableaux.SetChecked(Module1::IncludeTableauxInGLAOutput);
}

// Turning this on also turns the custom schedule off, because rounding stages up to whole passes
// happens in the default schedule alone. That refills the learning boxes from the settings, so
// numbers just typed there are lost. Turning it off leaves the schedule as it is.
void mnuExactProportions_Click() {
  if (mnuExactProportions.Checked()) {
    mnuExactProportions.SetChecked(false);
    Module1::ExactProportions = false;
    lblExact.SetVisible(false);
    return;
  }
  mnuExactProportions.SetChecked(true);
  Module1::ExactProportions = true;
  lblExact.SetVisible(true);
  TurnCustomScheduleOff();
}

// The window is unloaded first, while its state still stands, and Design comes last, to rebuild
// the controls after the data behind them has been reset.
void Reset() {
  if (Form.Loaded) Form.Unload();
  // Not installed, as at the start: the main window finds no GLA window until one is.
  GLA::InstallMain(nullptr);
  GLA::InstallValueThatImplementsAPrioriRankingsText(nullptr);
  closeAskedDuringRun = false;
  ResetState();
  ResetGaussian();
  frmInitialRankings::Reset();
  Design();
}

namespace {
// Its initializer runs Design at program start. It has to stay below the control definitions:
// globals of one source file are constructed in order, and Design writes to all of those above.
const bool kDesigned = (Design(), true);
}  // namespace

}  // namespace GLA
