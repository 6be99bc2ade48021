/*
 * Builds a ranking one stratum at a time, letting faithfulness constraints in only when no
 * markedness constraint can go. Each round starts with the unranked constraints as candidates and
 * narrows them by exclusion: loser preference, a priori rankings, markedness, activeness,
 * specificity and number of helpers. The candidates left receive the current stratum, and pairs
 * whose winner they prefer drop out of later rounds. MoreSpecific is shared by the specificity and
 * autonomy tests, so it has to be filled before the first round. The reasoning goes into a trace
 * file, and the outcome returns as text built by RankerResultText.
 */
#include "ranking/lfcd.h"

#include <vector>

#include "core/form1_controls.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "input/digest.h"
#include "platform/files.h"
#include "ranking/apriori.h"
#include "ranking/rcd.h"
#include "ranking/trace_file.h"
#include "report/transliteration.h"
#include "startup/current_file.h"

namespace ranking {

// Constraint j counts as more specific than k when no winner or rival violates j more often than
// k. With violations 0, 1, 0 for j and 1, 1, 0 for k, (j, k) is true and (k, j) false. Two
// violated constraints with identical counts are each marked more specific than the other, which
// callers have to allow for.
void ComputeSpecificity(int32_t NumberOfForms, const Array2<int32_t>& WinnerViolations,
                        const Array1<int32_t>& NumberOfRivals, const Array3<int32_t>& RivalViolations,
                        int32_t NumberOfConstraints, Array2<bool>& MoreSpecific) {
  const int32_t n = NumberOfConstraints;
  // Rows of unviolated constraints and the diagonal are not written below, so they rely on ReDim
  // leaving false in them.
  MoreSpecific.ReDim(n, n);
  std::vector<bool> violated(n + 1, false);
  for (int32_t f = 1; f <= NumberOfForms; ++f)
    for (int32_t k = 1; k <= n; ++k) {
      if (WinnerViolations(f, k) > 0) violated[k] = true;
      for (int32_t r = 1; r <= NumberOfRivals(f); ++r)
        if (RivalViolations(f, r, k) > 0) violated[k] = true;
    }
  for (int32_t j = 1; j <= n; ++j) {
    // A constraint that nothing violates would pass the comparison with all others and count as
    // more specific than each of them, so it is left out.
    if (!violated[j]) continue;
    for (int32_t k = 1; k <= n; ++k) {
      if (j == k) continue;
      bool within = true;
      for (int32_t f = 1; f <= NumberOfForms && within; ++f) {
        if (WinnerViolations(f, j) > WinnerViolations(f, k)) within = false;
        for (int32_t r = 1; r <= NumberOfRivals(f) && within; ++r)
          if (RivalViolations(f, r, j) > RivalViolations(f, r, k)) within = false;
      }
      MoreSpecific(j, k) = within;
    }
  }
}

// The field order has to stay in step with Form1::ParseRankerResult, which reads by position. A
// failed ranking carries its strata too, because the diagnostics need them.
std::string RankerResultText(bool success, int32_t NumberOfStrata, const Array1<int32_t>& strata,
                             int32_t NumberOfConstraints) {
  std::string result = std::string(success ? "True" : "False") + "\t" + num::NumText(NumberOfStrata);
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) result += "\t" + num::NumText(strata(k));
  return result;
}

}  // namespace ranking

