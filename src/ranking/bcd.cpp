/*
 * Ranks constraints stratum by stratum from the top, placing markedness constraints as early as
 * possible and faithfulness constraints only when no markedness constraint can be placed. Each
 * pass works out what the unranked constraints prefer over the pairs still unexplained, fills one
 * stratum, then marks the pairs that stratum explains, which may free more constraints for the
 * next pass. When faithfulness is needed, subsets of it are tried on a separate standing, and the
 * smallest one that frees markedness constraints is installed. The decisions are written to a
 * trace as they are made.
 */
#include "ranking/bcd.h"

#include <vector>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "input/digest.h"
#include "platform/events.h"
#include "platform/msgbox.h"
#include "ranking/lfcd.h"
#include "ranking/rcd.h"
#include "ranking/trace_file.h"
#include "startup/current_file.h"

namespace BCD {

Array2<bool> MoreSpecific;

void Reset() { MoreSpecific = Array2<bool>(); }

void ComputeSpecificityForBCD(int32_t NumberOfForms, const Array2<int32_t>& WinnerViolations,
                              const Array1<int32_t>& NumberOfRivals, const Array3<int32_t>& RivalViolations,
                              int32_t NumberOfConstraints) {
  ranking::ComputeSpecificity(NumberOfForms, WinnerViolations, NumberOfRivals, RivalViolations, NumberOfConstraints,
                              MoreSpecific);
}

namespace {

const char* const kLF = "\n";

// Where a constraint stands in a ranking, real or tried: its stratum (0 = unranked), the pairs
// still unexplained, and the preferences of the unranked constraints over those pairs.
struct Standing {
  // A constraint may have both preferences at once, from different pairs. For a ranked constraint
  // both are false, so a false prefersLoser means "can be ranked" only together with stratum 0.
  Array1<int32_t> stratum;
  Array2<bool> unexplained;
  Array1<bool> prefersLoser, prefersWinner;
};

// Holds one ranking run. The violation and rival arrays are held by reference and must outlive the
// object; the standing, the tie flags and the trace pointer are set up for a single call of Rank.
class Ranker {
 public:
  Ranker(int32_t forms, const Array1<int32_t>& rivals, const Array2<int32_t>& winnerViolations,
         const Array3<int32_t>& rivalViolations, int32_t n, const Array1<std::string>& names)
      : forms_(forms), rivals_(rivals), wv_(winnerViolations), rv_(rivalViolations), n_(n), name_(names) {}

  std::string Rank(const Array1<std::string>& ConstraintName);

 private:
  // Fewer violations are better: with 0 for the winner and 2 for the rival the constraint prefers
  // the winner, and with equal counts it prefers neither.
  bool PrefersWinner(int32_t f, int32_t r, int32_t k) const { return wv_(f, k) < rv_(f, r, k); }

  // The preferences of every unranked constraint over the pairs still unexplained.
  void ComputePreferences(Standing& s) const {
    // Cleared first because the preferences depend on which pairs are still unexplained: a
    // constraint that preferred a loser in the last stratum may no longer do so once that pair is
    // explained.
    for (int32_t k = 1; k <= n_; ++k) s.prefersLoser(k) = s.prefersWinner(k) = false;
    for (int32_t f = 1; f <= forms_; ++f)
      for (int32_t r = 1; r <= rivals_(f); ++r) {
        if (!s.unexplained(f, r)) continue;
        for (int32_t k = 1; k <= n_; ++k) {
          if (s.stratum(k) != 0) continue;
          if (rv_(f, r, k) < wv_(f, k))
            s.prefersLoser(k) = true;
          else if (wv_(f, k) < rv_(f, r, k))
            s.prefersWinner(k) = true;
        }
      }
  }

