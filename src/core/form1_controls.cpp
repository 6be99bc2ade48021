/*
 * Defines the main window's controls and menus as global objects and gives them one known design
 * state. ResetControls writes that state in three steps: first each control and menu item by
 * itself, then the menu bar and the window's control list, and last the notifications, once
 * everything is in place. It runs once during static initialization, and a later call also drops
 * handlers bound from outside. The small click handlers keep ticks, visibility and sizes in step
 * with each other. RunControlsDisabled takes its controls from ControlsThatChangeTheData, disables
 * them for the length of a run and then gives them back.
 */
#include "core/form1_controls.h"

#include <cmath>

#include "core/form1_state.h"
#include "core/state.h"
#include "platform/fault.h"

namespace Form1 {

using namespace platform;

// The objects from here on must stay above kDesigned in this file: globals of one file are
// constructed in the order of their definitions, and kDesigned runs ResetControls on them. Between
// files no such order holds, so another file's global initializer must not read these controls.
Window Form("Form1");

CommandButton cmdRank("cmdRank"), cmdFacType("cmdFacType"), cmdDifferentFile("cmdDifferentFile"),
    cmdViewResults("cmdViewResults"), cmdExit("cmdExit");
Label lblProgressWindow("lblProgressWindow");
Shape Shape2("Shape2");
TextBox txtViewOutput("txtViewOutput");

Frame frmArguments("frmArguments");
CheckBox chkArguerOn("chkArguerOn"), chkMostInformativeBasis("chkMostInformativeBasis"),
    chkDetailedArguments("chkDetailedArguments"), chkMiniTableaux("chkMiniTableaux");
CheckBox chkDiagnosticTableaux("chkDiagnosticTableaux");

Frame Frame3("Frame3");
OptionButton optConstraintDemotion("optConstraintDemotion"), optGLA("optGLA"),
    optFaithfulnessLow("optFaithfulnessLow"), optBiasedConstraintDemotion("optBiasedConstraintDemotion"),
    optMaximumEntropy("optMaximumEntropy");
CommandButton cmdIdentifyCD("cmdIdentifyCD"), cmdIdentifyGLA("cmdIdentifyGLA"), cmdIdentifyLFCD("cmdIdentifyLFCD"),
    cmdIdentifyBCD("cmdIdentifyBCD"), cmdIdentifyMaximumEntropy("cmdIdentifyMaximumEntropy");
// Each button's Group points at this vector, so it has to live as long as the buttons do. A new
// algorithm needs an entry here as well as its Option call, because ResetControls walks this list
// to set the tips and to put the buttons into Frame3.
std::vector<OptionButton*> AlgorithmButtons{&optConstraintDemotion, &optGLA, &optFaithfulnessLow,
                                            &optBiasedConstraintDemotion, &optMaximumEntropy};

Frame Frame2("Frame2");
OptionButton optSwitchAll("optSwitchAll"), optSwitchSomeAxes("optSwitchSomeAxes"),
    optNeverSwitchAxes("optNeverSwitchAxes");
// A choice separate from AlgorithmButtons: each group is its own vector, so one button of each is
// on at the same time.
std::vector<OptionButton*> CrowdedTableauxButtons{&optSwitchAll, &optSwitchSomeAxes, &optNeverSwitchAxes};

MenuItem mnuFile("mnuFile"), mnuOpen("mnuOpen"), mnuReload("mnuReload"), mnuSaveAs("mnuSaveAs"),
    mnuSaveAsIn("mnuSaveAsIn"), mnuSaveAsTxt("mnuSaveAsTxt"), mnuSaveAsPraat("mnuSaveAsPraat"),
    mnuExitWithoutSaving("mnuExitWithoutSaving"), mnuSepFile("mnuSepFile"), mnuOpenRecent("mnuOpenRecent"),
    mnuOpenRecent1("mnuOpenRecent1"), mnuOpenRecent2("mnuOpenRecent2"), mnuOpenRecent3("mnuOpenRecent3"),
    mnuOpenRecent4("mnuOpenRecent4"), mnuOpenRecent5("mnuOpenRecent5"), mnuOpenRecent6("mnuOpenRecent6");
MenuItem mnuEdit("mnuEdit"), mnuEditCurrentFile("mnuEditCurrentFile");
MenuItem mnuWordProcessorChoice("mnuWordProcessorChoice"), mnuViewHere("mnuViewHere"),
    mnuViewCuston("mnuViewCuston"), mnuViewAsWebPage("mnuViewAsWebPage"),
    mnuPrepareForPrinting("mnuPrepareForPrinting"), mnuSepView("mnuSepView"),
    mnuViewHasseDiagramII("mnuViewHasseDiagramII"), mnuShowHowRankingWasDone("mnuShowHowRankingWasDone");
MenuItem mnuPrint("mnuPrint"), mnuPrintMenuPrepareForPrinting("mnuPrintMenuPrepareForPrinting"),
    mnuDraftPrint("mnuDraftPrint");
MenuItem mnuFactoricalTypology("mnuFactoricalTypology"), mnuIncludeRankingInFTResults("mnuIncludeRankingInFTResults"),
    mnuIncludeTableaux("mnuIncludeTableaux"), mnuFTSumFile("mnuFTSumFile"), mnuCompactFTFile("mnuCompactFTFile"),
    mnuSepFacType("mnuSepFacType"),
    mnuViewCompactFactorialTypologySummaryFile("mnuViewCompactFactorialTypologySummaryFile"),
    mnuViewCompactFileCollapsingNeutralizedOutputs("mnuViewCompactFileCollapsingNeutralizedOutputs");
MenuItem mnuAPrioriRankings("mnuAPrioriRankings"),
    mnuConstrainAlgorithmsByAPrioriRankings("mnuConstrainAlgorithmsByAPrioriRankings"),
    mnuSepAPriori("mnuSepAPriori"), mnuTemplateForAprioriRankings("mnuTemplateForAprioriRankings"),
    mnuSaveAPrioriRankings("mnuSaveAPrioriRankings");
MenuItem mnuHasse("mnuHasse"), mnuViewHasseDiagram("mnuViewHasseDiagram"), mnuSepHasse("mnuSepHasse"),
    mnuEditHasseTextFile("mnuEditHasseTextFile"), mnuReplotHasse("mnuReplotHasse");
MenuItem mnuOptions("mnuOptions"), mnuSaveAsTxtSortedByRank("mnuSaveAsTxtSortedByRank"),
    mnuSmallCaps("mnuSmallCaps"), mnuDeleteTmpFiles("mnuDeleteTmpFiles"), mnuSpecificBCD("mnuSpecificBCD"),
    mnuSortCandidatesByHarmony("mnuSortCandidatesByHarmony"), mnuRestoreDefaultSettings("mnuRestoreDefaultSettings");
MenuItem mnuHTML("mnuHTML"), mnuHTMLOptions("mnuHTMLOptions");
MenuItem mnuHelp("mnuHelp"), mnuOpenHelpAsPDF("mnuOpenHelpAsPDF"), mnuSepHelp("mnuSepHelp"),
    mnuAboutMarlix("mnuAboutMarlix");
MenuItem mnuReturnToMainMenu("mnuReturnToMainMenu");

MenuItem& mnuOpenRecentItem(int k) {
  MenuItem* items[] = {&mnuOpenRecent1, &mnuOpenRecent2, &mnuOpenRecent3,
                       &mnuOpenRecent4, &mnuOpenRecent5, &mnuOpenRecent6};
  // The check has to come before the array is indexed. Callers count from 1, so k = 1 gives
  // items[0] and k = 6 gives items[5], while 0 and 7 raise the fault.
  if (k < 1 || k > 6) Raise(err::SubscriptOutOfRange, "mnuOpenRecent");
  return *items[k - 1];
}

namespace {

const char* const kAlgorithmTip = "See What is it?, on the right, for details of this algorithm.";

Font SansSerif(double size, bool bold = false) { return Font{"MS Sans Serif", size, bold}; }

// The common design state of every control: enabled, shown, default font, no tip, no handler.
void Base(Control& c, long left, long top, long width, long height) { PlaceAtDesign(c, left, top, width, height); }

// Base comes first because it puts the common state back, and whatever was set before it would be
// lost. Default and Cancel are cleared for each button, so a caller that wants the Enter or Escape
// button sets the flag after this call, as ResetControls does for cmdRank and cmdExit.
void Button(CommandButton& b, const char* caption, long l, long t, long w, long h, const char* tip = "") {
  Base(b, l, t, w, h);
  b.Caption = caption;
  b.ToolTipText = tip;
  b.Default = b.Cancel = false;
  b.Click = nullptr;
}

// Without a click argument the handler becomes null, so one bound from outside does not outlive a
// reset.
void Check(CheckBox& c, const char* caption, int value, long l, long t, long w, long h,
           void (*click)() = nullptr) {
  Base(c, l, t, w, h);
  c.Caption = caption;
  c.Click = click;
  c.SetValueSilently(value);
}

// The caller must pass true for exactly one button of a group; nothing here checks it.
// ResetControls does so with optMaximumEntropy and optSwitchAll.
void Option(OptionButton& o, std::vector<OptionButton*>& group, const char* caption, bool value, long l, long t,
            long w, long h, void (*click)() = nullptr) {
  Base(o, l, t, w, h);
  o.Caption = caption;
  o.Group = &group;
  o.Click = click;
  o.SetValueSilently(value);
}

void Box(Frame& f, const char* caption, long l, long t, long w, long h) {
  Base(f, l, t, w, h);
  f.Caption = caption;
  // Set after Base, which would put the default font back.
  f.Font = SansSerif(8.25, true);
}

// A menu item: `caption` "-" for a separator.
void Item(MenuItem& m, const char* caption, std::vector<MenuItem*> items = {}, void (*click)() = nullptr,
          bool checked = false, bool visible = true) {
  // An item given only a caption gets no submenu, no handler and no tick, and is visible. The list
  // is a by-value parameter, so it can be moved on without touching the caller's.
  m.Design(caption, std::move(items), click, checked, visible);
}

void Flip(MenuItem& m) { m.SetChecked(!m.Checked()); }

void Notify(Control& c) { c.Notify(); }

}  // namespace

// The BCD option in the Options menu has meaning for one algorithm, so this handler and the next
// two hide it. They change only its visibility and leave its tick alone.
void optConstraintDemotion_Click() { mnuSpecificBCD.SetVisible(false); }
void optFaithfulnessLow_Click() { mnuSpecificBCD.SetVisible(false); }
void optGLA_Click() { mnuSpecificBCD.SetVisible(false); }
// The counterpart of the three handlers above: it shows the item again, with no change to its
// tick.
void optBiasedConstraintDemotion_Click() { mnuSpecificBCD.SetVisible(true); }

// Shows or hides the three boxes that refine the ranking arguments and resizes their frame to
// match. The boxes keep their values while hidden, so code that reads them must look at
// chkArguerOn too.
void chkArguerOn_Click() {
  int v = chkArguerOn.Value();
  if (v != 0 && v != 1) return;  // grayed: nothing changes
  bool on = v == 1;
  chkDetailedArguments.SetVisible(on);
  chkMiniTableaux.SetVisible(on);
  chkMostInformativeBasis.SetVisible(on);
  // The frame's height is a share of the window's height less 600. At the reference height 7905
  // the divisor cancels (7905 - 600 = 7305), which leaves 2415 with the boxes shown and 1000
  // without. At the design height 8055 the results are about 2464.6 and 1020.5, rounded to 2465
  // and 1021.
  double h = static_cast<double>(Form.Height - 600) * (on ? 2415 : 1000) / 7305;
  // A window 600 twips high or less gives zero or a negative height; the frame then keeps the
  // height it has.
  if (h > 0) frmArguments.SetHeight(std::lround(h));
}

// Goes through the Exit button, so that the menu and the button share one handler and cannot come
// to differ.
void mnuExitWithoutSaving_Click() { cmdExit.DoClick(); }

// Together with mnuIncludeTableaux_Click this keeps one rule: tableaux are never ticked without
// rankings. With both ticked, a click here clears both; with both clear, it ticks rankings alone.
void mnuIncludeRankingInFTResults_Click() {
  Flip(mnuIncludeRankingInFTResults);
  if (!mnuIncludeRankingInFTResults.Checked()) mnuIncludeTableaux.SetChecked(false);
}

// The other half of the rule: with both clear, a click here ticks both, and a second click clears
// tableaux but leaves rankings ticked.
void mnuIncludeTableaux_Click() {
  Flip(mnuIncludeTableaux);
  if (mnuIncludeTableaux.Checked()) mnuIncludeRankingInFTResults.SetChecked(true);
}

void mnuFTSumFile_Click() {
  Flip(mnuFTSumFile);
  mnuViewCompactFactorialTypologySummaryFile.SetVisible(mnuFTSumFile.Checked());
  mnuSepFacType.SetVisible(mnuFTSumFile.Checked());
}

void mnuCompactFTFile_Click() {
  Flip(mnuCompactFTFile);
  mnuViewCompactFileCollapsingNeutralizedOutputs.SetVisible(mnuCompactFTFile.Checked());
  mnuSepFacType.SetVisible(mnuCompactFTFile.Checked());
}

void mnuSaveAsTxtSortedByRank_Click() { Flip(mnuSaveAsTxtSortedByRank); }

// The tick is turned first, because both marks are then chosen from its new value. Start and end
// marks must change together, or text would be opened with one setting and closed with the other.
void mnuSmallCaps_Click() {
  Flip(mnuSmallCaps);
  Module1::SmallCapsStart = mnuSmallCaps.Checked() ? "\\cs" : "";
  Module1::SmallCapsEnd = mnuSmallCaps.Checked() ? "\\ce" : "";
}

void mnuDeleteTmpFiles_Click() { Flip(mnuDeleteTmpFiles); }
void mnuSpecificBCD_Click() { Flip(mnuSpecificBCD); }
void mnuSortCandidatesByHarmony_Click() { Flip(mnuSortCandidatesByHarmony); }
// Sets a request and shows no tick, so a second click does not take it back. Form1::ResetState
// clears it.
void mnuSaveAPrioriRankings_Click() { SaveStrataAsAPrioriRankings = true; }

// Because kDesigned calls this before main starts, it may use only constants and objects defined
// above in this file. The helpers lay down the common state, so each exception (a font, a default
// button, a hidden control) is written after its helper call. Code that binds handlers of its own
// must do so after this call, and again after each later one.
void ResetControls() {
  Form.Caption = "Marlix 2.3";
  Form.Left = 0;
  Form.Top = 0;
  // The window gets its design size, while the places below are drawn for the slightly different
  // reference size. Nothing in this function scales them from one to the other.
  Form.Width = kDesignWidth;
  Form.Height = kDesignHeight;
  Form.WindowState = WindowState::Normal;
  Form.Load = nullptr;
  Form.Resize = nullptr;
  Form.QueryUnload = nullptr;
  Form.ActiveControl = nullptr;

  // Places are those of the layout table at the reference size.
  Button(cmdRank, "Compute ranking", 360, 360, 3735, 1455, "Rank constraints using the algorithm selected below");
  // Must follow Button, which clears Default and restores the default font.
  cmdRank.Default = true;
  cmdRank.Font = SansSerif(9.75, true);
  Button(cmdFacType, "Compute factorial typology", 8040, 240, 2655, 1695,
         "Compute the factorial typology of your constraint set");
  cmdFacType.Font = SansSerif(9.75, true);

  Box(frmArguments, "Ranking Argumentation", 4560, 1800, 3255, 1800);
  // Places of boxes inside a frame count from the frame's corner, not from the window's. The last
  // of these four starts at 1320 and ends at 1695, inside a frame 1800 high.
  Check(chkArguerOn, "Include ranking arguments", 1, 360, 320, 2295, 375, chkArguerOn_Click);
  Check(chkMostInformativeBasis, "Use Most Informative Basis", 0, 360, 640, 2655, 375);
  Check(chkDetailedArguments, "Show details of argumentation", 1, 360, 960, 2655, 375);
  Check(chkMiniTableaux, "Include illustrative minitableaux", 1, 360, 1320, 2655, 375);

  Button(cmdDifferentFile, "Work with &Different File", 240, 4560, 10455, 675,
         "Select a different input file to analyze");
  // This box belongs to no frame, so its place counts from the window: at 3840 it lies below
  // frmArguments, which ends at 1800 + 1800 = 3600.
  Check(chkDiagnosticTableaux, "Diagnostics if ranking fails", 1, 4920, 3840, 2175, 375);
  chkDiagnosticTableaux.ToolTipText =
      "Marlix will print out various diagnostics to help you figure out what is wrong with your constraints or "
      "entered violations";

  Box(Frame3, "Choose Ranking Algorithm", 360, 1920, 3735, 2175);
  Option(optConstraintDemotion, AlgorithmButtons, "Constraint Demotion", false, 120, 360, 2600, 195,
         optConstraintDemotion_Click);
  Option(optGLA, AlgorithmButtons, "Gradual Learning Algorithm", false, 120, 720, 2600, 195, optGLA_Click);
  Option(optFaithfulnessLow, AlgorithmButtons, "Low-Faithfulness CD", false, 120, 1080, 2600, 195,
         optFaithfulnessLow_Click);
  Option(optBiasedConstraintDemotion, AlgorithmButtons, "Biased Constraint Demotion", false, 120, 1440, 2600, 195,
         optBiasedConstraintDemotion_Click);
  // The one algorithm selected at the start. It has to agree with the menus: mnuSpecificBCD starts
  // hidden because Biased Constraint Demotion is not the choice.
  Option(optMaximumEntropy, AlgorithmButtons, "Maximum Entropy", true, 120, 1800, 2600, 195);
  for (OptionButton* o : AlgorithmButtons) o->ToolTipText = kAlgorithmTip;
  // Each of these five buttons has the same top as the option it explains (360, 720, 1080, 1440,
  // 1800), so moving a row means changing both calls.
  Button(cmdIdentifyCD, "What is it?", 2640, 360, 975, 195);
  Button(cmdIdentifyGLA, "What is it?", 2640, 720, 975, 195);
  Button(cmdIdentifyLFCD, "What is it?", 2640, 1080, 975, 195);
  Button(cmdIdentifyBCD, "What is it?", 2640, 1440, 975, 195);
  Button(cmdIdentifyMaximumEntropy, "What is it?", 2640, 1800, 975, 195);

  Box(Frame2, "Options for crowded tableaux", 8040, 2160, 2655, 2055);
  Option(optSwitchAll, CrowdedTableauxButtons, "Switch axes for all tableaux ", true, 120, 360, 2295, 375);
  Option(optSwitchSomeAxes, CrowdedTableauxButtons, "Switch axes where needed", false, 120, 960, 2295, 375);
  Option(optNeverSwitchAxes, CrowdedTableauxButtons, "Never switch axes", false, 120, 1560, 2295, 375);

  // Leaves 100 twips free on both sides: the width is 10785 - 200 = 10585, so the box ends at
  // 10685.
  Base(txtViewOutput, 100, 0, kDesignWidth - 200, kDesignHeight - 900);
  // Base has just made the viewer visible, so hiding it has to come afterwards.
  txtViewOutput.Visible = false;
  txtViewOutput.Text.clear();
  txtViewOutput.MultiLine = true;
  txtViewOutput.ScrollBars = true;
  txtViewOutput.Locked = false;
  txtViewOutput.Alignment = Alignment::Left;
  txtViewOutput.BackColor = 0xFFFFFF;
  txtViewOutput.Font = Font{"Courier New", 9.75, false};
  txtViewOutput.Change = nullptr;

  Button(cmdExit, "E&xit", 240, 6480, 10455, 675, "Exit this program");
  cmdExit.Cancel = true;
  Button(cmdViewResults, "&View Results (see View menu for options)", 240, 5520, 10455, 675,
         "View the results; see View menu above for details.");

  // Runs from 120 to 4335 across and from 240 to 4335 down, and so surrounds cmdRank and Frame3,
  // which both end at 4095 across. Moving either of them may call for a new size here.
  Base(Shape2, 120, 240, 4215, 4095);

  Base(lblProgressWindow, 4560, 240, 3255, 1335);
  lblProgressWindow.Caption = "(This window will show progress while the program runs.)";
  lblProgressWindow.Alignment = Alignment::Center;
  lblProgressWindow.WordWrap = true;
  lblProgressWindow.Border = true;
  lblProgressWindow.Font = SansSerif(9.75);

  Item(mnuOpen, "&Open");
  Item(mnuReload, "&Reload new version of xxx", {}, nullptr, false, false);
  Item(mnuSaveAs, "Save &As");
  Item(mnuSaveAsIn, "Save as .&in file", {}, nullptr, false, false);
  Item(mnuSaveAsTxt, "Save as .&txt file");
  Item(mnuSaveAsPraat, "Save as Praat file");
  Item(mnuExitWithoutSaving, "E&xit", {}, mnuExitWithoutSaving_Click);
  mnuExitWithoutSaving.Shortcut = "Ctrl+X";
  Item(mnuSepFile, "-");
  // The items start with their bare numbers as captions. The text made by std::to_string lives
  // only until the end of this statement.
  for (int k = 1; k <= 6; ++k) Item(mnuOpenRecentItem(k), std::to_string(k).c_str());
  Item(mnuOpenRecent, "Open &recent",
       {&mnuOpenRecent1, &mnuOpenRecent2, &mnuOpenRecent3, &mnuOpenRecent4, &mnuOpenRecent5, &mnuOpenRecent6});
  Item(mnuFile, "&File",
       {&mnuOpen, &mnuReload, &mnuSaveAs, &mnuSaveAsIn, &mnuSaveAsTxt, &mnuSaveAsPraat, &mnuExitWithoutSaving,
        &mnuSepFile, &mnuOpenRecent});

  Item(mnuEditCurrentFile, "&Edit current file");
  Item(mnuEdit, "&Edit", {&mnuEditCurrentFile});

  Item(mnuViewHere, "&View result in Marlix");
  Item(mnuViewCuston, "View with your &word processor");
  Item(mnuViewAsWebPage, "View result as web & page");
  Item(mnuPrepareForPrinting, "Prepare for &printing (MS Word)");
  Item(mnuSepView, "-");
  Item(mnuViewHasseDiagramII, "View &Hasse diagram of rankings");
  Item(mnuShowHowRankingWasDone, "Show &how ranking was done");
  Item(mnuWordProcessorChoice, "&View",
       {&mnuViewHere, &mnuViewCuston, &mnuViewAsWebPage, &mnuPrepareForPrinting, &mnuSepView,
        &mnuViewHasseDiagramII, &mnuShowHowRankingWasDone});

  Item(mnuPrintMenuPrepareForPrinting, "Prepare for quality printing (Microsoft Word)");
  Item(mnuDraftPrint, "Draft print (Microsoft Word not needed)");
  Item(mnuPrint, "&Print", {&mnuPrintMenuPrepareForPrinting, &mnuDraftPrint});

  Item(mnuIncludeRankingInFTResults, "Include &rankings in results", {}, mnuIncludeRankingInFTResults_Click);
  Item(mnuIncludeTableaux, "Include tableaux in results", {}, mnuIncludeTableaux_Click);
  Item(mnuFTSumFile, "Generate compact factorial typology summary file", {}, mnuFTSumFile_Click);
  Item(mnuCompactFTFile, "Compact file collapsing neutralized outputs", {}, mnuCompactFTFile_Click);
  Item(mnuSepFacType, "-");
  Item(mnuViewCompactFactorialTypologySummaryFile, "View compact factorial typology summary file");
  Item(mnuViewCompactFileCollapsingNeutralizedOutputs, "View compact file collapsing neutralized outputs");
  Item(mnuFactoricalTypology, "&Factorial Typology",
       {&mnuIncludeRankingInFTResults, &mnuIncludeTableaux, &mnuFTSumFile, &mnuCompactFTFile, &mnuSepFacType,
        &mnuViewCompactFactorialTypologySummaryFile, &mnuViewCompactFileCollapsingNeutralizedOutputs});

  Item(mnuConstrainAlgorithmsByAPrioriRankings, "Rank constraints constrained by a priori rankings");
  Item(mnuSepAPriori, "-");
  Item(mnuTemplateForAprioriRankings, "Make or edit a file containing a priori rankings");
  Item(mnuSaveAPrioriRankings, "Use strata obtained in ranking to construct a priori ranking file", {},
       mnuSaveAPrioriRankings_Click);
  Item(mnuAPrioriRankings, "&A Priori Rankings",
       {&mnuConstrainAlgorithmsByAPrioriRankings, &mnuSepAPriori, &mnuTemplateForAprioriRankings,
        &mnuSaveAPrioriRankings});

  Item(mnuViewHasseDiagram, "View Hasse diagram");
  Item(mnuSepHasse, "-");
  Item(mnuEditHasseTextFile, "Edit the source file underlying Hasse diagram");
  Item(mnuReplotHasse, "Replot Hasse diagram from altered source file");
  Item(mnuHasse, "&Hasse", {&mnuViewHasseDiagram, &mnuSepHasse, &mnuEditHasseTextFile, &mnuReplotHasse});

  Item(mnuSaveAsTxtSortedByRank, "On ranking, save copy of input file, &sorted by rank", {},
       mnuSaveAsTxtSortedByRank_Click);
  Item(mnuSmallCaps, "Print constraint names in small caps", {}, mnuSmallCaps_Click);
  Item(mnuDeleteTmpFiles, "Delete temporary files on exit", {}, mnuDeleteTmpFiles_Click);
  // Hidden and unticked, in agreement with the algorithm selected above.
  Item(mnuSpecificBCD, "BCD favors specific Faithfulness constraints", {}, mnuSpecificBCD_Click, false, false);
  // The one menu item that starts ticked.
  Item(mnuSortCandidatesByHarmony, "Sort candidates in tableaux by harmony", {}, mnuSortCandidatesByHarmony_Click,
       true);
  Item(mnuRestoreDefaultSettings, "Restore &default settings");
  Item(mnuOptions, "&Options",
       {&mnuSaveAsTxtSortedByRank, &mnuSmallCaps, &mnuDeleteTmpFiles, &mnuSpecificBCD, &mnuSortCandidatesByHarmony,
        &mnuRestoreDefaultSettings});

  Item(mnuHTMLOptions, "&Options for HTML output");
  Item(mnuHTML, "&HTML", {&mnuHTMLOptions});

  Item(mnuOpenHelpAsPDF, "View manual as Adobe PDF file");
  Item(mnuSepHelp, "-");
  Item(mnuAboutMarlix, "&About Marlix");
  Item(mnuHelp, "Hel&p", {&mnuOpenHelpAsPDF, &mnuSepHelp, &mnuAboutMarlix});

  Item(mnuReturnToMainMenu, "&Return to main menu", {}, nullptr, false, false);

  // The order here is the order on the menu bar. mnuReturnToMainMenu has its place in the list
  // although it starts hidden, so showing it later needs no change to the bar.
  Form.MenuBar = {&mnuFile, &mnuEdit, &mnuWordProcessorChoice, &mnuPrint, &mnuFactoricalTypology,
                  &mnuAPrioriRankings, &mnuHasse, &mnuOptions, &mnuHTML, &mnuHelp, &mnuReturnToMainMenu};

  // Without this, a second reset would add each control to the list again.
  Form.Controls.clear();
  Form.Add(Shape2);
  Form.Add(cmdRank);
  Form.Add(cmdFacType);
  Form.Add(lblProgressWindow);
  Form.Add(frmArguments);
  // The second argument names the frame that holds the control. It has to match the places given
  // above, which count from that frame.
  Form.Add(chkArguerOn, &frmArguments);
  Form.Add(chkMostInformativeBasis, &frmArguments);
  Form.Add(chkDetailedArguments, &frmArguments);
  Form.Add(chkMiniTableaux, &frmArguments);
  Form.Add(chkDiagnosticTableaux);
  Form.Add(Frame3);
  for (OptionButton* o : AlgorithmButtons) Form.Add(*o, &Frame3);
  for (CommandButton* b : {&cmdIdentifyCD, &cmdIdentifyGLA, &cmdIdentifyLFCD, &cmdIdentifyBCD,
                           &cmdIdentifyMaximumEntropy})
    Form.Add(*b, &Frame3);
  Form.Add(Frame2);
  for (OptionButton* o : CrowdedTableauxButtons) Form.Add(*o, &Frame2);
  Form.Add(cmdDifferentFile);
  Form.Add(cmdViewResults);
  Form.Add(cmdExit);
  Form.Add(txtViewOutput);

  // A renderer follows the new state.
  for (Control* c : Form.Controls) Notify(*c);
  // Menu items are not added to Form.Controls, so the loop above does not reach them. The
  // notifications come after all the state is written, so that a callback does not see a
  // half-reset window.
  for (MenuItem* m : Form.AllMenuItems()) m->Notify();
  Form.Notify();
}

}  // namespace Form1

