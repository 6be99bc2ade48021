// The GLA window reached as the user reaches it: a tab-delimited file in the test's folder, the
// Gradual Learning Algorithm chosen on the main window, the ranking button clicked. And small
// learning data put straight into the window's copy, for the engine's own tests.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/form1_controls.h"
#include "core/state.h"
#include "gla/gla_state.h"
#include "gla/window.h"
#include "ranking/ranking_fixture.h"
#include "support/abnormal_end.h"

namespace gla_test {

using Lines = std::vector<std::string>;

// NoCoda and Max in free variation (/pat/ is [pat] three times in four), Dep over Onset.
inline constexpr const char* kFreeVariation =
    "\t\t\tNoCoda\tMax-IO\tOnset\tDep-IO\r\n"
    "\t\t\tNoCoda\tMax\tOnset\tDep\r\n"
    "pat\tpat\t3\t1\t0\t0\t0\r\n"
    "\tpa\t1\t0\t1\t0\t0\r\n"
    "a\ta\t1\t0\t0\t1\t0\r\n"
    "\tta\t0\t0\t0\t0\t1\r\n";

class GLATest : public ranking_test::RankingRunTest {
 protected:
  void SetUp() override {
    RankingRunTest::SetUp();
    GLA::InstallWindow();
    Form1::optGLA.SetValue(true);
    Module1::NumberOfCycles = 1000;
    Module1::CyclesToTest = 100;
    Module1::InitialPlasticity = 2;
    Module1::FinalPlasticity = 0.002;
  }

  // The file made current and the ranking button clicked: the GLA window opens.
  void OpenWindow(const std::string& contents = kFreeVariation) {
    Use(contents);
    Form1::cmdRank.DoClick();
  }

  Lines Draft() const { return ReadLines(Output("TinyDraftOutput.txt")); }
  Lines Html() const { return ReadLines(Output("ResultsForTiny.htm")); }
  Lines Quality() const { return ReadLines(Output("TinyQualityOutput.txt")); }
  // Every file of the output folder, by name (the temporaries of files being written left out).
  static std::map<std::string, std::string> Snapshot() {
    return testing_support::FolderContents(Module1::OutputFolder, testing_support::Hidden::LeftOut);
  }
  // A run that ended without results: the window stays open and idle, and once it is closed the
  // output folder is as `previous` was, with no temporary of the run left behind.
  void ExpectTheWindowIdleAndTheFolderAsBefore(const std::map<std::string, std::string>& previous) {
    EXPECT_TRUE(GLA::Form.Loaded);
    EXPECT_EQ(GLA::cmdRun.Caption, "&Run GLA");
    EXPECT_FALSE(GLA::GLARunning);
    EXPECT_TRUE(Form1::cmdRank.Enabled);
    GLA::Form_Unload();
    EXPECT_TRUE(Snapshot() == previous);
    EXPECT_EQ(testing_support::HiddenFiles(Module1::OutputFolder), Lines{});
  }
  static Lines Head(const Lines& lines, std::size_t n) {
    return Lines(lines.begin(), lines.begin() + static_cast<long>(std::min(n, lines.size())));
  }
};

}  // namespace gla_test
