// The learning data, the loop and its history rows on small data put straight into the window's
// copy, with the uniform numbers scripted where one update is checked exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/numbers.h"
#include "core/text_helpers.h"
#include "gla/gla_state.h"
#include "gla/learning.h"
#include "gla/learning_data.h"
#include "gla/progress.h"
#include "gla/report.h"
#include "report/result_files.h"
#include "gla/run.h"
#include "gla/schedule.h"
#include "gla/window.h"
#include "gla_fixture.h"
#include "platform/events.h"
#include "platform/files.h"

namespace gla_test {
namespace {

using namespace GLA;
namespace files = platform::files;

// Holds one violation count per constraint, in the order of the constraint names given to Data.
struct Cand {
  std::string name;
  double frequency;
  std::vector<int> violations;
};
struct Input {
  std::string form;
  std::vector<Cand> candidates;  // the first is the winner
};

// Drives the learning engine without the window's Run button. A test calls Data first, then sets
// the stages, the options in Ticks and the scripted uniform numbers, and finally calls GLACore.
// Data has to come first because it puts every ranking value back to 100 and would undo a value
// set earlier.
class LearningTest : public GLATest {
 protected:
  // The data as a hand-over would leave them, prepared as a run prepares them, every value 100.
  void Data(const std::vector<std::string>& constraints, const std::vector<Input>& inputs) {
    TableauData& h = Handed;
    const int n = static_cast<int>(constraints.size()), forms = static_cast<int>(inputs.size());
    h.NumberOfConstraints = n;
    h.NumberOfForms = forms;
    h.ConstraintName.ReDim(n);
    h.Abbrev.ReDim(n);
    // The vectors count from 0 and the program's arrays from 1, hence the c - 1 here and the
    // similar shifts below.
    for (int c = 1; c <= n; ++c) h.ConstraintName(c) = h.Abbrev(c) = constraints[c - 1];
    // The rival arrays are rectangular and take the largest number of rivals of any input. With
    // three candidates for one input and two for another, r is 2, and NumberOfRivals(i) tells how
    // many entries of a row are real.
    int r = 0;
    for (const Input& i : inputs) r = std::max(r, static_cast<int>(i.candidates.size()) - 1);
    h.MaximumNumberOfRivals = r;
    h.InputForm.ReDim(forms);
    h.Winner.ReDim(forms);
    h.WinnerFrequency.ReDim(forms);
    h.NumberOfRivals.ReDim(forms);
    h.WinnerViolations.ReDim(forms, n);
    h.Rival.ReDim(forms, r);
    h.RivalFrequency.ReDim(forms, r);
    h.RivalViolations.ReDim(forms, r, n);
    for (int i = 1; i <= forms; ++i) {
      const Input& in = inputs[i - 1];
      h.InputForm(i) = in.form;
      h.NumberOfRivals(i) = static_cast<int>(in.candidates.size()) - 1;
      for (int j = 0; j <= h.NumberOfRivals(i); ++j) {
        const Cand& c = in.candidates[j];
        if (j == 0) {
          h.Winner(i) = c.name;
          h.WinnerFrequency(i) = c.frequency;
        } else {
          h.Rival(i, j) = c.name;
          h.RivalFrequency(i, j) = c.frequency;
        }
        // The conditional picks the array to write to, since the winner's violations are kept
        // apart from the rivals'. at() throws when a candidate lists fewer violations than there
        // are constraints, instead of reading past the end.
        for (int k = 1; k <= n; ++k)
          (j == 0 ? h.WinnerViolations(i, k) : h.RivalViolations(i, j, k)) = c.violations.at(k - 1);
      }
    }
    RecreatePerRunArrays();
    for (int c = 1; c <= n; ++c) {
      IsFaithfulness(c) = Form1::FaithfulnessConstraint(ConstraintName(c));
      RankingValue(c) = 100;
    }
    // From here on the winner also takes part as candidate 0, ahead of rivals 1, 2 and so on. The
    // intervals made next cover it too: frequencies 3 and 1 give candidate 0 the stretch from 0 to
    // .75.
    InstallWinnerAsRival();
    FrequencyThresholds();
    // GLACore is called directly in these tests, so the flag that marks a run in progress is set
    // by hand.
    GLARunning = true;
  }
  // Markedness and faithfulness get separate plasticities so a test can tell which one an update
  // used. The noise is 2 for both, and TotalLearningTrials must agree with the sum over the
  // stages, here just one.
  static void OneStage(int trials, double plastMark, double plastFaith) {
    NumberOfStages = 1;
    TrialsInStage.ReDim(1);
    for (Array1<double>* a : {&PlastMark, &PlastFaith, &NoiseMark, &NoiseFaith}) a->ReDim(1);
    TrialsInStage(1) = trials;
    PlastMark(1) = plastMark;
    PlastFaith(1) = plastFaith;
    NoiseMark(1) = NoiseFaith(1) = 2;
    TotalLearningTrials = trials;
  }
  // Returns a file number the engine can write to, while the matching entry of open_ keeps hold of
  // the file. A test closes that entry before reading the file back, so that the rows still
  // buffered are on disk.
  int Open(const std::string& name) {
    files::ClosesFile* f = &open_.emplace_back();
    f->number = files::FreeFile();
    files::OpenForOutput(f->number, Path(name));
    return f->number;
  }
  std::vector<files::ClosesFile> open_ = std::vector<files::ClosesFile>();

