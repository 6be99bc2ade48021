// The main window's layout at the sizes and thresholds that matter, and its two arrangements.
#include <gtest/gtest.h>

#include <cmath>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "support/fixture.h"
#include "ui/form1_layout.h"

namespace {

using testing_support::MarlixTest;
using namespace Form1;

// Sizes the main window, runs its resize code and compares the places, fonts, captions and
// visibility of controls with worked-out values. Two factors scale the places: width / 10905
// across and (height - 600) / 7305 down; the smaller of the two, called S below, decides fonts,
// captions and the "What is it?" buttons. SizeTo sets a size and calls Form_Resize itself, while
// the viewer test uses Form.SetSize and a menu click, which need the handlers bound in SetUp. The
// later tests cover the viewer arrangement, closing the window and faults that reach the handler
// boundary.
class Form1Layout : public MarlixTest {
 protected:
  // Handlers must be bound before a test changes a check box, clicks a menu or asks the window to
  // close. The screen is fixed at 28800 by 16200 because the viewer arrangement is computed from
  // it.
  void SetUp() override {
    MarlixTest::SetUp();
    ConnectHandlers();
    platform::Screen() = {28800, 16200};
  }
  // Assigning Width and Height does not run the resize code, so Form_Resize is called once both
  // are in place. The yield count tested below depends on that single call.
  void SizeTo(long w, long h) {
    Form.Width = w;
    Form.Height = h;
    Form_Resize();
  }
  std::vector<platform::CommandButton*> WhatIsIt() {
    return {&cmdIdentifyCD, &cmdIdentifyGLA, &cmdIdentifyLFCD, &cmdIdentifyBCD, &cmdIdentifyMaximumEntropy};
  }
};

// At the reference size both factors are 1, so the expected numbers are the unscaled table
// entries. The reference height is therefore 7305 + 600 = 7905.
TEST_F(Form1Layout, ReferenceSizeGivesTheTableValues) {
  SizeTo(kReferenceWidth, kReferenceHeight);
  EXPECT_EQ((std::vector<long>{cmdRank.Left, cmdRank.Top, cmdRank.Width, cmdRank.Height}),
            (std::vector<long>{360, 360, 3735, 1455}));
  EXPECT_EQ((std::vector<long>{optMaximumEntropy.Left, optMaximumEntropy.Top, optMaximumEntropy.Width,
                               optMaximumEntropy.Height}),
            (std::vector<long>{120, 1800, 2600, 195}));
  EXPECT_EQ((std::vector<long>{lblProgressWindow.Left, lblProgressWindow.Top, lblProgressWindow.Width,
                               lblProgressWindow.Height}),
            (std::vector<long>{4560, 240, 3255, 1335}));
  EXPECT_EQ(frmArguments.Height, 1800);
  EXPECT_EQ(cmdRank.Font.Size, 10);
  EXPECT_EQ(cmdFacType.Font.Size, 10);
  EXPECT_EQ(lblProgressWindow.Font.Size, 12);
  EXPECT_EQ(cmdExit.Font.Size, 8);
  EXPECT_EQ(optGLA.Font.Size, 8);
  EXPECT_TRUE(cmdRank.Font.Bold);  // only the size changes
  EXPECT_EQ(chkMostInformativeBasis.Caption, "Prefer few, bundled arguments");
  EXPECT_EQ(optSwitchAll.Caption, "Switch axes for all tableaux");
  EXPECT_EQ(optFaithfulnessLow.Caption, "Low Faithfulness CD");
  EXPECT_EQ(chkMiniTableaux.Caption, "Include Illustrative Minitableaux");
  for (auto* b : WhatIsIt()) EXPECT_TRUE(b->Visible);
}

// Width gives 10785 / 10905 = 0.989 and height gives 7455 / 7305 = 1.021. The smaller is S, which
// already takes cmdRank from 10 points to 9 but leaves the captions long.
TEST_F(Form1Layout, DesignSizeKeepsLongCaptionsWithNinePointRunButtons) {
  SizeTo(kDesignWidth, kDesignHeight);  // S is about 0.989
  EXPECT_EQ(cmdRank.Font.Size, 9);
  EXPECT_EQ(Frame2.Caption, "Options for crowded tableaux");
  EXPECT_EQ(optGLA.Caption, "Gradual Learning Algorithm");
  for (auto* b : WhatIsIt()) EXPECT_TRUE(b->Visible);
  // Places follow the factor of their own direction, not S: Left shrinks to 356 while Top grows to
  // 367.
  EXPECT_EQ(cmdRank.Left, std::lround(360.0 * 10785 / 10905));
  EXPECT_EQ(cmdRank.Top, std::lround(360.0 * 7455 / 7305));
}

// This S lies below the thresholds 0.90 and 0.85 but above 0.70, so two captions are at a middle
// stage: "Never switch axes" and "Choose Ranking Algorithm" shorten again below 0.70.
TEST_F(Form1Layout, NarrowWindowShowsShortCaptions) {
  SizeTo(9000, kReferenceHeight);  // S is about 0.825
  const std::vector<std::pair<platform::Control*, std::string>> expected{
      {&frmArguments, "Arguments"}, {&chkMiniTableaux, "Minitableaux"}, {&chkDetailedArguments, "Details"},
      {&chkMostInformativeBasis, "Bundle"}, {&chkArguerOn, "Include"}, {&chkDiagnosticTableaux, "Diagnostics"},
      {&Frame2, "Crowded tableaux"}, {&optNeverSwitchAxes, "Never switch axes"},
      {&optSwitchSomeAxes, "If needed"}, {&optSwitchAll, "All"}, {&Frame3, "Choose Ranking Algorithm"},
      {&optBiasedConstraintDemotion, "BCD"}, {&optFaithfulnessLow, "LFCD"}, {&optGLA, "GLA"},
      {&optConstraintDemotion, "CD"}, {&optMaximumEntropy, "MaxEnt"}};
  // Finds the caption through the concrete type. The last cast is used without a test, so the
  // table may list just frames, check boxes and option buttons; another type needs its own branch
  // first.
  auto caption = [](platform::Control* c) -> std::string {
    if (auto* f = dynamic_cast<platform::Frame*>(c)) return f->Caption;
    if (auto* k = dynamic_cast<platform::CheckBox*>(c)) return k->Caption;
    return dynamic_cast<platform::OptionButton*>(c)->Caption;
  };
  for (const auto& [c, text] : expected) EXPECT_EQ(caption(c), text) << c->Name;
  for (auto* b : WhatIsIt()) EXPECT_FALSE(b->Visible);
  EXPECT_EQ(cmdRank.Font.Size, 8);
  // Option button text scales without rounding, here to about 6.6 points, while cmdRank has whole
  // sizes of 10, 9 and 8 at the three sizes tested.
  EXPECT_DOUBLE_EQ(optGLA.Font.Size, 8.0 * 9000 / 10905);
}

// Sizes are whole twips, so no size puts S exactly on a threshold; test just either side of it.
TEST_F(Form1Layout, CaptionsChangeAtTheirThresholds) {
  // 10905 * 0.85 = 9269.25, so 9270 is the first whole width above the threshold and 9269 the last
  // below it. S is already under 0.90, hence the short "GLA".
  SizeTo(9270, kReferenceHeight);  // S = 0.85004
  EXPECT_EQ(optSwitchAll.Caption, "Switch axes for all tableaux");
  EXPECT_EQ(optGLA.Caption, "GLA");
  for (auto* b : WhatIsIt()) EXPECT_TRUE(b->Visible);
  SizeTo(9269, kReferenceHeight);  // S = 0.84998
  EXPECT_EQ(optSwitchAll.Caption, "All");
  for (auto* b : WhatIsIt()) EXPECT_FALSE(b->Visible);
  SizeTo(kReferenceWidth, 7175);  // the vertical factor 0.90007 decides
  EXPECT_EQ(optGLA.Caption, "Gradual Learning Algorithm");
  // One twip less gives (7174 - 600) / 7305 = 0.89993, just under 0.90.
  SizeTo(kReferenceWidth, 7174);
  EXPECT_EQ(optGLA.Caption, "GLA");
  // 10905 * 0.70 = 7633.5, so the threshold falls between 7634 and 7633.
  SizeTo(7634, kReferenceHeight);  // S = 0.70005
  EXPECT_EQ(Frame3.Caption, "Choose Ranking Algorithm");
  SizeTo(7633, kReferenceHeight);
  EXPECT_EQ(Frame3.Caption, "Algorithm");
  EXPECT_EQ(optNeverSwitchAxes.Caption, "Never");
}

TEST_F(Form1Layout, UncheckedArgumentsGiveTheShortFrame) {
  Form.Height = kReferenceHeight;
  chkArguerOn.SetValue(0);
  SizeTo(kReferenceWidth, 9000);
  // Unchecked, the frame's base height is 1000 instead of 1800: 1000 * 8400 / 7305 rounds to 1150.
  EXPECT_EQ(frmArguments.Height, std::lround(1000 * (9000.0 - 600) / 7305));
  chkArguerOn.SetValue(1);
  // Checking the box changes the frame at once, from a base of 2415, to 2777; the next resize
  // works from 1800 and gives 2070. The two bases differ on purpose here, so merging them would
  // break this test.
  EXPECT_EQ(frmArguments.Height, std::lround((9000.0 - 600) * 2415 / 7305));
  Form_Resize();
  EXPECT_EQ(frmArguments.Height, std::lround(1800 * (9000.0 - 600) / 7305));
}

TEST_F(Form1Layout, ResizeGivesTheDefaultBackToRankAndYieldsOnce) {
  int yields = 0;
  platform::SetYieldHandler([&] { ++yields; });
  // Giving the default to another button takes it from cmdRank, so the resize has something to
  // give back.
  cmdViewResults.SetDefault(true);
  EXPECT_FALSE(cmdRank.Default);
  SizeTo(kReferenceWidth, kReferenceHeight);
  EXPECT_TRUE(cmdRank.Default);
  EXPECT_FALSE(cmdViewResults.Default);
  EXPECT_FALSE(cmdFacType.Default);
  EXPECT_EQ(yields, 1);
}

TEST_F(Form1Layout, MinimizedSizesArePassedOver) {
  SizeTo(kReferenceWidth, kReferenceHeight);
  // 300 - 600 is negative, so there is no usable vertical factor, and the places and fonts of the
  // last good size must stay.
  SizeTo(300, 300);  // no positive height fits
  EXPECT_EQ(cmdRank.Height, 1455);
  EXPECT_EQ(cmdRank.Font.Size, 10);
}

TEST_F(Form1Layout, ViewerArrangementAndBack) {
  Form.SetSize(kReferenceWidth, kReferenceHeight);
  // The window takes the screen less 100 across and 400 down, which gives 28700 by 15800. The
  // viewer then takes the window less 200 across and 900 down.
  PrepareTheScreenToShowAFile();
  EXPECT_EQ(Form.Left, 0);
  EXPECT_EQ(Form.Top, 0);
  EXPECT_EQ(Form.Width, 28700);
  EXPECT_EQ(Form.Height, 15800);
  EXPECT_TRUE(txtViewOutput.Visible);
  EXPECT_EQ((std::vector<long>{txtViewOutput.Left, txtViewOutput.Top, txtViewOutput.Width, txtViewOutput.Height}),
            (std::vector<long>{100, 0, 28500, 14900}));
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &frmArguments, &Frame2, &Frame3, &cmdRank, &cmdFacType, &cmdDifferentFile, &chkDiagnosticTableaux})
    EXPECT_FALSE(c->Visible) << c->Name;
  EXPECT_TRUE(cmdViewResults.Visible && cmdExit.Visible && lblProgressWindow.Visible);
  EXPECT_TRUE(mnuReturnToMainMenu.Visible);

  // While the viewer shows, a resize keeps "What is it?" hidden and fits the viewer inside the
  // window, as the arrangement did, so its last lines stay within reach.
  Form.SetSize(kReferenceWidth * 2, kReferenceHeight * 2);
  // At twice the reference size S is about 2, which would show these buttons in the main
  // arrangement.
  for (auto* b : WhatIsIt()) EXPECT_FALSE(b->Visible);
  EXPECT_EQ(txtViewOutput.Width, kReferenceWidth * 2 - 200);
  EXPECT_EQ(txtViewOutput.Height, kReferenceHeight * 2 - 900);

  // The return centres the window on the screen as it is at the click. A window larger than the
  // screen gets a negative place, -1905 / 2 in both directions, and is not moved to 0.
  platform::Screen() = {9000, 6000};  // smaller than the reference window
  mnuReturnToMainMenu.DoClick();
  EXPECT_EQ(Form.Width, kReferenceWidth);
  EXPECT_EQ(Form.Height, kReferenceHeight);
  EXPECT_EQ(Form.Left, (9000 - kReferenceWidth) / 2);
  EXPECT_EQ(Form.Top, (6000 - kReferenceHeight) / 2);
  EXPECT_FALSE(txtViewOutput.Visible);
  EXPECT_FALSE(mnuReturnToMainMenu.Visible);
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &frmArguments, &Frame2, &Frame3, &cmdRank, &cmdFacType, &cmdDifferentFile, &chkDiagnosticTableaux})
    EXPECT_TRUE(c->Visible) << c->Name;
  for (auto* b : WhatIsIt()) EXPECT_TRUE(b->Visible);
}

