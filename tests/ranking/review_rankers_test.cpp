// The a priori rankings file reaching the spreadsheet program under the name it has on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/form1_controls.h"
#include "core/state.h"
#include "ranking/apriori.h"
#include "ranking/cd_fixture.h"

namespace cd_test {
namespace {

class ReviewAPrioriEditing : public CdTest {};

// A file saved in other capitals is found, and the spreadsheet is given that file, not a new one.
TEST_F(ReviewAPrioriEditing, AFileInOtherCapitalsReachesTheSpreadsheetAsItIsOnDisk) {
  Load({{"NoCoda", "A"}, {"Max-IO", "B"}}, {{"a", {{0, 0}, {1, 1}}}});
  std::filesystem::create_directories(Module1::OutputFolder);
  const std::string onDisk = Output("tinyapriori.txt");
  WriteFile(onDisk, "\tA\tB\r\nA\t\t1\r\nB\r\n");
  WriteFile("sheet", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + Path("opened.txt") + "'\n");
  ::chmod(Path("sheet").c_str(), 0755);
  Module1::SpreadsheetLocation = Path("sheet");

  APrioriRankings::MakeOrEditAPrioriRankingsFile(Form1::Data.NumberOfConstraints, Form1::Data.Abbrev);
  for (int k = 0; k < 500 && !std::filesystem::exists(Path("opened.txt")); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ReadFile(Path("opened.txt")), onDisk + "\n");
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_TRUE(Form1::mnuConstrainAlgorithmsByAPrioriRankings.Checked());
}

}  // namespace
}  // namespace cd_test
