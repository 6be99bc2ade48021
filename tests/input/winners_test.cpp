// Choosing each input's winner from its candidates' frequencies.
#include <gtest/gtest.h>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "input/input_test.h"

namespace input_tests {
namespace {

// One input with its frequencies and what the full read should make of them. Tied means that
// another candidate shares the winner's frequency; moreThanOne means that at least two candidates
// have a frequency above zero. So {"0", "1", "0"} with the first taken is tied but has no second
// winner.
struct WinnerCase {
  std::string name;
  std::vector<std::string> frequencies;  // of candidates c1, c2, ... of one input
  bool firstListed;                      // Maximum Entropy selected
  std::string winner;
  std::vector<std::string> rivals;
  bool tied, moreThanOne;
};

class WinnerChoice : public InputTest, public ::testing::WithParamInterface<WinnerCase> {};

// Candidate cN is given N violations, so the digit in a name tells which violations must have
// moved with it when the winner is taken out.
TEST_P(WinnerChoice, TakesTheWinnerOutAndSetsTheFlags) {
  const WinnerCase& w = GetParam();
  std::vector<std::string> rows = {"|||C1", "|||c1"};
  // Only the first row names the input; the empty first cell of the others continues it.
  // Frequencies "0" and "3" give "In|c1|0|1" and "|c2|3|2".
  for (std::size_t j = 0; j < w.frequencies.size(); ++j)
    rows.push_back((j == 0 ? "In" : "") + std::string("|c") + std::to_string(j + 1) + "|" + w.frequencies[j] + "|" +
                   std::to_string(j + 1));
  UseFile("x.txt", Rows(rows));
  // Has to come before Read, where the winner is chosen.
  if (w.firstListed) Form1::optMaximumEntropy.SetValue(true);
  ASSERT_TRUE(Read());
  const TableauData& d = Form1::Data;
  EXPECT_EQ(d.Winner(1), w.winner);
  EXPECT_EQ(d.WinnerViolations(1, 1), std::stoi(w.winner.substr(1)));
  // Guards the loop below, which indexes the expected rivals by the stored count.
  ASSERT_EQ(d.NumberOfRivals(1), static_cast<int32_t>(w.rivals.size()));
  for (int j = 1; j <= d.NumberOfRivals(1); ++j) {
    EXPECT_EQ(d.Rival(1, j), w.rivals[j - 1]);
    EXPECT_EQ(d.RivalViolations(1, j, 1), std::stoi(w.rivals[j - 1].substr(1)));
  }
  EXPECT_EQ(Form1::TiedHighestFrequency, w.tied);
  EXPECT_EQ(Form1::MoreThanOneWinner, w.moreThanOne);
  EXPECT_EQ(Form1::ReadWithFirstListedWinners, w.firstListed);
}

// An empty frequency counts as zero. Without first-listed winners the highest frequency wins and
// the earlier of two equals is kept; a higher one found later clears the tie, as {"2", "2", "5"}
// shows.
INSTANTIATE_TEST_SUITE_P(
    Frequencies, WinnerChoice,
    ::testing::Values(
        WinnerCase{"LaterEqualFrequencyTies", {"0", "3", "3"}, false, "c2", {"c1", "c3"}, true, true},
        WinnerCase{"HigherFrequencyForgetsAnEarlierTie", {"2", "2", "5"}, false, "c3", {"c1", "c2"}, false, true},
        WinnerCase{"NoneMarkedTakesTheFirst", {"", "", ""}, false, "c1", {"c2", "c3"}, true, false},
        WinnerCase{"OneMarkedWinner", {"", "1", ""}, false, "c2", {"c1", "c3"}, false, false},
        WinnerCase{"FractionsCompareAsNumbers", {".25", ".5", ".125"}, false, "c2", {"c1", "c3"}, false, true},
        WinnerCase{"OneCandidate", {"1"}, false, "c1", {}, false, false},
        WinnerCase{"OneUnmarkedCandidate", {""}, false, "c1", {}, false, false},
        WinnerCase{"FirstListedWithMaximumEntropy", {"3", "5", "3"}, true, "c1", {"c2", "c3"}, true, true},
        WinnerCase{"FirstListedEvenWhenUnmarked", {"0", "1", "0"}, true, "c1", {"c2", "c3"}, true, false},
        WinnerCase{"FirstListedWithoutTie", {"1", "0", "2"}, true, "c1", {"c2", "c3"}, false, true}),
    [](const ::testing::TestParamInfo<WinnerCase>& info) { return info.param.name; });

// The second way to get first-listed winners, without Maximum Entropy: c1 wins with an empty
// frequency, stored as 0, although c2 has 1.
TEST_F(InputTest, PreserveCandidateOrderTakesTheFirstListed) {
  UseFile("x.txt", Rows({"|||C1", "|||c1", "In|c1||1", "|c2|1|2"}));
  Form1::PreserveCandidateOrder = true;
  ASSERT_TRUE(Read());
  EXPECT_EQ(Form1::Data.Winner(1), "c1");
  EXPECT_EQ(Form1::Data.WinnerFrequency(1), 0);
  EXPECT_TRUE(Form1::ReadWithFirstListedWinners);
}

// Input A alone would raise neither flag; B, with 1 for both b2 and b3, raises both. A later input
// must therefore add to the flags and an earlier one must not decide them.
TEST_F(InputTest, FlagsComeFromAnyInputAndAreRecomputedAtEveryRead) {
  UseFile("x.txt", Rows({"|||C1", "|||c1", "A|a1|1|0", "|a2||1", "B|b1||0", "|b2|1|1", "|b3|1|0"}));
  ASSERT_TRUE(Read());
  EXPECT_EQ(Form1::Data.Winner(1), "a1");
  EXPECT_EQ(Form1::Data.Winner(2), "b2");
  EXPECT_EQ(Form1::Data.NumberOfRivals(2), 2);
  EXPECT_EQ(Form1::Data.Rival(2, 1), "b1");
  // Taking out b2 closes the gap: b3 moves from place 3 to place 2 and brings its frequency along.
  EXPECT_EQ(Form1::Data.Rival(2, 2), "b3");
  EXPECT_EQ(Form1::Data.RivalFrequency(2, 2), 1);
  EXPECT_TRUE(Form1::TiedHighestFrequency);
  EXPECT_TRUE(Form1::MoreThanOneWinner);

  // Read straight after the first file, so flags left over from it would show here.
  UseFixture("ka_ta.txt");
  ASSERT_TRUE(Read());
  EXPECT_FALSE(Form1::MoreThanOneWinner);
  EXPECT_FALSE(Form1::TiedHighestFrequency);  // Ta has one candidate
  EXPECT_EQ(Form1::Data.Winner(1), "ka");
  EXPECT_EQ(Form1::Data.Rival(1, 1), "kha");
  // A lone candidate wins even with frequency 0, and its one violation of the first constraint
  // moves to the winner.
  EXPECT_EQ(Form1::Data.WinnerFrequency(2), 0);
  EXPECT_EQ(Form1::Data.WinnerViolations(2, 1), 1);
}

}  // namespace
}  // namespace input_tests
