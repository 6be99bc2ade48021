/*
 * Runs the error-driven learning loop over the shared learner state. GLACore copies violations and
 * sampling intervals into a Tableaux, then in each trial adds a Gaussian deviate to every ranking
 * value, sorts the constraints by the sums and evaluates one datum's input; when the output is not
 * the heard candidate, the ranking values are changed in place. The Tableaux is a snapshot, so
 * violations and intervals must be final before the call, and GLARunning must already be set or no
 * trial runs. The spare deviate lives outside the loop and outlasts a run until ResetGaussian
 * drops it.
 */
#include "gla/learning.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gla/apriori_gla.h"
#include "gla/gla_state.h"
#include "gla/learning_data.h"
#include "gla/progress.h"
#include "platform/clock.h"
#include "platform/events.h"

namespace GLA {

namespace {

bool haveSpare = false;
double spare = 0;

// The candidates' violations laid out flat, input by input, for the loop's inner passes.
struct Tableaux {
  int32_t n = 0;
  std::vector<int32_t> first;       // per input: its candidate 0's row
  std::vector<int32_t> violations;  // row r, constraint c at r * (n + 1) + c
  // The sampling intervals of the candidates with a frequency above 0, in scan order.
  std::vector<double> lower, upper;
  std::vector<Token> datum;

  // Points at the row's unused column 0, so constraint numbers 1 to n index it directly. With n =
  // 3 a row takes 4 cells: if input 2 starts at row 5, its candidate 1 begins at cell 6 * 4 = 24.
  const int32_t* Row(int32_t form, int32_t candidate) const {
    return violations.data() + static_cast<std::size_t>(first[form] + candidate) * (n + 1);
  }

  // The first pass only counts rows, so the block is allocated once at full size before it is
  // filled. The extra row per input is for candidate 0.
  Tableaux() : n(NumberOfConstraints) {
    first.assign(NumberOfForms + 1, 0);
    int32_t rows = 0;
    for (int32_t i = 1; i <= NumberOfForms; ++i) {
      first[i] = rows;
      rows += NumberOfRivals(i) + 1;
    }
    violations.assign(static_cast<std::size_t>(rows) * (n + 1), 0);
    for (int32_t i = 1; i <= NumberOfForms; ++i)
      for (int32_t j = 0; j <= NumberOfRivals(i); ++j) {
        int32_t* row = violations.data() + static_cast<std::size_t>(first[i] + j) * (n + 1);
        for (int32_t c = 1; c <= n; ++c) row[c] = RivalViolations(i, j, c);
        if (RelativeFrequency(i, j) > 0) {
          lower.push_back(FrequencyInterval(i, j, 0));
          upper.push_back(FrequencyInterval(i, j, 1));
          datum.push_back(Token{i, j});
        }
      }
  }