  // Every pair in which a constraint of stratum `m` prefers the winner is explained.
  void Explain(Standing& s, int32_t m) const {
    // Only stratum `m` is looked at, so this must be called for each stratum in turn, after it is
    // complete and before preferences are computed again. A pair once explained is never reopened,
    // since a higher constraint has already decided it.
    for (int32_t f = 1; f <= forms_; ++f)
      for (int32_t r = 1; r <= rivals_(f); ++r)
        for (int32_t k = 1; k <= n_ && s.unexplained(f, r); ++k)
          if (s.stratum(k) == m && PrefersWinner(f, r, k)) s.unexplained(f, r) = false;
  }

  void FindSmallestEffectiveFaithfulnessSet(int32_t current);
  void TrySubsetsOfSize(const std::vector<int32_t>& candidates, int32_t size, int32_t depth, int32_t lastIndex,
                        std::vector<int32_t>& subset, std::vector<int32_t>& best, int32_t& bestScore, int32_t current);
  int32_t CountMarkednessFreedBySubset(const std::vector<int32_t>& subset, int32_t current);
  void CloseBCDTraceAndWarnAboutTies();

  int32_t forms_;
  const Array1<int32_t>& rivals_;
  const Array2<int32_t>& wv_;
  const Array3<int32_t>& rv_;
  int32_t n_;
  Array1<std::string> name_;
  Array1<bool> faithfulness_;
  Array1<bool> blocked_;
  Standing now_;
  // tieFlag_ tells whether the best subset of the latest search was tied; tieSeen_ stays set once
  // a search has ended in a tie, and decides whether the user is warned.
  bool tieFlag_ = false, tieSeen_ = false;
  // Points at the trace local to Rank, so the helpers that use it may run only while Rank is
  // active.
  ranking::TraceFile* trace_ = nullptr;
};

std::string Ranker::Rank(const Array1<std::string>& ConstraintName) {
  now_.stratum.ReDim(n_);
  // The array is as wide as the form with the most rivals. The surplus cells of other forms are
  // also set to true, but the loops that read them stop at rivals_(f), so they have no effect.
  now_.unexplained.ReDim(forms_, Form1::FindMaximumNumberOfRivals(rivals_));
  for (int32_t f = 1; f <= forms_; ++f)
    for (int32_t r = 1; r <= now_.unexplained.UBound(2); ++r) now_.unexplained(f, r) = true;
  now_.prefersLoser.ReDim(n_);
  now_.prefersWinner.ReDim(n_);
  blocked_.ReDim(n_);
  faithfulness_.ReDim(n_);

  if (Form1::mnuConstrainAlgorithmsByAPrioriRankings.Checked()) {
    const std::string question =
        std::string(
            "Sorry, you've selected the use of a priori rankings, but Marlix doesn't implement a priori "
            "rankings for Biased Constraint Demotion.  If you need them, you can ask for them at ") +
        Module1::SupportContactText + "." + kLF + kLF +
        "Click Yes to continue without the use of a priori rankings, No to exit Marlix.";
    // The ranker has no input for a priori rankings, so the run goes on without them only if the
    // user agrees. The flag then records that the menu choice was not applied.
    if (platform::MsgBox(question, platform::Buttons::YesNo, platform::Icon::Exclamation) != platform::Answer::Yes)
      platform::EndAtOnce();
    Form1::APrioriRankingsSetAside = true;
  }

  Form1::CreateAFolderForOutputFiles();
  ranking::TraceFile trace;
  trace_ = &trace;
  const bool specific = Form1::mnuSpecificBCD.Checked();
  trace.Line("******Application of Biased Constraint Demotion******");
  trace.Line();
  trace.Line("Input file:  " + Module1::CurrentFilePath());
  trace.Line();
  if (specific) {
    trace.Line("Version of BCD used:  modified, gives priority to more specific Faithfulness constraints");
    trace.Line();
  }
  // Faithfulness is decided from the full constraint name, whereas the trace shows the short one.
  for (int32_t k = 1; k <= n_; ++k) faithfulness_(k) = Form1::FaithfulnessConstraint(ConstraintName(k));
  if (specific) ComputeSpecificityForBCD(forms_, wv_, rivals_, rv_, n_);

  // Every pass either places at least one constraint or ends the loop, so there can be no more
  // than one pass beyond the number of constraints.
  for (int32_t current = 1;; ++current) {
    const std::string number = num::NumText(current);
    trace.Line();
    trace.Line("******Now doing Stratum #" + number + "******");
    trace.Line();
    // A tie from the previous search is saved before a new search can clear tieFlag_. The exit
    // below does the same for a tie found in the last stratum.
    if (tieFlag_) tieSeen_ = true;
    for (int32_t k = 1; k <= n_; ++k) blocked_(k) = false;
    ComputePreferences(now_);

    trace.Line("Faithfulness Delay:");
    bool markednessJoined = false, anyActive = false;
    // Preferences are not recomputed inside this loop, so all markedness constraints that qualify
    // join the same stratum whatever their order. A faithfulness constraint counts as active if it
    // prefers some winner and no loser; it is only noted here, because one markedness constraint
    // joining keeps faithfulness out of the stratum.
    for (int32_t k = 1; k <= n_; ++k) {
      if (now_.stratum(k) != 0 || now_.prefersLoser(k)) continue;
      if (!faithfulness_(k)) {
        now_.stratum(k) = current;
        trace.Line("  Markedness constraint " + name_(k) + " prefers no losers, joins stratum #" + number + ".");
        markednessJoined = true;
      } else if (now_.prefersWinner(k)) {
        anyActive = true;
      }
    }

    if (markednessJoined) {
      trace.Line("  Faithfulness constraints are excluded from stratum.");
    } else {
      trace.Line("  No rankable markedness constraints are available for this stratum.");
      trace.Line();
      if (anyActive) {
        if (specific) {
          trace.Line("Favor Specificity:");
          bool written = false;
          for (int32_t i = 1; i <= n_; ++i) {
            if (now_.stratum(i) != 0 || !faithfulness_(i)) continue;
            for (int32_t j = 1; j <= n_; ++j) {
              // The blocker `j` need only be an unranked faithfulness constraint; it need not be
              // active itself. So every active constraint can end up blocked, a case the subset
              // search handles.
              if (j == i || now_.stratum(j) != 0 || !faithfulness_(j) || !MoreSpecific(j, i)) continue;
              blocked_(i) = true;
              trace.Line("  " + name_(i) + " cannot be installed in this stratum, because " + name_(j) +
                         " is more specific.");
              written = true;
            }
          }
          if (!written) trace.Line("  (no cases found)");
          trace.Line();
        }
        trace.Line("Avoid The Inactive:");
        trace.Line("  Here are the active, as-yet-unranked Faithfulness constraints available for this stratum:");
        FindSmallestEffectiveFaithfulnessSet(current);
      } else {
        trace.Line("  No active Faithfulness constraints are available for this stratum.");
        // Those left that prefer no loser are all faithfulness constraints without any preference,
        // since markedness would have joined above. Placing them here lets the loop reach an end;
        // markedness constraints that still prefer losers stay unranked.
        for (int32_t k = 1; k <= n_; ++k) {
          if (now_.stratum(k) != 0 || now_.prefersLoser(k)) continue;
          now_.stratum(k) = current;
          trace.Line("Faithfulness constraint " + name_(k) + " joins stratum #" + number + " by default.");
        }
        Form1::PrintResultsOfRankingSoFar(current, now_.stratum, trace.Number(), faithfulness_);
      }
    }

    bool anyUnranked = false, anyInStratum = false;
    for (int32_t k = 1; k <= n_; ++k) {
      anyUnranked = anyUnranked || now_.stratum(k) == 0;
      anyInStratum = anyInStratum || now_.stratum(k) == current;
    }
    // Success is tested first, because the pass that ranks the last constraint also has a filled
    // stratum. An empty stratum with constraints left over means each of them prefers some loser,
    // and no later pass could change that. They are put in the current stratum so that the result
    // holds no constraint with stratum 0.
    if (!anyUnranked || !anyInStratum) {
      if (tieFlag_) tieSeen_ = true;
      if (!anyUnranked) {
        trace.Line();
        trace.Line("Ranking is complete and yields successful grammar.");
      } else {
        for (int32_t k = 1; k <= n_; ++k)
          if (now_.stratum(k) == 0) now_.stratum(k) = current;
        trace.Line();
        trace.Line("Ranking has failed.  This constraint set cannot derive only winners.");
      }
      CloseBCDTraceAndWarnAboutTies();
      return ranking::RankerResultText(!anyUnranked, current, now_.stratum, n_);
    }
    // Must wait until the stratum is complete, and come before the next ComputePreferences, which
    // skips the pairs explained here.
    Explain(now_, current);
    Form1::PrintResultsOfRankingSoFar(current, now_.stratum, trace.Number(), faithfulness_);
  }
}

// Called only when at least one constraint is active, so after the blocking is settled there is at
// least one candidate and the stratum cannot stay empty.
void Ranker::FindSmallestEffectiveFaithfulnessSet(int32_t current) {
  ranking::TraceFile& trace = *trace_;
  auto active = [&](int32_t k) {
    return now_.stratum(k) == 0 && faithfulness_(k) && now_.prefersWinner(k) && !now_.prefersLoser(k);
  };
  // Blocking that leaves no candidate would fail data that are rankable: it is set aside here.
  bool blockingSetAside = true;
  // Stays true only if no active constraint is unblocked; a single unblocked one is enough to keep
  // the blocking in force.
  for (int32_t k = 1; k <= n_; ++k) blockingSetAside = blockingSetAside && !(active(k) && !blocked_(k));
  if (blockingSetAside)
    trace.Line("  (Every one is blocked by a more specific one, so the blocking is set aside for this stratum.)");
  std::vector<int32_t> candidates;
  for (int32_t k = 1; k <= n_; ++k) {
    if (!active(k) || (blocked_(k) && !blockingSetAside)) continue;
    candidates.push_back(k);
    trace.Line("  " + name_(k));
  }

  tieFlag_ = false;
  trace.Line();
  trace.Line("Smallest Effective Faithfulness Sets");
  trace.Line("  Evaluating subsets of increasing size:");
  std::vector<int32_t> subset, best;
  int32_t bestScore = 0;
  const auto count = static_cast<int32_t>(candidates.size());
  // Stops after the first size at which some subset frees a constraint, which makes the chosen set
  // the smallest. With three candidates, if one of them alone frees two constraints, the other
  // singles are still compared but no pair is tried.
  for (int32_t size = 1; size <= count && bestScore == 0; ++size) {
    trace.Line("    Subset size = " + num::NumText(size));
    subset.assign(size, 0);
    TrySubsetsOfSize(candidates, size, 0, 0, subset, best, bestScore, current);
  }
  // With nothing freed by any subset there is no ground for choosing, so all candidates are
  // installed together.
  if (bestScore == 0) {
    best = candidates;
    trace.Line("  No subset released any markedness constraints.");
  }

  trace.Line();
  for (int32_t k : best) {
    now_.stratum(k) = current;
    trace.Line("  Faithfulness constraint " + name_(k) + " joins stratum #" + num::NumText(current) +
               " as member of best subset.");
    if (tieFlag_) trace.Line("  Note:  This is an arbitrary choice, arising from the tie noted above.");
  }
}

void Ranker::TrySubsetsOfSize(const std::vector<int32_t>& candidates, int32_t size, int32_t depth, int32_t lastIndex,
                              std::vector<int32_t>& subset, std::vector<int32_t>& best, int32_t& bestScore,
                              int32_t current) {
  const auto count = static_cast<int32_t>(candidates.size());
  if (depth < size) {
    // `p` counts candidates from 1, and the upper bound leaves enough of them to fill the
    // remaining places. With four candidates and size 2, the first place runs over 1 to 3 and the
    // second goes up to 4. Starting after lastIndex yields each subset once, in constraint order.
    for (int32_t p = lastIndex + 1; p <= count - size + depth + 1; ++p) {
      subset[depth] = candidates[p - 1];
      TrySubsetsOfSize(candidates, size, depth + 1, p, subset, best, bestScore, current);
    }
    return;
  }
  const int32_t score = CountMarkednessFreedBySubset(subset, current);
  // Equal scores of zero are no tie, as neither subset helps. A later improvement cancels an
  // earlier tie: scores 1, 1, 2 set the flag at the second subset and clear it at the third. In a
  // tie the earlier subset stays, so the order of constraints in the input can decide the ranking.
  if (score == bestScore && bestScore > 0) {
    tieFlag_ = true;
    trace_->Line("      This subset is in a tie with the previous best, which is retained.");
  } else if (score > bestScore) {
    tieFlag_ = false;
    trace_->Line("      This subset is an improvement.");
    best = subset;
    bestScore = score;
  }
}

int32_t Ranker::CountMarkednessFreedBySubset(const std::vector<int32_t>& subset, int32_t current) {
  ranking::TraceFile& trace = *trace_;
  // Trial strata are written to `tried`, never to now_, so one subset's trial does not affect the
  // next.
  Standing tried = now_;
  for (int32_t k : subset) tried.stratum(k) = current;
  if (subset.size() == 1) {
    trace.Line("    Subset under consideration:  " + name_(subset.front()));
  } else {
    trace.Line("    Subset under consideration:");
    for (int32_t k : subset) trace.Line("      " + name_(k));
  }

  int32_t total = 0;
  // Follows the whole chain of consequences, not just the first step. With `current` 3, the subset
  // in stratum 3 may free one markedness constraint into 4, whose explained pairs free another
  // into 5; the round for 6 frees none and the total is 2. Faithfulness constraints outside the
  // subset are never added, so the score reflects this subset alone.
  for (int32_t m = current;;) {
    Explain(tried, m);
    ComputePreferences(tried);
    ++m;
    int32_t freed = 0;
    for (int32_t k = 1; k <= n_; ++k) {
      if (tried.stratum(k) != 0 || faithfulness_(k) || tried.prefersLoser(k)) continue;
      tried.stratum(k) = m;
      trace.Line("        Markedness constraint freed up:  " + name_(k));
      ++freed;
    }
    total += freed;
    if (freed == 0) break;
  }
  trace.Line("      Number of markedness constraints freed up:  " + num::NumText(total));
  return total;
}

void Ranker::CloseBCDTraceAndWarnAboutTies() {
  // Closed before the message, which invites the user to look at how the ranking was done.
  trace_->Close();
  if (!tieSeen_) return;
  platform::MsgBox(
      std::string("Caution:  The BCD algorithm has selected arbitrarily among tied Faithfulness constraint "
                  "subsets.") +
          kLF + kLF +
          "You may wish to try changing the order of the Faithfulness constraints in the input file, to see whether "
          "this results in a different ranking." +
          kLF + kLF + "For diagnosis, click OK, then select Show How Ranking Was Done from the View menu.",
      platform::Buttons::OK, platform::Icon::Exclamation);
}

}  // namespace

// The Ranker lives only for this call, so its references to the caller's arrays stay valid and no
// standing carries over to another run.
std::string RankByBiasedConstraintDemotion(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                                           const Array2<int32_t>& WinnerViolations,
                                           const Array3<int32_t>& RivalViolations, const int32_t& NumberOfConstraints,
                                           const Array1<std::string>& Abbrev,
                                           const Array1<std::string>& ConstraintName) {
  Ranker ranker(NumberOfForms, NumberOfRivals, WinnerViolations, RivalViolations, NumberOfConstraints, Abbrev);
  return ranker.Rank(ConstraintName);
}

}  // namespace BCD
