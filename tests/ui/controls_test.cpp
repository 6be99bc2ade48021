// The main window's controls at their design state and the click actions that only set state.
#include <gtest/gtest.h>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "support/fixture.h"

namespace {

using testing_support::MarlixTest;
using namespace Form1;

// Reads the main window's controls as they are built, then changes them through SetValue and
// DoClick and checks what the click actions do to other controls and to shared settings. The
// controls are globals in Form1, so what one click leaves behind is seen by the next. The expected
// values count on each test starting from the design state.
class Form1Controls : public MarlixTest {};

TEST_F(Form1Controls, DesignState) {
  EXPECT_EQ(Form.Caption, "Marlix 2.3");
  EXPECT_EQ(Form.Width, 10785);
  EXPECT_EQ(Form.Height, 8055);
  EXPECT_TRUE(optMaximumEntropy.Value());
  for (auto* o : {&optConstraintDemotion, &optGLA, &optFaithfulnessLow, &optBiasedConstraintDemotion})
    EXPECT_FALSE(o->Value()) << o->Name;
  EXPECT_TRUE(optSwitchAll.Value());
  EXPECT_EQ(optSwitchAll.Caption, "Switch axes for all tableaux ");
  EXPECT_EQ(chkArguerOn.Value(), 1);
  EXPECT_EQ(chkDetailedArguments.Value(), 1);
  EXPECT_EQ(chkMostInformativeBasis.Value(), 0);
  EXPECT_EQ(chkMiniTableaux.Value(), 1);
  EXPECT_EQ(chkDiagnosticTableaux.Value(), 1);
  EXPECT_TRUE(cmdRank.Default);
  EXPECT_TRUE(cmdExit.Cancel);
  EXPECT_EQ(cmdViewResults.Caption, "&View Results (see View menu for options)");
  EXPECT_EQ(lblProgressWindow.Caption, "(This window will show progress while the program runs.)");
  EXPECT_FALSE(txtViewOutput.Visible);
  EXPECT_FALSE(mnuReload.Visible);
  EXPECT_FALSE(mnuSaveAsIn.Visible);
  EXPECT_FALSE(mnuSpecificBCD.Visible);
  EXPECT_FALSE(mnuReturnToMainMenu.Visible);
  EXPECT_TRUE(mnuSortCandidatesByHarmony.Checked());
  EXPECT_EQ(mnuExitWithoutSaving.Shortcut, "Ctrl+X");
  EXPECT_EQ(mnuOpenRecentItem(6).Caption, "6");
  EXPECT_EQ(Form.MenuBar.size(), 11u);
  // Container holds the address of the enclosing frame, so this checks which frame it is, not what
  // the frame looks like.
  EXPECT_EQ(chkArguerOn.Container, &frmArguments);
  EXPECT_EQ(optGLA.Container, &Frame3);
}

TEST_F(Form1Controls, AlgorithmChoiceShowsSpecificBCDOnlyForBCD) {
  // Choosing one option takes the value from the others in its group, so optMaximumEntropy turns
  // false without a call of its own.
  optBiasedConstraintDemotion.SetValue(true);
  EXPECT_TRUE(mnuSpecificBCD.Visible);
  EXPECT_FALSE(optMaximumEntropy.Value());
  // Maximum Entropy has no click action: the item stays as BCD left it.
  optMaximumEntropy.SetValue(true);
  EXPECT_TRUE(mnuSpecificBCD.Visible);
  for (auto* o : {&optConstraintDemotion, &optFaithfulnessLow, &optGLA}) {
    // Chosen anew in each pass, because the option before has hidden the item. Without this the
    // item would already be hidden from the second pass on, and the check would prove nothing.
    optBiasedConstraintDemotion.SetValue(true);
    o->SetValue(true);
    EXPECT_FALSE(mnuSpecificBCD.Visible) << o->Name;
    EXPECT_FALSE(optBiasedConstraintDemotion.Value());
  }
}

TEST_F(Form1Controls, ArguerOnShowsSubOptionsAndSizesTheFrame) {
  // The frame heights expected below, 1000 and 2415, are stated for a form of this height, so it
  // is set before the first click.
  Form.Height = kReferenceHeight;
  // Ticked against its design value of 0, so that a value kept while hidden can be told from one
  // that was reset.
  chkMostInformativeBasis.SetValue(1);
  chkArguerOn.SetValue(0);
  EXPECT_FALSE(chkDetailedArguments.Visible);
  EXPECT_FALSE(chkMiniTableaux.Visible);
  EXPECT_FALSE(chkMostInformativeBasis.Visible);
  EXPECT_EQ(frmArguments.Height, 1000);
  chkArguerOn.SetValue(1);
  EXPECT_TRUE(chkDetailedArguments.Visible && chkMiniTableaux.Visible && chkMostInformativeBasis.Visible);
  EXPECT_EQ(frmArguments.Height, 2415);
  EXPECT_EQ(chkMostInformativeBasis.Value(), 1);  // kept while hidden
  chkArguerOn.SetValue(2);  // grayed: nothing changes
  EXPECT_TRUE(chkDetailedArguments.Visible);
  EXPECT_EQ(frmArguments.Height, 2415);
}

TEST_F(Form1Controls, TickSwitches) {
  for (auto* m : {&mnuSaveAsTxtSortedByRank, &mnuDeleteTmpFiles, &mnuSpecificBCD, &mnuSortCandidatesByHarmony}) {
    // Read and not assumed, since mnuSortCandidatesByHarmony starts ticked while others may not.
    bool before = m->Checked();
    m->DoClick();
    EXPECT_NE(m->Checked(), before) << m->Name;
    m->DoClick();
    EXPECT_EQ(m->Checked(), before) << m->Name;
  }
}

TEST_F(Form1Controls, SmallCapsSetsTheMarkup) {
  mnuSmallCaps.DoClick();
  EXPECT_TRUE(mnuSmallCaps.Checked());
  // The literal stands for three characters: one backslash and two letters.
  EXPECT_EQ(Module1::SmallCapsStart, "\\cs");
  EXPECT_EQ(Module1::SmallCapsEnd, "\\ce");
  mnuSmallCaps.DoClick();
  EXPECT_FALSE(mnuSmallCaps.Checked());
  EXPECT_EQ(Module1::SmallCapsStart, "");
  EXPECT_EQ(Module1::SmallCapsEnd, "");
}

TEST_F(Form1Controls, TypologyRankingsAndTableauxGoTogether) {
  mnuIncludeTableaux.DoClick();
  EXPECT_TRUE(mnuIncludeTableaux.Checked() && mnuIncludeRankingInFTResults.Checked());
  mnuIncludeTableaux.DoClick();
  EXPECT_FALSE(mnuIncludeTableaux.Checked());
  EXPECT_TRUE(mnuIncludeRankingInFTResults.Checked());
  // Before this click tableaux are off and rankings are on. It turns tableaux on again, so that
  // unticking rankings has both ticks to clear: tableaux cannot stay without rankings, but
  // rankings can stay without tableaux.
  mnuIncludeTableaux.DoClick();
  mnuIncludeRankingInFTResults.DoClick();
  EXPECT_FALSE(mnuIncludeTableaux.Checked() || mnuIncludeRankingInFTResults.Checked());
}

TEST_F(Form1Controls, SummarySwitchesShowTheirViewItemsAndTheSeparatorFollowsTheLastClick) {
  mnuFTSumFile.DoClick();
  mnuCompactFTFile.DoClick();
  EXPECT_TRUE(mnuViewCompactFactorialTypologySummaryFile.Visible);
  EXPECT_TRUE(mnuViewCompactFileCollapsingNeutralizedOutputs.Visible);
  EXPECT_TRUE(mnuSepFacType.Visible);
  // Turning off one of two switches parts two possible rules. A separator shown while either view
  // item is visible would stay; this one takes the state of the switch clicked last, and goes.
  mnuCompactFTFile.DoClick();
  EXPECT_FALSE(mnuViewCompactFileCollapsingNeutralizedOutputs.Visible);
  EXPECT_FALSE(mnuSepFacType.Visible);
  EXPECT_TRUE(mnuViewCompactFactorialTypologySummaryFile.Visible);
}

TEST_F(Form1Controls, SaveStrataIsOneWay) {
  mnuSaveAPrioriRankings.DoClick();
  // A plain toggle would be back at false after this second click; the flag has to stay true.
  mnuSaveAPrioriRankings.DoClick();
  EXPECT_TRUE(SaveStrataAsAPrioriRankings);
  EXPECT_FALSE(mnuSaveAPrioriRankings.Checked());
}

TEST_F(Form1Controls, ExitItemRunsTheExitButton) {
  int exits = 0;
  // The counter is a local captured by reference, so this handler is valid only while the test
  // body runs.
  cmdExit.Click = [&] { ++exits; };
  mnuExitWithoutSaving.DoClick();
  EXPECT_EQ(exits, 1);
}

TEST_F(Form1Controls, UnconnectedCommandsAreDisabled) {
  platform::DisableUnconnected(Form);
  EXPECT_FALSE(cmdRank.Enabled);
  EXPECT_FALSE(mnuOpen.Enabled);
  EXPECT_TRUE(mnuSmallCaps.Enabled);
  EXPECT_TRUE(mnuFile.Enabled);      // a menu, not a command
  EXPECT_TRUE(mnuOpenRecent.Enabled);
  EXPECT_TRUE(optGLA.Enabled);
  // Enabled is among the things ResetControls puts back, so the disabling does not outlast a
  // reset.
  ResetControls();
  EXPECT_TRUE(cmdRank.Enabled);
}

}  // namespace
