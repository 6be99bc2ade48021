/*
 * Keeps the typology module's own copy of the input data and the storage rules of PatternTable.
 * CopyTheData sizes the module's arrays anew and fills them from its arguments;
 * TakeAPrioriRankings comes after it, because it goes by the NumberOfConstraints set there. Reset
 * empties the same variables and puts the memory and file-opening settings back. The table's
 * methods decide how far its single block of cells may grow under an optional byte bound and turn
 * a form and a pattern number into a place in that block.
 */
#include <algorithm>
#include <new>

#include "core/state.h"
#include "input/digest.h"
#include "typology/output_files.h"
#include "typology/typology.h"
#include "typology/typology_report.h"

namespace FactorialTypology {

int32_t NumberOfForms = 0, NumberOfConstraints = 0;
Array1<std::string> ConstraintName, Abbrev;
Array1<std::string> InputForm, Winner;
Array1<double> WinnerFrequency;
Array2<int32_t> WinnerViolations;
int32_t MaximumNumberOfCandidates = 0;
Array1<int32_t> NumberOfCandidates;
Array2<std::string> Candidate;
Array2<double> CandidateFrequency;
Array3<int32_t> CandidateViolations;
int32_t TmpFile = 0, DocFile = 0, HTMFile = 0;
bool APrioriInForce = false;
std::vector<std::pair<int32_t, int32_t>> APrioriPairs;

SearchReached Reached;

// Works as a hint: under a bound (bound_ of 0 or more) the request is cut to what MostCells allows
// instead of failing, and a request within the present capacity changes nothing.
void PatternTable::Reserve(std::size_t patterns) {
  std::size_t cells = patterns * static_cast<std::size_t>(forms_);
  if (bound_ >= 0) cells = std::min(cells, MostCells());
  if (cells > cells_.capacity()) cells_.reserve(cells);
}

// Makes room for at least one more pattern, doubling the capacity so that repeated growth stays
// cheap. With 3 forms and 6 cells filling a capacity of 6, needed is 9 and the doubled size 12. A
// bound that allows 10 cells gives 10, still enough; one that allows 8 throws bad_alloc before
// anything is reserved.
void PatternTable::Grow() {
  const std::size_t needed = cells_.size() + static_cast<std::size_t>(forms_);
  std::size_t cells = std::max(needed, 2 * cells_.capacity());
  if (bound_ >= 0) cells = std::min(cells, MostCells());
  if (cells < needed) throw std::bad_alloc();
  cells_.reserve(cells);
}

std::size_t PatternTable::MostCells() const {
  // The old room is still held while the cells move into the new.
  const long long free = bound_ - besides_ - Bytes();
  // Zero or less must be caught before the cast, since a negative value would become a huge
  // unsigned one. With 400 bytes free the answer is 100 cells of 4 bytes.
  return free <= 0 ? 0 : static_cast<std::size_t>(free) / sizeof(int32_t);
}

// Both subscripts count from 1, and a pattern's forms lie side by side. With 3 forms, form 2 of
// pattern 2 is cell (2 - 1) * 3 + (2 - 1) = 4.
int32_t PatternTable::operator()(int32_t i, int32_t p) const {
  if (i < 1 || i > forms_) platform::RaiseSubscript(i, forms_);
  if (p < 1 || p > NumberOfPatterns()) platform::RaiseSubscript(p, NumberOfPatterns());
  return cells_[static_cast<std::size_t>(p - 1) * forms_ + (i - 1)];
}

void CopyTheData(int32_t NumberOfForms_, int32_t NumberOfConstraints_, const Array1<std::string>& InputForm_,
                 const Array1<std::string>& Winner_, const Array1<double>& WinnerFrequency_,
                 const Array2<int32_t>& WinnerViolations_, const Array1<int32_t>& NumberOfRivals,
                 const Array2<std::string>& Rival, const Array2<double>& RivalFrequency,
                 const Array3<int32_t>& RivalViolations, const Array1<std::string>& ConstraintName_,
                 const Array1<std::string>& Abbrev_, int32_t TmpFile_, int32_t DocFile_, int32_t HTMFile_) {
  const int32_t n = NumberOfConstraints_, forms = NumberOfForms_;
  // What an earlier run reached must not carry over to the new data.
  Reached = SearchReached();
  NumberOfConstraints = n;
  ConstraintName.ReDim(n);
  Abbrev.ReDim(n);
  for (int32_t c = 1; c <= n; ++c) {
    ConstraintName(c) = ConstraintName_(c);
    Abbrev(c) = Abbrev_(c);
  }
  NumberOfForms = forms;
  InputForm.ReDim(forms);
  Winner.ReDim(forms);
  WinnerFrequency.ReDim(forms);
  WinnerViolations.ReDim(forms, n);
  for (int32_t i = 1; i <= forms; ++i) {
    InputForm(i) = InputForm_(i);
    Winner(i) = Winner_(i);
    WinnerFrequency(i) = WinnerFrequency_(i);
    for (int32_t c = 1; c <= n; ++c) WinnerViolations(i, c) = WinnerViolations_(i, c);
  }
  // With at most 4 rivals for any form the second dimension is 5, while the loop below fills no
  // more than the first 4.
  MaximumNumberOfCandidates = Form1::FindMaximumNumberOfRivals(NumberOfRivals) + 1;
  const int32_t m = MaximumNumberOfCandidates;
  NumberOfCandidates.ReDim(forms);
  Candidate.ReDim(forms, m);
  CandidateFrequency.ReDim(forms, m);
  CandidateViolations.ReDim(forms, m, n);
  for (int32_t i = 1; i <= forms; ++i) {
    // Counts the rivals alone; the winner is kept apart in Winner and WinnerViolations.
    NumberOfCandidates(i) = NumberOfRivals(i);
    for (int32_t r = 1; r <= NumberOfRivals(i); ++r) {
      Candidate(i, r) = Rival(i, r);
      CandidateFrequency(i, r) = RivalFrequency(i, r);
      for (int32_t c = 1; c <= n; ++c) CandidateViolations(i, r, c) = RivalViolations(i, r, c);
    }
  }
  TmpFile = TmpFile_;
  DocFile = DocFile_;
  HTMFile = HTMFile_;
}

void TakeAPrioriRankings(bool inForce) {
  APrioriInForce = inForce;
  // Cleared before the early return, so that switching the rankings off leaves no pairs from an
  // earlier call.
  APrioriPairs.clear();
  if (!inForce) return;
  const auto& matrix = Module1::APrioriRanking;
  // Both limits are tested, so a matrix smaller than the number of constraints is read only as far
  // as it goes. Pairs come out row by row: entries (1,3) and (2,1) give {1,3}, then {2,1}.
  for (int32_t m = 1; m <= NumberOfConstraints && m <= matrix.UBound(1); ++m)
    for (int32_t x = 1; x <= NumberOfConstraints && x <= matrix.UBound(2); ++x)
      if (matrix(m, x)) APrioriPairs.emplace_back(m, x);
}

void Reset() {
  NumberOfForms = NumberOfConstraints = MaximumNumberOfCandidates = 0;
  ConstraintName = Abbrev = InputForm = Winner = Array1<std::string>();
  WinnerFrequency = Array1<double>();
  WinnerViolations = Array2<int32_t>();
  NumberOfCandidates = Array1<int32_t>();
  Candidate = Array2<std::string>();
  CandidateFrequency = Array2<double>();
  CandidateViolations = Array3<int32_t>();
  TmpFile = DocFile = HTMFile = 0;
  APrioriInForce = false;
  APrioriPairs.clear();
  Reached = SearchReached();
  SimulateMemoryForPatterns(-1);
  // This limit can be lowered by tests, so it goes back to its full value with the data.
  ListingLimitBytes = kListingLimitBytes;
  SetOpenerForTests(nullptr);
}

}  // namespace FactorialTypology
