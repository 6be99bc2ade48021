// The factorial typology's own copy of the loaded data, the preparation of its candidate lists,
// the search for every output pattern that some ranking derives, and the grammar of one pattern.
// Plain C++: the search tells its progress through callbacks and touches no control, so tests and
// benchmarks run it as it is.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/tableau_data.h"

namespace FactorialTypology {

// The copy, re-made at the start of every run; data from index 1. Each input's marked winner is
// its candidate 1. A candidate's name, frequency and violations always move together.
extern int32_t NumberOfForms, NumberOfConstraints;
extern Array1<std::string> ConstraintName, Abbrev;
extern Array1<std::string> InputForm, Winner;
extern Array1<double> WinnerFrequency;
extern Array2<int32_t> WinnerViolations;          // (input, constraint)
extern int32_t MaximumNumberOfCandidates;         // the largest rival count plus 1
extern Array1<int32_t> NumberOfCandidates;        // per input
extern Array2<std::string> Candidate;             // (input, candidate)
extern Array2<double> CandidateFrequency;         // (input, candidate)
extern Array3<int32_t> CandidateViolations;       // (input, candidate, constraint)
extern int32_t TmpFile, DocFile, HTMFile;

// The a priori rankings the run honours, taken once when its search starts: (m, x) where m must
// outrank x. APrioriInForce is False when the run considers all rankings.
extern bool APrioriInForce;
extern std::vector<std::pair<int32_t, int32_t>> APrioriPairs;

// The output patterns: for each pattern the index of the candidate it chooses for every input.
// Room grows as patterns are added, within a bound when one is set.
class PatternTable {
 public:
  explicit PatternTable(int32_t numberOfForms = 0) : forms_(numberOfForms) {}
  int32_t NumberOfPatterns() const { return forms_ == 0 ? 0 : static_cast<int32_t>(cells_.size() / forms_); }
  int32_t NumberOfForms() const { return forms_; }
  // The candidate that pattern p chooses for input i (both from 1); fault 9 outside the table.
  int32_t operator()(int32_t i, int32_t p) const;
  // Appends a pattern: choices[0] for input 1 and so on, NumberOfForms() entries. Past the bound it
  // fails as an allocation does (std::bad_alloc).
  void Add(const int32_t* choices) {
    if (cells_.capacity() - cells_.size() < static_cast<std::size_t>(forms_)) Grow();
    cells_.insert(cells_.end(), choices, choices + forms_);
  }
  const int32_t* Row(int32_t p) const { return cells_.data() + static_cast<std::size_t>(p - 1) * forms_; }
  // Room for this many patterns, or for as many as the bound allows.
  void Reserve(std::size_t patterns);
  // While its room grows, the table's old and new room together with `besides` bytes held
  // elsewhere stay within `bytes`.
  void Bound(long long bytes, long long besides) {
    bound_ = bytes;
    besides_ = besides;
  }
  // The bytes of its room.
  long long Bytes() const { return static_cast<long long>(cells_.capacity() * sizeof(int32_t)); }

 private:
  void Grow();
  // Cells the room may grow to while the bound holds.
  std::size_t MostCells() const;
  int32_t forms_;
  std::vector<int32_t> cells_;
  long long bound_ = -1, besides_ = 0;
};

// The typology does not fit in the memory it can have here; what() is the message for the user,
// which says how far the search came.
class TooLargeToCompute : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How far this run's search came: the patterns of inputs 1 to Input (0 before it began).
struct SearchReached {
  int32_t Input = 0;
  int32_t Patterns = 0;
};
extern SearchReached Reached;
// The message of a run that ran out of memory once the search was over or before it began.
TooLargeToCompute TooLargeToReport();
// Tests: the bytes the pattern tables may take together; negative: half of the memory the
// process can still take when the search starts.
void SimulateMemoryForPatterns(long long bytes);

// Copies the main window's data (candidates = rivals, index for index) and the file numbers.
void CopyTheData(int32_t NumberOfForms, int32_t NumberOfConstraints, const Array1<std::string>& InputForm,
                 const Array1<std::string>& Winner, const Array1<double>& WinnerFrequency,
                 const Array2<int32_t>& WinnerViolations, const Array1<int32_t>& NumberOfRivals,
                 const Array2<std::string>& Rival, const Array2<double>& RivalFrequency,
                 const Array3<int32_t>& RivalViolations, const Array1<std::string>& ConstraintName,
                 const Array1<std::string>& Abbrev, int32_t TmpFile, int32_t DocFile, int32_t HTMFile);
// Each input's marked winner becomes its candidate 1, the others move one index up.
void PutWinnersAmongCandidates();
// Reports every pair of candidates of one input with one violation profile and asks what to do:
// True when the user chose to merge them. Cancel ends the program at once.
bool CheckForDuplicateViolationProfiles(int32_t NumberOfForms, const Array1<std::string>& InputForm,
                                        const Array1<int32_t>& NumberOfCandidates,
                                        const Array2<std::string>& Candidate,
                                        const Array3<int32_t>& CandidateViolations, int32_t DocFile,
                                        int32_t TmpFile, int32_t HTMFile);
// Merges each input's candidates of one profile into the first of them, whose name gets " & " and
// the others' names, and whose frequency is the sum of theirs.
void MergeDuplicateCandidates(int32_t NumberOfForms, int32_t MaximumNumberOfCandidates,
                              Array1<int32_t>& NumberOfCandidates, Array2<std::string>& Candidate,
                              Array3<int32_t>& CandidateViolations, int32_t NumberOfConstraints);
// Takes the a priori rankings in force from Module1::APrioriRanking (or none) for the whole run.
void TakeAPrioriRankings(bool inForce);

// What the search tells while it works: the start of the extension step for input t (t from 2),
// and, within a long step, a moment to yield (at least every 100 ms).
struct SearchProgress {
  std::function<void(int32_t t)> StepStarts;
  std::function<void()> Yield;
};
// Every output pattern of the prepared data under the rankings in force. Afterwards each input's
// candidates stand in this order: those that some ranking lets win, then those that none does.
// When the patterns would outgrow their bound, or an allocation fails, it raises TooLargeToCompute.
PatternTable FindOutputPatterns(const SearchProgress& progress = {});

// The grammar that Recursive Constraint Demotion finds for one tableau set (winners apart, rivals
// from 1), under the a priori rankings in force.
struct StrataRecord {
  bool ConvergenceFlag = false;
  int32_t NumberOfStrata = 0;
  Array1<int32_t> Stratum;  // per constraint, 1 = highest
};
StrataRecord FindStrataForPattern(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                                  const Array2<int32_t>& WinnerViolations, const Array3<int32_t>& RivalViolations);

void Reset();

}  // namespace FactorialTypology
