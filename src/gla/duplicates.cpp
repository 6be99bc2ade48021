/*
 * Finds candidates of one input that no ranking of the constraints could tell apart, and can fold
 * them together. HuntForDuplicateViolations only reports and asks, leaving the candidates as they
 * are; its result tells whether the user wants the merge. AmalgamateCandidates does the merge in
 * place, input by input. Both count candidates from 0, so candidate 0 is compared and merged like
 * the rest.
 */
#include "gla/duplicates.h"

#include <algorithm>
#include <vector>

#include "core/numbers.h"
#include "core/vbstring.h"
#include "gla/gla_state.h"
#include "platform/events.h"
#include "platform/msgbox.h"
#include "report/result_files.h"
#include "report/transliteration.h"

namespace GLA {

namespace {
// The number of constraints comes from the shared state, not from the caller, so the array passed
// in must cover that many.
bool SameProfile(const platform::Array3<int32_t>& violations, int32_t form, int32_t a, int32_t b) {
  for (int32_t c = 1; c <= NumberOfConstraints; ++c)
    if (violations(form, a, c) != violations(form, b, c)) return false;
  return true;
}
}  // namespace

bool HuntForDuplicateViolations(int32_t& NumberOfForms, platform::Array1<std::string>& InputForm,
                                platform::Array1<int32_t>& NumberOfRivals, platform::Array2<std::string>& Rival,
                                platform::Array3<int32_t>& MyRivalViolations, int& DocFile, int& TmpFile,
                                int& HTMFile) {
  bool found = false;
  // Each pair is visited once, with a before b. Three identical candidates 0, 1 and 2 therefore
  // give three paragraphs: 0 with 1, 0 with 2, and 1 with 2. An input with no rivals gives none.
  for (int32_t n = 1; n <= NumberOfForms; ++n)
    for (int32_t a = 0; a <= NumberOfRivals(n) - 1; ++a)
      for (int32_t b = a + 1; b <= NumberOfRivals(n); ++b) {
        if (!SameProfile(MyRivalViolations, n, a, b)) continue;
        // Both openings stop after the first letter of "for"; the paragraph text supplies "or
        // input #".
        std::string beginning = "Moreover, f";
        if (!found) {
          Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Candidates with duplicate violations");
          beginning = "There's a problem with the input file. F";
          found = true;
        }
        Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                                beginning + "or input #" + num::NumText(n) + ", /" +
                                    Module1::KeptWhole(s::IpaFontToPlainText(InputForm(n))) +
                                    "/, this candidate: PARA   [" + Module1::KeptWhole(s::IpaFontToPlainText(Rival(n, b))) +
                                    "] PARAviolates the same constraints, the same number of times, as this "
                                    "candidate:PARA   [" +
                                    Module1::KeptWhole(s::IpaFontToPlainText(Rival(n, a))) + "]");
      }
  if (!found) return false;
  const platform::Answer answer = platform::MsgBox(
      "There are candidates for the same input that have exactly the same violations.  This usually produces "
      "unreliable results. Pick Yes to deal with this by merging the duplicates into a single virtual candidate, No "
      "to proceed without merging, and Cancel to exit Marlix.",
      platform::Buttons::YesNoCancel, platform::Icon::Exclamation, "Marlix:  Problem with your input file");
  // Ends the program before any choice is written to the report.
  if (answer == platform::Answer::Cancel) platform::EndAtOnce();
  if (answer == platform::Answer::Yes) {
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                            "User elected to address this problem by amalgamating candidates with a single violation "
                            "profile PARAinto a single virtual candidate.");
    return true;
  }
  Module1::PrintParagraph(DocFile, TmpFile, HTMFile, "User elected to ignore this.");
  return false;
}

// With profiles A, B, A, B and frequencies 5, 3, 2, 1, candidates 0 to 3 become two entries with
// frequencies 7 and 4, and NumberOfRivals drops from 3 to 1. Slots 2 and 3 keep their old
// contents, so readers must stop at the new count.
void AmalgamateCandidates(int32_t& NumberOfForms, int32_t& MaximumNumberOfRivals,
                          platform::Array1<int32_t>& NumberOfRivals, platform::Array2<std::string>& Rivals,
                          platform::Array3<int32_t>& RivalViolations, platform::Array2<double>& Frequency,
                          int32_t& NumberOfConstraints) {
  const int32_t n = NumberOfConstraints;
  struct Entry {
    std::string text;
    double frequency;
    std::vector<int32_t> profile;
  };
  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    auto profile = [&](int32_t c) {
      // Element 0 stays zero in every profile, so comparing whole vectors compares just the
      // constraints.
      std::vector<int32_t> p(n + 1);
      for (int32_t k = 1; k <= n; ++k) p[k] = RivalViolations(i, c, k);
      return p;
    };
    // The merged list holds copies, so writing back later cannot overwrite a candidate still to be
    // read. Starting it with candidate 0 keeps that candidate, with whatever joins it, in slot 0.
    std::vector<Entry> merged{{Rivals(i, 0), Frequency(i, 0), profile(0)}};
    for (int32_t c = 1; c <= NumberOfRivals(i); ++c) {
      std::vector<int32_t> p = profile(c);
      // Profiles in the list are distinct, so at most one entry can match. New profiles go to the
      // end, which preserves the order of first appearance.
      auto same = std::find_if(merged.begin(), merged.end(), [&](const Entry& e) { return e.profile == p; });
      if (same != merged.end()) {
        same->text += " & " + Rivals(i, c);
        same->frequency += Frequency(i, c);
      } else {
        merged.push_back({vb::Trim(Rivals(i, c)), Frequency(i, c), std::move(p)});
      }
    }
    // Less one because slot 0 is not counted as a rival.
    NumberOfRivals(i) = static_cast<int32_t>(merged.size()) - 1;
    for (int32_t k = 0; k <= NumberOfRivals(i) && k <= MaximumNumberOfRivals; ++k) {
      Rivals(i, k) = merged[k].text;
      Frequency(i, k) = merged[k].frequency;
      for (int32_t c = 1; c <= n; ++c) RivalViolations(i, k, c) = merged[k].profile[c];
    }
  }
}

}  // namespace GLA