  // The candidate whose interval holds u, as the first-match scan of the intervals finds it (the
  // intervals follow each other in scan order, so a binary search finds the same one).
  const Token* Sample(double u) const {
    // An interval holds its lower end but not its upper: with upper ends 0.25 and 1, u = 0.25
    // falls in the second. Past the last end, or in a gap, the result is null.
    auto at = std::upper_bound(upper.begin(), upper.end(), u);
    if (at == upper.end()) return nullptr;
    const std::size_t k = static_cast<std::size_t>(at - upper.begin());
    return lower[k] <= u ? &datum[k] : nullptr;
  }
};

}  // namespace

void ResetGaussian() {
  haveSpare = false;
  spare = 0;
}

double Gaussian() {
  if (haveSpare) {
    haveSpare = false;
    return spare;
  }
  // Points are redrawn until one falls inside the unit circle. The centre is refused as well,
  // since the logarithm and the division below need s above 0.
  double x, y, s;
  do {
    x = 2 * UniformNumber() - 1;
    y = 2 * UniformNumber() - 1;
    s = x * x + y * y;
  } while (!(s > 0 && s < 1));
  const double f = std::sqrt(-2 * std::log(s) / s);
  // x * f and y * f are independent standard normal deviates; the factor 2 widens them to standard
  // deviation 2.
  spare = 2 * x * f;
  haveSpare = true;
  return 2 * y * f;
}

// Counts constraints, not violations, so a difference of 3 counts once. The 1 in the divisor keeps
// it above 0 when nothing is promoted; 2 promoted and 1 demoted give 1/3.
double MagriPromotionAmount(int32_t MySelectedExemplarForm, int32_t MyLocalWinner, int32_t MySelectedExemplarRival) {
  int32_t promoted = 0, demoted = 0;
  for (int32_t c = 1; c <= NumberOfConstraints; ++c) {
    const int32_t d = RivalViolations(MySelectedExemplarForm, MyLocalWinner, c) -
                      RivalViolations(MySelectedExemplarForm, MySelectedExemplarRival, c);
    if (d > 0) ++promoted;
    if (d < 0) ++demoted;
  }
  return static_cast<double>(demoted) / (promoted + 1);
}

void GLACore() {
  const int32_t n = NumberOfConstraints;
  const Tableaux data;
  const RunTicks ticks = Ticks;
  const bool apriori = APrioriRankingsInEffect;
  // With a token count of 0 or -1 there is no list to walk, and the datum is sampled from the
  // intervals despite the tick.
  const bool exact = ticks.ExactProportions && NumberOfDataTokens > 0;
  const bool history = ticks.History && HistoryFile > 0;
  const bool fullHistory = ticks.FullHistory && FullHistoryFile > 0;

  std::vector<double> selectionPoint(n + 1);
  std::vector<int32_t> order(n + 1);
  std::vector<int8_t> changed(n + 1);
  std::vector<double> plasticity(n + 1);
  int32_t form = 0, heard = 0;  // the learning datum, kept when no new one is found
  int32_t tokenPosition = 0, block = 0, cycleIndex = 0;
  double lastDisplay = platform::clock::MonotonicSeconds();

  int32_t stage = NumberOfStages >= 1 ? 1 : 0;
  double plastMark = stage ? PlastMark(1) : 0, plastFaith = stage ? PlastFaith(1) : 0;
  double noiseMark = stage ? NoiseMark(1) : 0, noiseFaith = stage ? NoiseFaith(1) : 0;
  GLAReportProgress(0, plastMark, plastFaith, noiseMark, noiseFaith);

  for (stage = 1; stage <= NumberOfStages && GLARunning; ++stage) {
    plastMark = PlastMark(stage);
    plastFaith = PlastFaith(stage);
    noiseMark = NoiseMark(stage);
    noiseFaith = NoiseFaith(stage);
    for (int32_t c = 1; c <= n; ++c) plasticity[c] = IsFaithfulness(c) ? plastFaith : plastMark;
    for (int32_t trial = 1; trial <= TrialsInStage(stage); ++trial) {
      if (!GLARunning) break;

      for (int32_t c = 1; c <= n; ++c) {
        selectionPoint[c] = RankingValue(c) + Gaussian();
        order[c] = c;
      }
      // After pass i the first i places are in descending order, and order[] moves along with the
      // values: 1, 3, 2 becomes 3, 1, 2 and then 3, 2, 1, leaving order as 2, 3, 1.
      for (int32_t i = 2; i <= n; ++i)
        for (int32_t j = 1; j < i; ++j)
          if (selectionPoint[j] < selectionPoint[i]) {
            std::swap(selectionPoint[j], selectionPoint[i]);
            std::swap(order[j], order[i]);
          }

      if (exact) {
        // The position runs on across stages. Each return to 1 reshuffles the list, so a full pass
        // presents every token once.
        if (++tokenPosition > NumberOfDataTokens) tokenPosition = 1;
        if (tokenPosition == 1) ShuffleDataPresentationArray();
        form = DataPresentationArray[tokenPosition].form;
        heard = DataPresentationArray[tokenPosition].candidate;
        ++LearningTokens(form, heard);
      } else if (const Token* t = data.Sample(UniformNumber())) {
        form = t->form;
        heard = t->candidate;
        ++LearningTokens(form, heard);
      }

      // form stays 0 until a first datum is found. Later, a draw that finds none repeats the
      // previous datum without counting it in LearningTokens.
      if (form > 0) {
        int32_t output = 0;
        const int32_t* best = data.Row(form, 0);
        // The highest-ranked constraint on which two rows differ decides, and equal rows keep the
        // earlier candidate. With ranked violations 0 1 0 for best and 0 0 5 for the rival, d is
        // 0, then 1, so the rival wins despite its five violations.
        for (int32_t k = 1; k <= NumberOfRivals(form); ++k) {
          const int32_t* row = data.Row(form, k);
          for (int32_t i = 1; i <= n; ++i) {
            const int32_t d = best[order[i]] - row[order[i]];
            if (d > 0) {
              output = k;
              best = row;
              break;
            }
            if (d < 0) break;
          }
        }

        if (output != heard) {
          const float magri = ticks.Magri ? static_cast<float>(MagriPromotionAmount(form, output, heard)) : 1.0f;
          const int32_t* made = data.Row(form, output);
          const int32_t* wanted = data.Row(form, heard);
          for (int32_t c = 1; c <= n; ++c) {
            const int32_t d = made[c] - wanted[c];
            changed[c] = d > 0 ? 1 : d < 0 ? -1 : 0;
            if (d == 0) continue;
            // The Magri factor scales promotions only: with plasticity 0.5, 2 promoted and 1
            // demoted, each promotion adds about 0.167 while the demotion takes the full 0.5.
            const double amount = d > 0 ? (ticks.Magri ? magri * plasticity[c] : plasticity[c]) : -plasticity[c];
            RankingValue(c) += amount;
            if (apriori) {
              // The adjustment follows each single change, so the next constraint's amount is
              // added to values already adjusted. The row is written first, ahead of what the
              // adjustment does.
              if (fullHistory) WriteFullHistoryChangeRow(form, output, heard, c, amount);
              if (d > 0) AdjustAPrioriRankings_Up();
              else AdjustAPrioriRankings_Down();
            }
          }
          if (fullHistory && !apriori) WriteFullHistoryErrorRow(form, output, heard, changed.data(), plasticity.data());
          // Every constraint is checked, not just those with a difference, because an a priori
          // adjustment can move others.
          for (int32_t c = 1; c <= n; ++c)
            if (!std::isfinite(RankingValue(c))) throw LearningStopped(stage, c);
        }
      }

      // The count carries over between stages, and a remainder below 200 at the end gets no
      // history row. Events handled here can clear GLARunning, which the next trial notices.
      if (++block == 200) {
        platform::DoEvents();
        if (history) WriteHistoryRow();
        cycleIndex += 200;
        if (static_cast<float>(platform::clock::MonotonicSeconds() - lastDisplay) > 2.0f) {
          GLAReportProgress(cycleIndex, plastMark, plastFaith, noiseMark, noiseFaith);
          lastDisplay = platform::clock::MonotonicSeconds();
        }
        block = 0;
      }
    }
  }
  // Also reached after a cancel, but not when LearningStopped is thrown.
  LearningTime = static_cast<float>(platform::clock::MonotonicSeconds() - LearningStarted);
}

}  // namespace GLA
