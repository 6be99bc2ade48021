// A ranking run from the ranking button with "Include ranking arguments" ticked: the arguments,
// the mini-tableaux and the Hasse picture land in the result files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/events.h"
#include "platform/process.h"
#include "ranking/ranking_fixture.h"
#include "startup/startup.h"
#include "support/full_disk.h"

namespace {

using ranking_test::kThreeStrata;
using ranking_test::Lines;

// Each test starts with arguments and mini-tableaux ticked, details unticked and the three-strata
// data in use; a test that needs other settings changes the boxes before it clicks the ranking
// button.
class RankingRunWithArguments : public ranking_test::RankingRunTest {
 protected:
  void SetUp() override {
    RankingRunTest::SetUp();
    Form1::chkArguerOn.SetValue(1);
    Form1::chkDetailedArguments.SetValue(0);
    Form1::chkMiniTableaux.SetValue(1);
    Use(kThreeStrata);
  }
  // Compares whole lines, leading blanks included, so a line that merely contains the text does
  // not count.
  static bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Every file of the output folder with its bytes.
  std::map<std::string, std::string> OutputFiles() const {
    // A directory is listed in no fixed order; the map sorts by name, so two snapshots can be
    // compared directly. Comparing whole maps also catches a file that was added or lost, not just
    // changed bytes.
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(Output("")))
      if (e.is_regular_file()) files[e.path().filename().string()] = ReadFile(e.path().string());
    return files;
  }
  // Runs `act` once, at the yield that starts the ranking-argument search.
  static void WhenTheArgumentSearchStarts(std::function<void()> act) {
    platform::SetYieldHandler([act, done = false]() mutable {
      // The progress caption is the only sign of which stage a yield belongs to. The handler is
      // called at later yields too, so `done` is set before `act` runs: a yield inside `act`, or
      // an exception out of it, cannot set it off twice.
      if (done || Form1::lblProgressWindow.Caption != "Applying the FRed algorithm for ranking arguments...") return;
      done = true;
      act();
    });
  }
};

TEST_F(RankingRunWithArguments, AFullDiskEndsTheRunWithItsFaultAndLeavesThePreviousFiles) {
  // Detailed argumentation: the disk fills up inside it, while the dot source is open.
  Form1::chkDetailedArguments.SetValue(1);
  Form1::cmdRank.DoClick();
  ASSERT_TRUE(boxes.Calls().empty());
  const auto previous = OutputFiles();
  // Makes sure the snapshot holds a dot source, so that the final comparison covers it as well as
  // the result files.
  ASSERT_EQ(previous.count("TinyHasse.txt"), 1u);

  // The limit starts only with the argument search, so what the run writes before that is not held
  // back by it.
  WhenTheArgumentSearchStarts([] { platform::files::SimulateFullDisk(1000); });
  Form1::cmdRank.DoClick();
  platform::files::SimulateFullDisk(-1);
  // The fault must be told once, not again by each file that fails after the first.
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Program error, which the software calls Cannot write " +
                                       Output("ResultsForTiny.htm") +
                                       ": No space left on device.  Please contact me at " +
                                       Module1::SupportContactText +
                                       ", including a copy of your input file, and the error code 15092.");
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "The ranking failed.");
  // The button must be usable again after a failed run, so that the user can try once more.
  EXPECT_TRUE(Form1::cmdRank.Enabled);
  EXPECT_EQ(OutputFiles(), previous);
}

TEST_F(RankingRunWithArguments, ExitDuringTheArgumentSearchLeavesThePreviousFiles) {
  Form1::chkDetailedArguments.SetValue(1);
  Form1::cmdRank.DoClick();
  const auto previous = OutputFiles();
  WhenTheArgumentSearchStarts([] { Form1::cmdExit_Click(); });
  // The exit is raised as an exception inside the yield and must pass through the whole run to the
  // caller of the click. A handler on the way that swallowed it would fail this check.
  EXPECT_THROW(Form1::cmdRank.DoClick(), platform::ProgramEnded);
  EXPECT_EQ(OutputFiles(), previous);
}

