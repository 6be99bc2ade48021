/*
 * Decides whether a set of constraints can still make every winner win, and uses that to sort the
 * constraints into necessary and unnecessary ones. The violations are first turned into
 * Comparisons, bit sets that tell for a winner-rival pair which constraints prefer which side, and
 * SilentRanking works on these. FindUnnecessaryConstraints builds them once and calls GrammarWorks
 * repeatedly with different `removed` sets, while the two FastRCD functions run a single ranking
 * with nothing removed. The number of constraints comes from Data throughout.
 */
#include "ranking/unnecessary.h"

#include <algorithm>
#include <vector>

#include "core/comparisons.h"

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/vbstring.h"
#include "report/result_files.h"
#include "report/table.h"


namespace Form1 {

namespace {

using ranking::Comparisons;

// Recursive Constraint Demotion without a trace, on the pairs' comparisons with the constraints in
// `removed` taking no part (as if their violations were all 0). True when every constraint is ranked.
bool SilentRanking(const Comparisons& pairs, int32_t n, const ranking::ConstraintSet& removed, bool withAPriori) {
  const int32_t words = pairs.Words();
  const uint64_t* gone = removed.data();
  ranking::ConstraintSet ranked(n), excluded(n), joined(n);
  std::vector<int32_t> unexplained(pairs.Pairs());
  for (int32_t p = 0; p < pairs.Pairs(); ++p) unexplained[p] = p;
  for (int32_t stratum = 1;; ++stratum) {
    // A constraint that prefers the rival in a pair not yet explained has to wait for a later
    // stratum. Removed and already ranked constraints are masked out of that test.
    excluded.Clear();
    uint64_t* out = excluded.data();
    const uint64_t* in = ranked.data();
    for (int32_t p : unexplained) {
      const uint64_t* l = pairs.PrefersRival(p);
      for (int32_t w = 0; w < words; ++w) out[w] |= l[w] & ~gone[w] & ~in[w];
    }
    if (withAPriori)
      for (int32_t l = 1; l <= n; ++l) {
        // While l is unranked, each m it must outrank waits too. This holds for a removed l as
        // well, which still takes its place in a stratum.
        if (ranked.Has(l)) continue;
        for (int32_t m = 1; m <= n; ++m)
          if (Module1::APrioriRanking(l, m)) excluded.Add(m);
      }
    bool someExcluded = false, somePlaced = false;
    joined.Clear();
    for (int32_t k = 1; k <= n; ++k) {
      if (ranked.Has(k)) continue;
      if (excluded.Has(k)) {
        someExcluded = true;
      } else {
        joined.Add(k);
        somePlaced = true;
      }
    }
    // With C1 preferring the winner and C2 the rival in the only pair, the first pass holds back
    // C2 and places C1, the pair is explained, and the second pass holds back nothing: true. Add a
    // pair with the preferences reversed and both are held back at once: false. Every pass that
    // goes on has placed a constraint, so the loop ends.
    if (!someExcluded) return true;
    if (!somePlaced) return false;
    for (int32_t w = 0; w < words; ++w) ranked.data()[w] |= joined.data()[w];
    // A removed constraint prefers no winner: it explains nothing.
    for (int32_t w = 0; w < words; ++w) joined.data()[w] &= ~gone[w];
    // A pair is settled as soon as one constraint of the new stratum prefers its winner; dropping
    // it releases the constraints that it alone held back.
    std::erase_if(unexplained, [&](int32_t p) { return ranking::Meets(pairs.PrefersWinner(p), joined.data(), words); });
  }
}

// Some rival has the winner's violations once the removed constraints are left out.
bool SomeRivalTies(const Comparisons& pairs, const ranking::ConstraintSet& removed) {
  const int32_t words = pairs.Words();
  for (int32_t p = 0; p < pairs.Pairs(); ++p) {
    const uint64_t *w = pairs.PrefersWinner(p), *l = pairs.PrefersRival(p);
    bool same = true;
    for (int32_t x = 0; x < words && same; ++x) same = ((w[x] | l[x]) & ~removed.data()[x]) == 0;
    if (same) return true;
  }
  return false;
}

bool GrammarWorks(const Comparisons& pairs, const ranking::ConstraintSet& removed) {
  // A tied pair prefers neither side, so it would hold back nothing and the ranking could still
  // succeed; it has to be caught separately.
  if (SomeRivalTies(pairs, removed)) return false;
  return SilentRanking(pairs, Data.NumberOfConstraints, removed, APrioriRankingsInUse());
}

}  // namespace

bool FastRCD(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals, const Array2<int32_t>& WinnerViolations,
             const Array3<int32_t>& RivalViolations) {
  const int32_t n = Data.NumberOfConstraints;
  return SilentRanking(Comparisons(NumberOfForms, NumberOfRivals, WinnerViolations, RivalViolations, n), n,
                       ranking::ConstraintSet(n), false);
}

// Reads Module1::APrioriRanking without asking APrioriRankingsInUse, so the rankings must be set
// before the call.
bool FastRCDWithAPrioriRankings(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                                const Array2<int32_t>& WinnerViolations, const Array3<int32_t>& RivalViolations) {
  const int32_t n = Data.NumberOfConstraints;
  return SilentRanking(Comparisons(NumberOfForms, NumberOfRivals, WinnerViolations, RivalViolations, n), n,
                       ranking::ConstraintSet(n), true);
}

void FindUnnecessaryConstraints(const Array1<std::string>& ConstraintName, const Array1<std::string>& Abbrev,
                                const Array2<int32_t>& WinnerViolations, const Array1<int32_t>& NumberOfRivals,
                                const Array3<int32_t>& RivalViolations) {
  const int32_t n = Data.NumberOfConstraints;
  const int32_t forms = Data.NumberOfForms;
  Array1<bool> necessary(n), showsFaithfulness(n);
  const Comparisons pairs(forms, NumberOfRivals, WinnerViolations, RivalViolations, n);

  // Where the whole grammar works, a constraint that prefers no winner anywhere can only have
  // stood in the way: without it the grammar still works, no ranking needed to see it.
  ranking::ConstraintSet prefersSomeWinner(n), removed(n);
  for (int32_t p = 0; p < pairs.Pairs(); ++p)
    for (int32_t w = 0; w < pairs.Words(); ++w) prefersSomeWinner.data()[w] |= pairs.PrefersWinner(p)[w];
  const bool works = GrammarWorks(pairs, removed);
  for (int32_t c = 1; c <= n; ++c) {
    if (works && !prefersSomeWinner.Has(c)) continue;
    removed.Add(c);
    necessary(c) = !GrammarWorks(pairs, removed);
    removed.Remove(c);
  }

  int32_t unnecessaryCount = 0;
  for (int32_t k = 1; k <= n; ++k) {
    if (!necessary(k)) {
      removed.Add(k);
      ++unnecessaryCount;
    }
  }
  bool enMasse = false;
  // Constraints that can each be spared may still cover for one another: if only C1 and C2 prefer
  // the winner over some rival, one of them is enough, but without both that rival wins or ties.
  // For a single unnecessary constraint the loop above has already given the answer.
  if (unnecessaryCount >= 2) enMasse = GrammarWorks(pairs, removed);

  if (Data.IsFaithfulness.UBound() < n) Data.IsFaithfulness.ReDim(n);
  for (int32_t k = 1; k <= n; ++k) {
    Data.IsFaithfulness(k) = FaithfulnessConstraint(ConstraintName(k));
    if (!Data.IsFaithfulness(k)) continue;
    for (int32_t i = 1; i <= forms; ++i)
      if (WinnerViolations(i, k) > 0) showsFaithfulness(k) = true;
  }

  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Status of Proposed Constraints:  Necessary or Unnecessary");
  long w = 0;
  for (int32_t k = 1; k <= n; ++k) w = std::max(w, vb::Len(Abbrev(k)));
  Module1::WriteLine(DocFile, "\\ts2");
  Module1::WriteLine(DocFile, "\\ntConstraint\tStatus");
  Array2<std::string> table(2, n + 1);
  table(1, 1) = "Constraint";
  table(2, 1) = "Status";
  int32_t row = 1;

  auto line = [&](int32_t k, const std::string& status) {
    Module1::WriteLine(DocFile, Module1::SmallCapsStart + ConstraintName(k) + Module1::SmallCapsEnd + "\t" + status);
    // Pads so that the status starts in one column: with w = 6, an abbreviation of 4 gets 4 blanks
    // after it and one of 6 gets 2, for 11 characters either way.
    std::string plain = "   " + Abbrev(k) + vb::Space(w + 2 - vb::Len(Abbrev(k)));
    // This text must stay identical to the one passed below, or the line is no longer split in the
    // plain file.
    if (status == "Not necessary (but included to show Faithfulness violations of a winning candidate)") {
      Module1::WriteLine(TmpFile, plain + "Not necessary (but included to show Faithfulness violations");
      Module1::WriteLine(TmpFile, vb::Space(w + 8) + "of a winning candidate)");
    } else {
      Module1::WriteLine(TmpFile, plain + status);
    }
    ++row;
    table(1, row) = ConstraintName(k);
    table(2, row) = status;
  };
  // The three passes split the constraints without overlap, so `row` ends at n + 1, the size of
  // the table.
  for (int32_t k = 1; k <= n; ++k)
    if (necessary(k)) line(k, "Necessary");
  for (int32_t k = 1; k <= n; ++k)
    if (!necessary(k) && showsFaithfulness(k))
      line(k, "Not necessary (but included to show Faithfulness violations of a winning candidate)");
  for (int32_t k = 1; k <= n; ++k)
    if (!necessary(k) && !showsFaithfulness(k)) line(k, "Not necessary");

  Module1::WriteLine(TmpFile);
  Module1::WriteLine(DocFile, "\\te");
  s::PrintTableAsHtml(table, HTMFile, true, false, false);

  if (unnecessaryCount < 2) return;
  if (enMasse) {
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                            "A check has determined that the grammar will still work even if the "
                            "PARAconstraints marked above as unnecessary are removed en masse.");
  } else {
    Module1::WriteLine(TmpFile);
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                            "A check has determined that, although the grammar will still work with the"
                            "PARAremoval of ANY ONE of the constraints marked above as unnecessary, the"
                            "PARAgrammar will NOT work if they are removed en masse.");
  }
}

}  // namespace Form1