namespace LowFaithfulnessConstraintDemotion {

// Indexed by constraint number, so its contents fit only the data set it was last computed for;
// each ranking computes it anew.
Array2<bool> MoreSpecific;

void Reset() { MoreSpecific = Array2<bool>(); }

// Looks at ranked and unranked constraints alike. True means that the rival beats the winner on no
// constraint, so it can win under no ranking and the pair is no evidence for activeness or
// autonomy.
bool NoConstraintPrefersLoser(int32_t Form, int32_t RivalNumber, const Array3<int32_t>& RivalViolations,
                              const Array2<int32_t>& WinnerViolations, int32_t NumberOfConstraints) {
  for (int32_t k = 1; k <= NumberOfConstraints; ++k)
    if (RivalViolations(Form, RivalNumber, k) < WinnerViolations(Form, k)) return false;
  return true;
}

void ComputeSpecificityForLFCD(int32_t NumberOfForms, const Array2<int32_t>& WinnerViolations,
                               const Array1<int32_t>& NumberOfRivals, const Array3<int32_t>& RivalViolations,
                               int32_t NumberOfConstraints) {
  ranking::ComputeSpecificity(NumberOfForms, WinnerViolations, NumberOfRivals, RivalViolations, NumberOfConstraints,
                              MoreSpecific);
}

namespace {

// Stands for a constraint without a helper count. It is one more than kNoLowestHelperCount, so
// such a constraint can never set the lowest count.
constexpr int32_t kNoHelperCountYet = 10000;
constexpr int32_t kNoLowestHelperCount = 9999;

}  // namespace

std::string RankByLowFaithfulnessConstraintDemotion(
    int32_t NumberOfForms, const Array1<std::string>& InputForm, const Array1<int32_t>& NumberOfRivals,
    const Array2<int32_t>& WinnerViolations, const Array2<std::string>& Rival, const Array3<int32_t>& RivalViolations,
    const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev, const Array1<std::string>& ConstraintName) {
  const int32_t n = NumberOfConstraints;
  const Array1<std::string>& name = ConstraintName;
  auto& apriori = Form1::mnuConstrainAlgorithmsByAPrioriRankings;
  auto prefersLoserOf = [&](int32_t f, int32_t r, int32_t k) {
    return RivalViolations(f, r, k) < WinnerViolations(f, k);
  };
  auto prefersWinnerOf = [&](int32_t f, int32_t r, int32_t k) {
    return WinnerViolations(f, k) < RivalViolations(f, r, k);
  };
  auto rivalText = [&](int32_t f, int32_t r) { return s::IpaFontToPlainText(Rival(f, r)); };
  auto inputText = [&](int32_t f) { return s::IpaFontToPlainText(InputForm(f)); };

  // Zero means not ranked yet, and the tests below rely on a new array holding zeros.
  Array1<int32_t> stratum(n);
  // A pair stays true until a ranked constraint prefers its winner. Cells beyond a form's own
  // number of rivals are true as well, but the loops stop at NumberOfRivals and do not read them.
  Array2<bool> unexplained(NumberOfForms, Form1::FindMaximumNumberOfRivals(NumberOfRivals));
  for (int32_t f = 1; f <= NumberOfForms; ++f)
    for (int32_t r = 1; r <= unexplained.UBound(2); ++r) unexplained(f, r) = true;
  Array1<bool> faithfulness(n), excluded(n), prefersLoser(n), active(n);
  Array1<int32_t> helperCount(n);

  // When the rankings cannot be read, the item is unticked, so the rounds below skip the a priori
  // step.
  if (apriori.Checked() && !APrioriRankings::ReadAPrioriRankings(NumberOfConstraints, Abbrev))
    apriori.SetChecked(false);
  ComputeSpecificityForLFCD(NumberOfForms, WinnerViolations, NumberOfRivals, RivalViolations, n);
  Form1::CreateAFolderForOutputFiles();

  ranking::TraceFile trace;
  trace.Line("******Application of Low Faithfulness Constraint Demotion******");
  trace.Line();
  trace.Line("Input file:  " + Module1::CurrentFilePath());
  trace.Line();
  // Whatever FaithfulnessConstraint does not recognize from the abbreviation is treated as
  // markedness and so gets in ahead of faithfulness.
  for (int32_t k = 1; k <= n; ++k) faithfulness(k) = Form1::FaithfulnessConstraint(Abbrev(k));

  // Puts all the unranked constraints into the stratum that failed, which is how the diagnostics
  // recognize them later. Strata 1, 0, 0 failing in round 2 come back as False, 2 strata and 1, 2,
  // 2.
  auto failAt = [&](int32_t stratumNumber) {
    for (int32_t k = 1; k <= n; ++k)
      if (stratum(k) == 0) stratum(k) = stratumNumber;
    trace.Line();
    trace.Line("Ranking has failed.  This constraint set is unable to derive only winners.");
    trace.Close();
    return ranking::RankerResultText(false, stratumNumber, stratum, n);
  };

  // The loop needs no end condition: a round places at least one constraint or returns. With no
  // constraints at all, the first round ends in success.
  for (int32_t current = 1;; ++current) {
    trace.Line();
    trace.Line("******Now doing Stratum #" + num::NumText(current) + "******");
    trace.Line();
    for (int32_t k = 1; k <= n; ++k) {
      // Exclusions last for one round only, since the pairs behind them may have been explained by
      // the stratum just placed.
      excluded(k) = prefersLoser(k) = active(k) = false;
      helperCount(k) = kNoHelperCountYet;
    }
    // Looks at the state at the moment of the call, so an exclusion made earlier in a loop counts
    // at once.
    auto open = [&](int32_t k) { return stratum(k) == 0 && !excluded(k); };

    trace.Line("Avoid Preference For Losers:");
    bool written = false;
    for (int32_t f = 1; f <= NumberOfForms; ++f)
      for (int32_t r = 1; r <= NumberOfRivals(f); ++r) {
        if (!unexplained(f, r)) continue;
        for (int32_t k = 1; k <= n; ++k) {
          if (stratum(k) != 0 || !prefersLoserOf(f, r, k)) continue;
          // Only the first pair that excludes a constraint is traced; later ones would add nothing
          // to the decision.
          if (!excluded(k)) {
            trace.Line("  " + name(k) + " is excluded from stratum; prefers loser *[" + rivalText(f, r) + "] for /" +
                       inputText(f) + "/.");
            written = true;
          }
          excluded(k) = prefersLoser(k) = true;
        }
      }
    if (!written) trace.Line("  Search found no unranked constraints that prefer losers.");
    trace.Line();

    if (apriori.Checked()) {
      trace.Line("Enforce a priori rankings:");
      written = false;
      for (int32_t m = 1; m <= n; ++m) {
        // A dominating constraint counts even if it is excluded itself: as long as it has no
        // stratum, whatever it dominates has to wait for a later round.
        if (stratum(m) != 0) continue;
        for (int32_t k = 1; k <= n; ++k) {
          if (!Module1::APrioriRanking(m, k) || excluded(k)) continue;
          trace.Line("  " + name(k) + " is excluded from stratum.");
          trace.Line("    It is dominated a priori by " + name(m) + ", which has yet to be ranked.");
          excluded(k) = true;
          written = true;
        }
      }
      if (!written) trace.Line("  Search found no constraints that must be demoted due to an a priori ranking.");
      trace.Line();
      bool anyOpen = false;
      for (int32_t k = 1; k <= n; ++k) anyOpen = anyOpen || open(k);
      // With no candidate left, the choices below would have nothing to work on, so the run fails
      // here.
      if (!anyOpen) return failAt(current);
    }

    trace.Line("Favor Markedness:");
    bool markednessJoins = false;
    for (int32_t k = 1; k <= n; ++k) {
      if (!open(k) || faithfulness(k)) continue;
      trace.Line("  " + name(k) + " is a Markedness constraint that favors no losers, joins new stratum.");
      markednessJoins = true;
    }
    // One markedness constraint is enough to hold back all faithfulness constraints. Marking those
    // already ranked does no harm, since placement passes over them.
    if (markednessJoins) {
      for (int32_t k = 1; k <= n; ++k)
        if (faithfulness(k)) excluded(k) = true;
      trace.Line("  Faithfulness constraints are excluded from stratum.");
    } else {
      trace.Line("  There are no rankable Markedness constraints.");
      trace.Line();

      trace.Line("Favor Activeness:");
      bool anyActive = false;
      for (int32_t k = 1; k <= n; ++k) {
        if (!open(k) || !faithfulness(k)) continue;
        // One pair is proof enough, so both loops stop at the first that is unexplained, has its
        // winner preferred by k and has its rival preferred by some constraint.
        for (int32_t f = 1; f <= NumberOfForms && !active(k); ++f)
          for (int32_t r = 1; r <= NumberOfRivals(f) && !active(k); ++r) {
            if (!unexplained(f, r) || !prefersWinnerOf(f, r, k) ||
                NoConstraintPrefersLoser(f, r, RivalViolations, WinnerViolations, n))
              continue;
            active(k) = anyActive = true;
            trace.Line("  " + name(k) + " is shown to be active by ruling out *[" + rivalText(f, r) + "] for /" +
                       inputText(f) + "/.");
          }
      }

      // Inactive constraints have no contested pair left to decide, so they go in together. If
      // none is open either, the list stays empty, nothing is placed and the round ends in
      // failure.
      if (!anyActive) {
        trace.Line("  Only remaining rankable constraints are inactive Faithfulness constraints.  ");
        trace.Line("  All of them join the current stratum:");
        for (int32_t k = 1; k <= n; ++k)
          if (open(k) && faithfulness(k)) trace.Line("    " + name(k));
      } else {
        written = false;
        for (int32_t k = 1; k <= n; ++k) {
          if (stratum(k) != 0 || !faithfulness(k) || active(k)) continue;
          excluded(k) = true;
          trace.Line("  " + name(k) + " is excluded from stratum because it is inactive.");
          written = true;
        }
        if (!written) trace.Line("  All unranked Faithfulness constraints are active.");
        trace.Line();

        trace.Line("Favor Specificity:");
        written = false;
        for (int32_t h = 1; h <= n; ++h) {
          if (!open(h) || !faithfulness(h) || !active(h)) continue;
          for (int32_t o = 1; o <= n; ++o) {
            // Because open is asked again for each pair, constraints with identical violations do
            // not exclude each other: the first is excluded, and by the time the second is tested
            // the first no longer counts.
            if (o == h || !open(o) || !faithfulness(o) || !MoreSpecific(o, h)) continue;
            excluded(h) = true;
            trace.Line("  " + name(h) + " is excluded from stratum because " + name(o) + " is more specific.");
            written = true;
          }
        }
        if (!written) trace.Line("  (no cases found)");
        trace.Line();

        trace.Line("Favor Autonomy:");
        std::vector<int32_t> helpers;
        for (int32_t f = 1; f <= NumberOfForms; ++f)
          for (int32_t r = 1; r <= NumberOfRivals(f); ++r) {
            if (!unexplained(f, r) || NoConstraintPrefersLoser(f, r, RivalViolations, WinnerViolations, n)) continue;
            for (int32_t u = 1; u <= n; ++u) {
              if (!open(u) || !faithfulness(u) || !prefersWinnerOf(f, r, u)) continue;
              helpers.clear();
              for (int32_t w = 1; w <= n; ++w) {
                // Helpers are the other constraints that prefer the same winner, including those
                // excluded from this stratum. None of them is ranked, because a ranked one would
                // have explained the pair already.
                if (w == u || !prefersWinnerOf(f, r, w)) continue;
                // A faithfulness constraint violated wherever u is gives u no help of its own.
                if (faithfulness(w) && MoreSpecific(u, w)) continue;
                helpers.push_back(w);
              }
              const auto j = static_cast<int32_t>(helpers.size());
              // The smallest count over all pairs is kept, and on a tie the earlier pair. A
              // constraint with 2 helpers for one pair and 1 for another ends with 1, and the
              // trace shows each improvement.
              if (j >= helperCount(u)) continue;
              helperCount(u) = j;
              const std::string pair = "/" + inputText(f) + "/ -/-> *[" + rivalText(f, r) + "]";
              std::string line = "  " + name(u) + " is assigned " + num::NumText(j) + " helper";
              if (j == 0)
                line += "s, based on " + pair + ".";
              else if (j == 1)
                line += ", based on " + pair + ".  The helper is:";
              else
                line += "s, based on " + pair + ".  The helpers are:";
              trace.Line(line);
              for (int32_t w : helpers) trace.Line("    " + name(w));
            }
          }

        int32_t lowest = kNoLowestHelperCount;
        // Ranked constraints need no test of their own: counts are filled only for open ones, so
        // theirs still hold the start value.
        for (int32_t k = 1; k <= n; ++k)
          if (!excluded(k) && faithfulness(k) && helperCount(k) < lowest) lowest = helperCount(k);
        trace.Line();
        if (lowest == kNoLowestHelperCount)
          trace.Line("  (none found; no non-superset Faithfulness constraint favors a winner)");
        else
          trace.Line("  Lowest number of helpers:  " + num::PrintItem(lowest));

        // No markedness constraint is open at this point, so open picks out faithfulness
        // constraints alone. With counts 1, 1 and 3 the first two join together and the third
        // waits.
        for (int32_t k = 1; k <= n; ++k)
          if (open(k) && helperCount(k) == lowest)
            trace.Line("  Constraint " + name(k) + " joins the current stratum, having " +
                       num::NumText(helperCount(k)) + " helpers.");
        for (int32_t k = 1; k <= n; ++k) {
          if (!open(k) || helperCount(k) <= lowest) continue;
          excluded(k) = true;
          trace.Line("  Constraint " + name(k) + " is excluded from stratum because it has " +
                     num::NumText(helperCount(k)) + (helperCount(k) == 1 ? " helper." : " helpers."));
        }
      }
    }

    // With nobody left out, the ranking is complete. With some left out, it can go on only if this
    // round placed at least one.
    bool someStayedOut = false, somePlaced = false;
    for (int32_t k = 1; k <= n; ++k) {
      if (stratum(k) != 0) continue;
      if (excluded(k)) {
        someStayedOut = true;
      } else {
        stratum(k) = current;
        somePlaced = true;
      }
    }
    if (!someStayedOut) {
      Form1::PrintResultsOfRankingSoFar(current, stratum, trace.Number(), faithfulness);
      trace.Line();
      trace.Line("Ranking is complete and yields successful grammar.");
      trace.Close();
      return ranking::RankerResultText(true, current, stratum, n);
    }
    // Another round would find the same unranked constraints and the same unexplained pairs, so
    // the loop would never end.
    if (!somePlaced) return failAt(current);

    // Only the stratum just placed has to be checked, as earlier ones had their turn. One
    // constraint that prefers the winner settles a pair: at 0 violations against 1 it is
    // explained, and the next round no longer excludes constraints for preferring that rival.
    // Without this step they would stay excluded and the ranking would fail.
    for (int32_t f = 1; f <= NumberOfForms; ++f)
      for (int32_t r = 1; r <= NumberOfRivals(f); ++r)
        for (int32_t k = 1; k <= n && unexplained(f, r); ++k)
          if (stratum(k) == current && prefersWinnerOf(f, r, k)) unexplained(f, r) = false;
    Form1::PrintResultsOfRankingSoFar(current, stratum, trace.Number(), faithfulness);
  }
}

}  // namespace LowFaithfulnessConstraintDemotion
