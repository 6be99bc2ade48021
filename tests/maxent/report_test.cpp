#include <gtest/gtest.h>

#include <algorithm>

#include "maxent/maxent_report.h"
#include "maxent_fixture.h"
#include "platform/files.h"

namespace maxent_test {
namespace {

class ReportTest : public MaxEntTest {
 protected:
  std::string Golden(const std::string& name) const {
    return platform::files::ReadAllBytes(std::string(MARLIX_FIXTURES) + "/maxent/" + name);
  }
};

TEST_F(ReportTest, TheWorkedExampleInTheThreeResultFilesAndTheSideFiles) {
  Use(kWorkedExample);
  Rank();
  ASSERT_TRUE(MyMaxEnt::Form.Visible);
  Run("2");
  EXPECT_TRUE(boxes.Texts().empty());
  for (const char* f : {"TinyDraftOutput.txt", "TinyQualityOutput.txt", "ResultsForTiny.htm", "TinyTabbedOutput.txt",
                        "TinyMostRecentWeights.txt"}) {
    SCOPED_TRACE(f);
    EXPECT_EQ(ReadFile(Output(f)), Golden(std::string("WorkedExample_") + f));
  }
  // The main window as every run leaves it; the MaxEnt window is gone.
  EXPECT_FALSE(MyMaxEnt::Form.Loaded);
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "I'm done.");
  EXPECT_TRUE(Form1::cmdViewResults.Default);
  EXPECT_TRUE(Form1::cmdViewResults.Font.Bold);
  EXPECT_EQ(Form1::cmdViewResults.Font.Size, 10);
  EXPECT_EQ(Form1::Form.ActiveControl, &Form1::cmdViewResults);
  EXPECT_TRUE(Module1::ResultsAvailable);
  EXPECT_TRUE(Form1::cmdRank.Enabled);
  EXPECT_FALSE(Form1::ARunIsGoing());
}

TEST_F(ReportTest, AFileNameHoldingParaReachesTheHeaderWhole) {
  Use(kWorkedExample, "PARADIGM");
  Rank();
  Run("2");
  EXPECT_TRUE(boxes.Texts().empty());
  const std::string folder = " located in the folder FilesForPARADIGM.";
  const Lines draft = Draft("PARADIGM");
  EXPECT_NE(std::find(draft.begin(), draft.end(), "TabbedOutput.txt," + folder), draft.end());
  const std::string both = "For more detailed examination of results, please use a spreadsheet program to open the "
                           "file TabbedOutput.txt," + folder;
  const Lines quality = ReadLines(Output("PARADIGMQualityOutput.txt"));
  EXPECT_NE(std::find(quality.begin(), quality.end(), both), quality.end());
  const Lines html = ReadLines(Output("ResultsForPARADIGM.htm"));
  EXPECT_NE(std::find(html.begin(), html.end(), "<p><p>" + both), html.end());
}

TEST_F(ReportTest, DecimalPlaces) {
  struct Case {
    const char* box;
    double x;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"3", 1234.5678, "1,234.568"}, {"3", 0.5, "0.500"},   {"", 2.5, "2"},          {"0", 3.5, "4"},
      {"abc", 0.4, "0"},             {"1", -0.25, "-0.2"},  {"10", 0.5, "0.5000000000"},
      {"11", 0.5, ".5"},             {"-1", 1234.5, "1234.5"}, {"2.5", 0.125, ".125"},  {"6", 1e-7, "0.000000"},
  };
  for (const Case& c : cases) {
    MyMaxEnt::txtDecimalPlaces.SetText(c.box);
    double x = c.x;
    EXPECT_EQ(MyMaxEnt::NDecimalPlaces(x), c.text) << "box \"" << c.box << "\", " << c.x;
  }
}

// Weights 1, 1 and 50 (no cycle runs; C is never violated by a seen form): the two equal weights
// come out reversed.
constexpr const char* kThreeConstraints =
    "\t\t\tAnchor\tBranch\tCoda\r\n"
    "\t\t\tA\tB\tC\r\n"
    "i\tw\t1\t1\t\t\r\n"
    "\tr\t1\t\t3\t\r\n"
    "\ts\t0\t\t\t12\r\n";