namespace {
// The controls hold their design state from the start, before anything reads them.
const bool kDesigned = (Form1::ResetControls(), true);
}  // namespace

namespace Form1 {

// The order matters: Restore treats positions 0 and 1 as cmdRank and cmdFacType and gives the rest
// back by position. Add new controls at the end. cmdExit and the viewing commands are not listed,
// so a run leaves them as they are.
std::vector<platform::Control*> ControlsThatChangeTheData() {
  return {&cmdRank,      &cmdFacType,     &cmdDifferentFile,          &mnuOpen,
          &mnuOpenRecent, &mnuReload,     &mnuSaveAs,                 &mnuSaveAsIn,
          &mnuSaveAsTxt, &mnuSaveAsPraat, &mnuRestoreDefaultSettings, &mnuTemplateForAprioriRankings,
          &mnuConstrainAlgorithmsByAPrioriRankings};
}

// The member going_ is constructed before this body runs, so the run is already counted when the
// first control is disabled. All states are saved before any is changed, so nothing that
// SetEnabled sets off can alter what is remembered.
RunControlsDisabled::RunControlsDisabled() {
  const std::vector<platform::Control*> c = ControlsThatChangeTheData();
  for (platform::Control* control : c) saved_.push_back(control->Enabled);
  for (platform::Control* control : c) control->SetEnabled(false);
}

// Works once: after an early call the destructor's call returns at once and does not overwrite
// what was enabled or disabled in between. The run stays counted until going_ is destroyed, which
// happens after the destructor's body, so ARunIsGoing() still holds while the controls come back.
void RunControlsDisabled::Restore() {
  if (restored_) return;
  restored_ = true;
  const std::vector<platform::Control*> c = ControlsThatChangeTheData();
  // Starts at 2 because the two run buttons follow rules of their own below. saved_[i] belongs to
  // c[i], since both come from the same fixed list.
  for (std::size_t i = 2; i < c.size(); ++i) c[i]->SetEnabled(saved_[i]);
  // Enabled whatever saved_[0] says, so a finished run leaves the ranking button ready even if it
  // was disabled before.
  cmdRank.SetEnabled(true);
  // A run button whose handler is not bound (a window tested alone) stays as it was.
  cmdFacType.SetEnabled(cmdFacType.Click ? true : saved_[1]);
}

}  // namespace Form1
