// A whole GLA run from the window: the complete report in its three forms, the tabbed output and
// the Hasse source as the golden files under tests/fixtures/gla/ hold them, the picture drawn by
// dot; and a stop asked for after learning, which still gets the whole report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sys/stat.h>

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
  for (const Case c : {Case{"Completed 500 test trials / 1000 "}, Case{"Creating Hasse diagram..."}}) {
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

TEST_F(WholeReportTest, ARankingRunMadeMeanwhileLeavesTheTableauxApproximate) {
  OpenWindow();
  mnuIncludeTableaux.SetChecked(true);
  Module1::AlgorithmName = "Recursive Constraint Demotion";  // as a ranking run from the main window leaves it
  cmdRun.DoClick();
  const Lines draft = Draft();
  EXPECT_EQ(std::count(draft.begin(), draft.end(), "The following are approximate tableaux for this ranking.  "), 1);
}

TEST_F(WholeReportTest, AMergedCandidateIsListedWithTheSumOfItsFrequencies) {
  OpenWindow("\t\t\tNoCoda\tMax\r\n\t\t\tNoCoda\tMax\r\n"
             "pat\tpat\t3\t1\t0\r\n\tpa\t1\t0\t1\r\n\tpah\t2\t0\t1\r\n");
  boxes.Answer(platform::Answer::Yes);
  cmdRun.DoClick();
  const Lines tabbed = ReadLines(Output("TinyTabbedOutput.txt"));
  ASSERT_EQ(tabbed.size(), 6u);
  // Input#, Input, Cand#, Cand and the frequency of the candidate named.
  auto firstFields = [](const std::string& line) {
    Lines fields;
    std::size_t from = 0;
    for (int k = 0; k < 5; ++k) {
      const std::size_t tab = line.find('\t', from);
      fields.push_back(line.substr(from, tab - from));
      from = tab + 1;
    }
    return fields;
  };
  EXPECT_EQ(firstFields(tabbed[4]), (Lines{" 1 ", "pat", " 0 ", "pat", " 3 "}));
  EXPECT_EQ(firstFields(tabbed[5]), (Lines{" 1 ", "pat", " 1 ", "pa & pah", " 3 "}));
}

TEST_F(WholeReportTest, WithoutAPictureTheReportGoesOnWithoutItsSection) {
  struct Case {
    const char* name;
    std::string dot;  // a stand-in for dot; none at all when empty
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"no dot", "", {}},
      {"dot fails", "#!/bin/sh\nexit 1\n", {"Sorry, I can't plot a Hasse diagram."}},
  };
  const char* path = std::getenv("PATH");
  const std::string savedPath = path ? path : "";
  ::mkdir(Path("bin").c_str(), 0755);
  ::setenv("PATH", Path("bin").c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Module1::DotLocation.clear();
    if (!c.dot.empty()) {
      WriteFile("bin/dot", c.dot);
      ::chmod(Path("bin/dot").c_str(), 0755);
    }
    OpenWindow();
    boxes.Clear();
    cmdRun.DoClick();
    EXPECT_EQ(boxes.Texts(), c.messages);
    EXPECT_FALSE(Form.Loaded);
    EXPECT_FALSE(Module1::HasseDiagramMade);
    EXPECT_TRUE(files::FileExists(Output("TinyHasse.txt")));
    const Lines quality = Quality(), html = Html();
    EXPECT_EQ(std::count(quality.begin(), quality.end(), "\\h1Hasse Diagram"), 0);
    EXPECT_EQ(std::count(quality.begin(), quality.end(), "\\h1Testing the Grammar:  Details"), 1);
    EXPECT_EQ(quality.back(), "There were a total of 1000 learning trials.");
    EXPECT_EQ(std::count(html.begin(), html.end(), "<p><b>5. Testing the Grammar:  Details</b><p><p>"), 1);  // right after the active constraints
  }
  ::setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
}  // namespace gla_test
