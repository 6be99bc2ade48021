/*
 * Measures how well a set of ranking values reproduces the input frequencies, then reports the
 * match. On each trial RunGrammarTest adds fresh noise to the values, sorts the constraints, finds
 * the output of every input through OutputUnder and counts the wins; afterwards it turns wins and
 * frequencies into proportions and sums their squared differences. PrintMatchup reads those counts
 * together with the shared GeneratedProportion, so it has to follow the trials, and GLATestGrammar
 * keeps that order.
 */
#include "gla/grammar_test.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "gla/after_learning.h"
#include "gla/gla_state.h"
#include "gla/learning.h"
#include "gla/progress.h"
#include "platform/events.h"
#include "platform/files.h"
#include "report/print_tableaux_cells.h"
#include "report/result_files.h"
#include "report/table.h"
#include "report/transliteration.h"

namespace GLA {

namespace {

const std::string kTab = "\t";

using PrintTableaux::cells::Blanks;

// The candidates' violations laid out flat, input by input: the test's passes over every input of
// every trial read nothing else.
struct CandidateRows {
  int32_t n;
  std::vector<int32_t> first;  // per input: the row of its candidate 0
  std::vector<int32_t> violations;

  // Copies the violations once, so it must be built after the tableaux are final. With 2 rivals
  // for input 1 and 1 rival for input 2, first[1] is 0, first[2] is 3 and rows ends at 5, since
  // each winner takes a row too.
  CandidateRows() : n(NumberOfConstraints), first(static_cast<std::size_t>(NumberOfForms) + 1, 0) {
    int32_t rows = 0;
    for (int32_t f = 1; f <= NumberOfForms; ++f) {
      first[f] = rows;
      rows += NumberOfRivals(f) + 1;
    }
    violations.assign(static_cast<std::size_t>(rows) * (n + 1), 0);
    for (int32_t f = 1; f <= NumberOfForms; ++f)
      for (int32_t c = 0; c <= NumberOfRivals(f); ++c)
        for (int32_t k = 1; k <= n; ++k) violations[Cell(f, c, k)] = RivalViolations(f, c, k);
  }
  // Rows are n + 1 wide because constraints count from 1. With n = 4 and first[2] = 3, constraint
  // 3 of candidate 1 of input 2 is at (3 + 1) * 5 + 3 = 23.
  std::size_t Cell(int32_t f, int32_t c, int32_t k) const {
    return static_cast<std::size_t>(first[f] + c) * (n + 1) + k;
  }
  // Candidate c of input f, constraint k, as OutputUnder reads them.
  auto Of(int32_t f) const {
    // The returned function holds a bare pointer into violations, so it must not outlive this
    // object or a resize of the vector.
    const int32_t* base = violations.data() + static_cast<std::size_t>(first[f]) * (n + 1);
    const int32_t width = n + 1;
    return [base, width](int32_t c, int32_t k) { return base[c * width + k]; };
  }
};

// Every candidate other than the output marks the first constraint, in `order`, at which it
// differs from the output (there the output always does better).
template <class Violations>
void MarkActiveConstraints(int32_t rivals, int32_t n, int32_t output, const int32_t* order,
                           const Violations& violations, std::vector<char>& active) {
  // If the output has counts 0, 1, 0 in rank order and a rival 0, 2, 5, the second constraint is
  // marked and the third is not. A candidate with the same counts as the output marks nothing.
  for (int32_t c = 0; c <= rivals; ++c) {
    if (c == output) continue;
    for (int32_t k = 1; k <= n; ++k)
      if (violations(c, order[k]) != violations(output, order[k])) {
        active[static_cast<std::size_t>(order[k])] = 1;
        break;
      }
  }
}

void ShowTrialsCompleted(int32_t t, int32_t CyclesToTest) {
  ClearProgressBox();
  // The blanks around the counts are the number items' own.
  PrintInProgressBox("Completed" + num::PrintItem(t) + "test trials /" + num::PrintItem(CyclesToTest));
}

std::string Item(double x) { return num::PrintItem(x); }

// The nine headings must keep the order of the fields in PrintMatchup's tabbed row.
void WriteTabbedHeader() {
  Module1::WriteLine(TabbedOutputFile, "Input#\tInput\tCand#\tCand\tFreq. from input file\tLearning tokens\t"
                                       "Output of grammar test\tTarget proportion\tPredicted proportion");
}

void PrintMatchup(const GrammarTestCounts& counts) {
  const std::string& ss1 = Module1::SymbolTag1;
  const std::string& ss2 = Module1::SymbolTag2;

  // The plain file's column of numbers starts after the longest input or candidate.
  long width = 0;
  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    width = std::max(width, vb::Len(InputForm(i)));
    for (int32_t c = 0; c <= NumberOfRivals(i); ++c) width = std::max(width, vb::Len(s::IpaFontToPlainText(Rival(i, c))));
  }
  // The margin of 3 keeps the padding below from going negative: an input's heading pads by width
  // - Len - 3, which is 0 when that input is the longest item of all.
  width += 3;