TEST_F(RankingRunWithArguments, ArgumentsMiniTableauxAndThePicture) {
  ASSERT_FALSE(platform::FindOnPath("dot").empty()) << "GraphViz dot is needed";
  Form1::cmdRank.DoClick();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "I'm done.");

  Lines plain = ReadLines(Output("TinyDraftOutput.txt"));
  auto at = std::find_if(plain.begin(), plain.end(), [](const std::string& l) {
    return l.find(". Ranking Arguments, based on the Fusional Reduction Algorithm") != std::string::npos;
  });
  // Stops here when the heading is missing, since the search for the mini-tableaux starts from
  // this place and so also checks that they come after the arguments.
  ASSERT_NE(at, plain.end());
  EXPECT_TRUE(Has(plain, "      Max >> NoCoda"));
  EXPECT_TRUE(Has(plain, "      NoCoda >> Onset"));
  EXPECT_TRUE(std::any_of(at, plain.end(), [](const std::string& l) { return l.find(". Mini-Tableaux") != std::string::npos; }));
  // The draft output gets no Hasse section, whereas the quality output and the web page do.
  EXPECT_FALSE(std::any_of(plain.begin(), plain.end(), [](const std::string& l) { return l.find("Hasse Diagram") != std::string::npos; }));

  EXPECT_TRUE(Module1::HasseDiagramMade);
  ASSERT_TRUE(platform::files::FileExists(Output("TinyHasse.gif")));
  EXPECT_GT(platform::files::FileLength(Output("TinyHasse.gif")), 0);
  Lines hasse = ReadLines(Output("TinyHasse.txt"));
  // The two edges form one chain over three nodes, just as Max >> NoCoda and NoCoda >> Onset chain
  // three constraints; an edge 1 -> 3 would only repeat what follows from them.
  EXPECT_EQ(Lines(hasse.end() - 3, hasse.end()),
            (Lines{"   1 -> 2 [fontsize = 11]", "   2 -> 3 [fontsize = 11]", "}"}));

  Lines doc = ReadLines(Output("TinyQualityOutput.txt"));
  EXPECT_TRUE(Has(doc, "\\h1Hasse Diagram"));
  EXPECT_TRUE(Has(doc, "\\hf"));
  Lines html = ReadLines(Output("ResultsForTiny.htm"));
  // The size is unsigned, so with fewer than two lines the index size() - 2 would wrap round to a
  // huge number.
  ASSERT_GE(html.size(), 2u);
  EXPECT_EQ(html[html.size() - 2], "<p><p><img src=\"TinyHasse.gif\" border=\"1\">");
  EXPECT_EQ(html.back(), "</BODY>");
}

// The dot source and the pictures of a run go in place with its result files: a run whose result
// files fail at their very end leaves those of the run before.
TEST_F(RankingRunWithArguments, ARunWhoseResultFilesFailLeavesThePreviousSourceAndPictures) {
  ASSERT_FALSE(platform::FindOnPath("dot").empty()) << "GraphViz dot is needed";
  Form1::cmdRank.DoClick();
  ASSERT_TRUE(boxes.Calls().empty());
  // Marked, so that a new drawing of the same data would show.
  for (const char* name : {"TinyHasse.txt", "TinyHasse.gif", "TinyHasse.ps"})
    WriteFile(Output(name), std::string("previous ") + name);
  // Taken after the marking, so the snapshot holds the marked texts and not the first run's
  // drawings.
  const auto previous = OutputFiles();
  // Writes each file of the snapshot back, marks included, so that every run begins from the same
  // state. Files outside the snapshot are not removed.
  const auto prepare = [&] {
    for (const auto& [name, bytes] : previous) WriteFile(Output(name), bytes);
  };
  const auto run = [] { Form1::cmdRank.DoClick(); };
  const long long room = testing_support::RoomARunNeeds(boxes, prepare, run);
  prepare();
  run();
  // Shows that an undisturbed run does replace the marked files. Without this, marks that survive
  // a failed run could simply mean that nothing was ever drawn over them.
  for (const char* name : {"TinyHasse.txt", "TinyHasse.gif", "TinyHasse.ps"})
    ASSERT_NE(OutputFiles().at(name), previous.at(name)) << "a complete run draws anew";
  // Two lists in step: the bytes at a position belong to the name at that position, and `read`
  // below returns its contents in the same order.
  std::vector<std::string> names, bytes;
  for (const auto& [name, content] : previous) {
    names.push_back(name);
    bytes.push_back(content);
  }
  const auto read = [&] {
    std::vector<std::string> now;
    // A file that has vanished reads as empty text, so its loss shows up as a difference from the
    // marked contents.
    for (const std::string& name : names) now.push_back(platform::files::FileExists(Output(name)) ? ReadFile(Output(name)) : "");
    return now;
  };
  testing_support::ExpectALateFullDiskKeeps(boxes, prepare, run, room, read, bytes, Output(""));
}

TEST_F(RankingRunWithArguments, NoArgumentsWhenTheBoxIsNotTicked) {
  Form1::chkArguerOn.SetValue(0);
  Form1::cmdRank.DoClick();
  Lines plain = ReadLines(Output("TinyDraftOutput.txt"));
  EXPECT_FALSE(std::any_of(plain.begin(), plain.end(), [](const std::string& l) {
    return l.find("Ranking Arguments") != std::string::npos;
  }));
  // With the box unticked not even the dot source is written, so there is nothing to draw from.
  EXPECT_FALSE(platform::files::FileExists(Output("TinyHasse.txt")));
}

}  // namespace
