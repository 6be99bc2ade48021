/*
 * Turns the final ranking values into the part of the report that shows the learned grammar at
 * work. One strict order, SlotFiller, is made from RankingValue at the start and handed to the
 * headings, the choice of winners, the pairwise section and the active list, so these agree on how
 * ties were broken. The strata given to the tableau printer are worked out separately by
 * StrataByValue. Column headings are indexed by constraint number, not by place in the order, so
 * they stay matched to ConstraintName.
 */
#include "gla/approximate_tableaux.h"

#include <vector>

#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "gla/after_learning.h"
#include "gla/gla_state.h"
#include "gla/grammar_test.h"
#include "gla/pairwise.h"
#include "gla/probability_table.h"
#include "gla/report.h"
#include "gla/window.h"
#include "report/print_tableaux.h"
#include "report/result_files.h"
#include "report/table.h"

namespace GLA {

// Each pass gives the next position to the largest value not yet placed. A position of 0 means
// "not placed", so the array has to start out as zeros. Values 90, 100, 100 give positions 3, 1,
// 2: the strict comparison lets the earlier of two equal constraints keep its claim.
Array1<int32_t> StrataByValue(const Array1<double>& RankingValue, int32_t n) {
  Array1<int32_t> stratum(n);
  for (int32_t s = 1; s <= n; ++s) {
    double best = -1000000;
    int32_t kept = 0;
    for (int32_t c = 1; c <= n; ++c)
      if (stratum(c) == 0 && RankingValue(c) > best) {
        best = RankingValue(c);
        kept = c;
      }
    // When only values at or below the starting floor are left, nothing was picked and there is no
    // element to number.
    if (kept > 0) stratum(kept) = s;
  }
  return stratum;
}

// With SlotFiller 3, 1, 2, constraint 3 is compared with 1, constraint 1 with 2, and constraint 2
// gets its bare name because nothing stands below it. SlotFiller must run from highest to lowest,
// or the differences looked up would be negative.
Array1<std::string> HeadingLabels(const Array1<int32_t>& SlotFiller) {
  const int32_t N = NumberOfConstraints;
  Array1<std::string> label(N);
  for (int32_t i = 1; i <= N - 1; ++i) {
    const int32_t c = SlotFiller(i);
    const int32_t row = ProbabilityRow(RankingValue(c) - RankingValue(SlotFiller(i + 1)), kProbabilityRows);
    label(c) = row == 0 ? Abbrev(c) + "(1)" : Abbrev(c) + " (" + vb::Trim(ProbabilityText(row)) + ")";
  }
  // The guard matters with no constraints at all, when SlotFiller(0) would be read.
  if (N >= 1) label(SlotFiller(N)) = Abbrev(SlotFiller(N));
  return label;
}

namespace {

// A candidate's name, with its share of the grammar test when it won any.
std::string NameWithProportion(int32_t f, int32_t c) {
  const double p = GeneratedProportion(f, c);
  return p > 0 ? Rival(f, c) + " (" + num::ThreeDecPlaces(p) + ")" : Rival(f, c);
}

// The winner shown is the candidate that the learned order selects, which need not be the one that
// the input file favours.
void PrintTheApproximateTableaux(const Array1<int32_t>& SlotFiller) {
  const int32_t F = NumberOfForms, N = NumberOfConstraints, R = MaximumNumberOfRivals;
  const Array1<int32_t> stratum = StrataByValue(RankingValue, N);
  const Array1<std::string> labels = HeadingLabels(SlotFiller);
  // One element longer than N so that slots count from 1; element 0 is unused.
  std::vector<int32_t> order(static_cast<std::size_t>(N) + 1);
  for (int32_t k = 1; k <= N; ++k) order[static_cast<std::size_t>(k)] = SlotFiller(k);
  Array1<std::string> winner(F);
  Array2<int32_t> winnerViolations(F, N);
  Array2<std::string> rival(F, R);
  Array3<int32_t> rivalViolations(F, R, N);
  for (int32_t f = 1; f <= F; ++f) {
    const int32_t w = OutputUnder(NumberOfRivals(f), N, order.data(),
                                  [f](int32_t c, int32_t k) { return RivalViolations(f, c, k); });
    winner(f) = NameWithProportion(f, w);
    for (int32_t c = 1; c <= N; ++c) winnerViolations(f, c) = RivalViolations(f, w, c);
    int32_t r = 0;
    // The candidates other than w are renumbered without a gap: with three rivals and w = 2,
    // candidates 0, 1 and 3 become rivals 1, 2 and 3. One of the NumberOfRivals(f) + 1 candidates
    // is left out, so NumberOfRivals still gives the right count for the printer.
    for (int32_t c = 0; c <= NumberOfRivals(f); ++c) {
      if (c == w) continue;
      ++r;
      rival(f, r) = NameWithProportion(f, c);
      for (int32_t k = 1; k <= N; ++k) rivalViolations(f, r, k) = RivalViolations(f, c, k);
    }
  }
  // Leaves out the tableaux alone; the caller still prints the pairwise probabilities and the
  // active constraints.
  if (!mnuIncludeTableaux.Checked()) return;
  // No sorted copy of the input from here: these names carry the test's proportions.
  PrintTableaux::PrintRankedTableaux(F, N, ConstraintName, labels, stratum, InputForm, winner, WinnerFrequency,
                                     winnerViolations, R, NumberOfRivals, rival, RivalFrequency, rivalViolations,
                                     TmpFile, DocFile, HTMFile, "Gradual Learning Algorithm", false, 0, false,
                                     false);
}

}  // namespace

std::string ActiveLabel(bool MyBoolean) { return MyBoolean ? "Active  " : "Inactive"; }

void PrintActiveConstraints(const Array1<int32_t>& SlotFiller, const Array1<bool>& Active) {
  const int32_t N = NumberOfConstraints;
  Module1::WriteLine(DocFile);
  Module1::WriteLine(DocFile, "\\ks");
  Module1::WriteLine(TmpFile);
  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Active Constraints");
  Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                          "A constraint is active if it causes the winning candidate to defeat a rival PARAin at "
                          "least one competition.");
  Module1::WriteLine(DocFile);
  Module1::WriteLine(DocFile, "\\ts2");
  Module1::WriteLine(DocFile, "Constraint\tStatus");
  platform::Array2<std::string> table(2, N);
  for (int32_t i = 1; i <= N; ++i) {
    const int32_t c = SlotFiller(i);
    // The label is padded to a fixed width, so "Active  " is cut to "Active" before it goes into a
    // table cell.
    const std::string status = vb::RTrim(ActiveLabel(Active(c)));
    Module1::WriteLine(DocFile, Module1::SmallCapsStart + ConstraintName(c) + Module1::SmallCapsEnd + "\t" + status);
    table(1, i) = ConstraintName(c);
    table(2, i) = status;
  }
  // The document's rows were already written in the loop, with small capitals, so -1 stands where
  // its file number would go and the table reaches only the other two files.
  s::PrintTable(-1, TmpFile, HTMFile, table, false, false, false);
  Module1::WriteLine(DocFile, "\\te\\ke");
  Module1::WriteLine(TmpFile);
}

void PrepareApproximateTableaux() {
  const Array1<int32_t> SlotFiller = RankedOrder(RankingValue, NumberOfConstraints);
  LookUpProbabilities();
  PrintTheApproximateTableaux(SlotFiller);
  PrintPairwiseRankingProbabilities(SlotFiller);
  PrintActiveConstraints(SlotFiller, ActiveConstraint);
}

}  // namespace GLA
