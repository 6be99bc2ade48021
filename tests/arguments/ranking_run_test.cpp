// A ranking run from the ranking button with "Include ranking arguments" ticked: the arguments,
// the mini-tableaux and the Hasse picture land in the result files.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/form1_controls.h"
#include "core/state.h"
#include "platform/files.h"
#include "platform/process.h"
#include "ranking/compute_ranking.h"
#include "startup/current_file.h"
#include "support/fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Max >> NoCoda >> Onset, with Dep never violated.
const char* const kThreeStrata =
    "\t\t\tMax-IO\tNoCoda\tOnset\tDep-IO\r\n"
    "\t\t\tMax\tNoCoda\tOnset\tDep\r\n"
    "pat\tpat\t1\t0\t1\t0\t0\r\n"
    "\tpa\t0\t1\t0\t0\t0\r\n"
    "\tp\t0\t2\t0\t0\t0\r\n"
    "a\ta\t1\t0\t0\t1\t0\r\n"
    "\tat\t0\t0\t1\t0\t0\r\n";

class RankingRunWithArguments : public testing_support::MarlixTest {
 protected:
  void SetUp() override {
    MarlixTest::SetUp();
    Module1::SafePlace = Dir() + "user";
    Form1::BindRankingHandlers();
    Form1::optConstraintDemotion.SetValue(true);
    Form1::chkArguerOn.SetValue(1);
    Form1::chkDetailedArguments.SetValue(0);
    Form1::chkMiniTableaux.SetValue(1);
    WriteFile("Tiny.txt", kThreeStrata);
    Form1::LetWindowsDictateTheFile(Path("Tiny.txt"));
    Module1::InputFileDigested = false;
  }
  std::string Output(const std::string& name) const { return Module1::OutputFolder + name; }
  static bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(RankingRunWithArguments, ArgumentsMiniTableauxAndThePicture) {
  ASSERT_FALSE(platform::FindOnPath("dot").empty()) << "GraphViz dot is needed";
  Form1::cmdRank.DoClick();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "I'm done.");

  Lines plain = ReadLines(Output("TinyDraftOutput.txt"));
  auto at = std::find_if(plain.begin(), plain.end(), [](const std::string& l) {
    return l.find(". Ranking Arguments, based on the Fusional Reduction Algorithm") != std::string::npos;
  });
  ASSERT_NE(at, plain.end());
  EXPECT_TRUE(Has(plain, "      Max >> NoCoda"));
  EXPECT_TRUE(Has(plain, "      NoCoda >> Onset"));
  EXPECT_TRUE(std::any_of(at, plain.end(), [](const std::string& l) { return l.find(". Mini-Tableaux") != std::string::npos; }));
  EXPECT_FALSE(std::any_of(plain.begin(), plain.end(), [](const std::string& l) { return l.find("Hasse Diagram") != std::string::npos; }));

  EXPECT_TRUE(Module1::HasseDiagramMade);
  ASSERT_TRUE(platform::files::FileExists(Output("TinyHasse.gif")));
  EXPECT_GT(platform::files::FileLength(Output("TinyHasse.gif")), 0);
  Lines hasse = ReadLines(Output("TinyHasse.txt"));
  EXPECT_EQ(Lines(hasse.end() - 3, hasse.end()),
            (Lines{"   1 -> 2 [fontsize = 11]", "   2 -> 3 [fontsize = 11]", "}"}));

  Lines doc = ReadLines(Output("TinyQualityOutput.txt"));
  EXPECT_TRUE(Has(doc, "\\h1Hasse Diagram"));
  EXPECT_TRUE(Has(doc, "\\hf"));
  Lines html = ReadLines(Output("ResultsForTiny.htm"));
  ASSERT_GE(html.size(), 2u);
  EXPECT_EQ(html[html.size() - 2], "<p><p><img src=\"TinyHasse.gif\" border=\"1\">");
  EXPECT_EQ(html.back(), "</BODY>");
}

TEST_F(RankingRunWithArguments, NoArgumentsWhenTheBoxIsNotTicked) {
  Form1::chkArguerOn.SetValue(0);
  Form1::cmdRank.DoClick();
  Lines plain = ReadLines(Output("TinyDraftOutput.txt"));
  EXPECT_FALSE(std::any_of(plain.begin(), plain.end(), [](const std::string& l) {
    return l.find("Ranking Arguments") != std::string::npos;
  }));
  EXPECT_FALSE(platform::files::FileExists(Output("TinyHasse.txt")));
}

}  // namespace
