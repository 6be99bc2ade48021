/*
 * Walks through each form's rivals in order and counts the constraints on either side of the
 * comparison. A pair that qualifies is copied into a tableau of one form and one rival, its
 * constraints renumbered 1..n, and printed before the next pair is looked at. The tableaux
 * therefore come out in input order, between the introduction and, when no pair qualified, a
 * closing notice.
 */
#include "arguments/mini_tableaux.h"

#include <vector>

#include "core/state.h"
#include "report/print_tableaux.h"
#include "report/result_files.h"

namespace Fred {

void PrintIllustrativeMiniTableaux(int32_t NumberOfForms, const Array1<std::string>& InputForm,
                                   const Array1<std::string>& Winner, const Array1<double>& WinnerFrequency,
                                   const Array2<int32_t>& WinnerViolations, int32_t /*MaximumNumberOfRivals*/,
                                   const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& Rival,
                                   const Array2<double>& RivalFrequency, const Array3<int32_t>& RivalViolations,
                                   int32_t NumberOfConstraints, const Array1<std::string>& Abbrev,
                                   const Array1<std::string>& ConstraintName, const Array1<int32_t>& Stratum,
                                   bool RunningFactorialTypology, int32_t PatternNumber, int32_t DocFile,
                                   int32_t TmpFile, int32_t HTMFile) {
  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Mini-Tableaux");
  Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                          "The following small tableaux may be useful in presenting ranking arguments. PARAThey "
                          "include all winner-rival comparisons in which there is just one PARAwinner-preferring "
                          "constraint and at least one loser-preferring constraint.  PARAConstraints not violated "
                          "by either candidate are omitted.");
  bool anyChosen = false;
  // Element 0 is unused so that constraint numbers index the row directly.
  std::vector<int32_t> winnerRow(static_cast<std::size_t>(NumberOfConstraints > 0 ? NumberOfConstraints + 1 : 1)), kept;
  for (int32_t f = 1; f <= NumberOfForms; ++f) {
    // The winner's row is copied once per form, since all its rivals are measured against it. A
    // form without rivals may leave the previous row in place, because the rival loop then doesn't
    // run.
    if (NumberOfRivals(f) >= 1)
      for (int32_t k = 1; k <= NumberOfConstraints; ++k) winnerRow[static_cast<std::size_t>(k)] = WinnerViolations(f, k);
    for (int32_t r = 1; r <= NumberOfRivals(f); ++r) {
      int32_t winnerPreferring = 0, rivalPreferring = 0;
      if (NumberOfConstraints >= 1) {
        // A whole row, checked once: the loop reads constraints 1..n.
        RivalViolations(f, r, NumberOfConstraints);
        const int32_t* rival = RivalViolations.Row(f, r);
        for (int32_t k = 1; k <= NumberOfConstraints; ++k) {
          // Each comparison adds 0 or 1, and a tie adds to neither count. Winner 0,2,1 against
          // rival 1,0,1 gives one constraint for the winner and one for the rival, so the pair is
          // printed.
          winnerPreferring += winnerRow[static_cast<std::size_t>(k)] < rival[k];
          rivalPreferring += winnerRow[static_cast<std::size_t>(k)] > rival[k];
        }
      }
      if (winnerPreferring != 1 || rivalPreferring < 1) continue;
      kept.clear();
      // The test is violation, not preference: a constraint that both candidates violate equally
      // stays in the tableau, and only one with no violations on either side drops out.
      for (int32_t k = 1; k <= NumberOfConstraints; ++k)
        if (WinnerViolations(f, k) > 0 || RivalViolations(f, r, k) > 0) kept.push_back(k);
      anyChosen = true;

      const int32_t n = static_cast<int32_t>(kept.size());
      Array1<std::string> input(1), winner(1), name(n), abbrev(n);
      Array1<double> winnerFrequency(1);
      Array1<int32_t> rivalCount(1), stratum(n);
      Array2<std::string> rival(1, 1);
      Array2<double> rivalFrequency(1, 1);
      Array2<int32_t> winnerViolations(1, n);
      Array3<int32_t> rivalViolations(1, 1, n);
      input(1) = InputForm(f);
      winner(1) = Winner(f);
      // The frequency array may be shorter than the list of forms; a winner beyond its end gets 0.
      winnerFrequency(1) = f <= WinnerFrequency.UBound() ? WinnerFrequency(f) : 0;
      rivalCount(1) = 1;
      rival(1, 1) = Rival(f, r);
      rivalFrequency(1, 1) = RivalFrequency(f, r);
      for (int32_t i = 1; i <= n; ++i) {
        // The list counts from 0 and the tableau arrays from 1: with constraints 2 and 5 kept,
        // column 1 takes its data from 2 and column 2 from 5.
        int32_t k = kept[static_cast<std::size_t>(i) - 1];
        name(i) = ConstraintName(k);
        abbrev(i) = Abbrev(k);
        // Strata keep their numbers from the full ranking, so a small tableau may show strata 1
        // and 4 with none between.
        stratum(i) = Stratum(k);
        winnerViolations(1, i) = WinnerViolations(f, k);
        rivalViolations(1, 1, i) = RivalViolations(f, r, k);
      }
      // The call gets a string of its own rather than the shared one in Module1.
      std::string algorithmName = Module1::AlgorithmName;
      PrintTableaux::PrintRankedTableaux(1, n, name, abbrev, stratum, input, winner, winnerFrequency,
                                         winnerViolations, 1, rivalCount, rival, rivalFrequency, rivalViolations,
                                         TmpFile, DocFile, HTMFile, algorithmName, RunningFactorialTypology,
                                         PatternNumber, false, false);
    }
  }
  if (!anyChosen)
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                            "No such tableaux could be created.  You may wish to remedy this PARAby adding more "
                            "candidates to your input file.");
}

}  // namespace Fred
