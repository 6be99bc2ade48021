// The candidate lists made ready for the search: the marked winner among them, and candidates of
// one input with one violation profile reported and, when the user wants it, merged.
#include "core/numbers.h"
#include "core/vbstring.h"
#include "platform/events.h"
#include "platform/msgbox.h"
#include "report/result_files.h"
#include "report/transliteration.h"
#include "typology/typology.h"

namespace FactorialTypology {

namespace {

// Compares constraint by constraint, not by totals: 1, 0, 2 and 1, 1, 1 both add up to 3 but
// differ. With n at zero any two candidates count as the same.
bool SameProfile(const Array3<int32_t>& violations, int32_t input, int32_t a, int32_t b, int32_t n) {
  for (int32_t c = 1; c <= n; ++c)
    if (violations(input, a, c) != violations(input, b, c)) return false;
  return true;
}

}  // namespace

// Afterwards candidate 1 of each input is its marked winner, which the listing of patterns relies
// on to tell the actual outputs. Run it once for each set of data, since another call would insert
// the winner again. The candidate arrays need room for one more entry than the input has rivals.
void PutWinnersAmongCandidates() {
  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    NumberOfCandidates(i) += 1;
    // Goes from the new last place downwards, so each entry is copied before it is overwritten;
    // upwards, the first candidate would fill every place. With rivals a, b and winner w, place 3
    // takes b, place 2 takes a, and place 1 is then free for w.
    for (int32_t k = NumberOfCandidates(i); k >= 2; --k) {
      Candidate(i, k) = Candidate(i, k - 1);
      CandidateFrequency(i, k) = CandidateFrequency(i, k - 1);
      for (int32_t c = 1; c <= NumberOfConstraints; ++c)
        CandidateViolations(i, k, c) = CandidateViolations(i, k - 1, c);
    }
    Candidate(i, 1) = Winner(i);
    CandidateFrequency(i, 1) = WinnerFrequency(i);
    for (int32_t c = 1; c <= NumberOfConstraints; ++c) CandidateViolations(i, 1, c) = WinnerViolations(i, c);
  }
}

// Reports every pair of candidates that share an input and a violation profile, then asks the user
// once, after all the reports. True means the caller is to merge; nothing is merged here. Without
// duplicates it prints nothing, asks nothing and returns false.
bool CheckForDuplicateViolationProfiles(int32_t NumberOfForms_, const Array1<std::string>& InputForm_,
                                        const Array1<int32_t>& NumberOfCandidates_,
                                        const Array2<std::string>& Candidate_,
                                        const Array3<int32_t>& CandidateViolations_, int32_t DocFile_,
                                        int32_t TmpFile_, int32_t HTMFile_) {
  bool DuplicatesFound = false;
  for (int32_t form = 1; form <= NumberOfForms_; ++form) {
    for (int32_t i = 1; i < NumberOfCandidates_(form); ++i) {
      // Starting after i names each pair once and keeps a candidate from matching itself. Three
      // equal candidates give three reports: 1 with 2, 1 with 3, and 2 with 3.
      for (int32_t j = i + 1; j <= NumberOfCandidates_(form); ++j) {
        // The constraint count is the module's own, not an argument, so the violations passed in
        // must cover that many constraints.
        if (!SameProfile(CandidateViolations_, form, i, j, NumberOfConstraints)) continue;
        std::string report;
        if (!DuplicatesFound) {
          Module1::PrintSectionHeading(DocFile_, TmpFile_, HTMFile_, "Candidates with duplicate violations");
          report = "There's a problem with the input file. F";
          DuplicatesFound = true;
        } else {
          report = "Moreover, f";
        }
        // Completes the "F" or "f" chosen above, giving "For input #2" in the first report and
        // "Moreover, for input #2" in a later one.
        report += "or input #" + num::NumText(form) + ", /" + Module1::KeptWhole(s::IpaFontToPlainText(InputForm_(form))) +
                  "/, this candidate: PARA   [" + Module1::KeptWhole(s::IpaFontToPlainText(Candidate_(form, j))) +
                  "] PARAviolates the same constraints, the same number of times, as this candidate:PARA   [" +
                  Module1::KeptWhole(s::IpaFontToPlainText(Candidate_(form, i))) + "]";
        Module1::PrintParagraph(DocFile_, TmpFile_, HTMFile_, report);
      }
    }
  }
  if (!DuplicatesFound) return false;
  const platform::Answer answer = platform::MsgBox(
      "There are candidates for the same input that have exactly the same violations.  This usually produces "
      "unreliable results. Pick Yes to deal with this by merging the duplicates into a single virtual candidate, "
      "No to proceed without merging, and Cancel to exit Marlix.",
      platform::Buttons::YesNoCancel, platform::Icon::Exclamation, "Marlix:  Problem with your input file");
  switch (answer) {
    case platform::Answer::Yes:
      Module1::PrintParagraph(DocFile_, TmpFile_, HTMFile_,
                              "User elected to address this problem by amalgamating candidates with a single "
                              "violation profile PARAinto a single virtual candidate.");
      return true;
    case platform::Answer::No:
      Module1::PrintParagraph(DocFile_, TmpFile_, HTMFile_, "User elected to ignore this.");
      return false;
    default:
      platform::EndAtOnce();
  }
}

