/*
 * Builds the table twice, once with bare names and once with small-capitals markers, because the
 * word processor table is printed by a call of its own. The cells come from
 * Module1::APrioriRanking and the names from Data, so both must be filled beforehand. After a GLA
 * run a closing sentence adds the value that implemented the rankings.
 */
#include "core/form1_state.h"
#include "core/learners.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "platform/files.h"
#include "ranking/apriori.h"
#include "report/result_files.h"
#include "report/table.h"

namespace Form1 {

void PrintOutTheAprioriRankings(int& TmpFile, int& DocFile, int& HTMFile) {
  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "A Priori Rankings");
  Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                          "In the following table, \"yes\" means that the constraint of the indicated row "
                          "PARAwas marked a priori to dominate the constraint in the given column.");

  const int32_t n = Data.NumberOfConstraints;
  const Array1<std::string>& Abbrev = Data.Abbrev;
  const auto& matrix = Module1::APrioriRanking;
  // A pair outside the matrix bounds counts as not ranked, so a matrix smaller than n by n gives
  // blank cells instead of a read out of range.
  auto ranked = [&](int32_t i, int32_t j) { return i <= matrix.UBound(1) && j <= matrix.UBound(2) && matrix(i, j); };
  auto smallCaps = [](const std::string& name) { return Module1::SmallCapsStart + name + Module1::SmallCapsEnd; };

  Array2<std::string> plain(n + 1, n + 1), doc(n + 1, n + 1);
  for (int32_t k = 1; k <= n; ++k) {
    plain(1 + k, 1) = plain(1, 1 + k) = Abbrev(k);
    doc(1 + k, 1) = doc(1, 1 + k) = smallCaps(Abbrev(k));
  }
  // The first index of a table is the column and the second the row, the reverse of the matrix:
  // matrix(2, 3) puts "yes" at (4, 3), under constraint 3 in the row of constraint 2.
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j)
      if (ranked(i, j)) plain(1 + j, 1 + i) = doc(1 + j, 1 + i) = "yes";

  s::PrintTableForWordProcessor(doc, DocFile, false, false, false);
  s::PrintTable(-1, TmpFile, HTMFile, plain, false, false, true);

  // A typology run after a GLA run has no ranking values.
  if (Module1::AlgorithmName == "GLA" && !RunningFactorialTypology) {
    platform::files::WriteLine(TmpFile);
    Module1::PrintParagraph(
        DocFile, TmpFile, HTMFile,
        "  An a priori ranking was implemented as a minimal difference PARA  in ranking values of " +
            vb::Trim(GLA::ValueThatImplementsAPrioriRankingsText()) + ".");
  }
}

}  // namespace Form1
