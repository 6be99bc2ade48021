// The Praat export: a file that cannot be written is named, and the program ends at once; an input
// without rivals gives one candidate and one pair.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/form1_controls.h"
#include "core/state.h"
#include "input/handlers.h"
#include "input/praat.h"
#include "platform/events.h"
#include "platform/files.h"
#include "input/input_test.h"

namespace {

using platform::Icon;

using ReviewPraatTest = input_tests::InputTest;

// Runs the Praat export by clicking its menu item and judges it by the message boxes and by the
// two files in the output folder. The first test blocks one of the two file names in each pass;
// the second compares the written lines with counts that follow from a small tableau.
TEST_F(ReviewPraatTest, AFileThatCannotBeWrittenIsNamedAndTheProgramEnds) {
  const std::string bytes = platform::files::ReadAllBytes(std::string(MARLIX_FIXTURES) + "/keyword/praat_small.in");
  for (const std::string name : {"smallForPraat.OTGrammar.txt", "smallForPraat.PairDistribution.txt"}) {
    boxes.Clear();
    UseFile("small.in", bytes);
    // The folder made in the first pass must be gone before the second, or both names would be
    // blocked and the message could name the wrong one.
    std::filesystem::remove_all(Module1::OutputFolder);
    std::filesystem::create_directories(Module1::OutputFolder + name);  // not a file that can be written
    try {
      Form1::mnuSaveAsPraat.DoClick();
      ADD_FAILURE() << "the program did not end";
    } catch (const platform::ProgramEnded& e) {
      EXPECT_TRUE(e.AtOnce);
    }
    ASSERT_EQ(boxes.Calls().size(), 1u) << name;
    EXPECT_EQ(boxes.Calls()[0].text, "Error.  I conjecture that " + name + " already exists in " +
                                         Module1::OutputFolder +
                                         " as a Read-Only file.  Try deleting this file (or right click, Properties, "
                                         "decheck Read-Only) and rerunning Marlix.");
    EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
  }
}

TEST_F(ReviewPraatTest, AnInputWithoutRivalsGivesOneCandidateAndOnePair) {
  // /a/ has the winner ta alone; /at/ has the winner ta and the rival at, whose frequency is 0.
  UseFile("one.txt", "\t\t\tOnset\r\n\t\t\tOns\r\n/a/\tta\t1\t0\r\n/at/\tta\t1\t0\r\n\tat\t0\t1\r\n");
  Form1::mnuSaveAsPraat.DoClick();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  const std::vector<std::string> grammar = ReadLines(Module1::OutputFolder + "oneForPraat.OTGrammar.txt");
  // The number after an input counts its candidates with the winner included, and the number after
  // a candidate is its Onset count.
  EXPECT_EQ(std::vector<std::string>(grammar.begin() + 10, grammar.end()),
            (std::vector<std::string>{"2 tableaus", "input [1]: \"/a/\" 1", "\tcandidate[1]: \"ta\" 0",
                                      "input [2]: \"/at/\" 2", "\tcandidate[1]: \"ta\" 0",
                                      "\tcandidate[2]: \"at\" 1"}));
  const std::vector<std::string> pairs = ReadLines(Module1::OutputFolder + "oneForPraat.PairDistribution.txt");
  EXPECT_EQ(std::vector<std::string>(pairs.begin() + 3, pairs.begin() + 8),
            (std::vector<std::string>{"pairs: size = 3", "pairs [1];", "    string1 = \"/a/\"",
                                      "    string2 = \"ta\"", "    weight = 1"}));
  // Three lines of heading, the size line and four lines for each of three pairs: 3 + 1 + 3 * 4 =
  // 16. The pair of /at/ and at is among them although its frequency is 0.
  EXPECT_EQ(pairs.size(), 16u);
}

}  // namespace
