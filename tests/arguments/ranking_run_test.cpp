// A ranking run from the ranking button with "Include ranking arguments" ticked: the arguments,
// the mini-tableaux and the Hasse picture land in the result files.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/process.h"
#include "ranking/ranking_fixture.h"

namespace {

using ranking_test::kThreeStrata;
using ranking_test::Lines;

class RankingRunWithArguments : public ranking_test::RankingRunTest {
 protected:
  void SetUp() override {
    RankingRunTest::SetUp();
    Form1::chkArguerOn.SetValue(1);
    Form1::chkDetailedArguments.SetValue(0);
    Form1::chkMiniTableaux.SetValue(1);
    Use(kThreeStrata);
  }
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