  void SetUp() override {
    GLATest::SetUp();
    // Room for four files keeps the entries where they are; a fifth would make the vector grow and
    // move the holders of files that are open.
    open_.reserve(4);
  }
};

// Noise draws a = .75, b = .5 give x = .5, y = 0: constraint 1 gets 0, constraint 2 the spare
// 2 * .5 * sqrt(-2 ln .25 / .25), about 3.33, so Max is on top.
const std::vector<double> kMaxOnTop = {0.75, 0.5};

TEST_F(LearningTest, OneErrorPromotesAndDemotesByTheStagesPlasticities) {
  // /pat/ is heard as [pa]; the grammar, Max on top, makes [pat].
  Data({"NoCoda", "Max"}, {{"pat", {{"pat", 0, {1, 0}}, {"pa", 1, {0, 1}}}}});
  // Different plasticities show which applies to which constraint. [pat] violates NoCoda, so
  // NoCoda rises by the markedness step from 100 to 102, and the heard [pa] violates Max, so Max
  // falls by the faithfulness step to 99.5.
  OneStage(1, 2, 0.5);
  Ticks.FullHistory = true;
  FullHistoryFile = Open("full.xls");
  std::vector<double> draws = kMaxOnTop;
  draws.push_back(0.3);  // then the datum
  ScriptUniformNumbers(draws);
  GLACore();
  EXPECT_EQ(RankingValue(1), 102);
  EXPECT_EQ(RankingValue(2), 99.5);
  EXPECT_EQ(LearningTokens(1, 1), 1);
  open_[0].Close();
  // A row gives the form made, the form heard, and then for each constraint the change and the new
  // value.
  EXPECT_EQ(ReadLines("full.xls"), Lines{"pat\tpa\t 2 \t 102 \t-.5\t 99.5 "});
}

TEST_F(LearningTest, TheMagriFactorScalesPromotionsOnly) {
  struct Case {
    std::vector<int> output, heard;
    double factor;
  };
  // Each factor equals the demotions divided by one more than the promotions: 2 / 2 is 1, 1 / 4 is
  // .25, and with nothing to change 0 / 1 is 0.
  for (const Case& c : std::vector<Case>{{{0, 0, 1, 0}, {1, 1, 0, 0}, 1},      // 2 demotions, 1 promotion
                                         {{1, 1, 1, 0}, {0, 0, 0, 1}, 0.25},   // 1 demotion, 3 promotions
                                         {{0, 0, 0, 0}, {0, 0, 0, 0}, 0}}) {
    Data({"A", "B", "C", "D"}, {{"i", {{"o", 0, c.output}, {"h", 1, c.heard}}}});
    // The arguments are the form, the candidate made and the candidate heard. Constraints the made
    // one violates more are promoted, and those the heard one violates more are demoted.
    EXPECT_EQ(MagriPromotionAmount(1, 0, 1), c.factor);
  }
  // One error with the rule on: the three promoted by a quarter of the plasticity, the one demoted
  // by all of it.
  Data({"A", "B", "C", "D"}, {{"i", {{"o", 0, {1, 1, 1, 0}}, {"h", 1, {0, 0, 0, 1}}}}});
  OneStage(1, 2, 2);
  Ticks.Magri = true;
  RankingValue(4) = 110;  // D on top whatever the noise: the output is candidate 0
  // Four constraints use two pairs of noise numbers, each pair giving 0 and about 3.33, and the
  // fifth number draws the datum. The noise cannot close the gap of 10 below D. The step up is
  // then 2 * .25 = .5, to 100.5, and D drops the full 2, to 108.
  ScriptUniformNumbers({0.75, 0.5, 0.75, 0.5, 0.3});
  GLACore();
  EXPECT_EQ(RankingValue(1), 100.5);
  EXPECT_EQ(RankingValue(3), 100.5);
  EXPECT_EQ(RankingValue(4), 108);
}

TEST_F(LearningTest, TwoStagesOfLearningMatchAnIndependentComputation) {
  // The values were computed apart from this program, from the same uniform numbers (a linear
  // congruential sequence in single precision), by the update rule: 152 errors without the Magri
  // rule, 151 with it, over two stages of different plasticities.
  struct Case {
    bool magri;
    double coda, max, dep;
  };
  for (const Case& c : std::vector<Case>{{false, 99.000000000000014, 100.09999999999999, 100.15000000000002},
                                         {true, 88.599999999999724, 90.525000000000176, 90.775000000000162}}) {
    SCOPED_TRACE(c.magri ? "Magri" : "plain");
    Data({"*Coda", "Max", "Dep"}, {{"pat", {{"pat", 2, {1, 0, 0}}, {"pa", 1, {0, 1, 0}}, {"pata", 1, {0, 0, 1}}}},
                                   {"ta", {{"ta", 3, {0, 0, 0}}, {"t", 0, {1, 1, 0}}}}});
    // Noise values are made in pairs and each trial needs three, so a spare passes from one trial
    // to the next. Starting without a leftover makes both cases use the scripted numbers in the
    // same order.
    ResetGaussian();
    NumberOfStages = 2;
    TrialsInStage.ReDim(2);
    for (Array1<double>* a : {&PlastMark, &PlastFaith, &NoiseMark, &NoiseFaith}) a->ReDim(2);
    TrialsInStage(1) = 250;
    TrialsInStage(2) = 200;
    PlastMark(1) = 2, PlastFaith(1) = 0.5, PlastMark(2) = 0.2, PlastFaith(2) = 0.05;
    NoiseMark(1) = NoiseMark(2) = NoiseFaith(1) = NoiseFaith(2) = 2;
    TotalLearningTrials = 450;
    Ticks.Magri = c.magri;
    std::vector<double> draws;
    uint64_t x = 12345;
    // The 450 trials need one number each for the datum and 1350 noise values, that is 675 pairs.
    // The polar method rejects about a fifth of its pairs, so it takes about 1720 numbers for
    // them, and 2180 leaves a little over.
    for (int k = 0; k < 2180; ++k) {
      // x stays below 2^31 and so does the multiplier, so the product fits in 64 bits and the
      // remainder is exact.
      x = (x * 1103515245 + 12345) % 2147483648u;
      draws.push_back(static_cast<float>(static_cast<double>(x) / 2147483648.0));
    }
    ScriptUniformNumbers(draws);
    GLACore();
    // The comparison is exact down to the last digits, so adding the same steps in another order
    // could already make it fail.
    EXPECT_EQ(RankingValue(1), c.coda);
    EXPECT_EQ(RankingValue(2), c.max);
    EXPECT_EQ(RankingValue(3), c.dep);
    ScriptUniformNumbers({});
  }
}

TEST_F(LearningTest, OfTwoCandidatesWithOneProfileTheLowerIndexWins) {
  // Both candidates violate A once and tie under any ranking. Candidate 0 is therefore made, while
  // the frequencies 0 and 1 mean candidate 1 is always heard, which counts as an error.
  Data({"A", "B"}, {{"i", {{"w", 0, {1, 0}}, {"twin", 1, {1, 0}}}}});
  OneStage(1, 2, 2);
  Ticks.FullHistory = true;
  FullHistoryFile = Open("full.xls");
  ScriptUniformNumbers({0.75, 0.5, 0.3});
  GLACore();
  EXPECT_EQ(RankingValue(1), 100);
  EXPECT_EQ(RankingValue(2), 100);
  open_[0].Close();
  // The error is recorded all the same, with no constraint changed.
  EXPECT_EQ(ReadLines("full.xls"), Lines{"w\ttwin\t\t\t\t"});
}

TEST_F(LearningTest, UnderAPrioriRankingsEveryChangeIsFollowedByItsAdjustment) {
  // A >> B by 20. Heard [r], made [w]: A is lowered (and B with it), then B raised (and A with it).
  Data({"A", "B"}, {{"i", {{"w", 0, {0, 1}}, {"r", 1, {1, 0}}}}});
  OneStage(1, 2, 2);
  Module1::APrioriRanking.ReDim(2, 2);
  // The first index is the constraint ranked above, the second the one below it.
  Module1::APrioriRanking(1, 2) = true;
  APrioriRankingsInEffect = true;
  MustDifferBy = 20;
  // The starting values already keep the distance of 20, so each adjustment in the history follows
  // from an update and not from the setup.
  RankingValue(1) = 120;
  Ticks.FullHistory = true;
  FullHistoryFile = Open("full.xls");
  ScriptUniformNumbers({0.75, 0.5, 0.3});
  GLACore();
  open_[0].Close();
  // A falls from 120 to 118, which leaves only 18 above B, so B is moved to 98. B then rises by 2
  // to 100, and A has to go back up to 120. The two updates cancel out, and the final values equal
  // the starting ones.
  EXPECT_EQ(ReadLines("full.xls"), (Lines{"w\tr\t-2 \t 118 \t\t", "Apriori\tA >> B\t\t\t\t-2.000\t98.000",
                                          "w\tr\t\t\t 2 \t 100 ", "Apriori\tA >> B\t\t 2 \t 120 \t\t"}));
  EXPECT_EQ(RankingValue(1), 120);
  EXPECT_EQ(RankingValue(2), 100);
}

TEST_F(LearningTest, IntervalsAndTokensFollowTheFrequencies) {
  Data({"A"}, {{"i", {{"w", 3, {0}}, {"r", 1, {1}}}}});
  EXPECT_EQ(RelativeFrequency(1, 0), 0.75);
  // The last index picks the end of the interval, 0 for the lower and 1 for the upper. A uniform
  // number below .75 presents candidate 0, the rest candidate 1.
  EXPECT_EQ(FrequencyInterval(1, 0, 1), 0.75);
  EXPECT_EQ(FrequencyInterval(1, 1, 0), 0.75);
  EXPECT_EQ(FrequencyInterval(1, 1, 1), 1);
  FormDataPresentationArray();
  ASSERT_EQ(NumberOfDataTokens, 4);
  // Tokens count from 1 and follow the candidates in order, one for each unit of frequency: three
  // for candidate 0, then one for candidate 1.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(DataPresentationArray[k].candidate, k == 4 ? 1 : 0);

  // Frequency 0 gets no interval and no token.
  Data({"A"}, {{"i", {{"w", 2, {0}}, {"r", 0, {1}}}}, {"j", {{"w", 0, {0}}, {"r", 2, {1}}}}});
  EXPECT_EQ(FrequencyInterval(1, 1, 1), 0);
  // The intervals run on across all the forms: the first form's 2 of 4 tokens fill 0 to .5, so the
  // second form's heard candidate starts at .5.
  EXPECT_EQ(FrequencyInterval(2, 1, 0), 0.5);
  FormDataPresentationArray();
  EXPECT_EQ(NumberOfDataTokens, 4);
}

TEST_F(LearningTest, TheShuffleExchangesEachPositionWithADrawnOne) {
  Data({"A"}, {{"a", {{"w", 1, {0}}}}, {"b", {{"w", 1, {0}}}}, {"c", {{"w", 1, {0}}}}, {"d", {{"w", 1, {0}}}}});
  FormDataPresentationArray();
  // k = 4, 1, 3, 2: 1234 -> 4231 -> 2431 -> 2431 -> 2134.
  ScriptUniformNumbers({0.9, 0.1, 0.6, 0.3});
  // Position k comes from the whole part of 4 times the number, plus 1: .9 gives 3.6 and so 4, and
  // .3 gives 1.2 and so 2.
  ShuffleDataPresentationArray();
  std::vector<int> forms;
  for (int k = 1; k <= 4; ++k) forms.push_back(DataPresentationArray[k].form);
  EXPECT_EQ(forms, (std::vector<int>{2, 1, 3, 4}));
}

TEST_F(LearningTest, ExactProportionsPresentEveryTokenOncePerPass) {
  Data({"A", "B"}, {{"i", {{"w", 3, {1, 0}}, {"r", 1, {0, 1}}}}, {"j", {{"w", 2, {0, 0}}}}});
  Ticks.ExactProportions = true;
  FormDataPresentationArray();
  // The tokens must be formed before this line, because the number of trials depends on them: 4 +
  // 2 = 6 tokens, twice through, is 12 trials. Each count below is then exactly twice its
  // frequency whatever the shuffle does, so no numbers are scripted.
  OneStage(2 * NumberOfDataTokens, 2, 2);
  GLACore();
  EXPECT_EQ(LearningTokens(1, 0), 6);
  EXPECT_EQ(LearningTokens(1, 1), 2);
  EXPECT_EQ(LearningTokens(2, 0), 4);
}

TEST_F(LearningTest, AFrequencyThatIsNotWholeFallsBackToSampling) {
  Data({"A"}, {{"i", {{"w", 2.5, {0}}, {"r", 1, {1}}}}});
  mnuExactProportions.SetChecked(true);
  Ticks.ExactProportions = true;
  FormDataPresentationArray();
  // -1 says that no token list could be made. The message has been shown by now, but the option
  // stays on until the schedule is worked out.
  EXPECT_EQ(NumberOfDataTokens, -1);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Caution:  you've requested exact frequency matching, but Marlix can do this only if "
                               "frequencies are all whole numbers.  Please fix your input file first if you want to "
                               "use this method.  When you click ok, Marlix will proceed with inexact frequency "
                               "matching."});
  txtNumberOfCycles.SetText("5000");
  bool ok = false;
  // Working out the schedule turns off both the menu tick and the option, then shares out 5000
  // cycles as for sampling: 5000 / 4 = 1250 trials a stage.
  DetermineLearningSchedule(ok);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(mnuExactProportions.Checked());
  EXPECT_FALSE(Ticks.ExactProportions);
  EXPECT_EQ(TrialsInStage(1), 1250);

