// A Maximum Entropy run as the user makes it: a tab-delimited file made current, "Maximum Entropy"
// chosen, the ranking button clicked, the window's boxes filled and its Run button clicked.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "maxent/maxent_window.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/files.h"
#include "ranking/compute_ranking.h"
#include "startup/current_file.h"
#include "support/fixture.h"

namespace maxent_test {

using Lines = std::vector<std::string>;

// One input: the winner pa (frequency 3) violates nothing, the rival pat (frequency 1) NoCoda once.
inline constexpr const char* kWorkedExample =
    "\t\t\tNoCoda\r\n"
    "\t\t\tNoCoda\r\n"
    "pat\tpa\t3\t\r\n"
    "\tpat\t1\t1\r\n";

class MaxEntTest : public testing_support::MarlixTest {
 protected:
  void SetUp() override {
    MarlixTest::SetUp();
    Module1::HtmlTableTag = "<TABLE BORDER>";
    Module1::HtmlShadingColor = "E0E0E0";
    platform::clock::SetWallClock([] { return platform::clock::WallTime{2013, 1, 10, 15, 7, 0}; });
    Form1::BindRankingHandlers();
    MyMaxEnt::Install();
    Form1::optMaximumEntropy.SetValue(true);
  }

  // Makes Tiny.txt with these contents the current file, to be read at the next run.
  void Use(const std::string& contents, const std::string& name = "Tiny") {
    WriteFile(name + ".txt", contents);
    Form1::LetWindowsDictateTheFile(Path(name + ".txt"));
    Module1::InputFileDigested = false;
  }

  // The ranking button, then the window's boxes and its Run button.
  void Rank() { Form1::cmdRank.DoClick(); }
  void Run(const std::string& cycles, const std::string& decimals = "3", const std::string& minimum = "0",
           const std::string& maximum = "50") {
    MyMaxEnt::txtPrecision.SetText(cycles);
    MyMaxEnt::txtDecimalPlaces.SetText(decimals);
    MyMaxEnt::txtWeightMinimum.SetText(minimum);
    MyMaxEnt::txtWeightMaximum.SetText(maximum);
    MyMaxEnt::cmdRun.DoClick();
  }

  // Runs `act` at the yield of the given cycle (every 100th cycle yields).
  void AtYield(int cycle, std::function<void()> act) {
    platform::SetYieldHandler([this, cycle, act] {
      if (++yields_ == cycle / 100) act();
    });
  }

  std::string Output(const std::string& name) const { return Module1::OutputFolder + name; }
  Lines Draft(const std::string& name = "Tiny") const { return ReadLines(Output(name + "DraftOutput.txt")); }
  Lines Quality() const { return ReadLines(Output("TinyQualityOutput.txt")); }
  Lines Html() const { return ReadLines(Output("ResultsForTiny.htm")); }

 private:
  int yields_ = 0;
};

}  // namespace maxent_test