TEST_F(Form1Layout, ReturnRestoresTheNormalState) {
  Form.SetWindowState(platform::WindowState::Maximized);
  mnuReturnToMainMenu_Click();
  EXPECT_EQ(Form.WindowState, platform::WindowState::Normal);
}

TEST_F(Form1Layout, CloseRequestRunsTheExitSequence) {
  int exits = 0;
  // The counter replaces the real exit handler, so the test shows that a close request goes
  // through the Exit button without ending the program.
  cmdExit.Click = [&] { ++exits; };
  EXPECT_TRUE(Form.QueryUnload());
  EXPECT_EQ(exits, 1);
}

}  // namespace

namespace {

class HandlerBoundary : public testing_support::MarlixTest {};

TEST_F(HandlerBoundary, UnhandledFaultIsReportedAndTheRunPutBackInOrder) {
  Form1::ConnectHandlers();
  // Imitates a run under way, with both run buttons off and a result file open, so that the fault
  // handler has something to undo.
  Form1::cmdRank.SetEnabled(false);
  Form1::cmdFacType.SetEnabled(false);
  Form1::TmpFile = platform::files::FreeFile();
  platform::files::OpenForOutput(Form1::TmpFile, Path("DraftOutput.txt"));
  // TmpFile is set to 0 during the clean-up, so its number is kept to ask afterwards whether that
  // file was closed.
  int tmp = Form1::TmpFile;
  platform::RunHandler([] { platform::Raise(platform::err::SubscriptOutOfRange, "Subscript out of range"); });
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Program error, which the software calls Subscript out of range.  Please contact " +
                Module1::SupportContactText + ", including a copy of your input file.");
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Critical);
  EXPECT_TRUE(Form1::cmdRank.Enabled && Form1::cmdFacType.Enabled);
  EXPECT_FALSE(platform::files::IsOpen(tmp));
  EXPECT_EQ(Form1::TmpFile, 0);
  platform::SetFaultHandler(nullptr);
}

}  // namespace