  Module1::WriteLine(DocFile);
  Module1::WriteLine(DocFile, "\\ks");
  Module1::WriteLine(TmpFile);
  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Matchup to Input Frequencies");
  WriteTabbedHeader();

  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    // The first input's \ks was already written above, ahead of the section heading.
    if (i > 1) Module1::WriteLine(DocFile, "\\ks");
    Module1::WriteLine(DocFile, "\\ts5");
    Module1::WriteLine(DocFile, "/" + ss1 + InputForm(i) + ss2 + "/\tInput Frequencies\tGenerated Frequencies\t"
                                "Input Number (exact)\tGenerated Number");
    Module1::WriteLine(TmpFile);
    const std::string plainInput = s::IpaFontToPlainText(InputForm(i));
    Module1::WriteLine(TmpFile, "   /" + plainInput + "/ " + Blanks(width - vb::Len(InputForm(i)) - 3) +
                                    "Input Fr. Gen Fr.  Input #     Gen. #");

    // The first index is the column, the second the row. Row 1 holds the headings, so candidate c
    // goes to row c + 2.
    platform::Array2<std::string> table(5, NumberOfRivals(i) + 2);
    table(1, 1) = "/" + plainInput + "/";
    table(2, 1) = "Input Frequencies";
    table(3, 1) = "Generated Frequencies";
    table(4, 1) = "Input Number (exact)";
    table(5, 1) = "Generated Number";

    for (int32_t c = 0; c <= NumberOfRivals(i); ++c) {
      const std::string target = num::ThreeDecPlaces(counts.TargetProportion(i, c));
      const std::string generated = num::ThreeDecPlaces(GeneratedProportion(i, c));
      const int32_t tokens = LearningTokens(i, c), wins = counts.TestWins(i, c);
      Module1::WriteLine(DocFile, ss1 + Rival(i, c) + ss2 + kTab + target + kTab + generated + kTab +
                                      std::to_string(tokens) + kTab + std::to_string(wins));
      const std::string plain = s::IpaFontToPlainText(Rival(i, c));
      Module1::WriteLine(TmpFile, "   " + plain + Blanks(width + 2 - vb::Len(plain)) + target + "   " + generated +
                                      "   " + num::Int8(tokens) + "   " + num::Int8(wins));
      Module1::WriteLine(TabbedOutputFile, Item(i) + kTab + InputForm(i) + kTab + Item(c) + kTab + Rival(i, c) + kTab +
                                               Item(CandidateFrequency(i, c)) + kTab + Item(tokens) + kTab +
                                               Item(wins) + kTab + Item(counts.TargetProportion(i, c)) + kTab +
                                               Item(GeneratedProportion(i, c)));
      table(1, c + 2) = Rival(i, c);
      table(2, c + 2) = target;
      table(3, c + 2) = generated;
      table(4, c + 2) = std::to_string(tokens);
      table(5, c + 2) = std::to_string(wins);
    }
    if (HTMFile > 0) s::PrintTableAsHtml(table, HTMFile, true, false, true);
    Module1::WriteLine(DocFile, "\\te\\ke");
  }
}

}  // namespace

