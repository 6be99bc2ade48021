// The A Priori Rankings menu's switch: ticked only while the current file has its rankings file.
#include "core/form1_controls.h"
#include "core/state.h"
#include "main_window_fixture.h"
#include "platform/files.h"

namespace ui_testing {
namespace {

using Form1::mnuConstrainAlgorithmsByAPrioriRankings;

// One test clicks the menu item three times, and each click starts from the state the last one
// left: refused while the rankings file is absent, ticked once it exists, then unticked. The
// running count of message boxes shows which clicks spoke.
class APrioriMenu : public MainWindowTest {};

TEST_F(APrioriMenu, TicksOnlyWithTheRankingsFileAndUnticks) {
  mnuConstrainAlgorithmsByAPrioriRankings.DoClick();
  EXPECT_FALSE(mnuConstrainAlgorithmsByAPrioriRankings.Checked());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "I can't use a priori rankings until you make a file that specifies them.  You can do this by "
            "selecting \"Make or edit a file containing a priori rankings\" from the \"A Priori Rankings\" menu.");
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Exclamation);
  EXPECT_EQ(boxes.Calls()[0].title, "Marlix");

  // The file holds nothing but a line break, so the tick depends on its being there and not on
  // rankings in it.
  WriteFile(Module1::OutputFolder + "IlokanoAPriori.txt", "\r\n");
  mnuConstrainAlgorithmsByAPrioriRankings.DoClick();
  EXPECT_TRUE(mnuConstrainAlgorithmsByAPrioriRankings.Checked());
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "A priori rankings in effect");
  // Still the one box from the first click.
  EXPECT_EQ(boxes.Calls().size(), 1u);

  mnuConstrainAlgorithmsByAPrioriRankings.DoClick();
  EXPECT_FALSE(mnuConstrainAlgorithmsByAPrioriRankings.Checked());
}

}  // namespace
}  // namespace ui_testing