// Builds the merged lists in scratch arrays and copies them back at the end. The first candidate
// of each profile keeps its place in the order, so a winner at place 1 stays there. Frequencies
// are not passed in: the module's CandidateFrequency is read and rewritten, so the other arrays
// must be numbered as it is. MaximumNumberOfCandidates_ must be no smaller than the longest list.
void MergeDuplicateCandidates(int32_t NumberOfForms_, int32_t MaximumNumberOfCandidates_,
                              Array1<int32_t>& NumberOfCandidates_, Array2<std::string>& Candidate_,
                              Array3<int32_t>& CandidateViolations_, int32_t NumberOfConstraints_) {
  const int32_t n = NumberOfConstraints_;
  Array2<std::string> NewCandidate(NumberOfForms_, MaximumNumberOfCandidates_);
  Array2<double> NewFrequency(NumberOfForms_, MaximumNumberOfCandidates_);
  Array3<int32_t> NewCandidateViolations(NumberOfForms_, MaximumNumberOfCandidates_, n);
  Array1<int32_t> NewNumberOfCandidates(NumberOfForms_);
  for (int32_t form = 1; form <= NumberOfForms_; ++form) {
    if (NumberOfCandidates_(form) < 1) continue;
    auto keep = [&](int32_t into, int32_t from, const std::string& name) {
      NewCandidate(form, into) = name;
      NewFrequency(form, into) = CandidateFrequency(form, from);
      for (int32_t c = 1; c <= n; ++c) NewCandidateViolations(form, into, c) = CandidateViolations_(form, from, c);
    };
    int32_t count = 1;
    keep(1, 1, Candidate_(form, 1));
    for (int32_t j = 2; j <= NumberOfCandidates_(form); ++j) {
      // Zero means no match yet, which works because places are numbered from 1.
      int32_t same = 0;
      for (int32_t k = 1; k <= count && same == 0; ++k) {
        bool equal = true;
        for (int32_t c = 1; c <= n && equal; ++c)
          equal = NewCandidateViolations(form, k, c) == CandidateViolations_(form, j, c);
        if (equal) same = k;
      }
      // Candidates a, b, c with profiles (1,0), (0,1), (1,0) and frequencies 5, 2, 3 end as "a &
      // c" with 8 and b with 2, and count is 2.
      if (same > 0) {
        NewCandidate(form, same) += " & " + Candidate_(form, j);
        NewFrequency(form, same) += CandidateFrequency(form, j);
      } else {
        keep(++count, j, vb::Trim(Candidate_(form, j)));
      }
    }
    NewNumberOfCandidates(form) = count;
  }
  // Only the places up to the new count are rewritten. Entries beyond it keep their old contents,
  // so later loops must stop at NumberOfCandidates_.
  for (int32_t form = 1; form <= NumberOfForms_; ++form) {
    NumberOfCandidates_(form) = NewNumberOfCandidates(form);
    for (int32_t k = 1; k <= NewNumberOfCandidates(form); ++k) {
      Candidate_(form, k) = NewCandidate(form, k);
      CandidateFrequency(form, k) = NewFrequency(form, k);
      for (int32_t c = 1; c <= n; ++c) CandidateViolations_(form, k, c) = NewCandidateViolations(form, k, c);
    }
  }
}

}  // namespace FactorialTypology