TEST_F(ReportTest, EqualWeightsInTheExchangeSortsOrderAndTheTableauxFollow) {
  Use(kThreeConstraints);
  Rank();
  Run("0");
  EXPECT_EQ(MyMaxEnt::pctProgressWindow.PrintedLines, Lines{"Learning..."});  // no progress shown
  const Lines draft = Draft();
  auto after = [&](const std::string& heading, std::size_t count) {
    auto at = std::find(draft.begin(), draft.end(), heading);
    EXPECT_NE(at, draft.end()) << heading;
    if (at == draft.end() || draft.end() - at <= static_cast<long>(count)) return Lines{};
    return Lines(at + 1, at + 1 + count);
  };
  EXPECT_EQ(after("1. Constraints and weights", 5), (Lines{"", "", "   1.000\tAnchor", "   1.000\tBranch",
                                                           "  50.000\tCoda"}));
  EXPECT_EQ(after("3. Weights Found (in sorted order)", 4),
            (Lines{"", "50.000       Coda", "1.000        Branch", "1.000        Anchor"}));
  EXPECT_EQ(after("4. Tableaux", 6),
            (Lines{"", "Input  Candidate  Harmony  exp(-H)  Predicted  Observed    C       B      A  ",
                   "                                                         50.000  1.000  1.000",
                   "i          w       1.000    0.368     0.881     0.500                     *  ",
                   "           r       3.000    0.050     0.119     0.500             ***        ",
                   "           s      600.000   0.000     0.000     0.000      12                "}));
  EXPECT_EQ(ReadLines(Output("TinyTabbedOutput.txt")),
            (Lines{"Input\tCandidate\tFreq. in input file\tTarget proportion\tPredicted proportion\tA\tB\tC",
                   "\t\t\t\tWeights:\t1.000\t1.000\t50.000", "i\tw\t 1 \t0.500\t0.881\t 1\t\t",
                   "i\tr\t 1 \t0.500\t0.119\t\t 3\t", "i\ts\t 0 \t0.000\t0.000\t\t\t 12"}));
  EXPECT_EQ(ReadLines(Output("TinyMostRecentWeights.txt")), (Lines{"A\t 1 ", "B\t 1 ", "C\t 50 "}));
}


TEST_F(ReportTest, ThePlainFileShowsPhoneticFontFormsInTheirPlainLookAlikes) {
  Use("\t\t\tNoCoda\r\n\t\t\tNoCoda\r\nPQt\tPQ\t3\t\r\n\tPQt\t1\t1\r\n");
  Rank();
  // As a workbook in the phonetic font leaves them.
  Module1::SymbolTag1 = "\\ss";
  Module1::SymbolTag2 = "\\se";
  Run("0");
  const Lines draft = Draft();
  for (const char* line : {"OAt         OA              3                  0.750               0.731         ",
                           "           OAt              1                  0.250               0.269         ",
                           "OAt       OA       0.000    1.000     0.731     0.750          ",
                           "          OAt      1.000    0.368     0.269     0.250      *   "})
    EXPECT_NE(std::find(draft.begin(), draft.end(), line), draft.end()) << line;
  // The other files keep the forms as stored.
  const Lines quality = Quality();
  EXPECT_NE(std::find(quality.begin(), quality.end(), "PQt\tPQ\t3\t     0.750\t0.731"), quality.end());
  EXPECT_EQ(ReadLines(Output("TinyTabbedOutput.txt"))[2], "PQt\tPQ\t 3 \t0.750\t0.731\t");
}


// Free variation in two inputs, an input without variation, constraints that no observed form
// violates (Dep, *Complex), an input whose frequencies are all 0 and a weight at its minimum. The
// expected figures come from a separate implementation of the same scaling, whose converged
// weights were also checked against a direct maximisation of the log probability.
constexpr const char* kFreeVariation =
    "\t\t\tNoCoda\tMax\tDep\t*Complex\r\n"
    "\t\t\tNC\tMX\tDP\tCX\r\n"
    "pat\tpat\t3\t1\t\t\t\r\n"
    "\tpa\t1\t\t1\t\t\r\n"
    "\tpata\t0\t\t\t1\t\r\n"
    "tak\tta\t2\t\t1\t\t\r\n"
    "\ttak\t1\t1\t\t\t\r\n"
    "\ttakt\t0\t1\t\t1\t1\r\n"
    "pa\tpa\t5\t\t\t\t\r\n"
    "\tpat\t0\t1\t\t1\t\r\n";
