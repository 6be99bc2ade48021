// A whole GLA run from the window: the complete report in its three forms, the tabbed output and
// the Hasse source as the golden files under tests/fixtures/gla/ hold them, the picture drawn by
// dot; and a stop asked for after learning, which still gets the whole report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "arguments/dot_runs.h"
#include "gla/gla_state.h"
#include "gla/window.h"
#include "gla_fixture.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/process.h"

namespace gla_test {
namespace {

using namespace GLA;
namespace files = platform::files;

// The one line that depends on the machine's speed.
std::string WithoutLearningTime(const std::string& bytes) {
  static const std::regex time("Learning time:  [0-9,.]+ minutes");
  return std::regex_replace(bytes, time, "Learning time:  (time) minutes");
}

class WholeReportTest : public GLATest {
 protected:
  // Compares a file of the run with its golden copy; MARLIX_UPDATE_GOLDEN=1 writes the copy instead.
  void ExpectGolden(const std::string& name) {
    const std::string golden = std::string(MARLIX_FIXTURES) + "/gla/" + name;
    const std::string made = WithoutLearningTime(ReadFile(Output(name)));
    if (const char* update = std::getenv("MARLIX_UPDATE_GOLDEN"); update && std::string(update) == "1") {
      files::WriteAllBytes(golden, made);
      return;
    }
    EXPECT_EQ(made, ReadFile(golden)) << name;
  }
};

TEST_F(WholeReportTest, TheCompleteReportOfASmallDataSet) {
  ASSERT_FALSE(platform::FindOnPath("dot").empty()) << "GraphViz dot is needed";
  OpenWindow();
  mnuIncludeTableaux.SetChecked(true);
  cmdRun.DoClick();
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  EXPECT_FALSE(Form.Loaded);
  EXPECT_TRUE(Module1::HasseDiagramMade);
  for (const char* name : {"TinyDraftOutput.txt", "TinyQualityOutput.txt", "ResultsForTiny.htm",
                           "TinyTabbedOutput.txt", "TinyHasse.txt"})
    ExpectGolden(name);
  EXPECT_GT(files::FileLength(Output("TinyHasse.gif")), 0);
  EXPECT_EQ(ReadFile(Form1::HasseScratchPicture), ReadFile(Output("TinyHasse.gif")));
}

TEST_F(WholeReportTest, AStopAskedForAfterLearningEndsTheRunAsCancelledWithTheWholeReport) {
  ASSERT_FALSE(platform::FindOnPath("dot").empty()) << "GraphViz dot is needed";
  struct Case {
    const char* during;  // the progress box's line at the click
  };
  for (const Case c : {Case{"Completed  500  test trials /  1000  "}, Case{"Creating Hasse diagram..."}}) {
    SCOPED_TRACE(c.during);
    OpenWindow();
    txtTimesToTestGrammar.SetText("1000");
    bool clicked = false;
    platform::SetYieldHandler([&] {
      if (!clicked && !pctProgressWindow.PrintedLines.empty() && pctProgressWindow.PrintedLines.back() == c.during) {
        clicked = true;
        cmdRun.DoClick();
      }
    });
    cmdRun.DoClick();
    platform::SetYieldHandler(nullptr);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(Form.Loaded);
    EXPECT_EQ(pctProgressWindow.PrintedLines, Lines{"Learning Cancelled."});
    EXPECT_FALSE(Module1::ResultsAvailable);
    EXPECT_NE(Form1::lblProgressWindow.Caption, "I'm done.");
    const Lines draft = Draft();
    EXPECT_EQ(draft.at(draft.size() - 2), "There were a total of 1000 learning trials.");
    EXPECT_EQ(std::count(draft.begin(), draft.end(), "The grammar was tested for 1000 cycles."), 1);
    EXPECT_EQ(Html().back(), "</BODY>");
    Form_Unload();
  }
}

}  // namespace
}  // namespace gla_test
