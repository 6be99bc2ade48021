/*
 * Cuts the data of a failed ranking down to what the failure concerns and prints the rest as
 * ordinary tableaux. A first pass marks the winner-rival pairs that matter and the forms they
 * belong to, and a second derives from those pairs which constraints to keep. The survivors are
 * then copied into new arrays, numbered from 1 without gaps, for PrintRankedTableaux. Marking has
 * to be complete before copying starts, because the new constraint numbers depend on all the
 * marked pairs.
 */
#include "ranking/diagnostics.h"

#include <algorithm>
#include <vector>

#include "core/state.h"
#include "report/print_tableaux.h"
#include "report/result_files.h"

namespace Form1 {

void PrepareDiagnosticTableaux(const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev,
                               const Array1<std::string>& Constraint, const int32_t& NumberOfStrata,
                               const Array1<int32_t>& Stratum, const int32_t& NumberOfForms,
                               const Array1<std::string>& InputForm, const Array1<std::string>& Winner,
                               const Array2<int32_t>& WinnerViolations, const Array1<double>& WinnerFrequency,
                               const Array1<int32_t>& NumberOfRivals, const int32_t& MaximumNumberOfRivals,
                               const Array2<std::string>& Rival, const Array3<int32_t>& RivalViolations,
                               const Array2<double>& RivalFrequency, const int& TmpFile, const int& DocFile,
                               const int& HTMFile) {
  const int32_t nc = NumberOfConstraints, nf = NumberOfForms;
  // This reading holds only after a failure, when the last stratum collects whatever could not be
  // placed. With strata 1, 2, 2 and NumberOfStrata 2, constraints 2 and 3 are unranked.
  auto unranked = [&](int32_t k) { return Stratum(k) == NumberOfStrata; };
  auto prefersWinner = [&](int32_t f, int32_t r, int32_t k) {
    // Fewer violations are better: 0 for the winner against 1 for the rival prefers the winner,
    // and equal counts prefer neither.
    return WinnerViolations(f, k) < RivalViolations(f, r, k);
  };
  auto prefersRival = [&](int32_t f, int32_t r, int32_t k) {
    return WinnerViolations(f, k) > RivalViolations(f, r, k);
  };

  Array2<bool> PairUnexplained(nf, MaximumNumberOfRivals);
  // FormKept and ConstraintKept are only ever set to true below, so both rely on new arrays
  // starting out false.
  Array1<bool> FormKept(nf);
  Array1<bool> ConstraintKept(nc);
  for (int32_t f = 1; f <= nf; ++f)
    for (int32_t r = 1; r <= NumberOfRivals(f); ++r) {
      bool explainedByRanked = false, rivalPreferred = false;
      for (int32_t k = 1; k <= nc; ++k) {
        if (!unranked(k) && prefersWinner(f, r, k)) explainedByRanked = true;
        if (unranked(k) && prefersRival(f, r, k)) rivalPreferred = true;
      }
      // Take winner violations 0, 1 and rival violations 1, 0. If constraint 1 is ranked, it
      // explains the pair and the pair is dropped; if both are unranked, the pair stays because
      // constraint 2 prefers the rival.
      PairUnexplained(f, r) = !explainedByRanked && rivalPreferred;
      if (PairUnexplained(f, r)) FormKept(f) = true;
    }
  for (int32_t f = 1; f <= nf; ++f) {
    if (!FormKept(f)) continue;
    for (int32_t r = 1; r <= NumberOfRivals(f); ++r) {
      if (!PairUnexplained(f, r)) continue;
      for (int32_t k = 1; k <= nc; ++k)
        if (unranked(k) && (prefersWinner(f, r, k) || prefersRival(f, r, k))) ConstraintKept(k) = true;
    }
  }

  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Diagnostic Tableaux");
  Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                          "The following tables are provided for diagnosis.  They omit all constraints "
                          "PARAthat were ranked before the algorithm crashed, and all data that are explained "
                          "PARAby rankable constraints.  They also exclude all constraints that prefer neither "
                          "winners nor losers in the remaining data.");

  // The reduced data set: kept forms, their unexplained pairs' rivals and the kept constraints,
  // each in input order.
  std::vector<int32_t> kept;
  // Maps new constraint numbers to old ones, with new number i found at kept[i - 1]. If
  // constraints 2 and 5 survive, they become 1 and 2.
  for (int32_t k = 1; k <= nc; ++k)
    if (ConstraintKept(k)) kept.push_back(k);
  const int32_t n = static_cast<int32_t>(kept.size());
  // These arrays have the full size although fewer entries may be filled; n, forms and rivalCount
  // mark how far they are valid.
  Array1<std::string> name(nc), abbrev(nc);
  Array1<int32_t> stratum(nc);
  for (int32_t i = 1; i <= n; ++i) {
    name(i) = Constraint(kept[i - 1]);
    abbrev(i) = Abbrev(kept[i - 1]);
    stratum(i) = 1;
  }
  Array1<std::string> input(nf), winner(nf);
  Array1<double> winnerFrequency(nf);
  Array2<int32_t> winnerViolations(nf, nc);
  Array1<int32_t> rivalCount(nf);
  Array2<std::string> rival(nf, MaximumNumberOfRivals);
  Array2<double> rivalFrequency(nf, MaximumNumberOfRivals);
  Array3<int32_t> rivalViolations(nf, MaximumNumberOfRivals, nc);
  int32_t forms = 0, mostRivals = 0;
  for (int32_t f = 1; f <= nf; ++f) {
    if (!FormKept(f)) continue;
    // The counters move only for what is kept. If form 1 is dropped, form 2 is stored as form 1,
    // and its rivals close up in the same way.
    ++forms;
    input(forms) = InputForm(f);
    winner(forms) = Winner(f);
    winnerFrequency(forms) = WinnerFrequency(f);
    for (int32_t i = 1; i <= n; ++i) winnerViolations(forms, i) = WinnerViolations(f, kept[i - 1]);
    int32_t rivals = 0;
    for (int32_t r = 1; r <= NumberOfRivals(f); ++r) {
      if (!PairUnexplained(f, r)) continue;
      ++rivals;
      rival(forms, rivals) = Rival(f, r);
      rivalFrequency(forms, rivals) = RivalFrequency(f, r);
      for (int32_t i = 1; i <= n; ++i) rivalViolations(forms, rivals, i) = RivalViolations(f, r, kept[i - 1]);
    }
    rivalCount(forms) = rivals;
    // The widest kept form is passed on in place of MaximumNumberOfRivals, which may count rivals
    // that were dropped.
    mostRivals = std::max(mostRivals, rivals);
  }

  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Tableaux");
  const std::string algorithmName = Module1::AlgorithmName;
  PrintTableaux::PrintRankedTableaux(forms, n, name, abbrev, stratum, input, winner, winnerFrequency,
                                     winnerViolations, mostRivals, rivalCount, rival, rivalFrequency,
                                     rivalViolations, TmpFile, DocFile, HTMFile, algorithmName, false, 0, false,
                                     false, false);
}

}  // namespace Form1
