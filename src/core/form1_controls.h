// The main window's controls and menus as control-model objects, read and set by every folder
// (Form1::optMaximumEntropy.Value(), Form1::mnuSpecificBCD.Checked(), Form1::lblProgressWindow).
// Handlers that only set state are bound here; the others are bound by the folder that owns them.
#pragma once
#include <vector>

#include "core/form1_state.h"
#include "platform/controls.h"

namespace Form1 {

// The window itself: caption, outer size in twips, menu bar and controls.
extern platform::Window Form;

// Design outer size, and the reference size the layout table is drawn for.
inline constexpr long kDesignWidth = 10785, kDesignHeight = 8055;
inline constexpr long kReferenceWidth = 10905, kReferenceHeight = 7905;

// Buttons and label.
extern platform::CommandButton cmdRank, cmdFacType, cmdDifferentFile, cmdViewResults, cmdExit;
extern platform::Label lblProgressWindow;
extern platform::Shape Shape2;
extern platform::TextBox txtViewOutput;  // the internal viewer

// Ranking arguments.
extern platform::Frame frmArguments;
extern platform::CheckBox chkArguerOn, chkMostInformativeBasis, chkDetailedArguments, chkMiniTableaux;
extern platform::CheckBox chkDiagnosticTableaux;

// Algorithm choice: exactly one of AlgorithmButtons is selected.
extern platform::Frame Frame3;
extern platform::OptionButton optConstraintDemotion, optGLA, optFaithfulnessLow, optBiasedConstraintDemotion,
    optMaximumEntropy;
extern platform::CommandButton cmdIdentifyCD, cmdIdentifyGLA, cmdIdentifyLFCD, cmdIdentifyBCD,
    cmdIdentifyMaximumEntropy;
extern std::vector<platform::OptionButton*> AlgorithmButtons;

// Crowded tableaux: exactly one of CrowdedTableauxButtons is selected.
extern platform::Frame Frame2;
extern platform::OptionButton optSwitchAll, optSwitchSomeAxes, optNeverSwitchAxes;
extern std::vector<platform::OptionButton*> CrowdedTableauxButtons;

// Menus, in menu-bar order.
extern platform::MenuItem mnuFile, mnuOpen, mnuReload, mnuSaveAs, mnuSaveAsIn, mnuSaveAsTxt, mnuSaveAsPraat,
    mnuExitWithoutSaving, mnuSepFile, mnuOpenRecent, mnuOpenRecent1, mnuOpenRecent2, mnuOpenRecent3,
    mnuOpenRecent4, mnuOpenRecent5, mnuOpenRecent6;
extern platform::MenuItem mnuEdit, mnuEditCurrentFile;
extern platform::MenuItem mnuWordProcessorChoice, mnuViewHere, mnuViewCuston, mnuViewAsWebPage,
    mnuPrepareForPrinting, mnuSepView, mnuViewHasseDiagramII, mnuShowHowRankingWasDone;
extern platform::MenuItem mnuPrint, mnuPrintMenuPrepareForPrinting, mnuDraftPrint;
extern platform::MenuItem mnuFactoricalTypology, mnuIncludeRankingInFTResults, mnuIncludeTableaux, mnuFTSumFile,
    mnuCompactFTFile, mnuSepFacType, mnuViewCompactFactorialTypologySummaryFile,
    mnuViewCompactFileCollapsingNeutralizedOutputs;
extern platform::MenuItem mnuAPrioriRankings, mnuConstrainAlgorithmsByAPrioriRankings, mnuSepAPriori,
    mnuTemplateForAprioriRankings, mnuSaveAPrioriRankings;
extern platform::MenuItem mnuHasse, mnuViewHasseDiagram, mnuSepHasse, mnuEditHasseTextFile, mnuReplotHasse;
extern platform::MenuItem mnuOptions, mnuSaveAsTxtSortedByRank, mnuSmallCaps, mnuDeleteTmpFiles, mnuSpecificBCD,
    mnuSortCandidatesByHarmony, mnuRestoreDefaultSettings;
extern platform::MenuItem mnuHTML, mnuHTMLOptions;
extern platform::MenuItem mnuHelp, mnuOpenHelpAsPDF, mnuSepHelp, mnuAboutMarlix;
extern platform::MenuItem mnuReturnToMainMenu;  // a command on the menu bar itself

// Item k (1 to 6) of the recent-files submenu.
platform::MenuItem& mnuOpenRecentItem(int k);

// Puts every control back to its design caption, value, tick, visibility, font and place, binds
// the handlers below and clears every other handler (renderers' Changed callbacks stay).
void ResetControls();

// The handlers that only set state.
void optConstraintDemotion_Click();
void optFaithfulnessLow_Click();
void optBiasedConstraintDemotion_Click();
void optGLA_Click();
void chkArguerOn_Click();
void mnuExitWithoutSaving_Click();
void mnuIncludeRankingInFTResults_Click();
void mnuIncludeTableaux_Click();
void mnuFTSumFile_Click();
void mnuCompactFTFile_Click();
void mnuSaveAsTxtSortedByRank_Click();
void mnuSmallCaps_Click();
void mnuDeleteTmpFiles_Click();
void mnuSpecificBCD_Click();
void mnuSortCandidatesByHarmony_Click();
void mnuSaveAPrioriRankings_Click();

// One run at a time. A run keeps one of these for as long as it goes (yielding included): it counts
// the run in (ARunIsGoing() holds) and disables every control that would start another run, read
// the input file again or replace the loaded data; at its end, however it ends, each is as it was
// before. Handlers of those controls also begin with `if (ARunIsGoing()) return;`, so that a path
// that does not pass the control (a shortcut, another window's menu) is refused too.
class RunControlsDisabled {
 public:
  RunControlsDisabled();
  ~RunControlsDisabled() { Restore(); }
  RunControlsDisabled(const RunControlsDisabled&) = delete;
  RunControlsDisabled& operator=(const RunControlsDisabled&) = delete;
  // Enables cmdRank, then cmdFacType when it has a handler, and gives the others back their state.
  void Restore();

 private:
  std::vector<bool> saved_;
  bool restored_ = false;
  RunGoing going_;
};
// The controls it disables, the two run buttons first.
std::vector<platform::Control*> ControlsThatChangeTheData();

}  // namespace Form1
