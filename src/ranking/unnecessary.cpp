#include "ranking/unnecessary.h"

#include <algorithm>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/vbstring.h"
#include "report/result_files.h"
#include "report/table.h"


namespace Form1 {

namespace {

bool SilentRanking(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                   const Array2<int32_t>& WinnerViolations, const Array3<int32_t>& RivalViolations,
                   bool withAPriori) {
  const int32_t n = Data.NumberOfConstraints;
  Array1<int32_t> strata(n);
  Array2<bool> unexplained(NumberOfForms, RivalViolations.UBound(2));
  for (int32_t i = 1; i <= NumberOfForms; ++i)
    for (int32_t j = 1; j <= NumberOfRivals(i); ++j) unexplained(i, j) = true;
  Array1<bool> excluded(n);
  for (int32_t stratum = 1;; ++stratum) {
    for (int32_t k = 1; k <= n; ++k) excluded(k) = false;
    for (int32_t i = 1; i <= NumberOfForms; ++i)
      for (int32_t j = 1; j <= NumberOfRivals(i); ++j) {
        if (!unexplained(i, j)) continue;
        for (int32_t k = 1; k <= n; ++k)
          if (strata(k) == 0 && RivalViolations(i, j, k) < WinnerViolations(i, k)) excluded(k) = true;
      }
    if (withAPriori)
      for (int32_t l = 1; l <= n; ++l) {
        if (strata(l) != 0) continue;
        for (int32_t m = 1; m <= n; ++m)
          if (Module1::APrioriRanking(l, m)) excluded(m) = true;
      }
    bool someExcluded = false, somePlaced = false;
    for (int32_t k = 1; k <= n; ++k) {
      if (strata(k) != 0) continue;
      if (excluded(k)) {
        someExcluded = true;
      } else {
        strata(k) = stratum;
        somePlaced = true;
      }
    }
    if (!someExcluded) return true;
    if (!somePlaced) return false;
    for (int32_t k = 1; k <= n; ++k) {
      if (strata(k) != stratum) continue;
      for (int32_t i = 1; i <= NumberOfForms; ++i)
        for (int32_t j = 1; j <= NumberOfRivals(i); ++j)
          if (WinnerViolations(i, k) < RivalViolations(i, j, k)) unexplained(i, j) = false;
    }
  }
}

// The data with the violations of every constraint marked in `removed` set to 0.
struct Trial {
  Array2<int32_t> winner;
  Array3<int32_t> rival;
};

void FillTrial(Trial& t, const Array1<bool>& removed, const Array2<int32_t>& WinnerViolations,
               const Array1<int32_t>& NumberOfRivals, const Array3<int32_t>& RivalViolations) {
  const int32_t n = Data.NumberOfConstraints;
  for (int32_t i = 1; i <= Data.NumberOfForms; ++i) {
    for (int32_t k = 1; k <= n; ++k) t.winner(i, k) = removed(k) ? 0 : WinnerViolations(i, k);
    for (int32_t j = 1; j <= NumberOfRivals(i); ++j)
      for (int32_t k = 1; k <= n; ++k) t.rival(i, j, k) = removed(k) ? 0 : RivalViolations(i, j, k);
  }
}

bool SomeRivalTies(const Trial& t, const Array1<int32_t>& NumberOfRivals) {
  for (int32_t i = 1; i <= Data.NumberOfForms; ++i)
    for (int32_t j = 1; j <= NumberOfRivals(i); ++j) {
      bool same = true;
      for (int32_t k = 1; k <= Data.NumberOfConstraints && same; ++k)
        same = t.rival(i, j, k) == t.winner(i, k);
      if (same) return true;
    }
  return false;
}

bool GrammarWorks(const Trial& t, const Array1<int32_t>& NumberOfRivals) {
  if (SomeRivalTies(t, NumberOfRivals)) return false;
  return mnuConstrainAlgorithmsByAPrioriRankings.Checked()
             ? FastRCDWithAPrioriRankings(Data.NumberOfForms, NumberOfRivals, t.winner, t.rival)
             : FastRCD(Data.NumberOfForms, NumberOfRivals, t.winner, t.rival);
}

}  // namespace

bool FastRCD(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals, const Array2<int32_t>& WinnerViolations,
             const Array3<int32_t>& RivalViolations) {
  return SilentRanking(NumberOfForms, NumberOfRivals, WinnerViolations, RivalViolations, false);
}

bool FastRCDWithAPrioriRankings(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                                const Array2<int32_t>& WinnerViolations, const Array3<int32_t>& RivalViolations) {
  return SilentRanking(NumberOfForms, NumberOfRivals, WinnerViolations, RivalViolations, true);
}

void FindUnnecessaryConstraints(const Array1<std::string>& ConstraintName, const Array1<std::string>& Abbrev,
                                const Array2<int32_t>& WinnerViolations, const Array1<int32_t>& NumberOfRivals,
                                const Array3<int32_t>& RivalViolations) {
  const int32_t n = Data.NumberOfConstraints;
  const int32_t forms = Data.NumberOfForms;
  Array1<bool> necessary(n), showsFaithfulness(n), removed(n);
  Trial trial{Array2<int32_t>(forms, n), Array3<int32_t>(forms, Data.MaximumNumberOfRivals, n)};

  for (int32_t c = 1; c <= n; ++c) {
    for (int32_t k = 1; k <= n; ++k) removed(k) = k == c;
    FillTrial(trial, removed, WinnerViolations, NumberOfRivals, RivalViolations);
    necessary(c) = !GrammarWorks(trial, NumberOfRivals);
  }

  int32_t unnecessaryCount = 0;
  for (int32_t k = 1; k <= n; ++k) {
    removed(k) = !necessary(k);
    if (removed(k)) ++unnecessaryCount;
  }
  bool enMasse = false;
  if (unnecessaryCount >= 2) {
    FillTrial(trial, removed, WinnerViolations, NumberOfRivals, RivalViolations);
    enMasse = GrammarWorks(trial, NumberOfRivals);
  }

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
    std::string plain = "   " + Abbrev(k) + vb::Space(w + 2 - vb::Len(Abbrev(k)));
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