  // Whole frequencies that would make more tokens than memory holds are sampled as well.
  boxes.Clear();
  Data({"A"}, {{"i", {{"w", 1e8, {0}}, {"r", 1, {1}}}}});
  FormDataPresentationArray();
  EXPECT_EQ(NumberOfDataTokens, -1);
  EXPECT_EQ(boxes.Calls().size(), 1u);
}

TEST_F(LearningTest, TheDefaultSchedule) {
  struct Case {
    const char* cycles;
    int tokens;  // 0: no exact proportions
    int perStage, numberOfCycles;
    const char* box;
  };
  // Each stage gets a quarter of the cycles, so 5001 still gives 1250 a stage and the odd one is
  // dropped. With exact proportions a stage is rounded up to whole passes: 1250 over 30 tokens
  // takes 42 passes, or 1260 trials, 5040 in all. That total is written back into the box with the
  // blank that stands for a plus sign, while sampling leaves the box as typed.
  for (const Case& c : std::vector<Case>{{"5000", 0, 1250, 5000, "5000"},
                                         {"5001", 0, 1250, 5001, "5001"},
                                         {"5000", 30, 1260, 5040, " 5040"},
                                         {"5000", 1250, 1250, 5000, " 5000"},
                                         {"0", 30, 0, 0, " 0"}}) {
    SCOPED_TRACE(c.cycles + std::string(" ") + std::to_string(c.tokens));
    txtNumberOfCycles.SetText(c.cycles);
    txtUpperPlasticity.SetText("2");
    txtLowerPlasticity.SetText(".002");
    Ticks.ExactProportions = c.tokens > 0;
    NumberOfDataTokens = c.tokens;
    bool ok = false;
    DetermineLearningSchedule(ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(NumberOfStages, 4);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(TrialsInStage(s), c.perStage);
    EXPECT_EQ(TotalLearningTrials, 4 * c.perStage);
    EXPECT_EQ(Module1::NumberOfCycles, c.numberOfCycles);
    EXPECT_EQ(txtNumberOfCycles.Text, c.box);
  }
  // The plasticity falls by a constant factor from the first stage to the last: 2 to .002 in three
  // steps is a tenth each time. The comparison allows a tiny error because the steps in between
  // are computed.
  const double plasticity[] = {2, 0.2, 0.02, 0.002};
  for (int s = 1; s <= 4; ++s) {
    EXPECT_NEAR(PlastMark(s), plasticity[s - 1], 1e-12);
    EXPECT_EQ(PlastFaith(s), PlastMark(s));
    EXPECT_EQ(NoiseMark(s), 2);
  }
  EXPECT_EQ(Module1::InitialPlasticity, 2);
  EXPECT_EQ(Module1::FinalPlasticity, 0.002);
}

TEST_F(LearningTest, TheDefaultScheduleRefusesBoxesItCannotUse) {
  const std::string cyclesBox =
      "Please enter a smaller number in the box labeled \"Number of times to go through forms\".";
  struct Case {
    const char* cycles;
    int tokens;  // 0: no exact proportions
    const char* upper;
    const char* lower;
    std::string message;
  };
  // An empty message marks the case that must be accepted. 2147483647 / 4 gives 536870911 trials a
  // stage, 2147483644 in all, which still fits in 32 bits. Rounded up for 2 tokens it would be
  // 536870912 a stage and 2147483648 in all, one too many.
  for (const Case& c : std::vector<Case>{
           {"5000", 0, "-2", ".002",
            "Sorry, the box labeled \"Initial  plasticity\" has a negative plasticity.  Please fix before continuing."},
           {"5000", 30, "2", "-.002",
            "Sorry, the box labeled \"Final  plasticity\" has a negative plasticity.  Please fix before continuing."},
           // Rounded up to whole passes through 2 tokens, each stage would hold 536,870,912 trials.
           {"2147483647", 2, "2", ".002", cyclesBox},
           {"2147483647", 0, "2", ".002", ""},
           {"1e400", 0, "2", ".002", cyclesBox},
           {"5000", 0, "1e400", ".002",
            "Sorry, the box labeled \"Initial  plasticity\" has the number 1e400, which is too large.  Please fix "
            "before continuing."}}) {
    SCOPED_TRACE(c.cycles + std::string(" ") + c.upper + " " + c.lower);
    boxes.Clear();
    // A known value to compare with below: a refusal must leave both the setting and the typed
    // text alone, so the user can correct the box.
    Module1::NumberOfCycles = 1000;
    txtNumberOfCycles.SetText(c.cycles);
    txtUpperPlasticity.SetText(c.upper);
    txtLowerPlasticity.SetText(c.lower);
    Ticks.ExactProportions = c.tokens > 0;
    NumberOfDataTokens = c.tokens;
    bool ok = false;
    DetermineLearningSchedule(ok);
    if (c.message.empty()) {
      EXPECT_TRUE(ok);
      EXPECT_TRUE(boxes.Calls().empty());
      EXPECT_EQ(TotalLearningTrials, 2147483644);
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Module1::NumberOfCycles, 1000);
    EXPECT_EQ(txtNumberOfCycles.Text, c.cycles);
  }
}

TEST_F(LearningTest, ACustomScheduleReadsItsStagesAsTheyStand) {
  Module1::OutputFolder = Dir();
  Module1::FileName = "Tiny";
  WriteFile("TinyCustomLearningSchedule.txt",
            "Trials\tPlastMark\tPlastFaith\tNoiseMark\tNoiseFaith\r\n2.5\t2\t1\t0\t0\r\n3.5\t.2\t.1\t2\t1.5 \r\n");
  mnuUseCustomLearningSchedule.DoClick();
  EXPECT_EQ(lblCustomLearningSchedule.Caption, "Customized learning schedule in effect");
  EXPECT_EQ(txtNumberOfCycles.Text, "(cust.)");
  // The second round shows that working out the schedule does not use it up or change it. Trials
  // are rounded with halves to even, so 2.5 becomes 2 and 3.5 becomes 4, 6 in total, and the blank
  // after 1.5 in the file does no harm.
  for (int run = 1; run <= 2; ++run) {
    bool ok = false;
    DetermineLearningSchedule(ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(NumberOfStages, 2);
    EXPECT_EQ(TrialsInStage(1), 2);
    EXPECT_EQ(TrialsInStage(2), 4);
    EXPECT_EQ(TotalLearningTrials, 6);
    EXPECT_EQ(PlastFaith(2), 0.1);
    EXPECT_EQ(NoiseFaith(2), 1.5);
  }
  // Exact proportions turn the custom schedule off and put the settings back into the boxes.
  Module1::NumberOfCycles = 5000;
  mnuExactProportions.DoClick();
  EXPECT_FALSE(UseCustomLearningSchedule);
  EXPECT_FALSE(lblCustomLearningSchedule.Visible);
  EXPECT_EQ(txtNumberOfCycles.Text, "5000");
}

TEST_F(LearningTest, TheProgressBoxListsTheConstraintsByTheExchanges) {
  Data({"C1", "C2", "C3"}, {{"i", {{"w", 1, {0, 0, 0}}}}});
  TotalLearningTrials = 5000;
  struct Case {
    std::vector<double> values;
    Lines lines;
  };
  // Sorting by exchanges does not keep the order of equal values. In the second case C3 changes
  // places with C1, which puts C1 behind C2 although both stand at 100. With no value out of
  // place, as in the third, nothing moves.
  for (const Case& c :
       std::vector<Case>{{{102, 100, 98}, {"102.000       C1", "100.000       C2", "98.000        C3"}},
                         {{100, 100, 104}, {"104.000       C3", "100.000       C2", "100.000       C1"}},
                         {{100, 100, 100}, {"100.000       C1", "100.000       C2", "100.000       C3"}}}) {
    for (int k = 1; k <= 3; ++k) RankingValue(k) = c.values[k - 1];
    // After the trial number come the plasticities for markedness and faithfulness, then the noise
    // for each. Without a custom schedule a single figure is shown for both kinds, and it is the
    // faithfulness one: .2 and 0 here.
    GLAReportProgress(200, 2, 0.2, 2, 0);
    Lines expected = {"Completed learning cycle # 200 / 5000 ", "Plasticity is currently 0.200.",
                      "Noise is currently 0.000.", "Current ranking values:"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    // The whole box is compared each time round, so a report must replace the previous one and not
    // be added to it.
    EXPECT_EQ(pctProgressWindow.PrintedLines, expected);
  }
  UseCustomLearningSchedule = true;
  GLAReportProgress(0, 2, 0.2, 1, 0);
  EXPECT_EQ(Lines(pctProgressWindow.PrintedLines.begin(), pctProgressWindow.PrintedLines.begin() + 7),
            (Lines{"Completed learning cycle # 0 / 5000 ", "", "Plasticity for faithfulness is currently:  0.200",
                   "Plasticity for markedness is currently:    2.000",
                   "Noise for faithfulness is currently:       0.000",
                   "Noise for markedness is currently:         1.000", ""}));
}

TEST_F(LearningTest, TheHistoryGetsARowEvery200Trials) {
  // 199 trials stop just short of the first row and leave only the header, while 1000 give five
  // rows. Since 1000 is a multiple of 200, the last row must also show the final values.
  for (int trials : {199, 1000}) {
    Data({"NoCoda", "Max"}, {{"pat", {{"pat", 1, {1, 0}}, {"pa", 1, {0, 1}}}}});
    OneStage(trials, 2, 2);
    Ticks.History = true;
    HistoryFile = Open("history" + std::to_string(trials) + ".xls");
    WriteHistoryHeader();
    int yields = 0;
    // Counts how often the loop lets the window handle events, which is once for every 200 trials.
    // The handler refers to the local counter, so it is taken out again before the counter goes
    // out of scope.
    platform::SetYieldHandler([&] { ++yields; });
    GLACore();
    platform::SetYieldHandler(nullptr);
    open_.back().Close();
    const Lines rows = ReadLines("history" + std::to_string(trials) + ".xls");
    ASSERT_EQ(rows.size(), 1u + trials / 200);
    EXPECT_EQ(rows[0], "NoCoda\tMax");
    EXPECT_EQ(rows.back(), trials < 200 ? "NoCoda\tMax"
                                        : num::ThreeDecPlaces(RankingValue(1)) + "\t" +
                                              num::ThreeDecPlaces(RankingValue(2)) + "\t");
    EXPECT_EQ(yields, trials / 200);
  }
}

TEST_F(LearningTest, TheRankingValuesSectionListsTheValuesByTheExchanges) {
  Data({"A", "B", "C", "D"}, {{"i", {{"w", 1, {0, 0, 0, 0}}}}});
  std::filesystem::create_directories(Module1::OutputFolder);
  TmpFile = Open("tmp.txt");
  DocFile = Open("doc.txt");
  HTMFile = Open("htm.htm");
  // A stays first. D (4) then changes places with B (3) in second position, which puts B last and
  // leaves A, D, C, B, with the equal C and B in reverse order.
  const double values[] = {5, 3, 3, 4};
  for (int c = 1; c <= 4; ++c) RankingValue(c) = values[c - 1];
  PrintGLAResults(RankingValue, "Ranking Values");
  files::Close(TabbedOutputFile);
  for (auto& f : open_) f.Close();
  EXPECT_EQ(ReadLines("tmp.txt"),
            (Lines{"", "1. Ranking Values Found", "", "A     5.000", "D     4.000", "C     3.000", "B     3.000"}));
  EXPECT_EQ(ReadLines("doc.txt"), (Lines{"\\ks", "", "\\h1Ranking Values Found", "\\ts2", "A\t5.000", "D\t4.000",
                                         "C\t3.000", "B\t3.000", "\\te\\ke"}));
  const Lines htm = ReadLines("htm.htm");
  EXPECT_EQ(htm[0], "<p><b>1. Ranking Values Found</b><p><p>");
  // Row 2 of the table: D, its value centred.
  auto d = std::find(htm.begin(), htm.end(), "D");
  ASSERT_NE(d, htm.end());
  EXPECT_EQ(Lines(d, d + 6), (Lines{"D", "</td>", "<td align=\"center\"", ">", "4.000", "</td>"}));
  Module1::CloseResultFiles({}, false);  // the run's end puts the side files in place
  // The side files are not sorted: they keep the order of the constraints and write the plain
  // number instead of three decimals.
  EXPECT_EQ(ReadLines(Output("TinyMostRecentRankingValues.txt")), (Lines{"A\t 5 ", "B\t 3 ", "C\t 3 ", "D\t 4 "}));
  EXPECT_EQ(ReadLines(Output("TinyTabbedOutput.txt")), (Lines{"A\t 5 ", "B\t 3 ", "C\t 3 ", "D\t 4 ", ""}));
}

TEST_F(LearningTest, ThePlainSectionPadsTheShortNames) {
  Data({"Max", "Dep-IO"}, {{"i", {{"w", 1, {0, 0}}}}});
  std::filesystem::create_directories(Module1::OutputFolder);
  TmpFile = Open("tmp.txt");
  RankingValue(2) = -3.25;
  PrintGLAResults(RankingValue, "Ranking Values");
  files::Close(TabbedOutputFile);
  open_[0].Close();
  // The longest name has 6 characters and is followed by 5 blanks, so each value starts in column
  // 12. The values are lined up on their first character, so the minus sign stands where the 1 of
  // 100.000 does.
  EXPECT_EQ(ReadLines("tmp.txt"), (Lines{"", "1. Ranking Values Found", "", "Max        100.000",
                                         "Dep-IO     -3.250"}));
}

}  // namespace
}  // namespace gla_test