// The parameter RankingValue hides the shared array of that name, so the values tested are the
// caller's. Proportions and TotalCandidates are overwritten at every call, while earlier marks in
// ActiveConstraint remain.
GrammarTestCounts RunGrammarTest(const Array1<double>& RankingValue, int32_t CyclesToTest, bool showProgress) {
  const int32_t F = NumberOfForms, R = MaximumNumberOfRivals, N = NumberOfConstraints;
  GrammarTestCounts counts;
  counts.TestWins.ReDim(F, R);
  counts.TargetProportion.ReDim(F, R);
  GeneratedProportion.ReDim(F, R);
  std::vector<double> SelectionPoint(static_cast<std::size_t>(N) + 1);
  std::vector<int32_t> RankOrder(static_cast<std::size_t>(N) + 1);
  std::vector<char> active(static_cast<std::size_t>(N) + 1, 0);
  if (showProgress) {
    ClearProgressBox();
    PrintInProgressBox("Testing the grammar...");
  }

  // The flag is read once, before the first trial. If it is already cleared, all win counts stay 0
  // and the proportions below take their zero branch.
  if (GLARunning) {
    const CandidateRows rows;
    int32_t nextMark = 500, sinceYield = 0;
    for (int32_t t = 1; t <= CyclesToTest; ++t) {
      if (showProgress && t == nextMark) {
        ShowTrialsCompleted(t, CyclesToTest);
        nextMark += 500;
      }
      for (int32_t k = 1; k <= N; ++k) {
        SelectionPoint[k] = RankingValue(k) + Gaussian();
        RankOrder[k] = k;
      }
      // Sorts the points from highest to lowest and carries the constraint numbers along. Points
      // 3, 5, 4 become 5, 3, 4 and then 5, 4, 3, which leaves RankOrder as 2, 3, 1.
      for (int32_t i = 2; i <= N; ++i)
        for (int32_t j = 1; j < i; ++j)
          if (SelectionPoint[j] < SelectionPoint[i]) {
            std::swap(SelectionPoint[j], SelectionPoint[i]);
            std::swap(RankOrder[j], RankOrder[i]);
          }
      for (int32_t f = 1; f <= F; ++f) {
        const auto violations = rows.Of(f);
        const int32_t output = OutputUnder(NumberOfRivals(f), N, RankOrder.data(), violations);
        MarkActiveConstraints(NumberOfRivals(f), N, output, RankOrder.data(), violations, active);
        ++counts.TestWins(f, output);
      }
      if (sinceYield < 500) {
        ++sinceYield;
      } else {
        platform::DoEvents();
        sinceYield = 0;
      }
    }
  }
  for (int32_t k = 1; k <= N; ++k)
    if (active[static_cast<std::size_t>(k)]) ActiveConstraint(k) = true;

  // A test of no trials (none asked for, or the run stopped before it) generates nothing.
  for (int32_t f = 1; f <= F; ++f) {
    double trials = 0, frequencies = 0;
    for (int32_t c = 0; c <= NumberOfRivals(f); ++c) {
      trials += counts.TestWins(f, c);
      frequencies += CandidateFrequency(f, c);
    }
    for (int32_t c = 0; c <= NumberOfRivals(f); ++c) {
      // Wins of 750 and 250 give 0.75 and 0.25; frequencies of 8 and 2 give 0.8 and 0.2. The
      // totals are doubles, which keeps the division from being an integer one, and a total of 0
      // gives 0 instead of a division by zero.
      GeneratedProportion(f, c) = trials > 0 ? counts.TestWins(f, c) / trials : 0;
      counts.TargetProportion(f, c) = frequencies > 0 ? CandidateFrequency(f, c) / frequencies : 0;
    }
  }

  TotalCandidates = 0;
  for (int32_t f = 1; f <= F; ++f) {
    for (int32_t c = 0; c <= NumberOfRivals(f); ++c) {
      const double e = counts.TargetProportion(f, c) - GeneratedProportion(f, c);
      // With targets 0.8 and 0.2 against 0.75 and 0.25, the input adds 0.0025 twice, 0.005 in all.
      counts.SumOfSquaredErrors += e * e;
    }
    TotalCandidates += NumberOfRivals(f) + 1;
  }
  return counts;
}

double GLATestGrammar(Array1<double>& RankingValue, bool ShouldIPrint, int32_t CyclesToTest) {
  GrammarTestCounts counts = RunGrammarTest(RankingValue, CyclesToTest, ShouldIPrint);
  if (ShouldIPrint) {
    PrintMatchup(counts);
    if (TabbedOutputFile > 0) Module1::HoldSideFile(TabbedOutputFile);
    // 0 marks a file that is not open, so the number is cleared once HoldSideFile has been given
    // it.
    TabbedOutputFile = 0;
  }
  return counts.SumOfSquaredErrors;
}

}  // namespace GLA
