// The GLA window: its controls and menus as a control model, the hand-over GLA::Main that copies
// the data and shows the window without blocking, and the handlers of its buttons and option
// items. The Initial rankings, custom schedule and A Priori Rankings items have their own files.
#pragma once
#include <cstdint>
#include <string>

#include "platform/array.h"
#include "platform/controls.h"

namespace GLA {

extern platform::Window Form;
extern platform::Label Label1, lblInitMark, lblFinalMark, lblConstraintsRankedAPrioriMustDifferBy, Label5, lblExact,
    lblCustomLearningSchedule, lblCustomRank, lblAPrioriRankings;
extern platform::TextBox txtNumberOfCycles, txtUpperPlasticity, txtLowerPlasticity,
    txtValueThatImplementsAPrioriRankings, txtTimesToTestGrammar;
extern platform::CommandButton cmdExit, cmdRun;
extern platform::PictureBox pctProgressWindow;
extern platform::Line Line1, Line2;  // the rules under the menu bar

extern platform::MenuItem mnuInitialRankings, mnuUseDefaultInitialRankingValues,
    mnuUseSeparateMarkFaithInitialRankings, mnuUseFullyCustomizedInitialRankingValues,
    mnuUsePreviousResultsAsInitialRankingValues, mnuSepInitial, mnuSpecifySeparateMarkFaithInitialRankings,
    mnuFullyCustomizedInitialRankingValues;
extern platform::MenuItem mnuLearningSchedule, mnuMagri, mnuUseCustomLearningSchedule, mnuSepSchedule,
    mnuEditFileWithCustomLearningSchedule;
extern platform::MenuItem mnuAPrioriRankings, mnuDoGLAWithAPrioriRankings, mnuSepAPriori, mnuEditAprioriRankings;
extern platform::MenuItem mnuOptions, mnuIncludeTableaux, mnuPairwiseRankingProbabilities, mnuSepOptions,
    mnuGenerateHistory, mnuFullHistory, mnuExactProportions, mnuTestWugOnly;
extern platform::MenuItem mnuHelp, mnuViewManualAsPDF, mnuViewManualAsWordFile, mnuSepHelp, mnuAboutMarlix;

// The hand-over from the ranking run, which reaches it through GLA::Main (core/learners.h): copies
// the data and the file numbers and shows the window.
void WindowMain(int32_t& NumberOfForms, platform::Array1<std::string>& InputForm, platform::Array1<std::string>& Winner,
                platform::Array1<double>& WinnerFrequency, platform::Array2<int32_t>& WinnerViolations,
          platform::Array1<int32_t>& NumberOfRivals, platform::Array2<std::string>& Rival,
          platform::Array2<double>& RivalFrequency, platform::Array3<int32_t>& RivalViolations,
          int32_t& NumberOfConstraints, platform::Array1<std::string>& ConstraintName,
          platform::Array1<std::string>& Abbrev, int& TmpFile, int& DocFile, int& HTMFile);

// Installs Main and the must-differ box as the main window's hand-over.
void InstallWindow();

void cmdRun_Click();
void cmdExit_Click();
// The close request: during a run it cancels the run and the window closes once the run has
// unwound; otherwise the window's files are put away and it closes.
bool Form_QueryUnload();
// Closes the window after putting away the files that it or its run left open.
void Form_Unload();
void Form_Resize();
void mnuMagri_Click();
void mnuIncludeTableaux_Click();
void mnuExactProportions_Click();

// The four learning boxes refilled from the settings, in the shortest decimal form.
void FillBoxesFromSettings();
// The custom learning schedule off: item unticked, flag and label cleared, boxes refilled.
void TurnCustomScheduleOff();

// The window when the run that was going has unwound: closes it when a close was asked for
// during the run. Called by the run at its end.
void CloseIfAskedDuringRun();

// Unloads the window, puts every control back to its design state and the GLA's data and
// module values back to their start-up values.
void Reset();

}  // namespace GLA