constexpr const char* kTwoConstraints =
    "\t\t\tA\tB\r\n"
    "\t\t\tA\tB\r\n"
    "x\tx1\t1\t2\t\r\n"
    "\tx2\t1\t\t1\r\n"
    "\tx3\t2\t\t\r\n"
    "y\ty1\t0\t\t\r\n"
    "\ty2\t0\t1\t\r\n"
    "z\tz1\t1\t\t1\r\n"
    "\tz2\t3\t1\t1\r\n";

TEST_F(ReportTest, WeightsAndProbabilitiesAgreeWithAnIndependentComputation) {
  struct Case {
    const char* data;
    const char *minimum, *maximum;
    std::vector<double> weights;
    const char* probability;
    Lines tabbed;  // from the third line on
  };
  const std::vector<Case> cases = {
      {kFreeVariation, "0", "50", {0.87057551693548, 1.15825758938726, 50, 50},
       "Probability of data = -4.7803567329033",
       {"pat\tpat\t 3 \t0.750000\t0.571429\t 1\t\t\t", "pat\tpa\t 1 \t0.250000\t0.428571\t\t 1\t\t",
        "pat\tpata\t 0 \t0.000000\t0.000000\t\t\t 1\t", "tak\tta\t 2 \t0.666667\t0.428571\t\t 1\t\t",
        "tak\ttak\t 1 \t0.333333\t0.571429\t 1\t\t\t", "tak\ttakt\t 0 \t0.000000\t0.000000\t 1\t\t 1\t 1",
        "pa\tpa\t 5 \t1.000000\t1.000000\t\t\t\t", "pa\tpat\t 0 \t0.000000\t0.000000\t 1\t\t 1\t"}},
      {kTwoConstraints, "0", "50", {2.08443950471815e-16, 0.405465108108166},
       "Probability of data = -7.10137084239485",
       {"x\tx1\t 1 \t0.250000\t0.375000\t 2\t", "x\tx2\t 1 \t0.250000\t0.250000\t\t 1",
        "x\tx3\t 2 \t0.500000\t0.375000\t\t", "y\ty1\t 0 \t0.000000\t0.500000\t\t",
        "y\ty2\t 0 \t0.000000\t0.500000\t 1\t", "z\tz1\t 1 \t0.250000\t0.500000\t\t 1",
        "z\tz2\t 3 \t0.750000\t0.500000\t 1\t 1"}},
      {kTwoConstraints, "0.5", "3", {0.5, 0.785350601149888}, "Probability of data = -7.58543357775033",
       {"x\tx1\t 1 \t0.250000\t0.201706\t 2\t", "x\tx2\t 1 \t0.250000\t0.250000\t\t 1",
        "x\tx3\t 2 \t0.500000\t0.548294\t\t", "y\ty1\t 0 \t0.000000\t0.622459\t\t",
        "y\ty2\t 0 \t0.000000\t0.377541\t 1\t", "z\tz1\t 1 \t0.250000\t0.622459\t\t 1",
        "z\tz2\t 3 \t0.750000\t0.377541\t 1\t 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data).substr(3, 12) + " limits " + c.minimum + " to " + c.maximum);
    Use(c.data);
    Rank();
    Run("1000", "6", c.minimum, c.maximum);
    const Lines weights = ReadLines(Output("TinyMostRecentWeights.txt"));
    ASSERT_EQ(weights.size(), c.weights.size());
    for (std::size_t k = 0; k < weights.size(); ++k)
      EXPECT_NEAR(std::stod(weights[k].substr(weights[k].find('\t') + 1)), c.weights[k], 1e-13) << weights[k];
    const Lines draft = Draft();
    EXPECT_NE(std::find(draft.begin(), draft.end(), c.probability), draft.end());
    const Lines tabbed = ReadLines(Output("TinyTabbedOutput.txt"));
    ASSERT_GE(tabbed.size(), 2u);
    EXPECT_EQ(Lines(tabbed.begin() + 2, tabbed.end()), c.tabbed);
  }
}

}  // namespace
}  // namespace maxent_test