namespace {

// A fault that reaches the handler boundary while result files are open: they were not finished,
// so the previous ones stay, and the message is the boundary's own, even on a full disk.
TEST_F(Form1Layout, AFaultAtTheBoundaryLeavesThePreviousResultFiles) {
  using namespace Form1;
  namespace files = platform::files;
  WriteFile("draft.txt", "previous\r\n");
  // -1 sets no limit on the disk and 0 leaves no room; both rounds must end alike.
  for (long long room : {-1LL, 0LL}) {
    boxes.Clear();
    platform::SetFaultHandler(HandlerFault);
    platform::RunHandler([&] {
      TmpFile = files::FreeFile();
      files::OpenForOutput(TmpFile, Path("draft.txt"));
      files::WriteLine(TmpFile, "unfinished");
      // Set after the line is written, so that the lack of room meets the handling of the fault
      // and not the opening or writing above.
      files::SimulateFullDisk(room);
      platform::Raise(platform::err::DeviceIO, "Device I/O error");
    });
    // The limit is lifted before the next round, which must open and write the file again.
    files::SimulateFullDisk(-1);
    EXPECT_EQ(ReadFile("draft.txt"), "previous\r\n") << room;
    ASSERT_EQ(boxes.Calls().size(), 1u) << room;
    // rfind from position 0 matches just at the start, so this compares the opening words and
    // leaves out the contact text that follows.
    EXPECT_EQ(boxes.Calls()[0].text.rfind("Program error, which the software calls Device I/O error.", 0), 0u);
    EXPECT_EQ(TmpFile, 0);
    EXPECT_TRUE(cmdRank.Enabled);
  }
}

}  // namespace
