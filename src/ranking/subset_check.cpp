/*
 * Compares the violation counts in Data in two directions. CheckSubsetRelations goes through the
 * rivals of every form and reports, in TmpFile and HTMFile, each rival that does no worse than its
 * winner on any constraint. It then has WriteStringencyFile compare the constraints pairwise over
 * all candidates and write a text file of its own, whether or not a rival was reported. The return
 * value tells only about the rivals.
 */
#include <cstdint>
#include <vector>

#include "core/form1_state.h"
#include "core/numbers.h"
#include "core/state.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "ranking/ranking_report.h"
#include "report/result_files.h"
#include "report/transliteration.h"

namespace Form1 {

namespace {

// Totals and pairs are completed in memory before the output file is opened, so an overflow fault
// in the totals comes before anything is written here.
void WriteStringencyFile() {
  const TableauData& d = Data;
  const int32_t n = d.NumberOfConstraints;
  // 64 bits: counts the reader accepts add up past 32; a total past 64 is fault 6.
  Array1<int64_t> total(n);
  auto add = [&](int32_t k, int32_t count) {
    if (__builtin_add_overflow(total(k), static_cast<int64_t>(count), &total(k)))
      platform::Raise(platform::err::Overflow, "Overflow in the total violations of " + d.Abbrev(k));
  };
  for (int32_t i = 1; i <= d.NumberOfForms; ++i)
    for (int32_t k = 1; k <= n; ++k) {
      add(k, d.WinnerViolations(i, k));
      for (int32_t j = 1; j <= d.NumberOfRivals(i); ++j) add(k, d.RivalViolations(i, j, k));
    }

  struct Pair {
    std::string first, second, relation;
  };
  std::vector<Pair> pairs;
  for (int32_t l = 1; l <= n; ++l) {
    // With no violations at all, a constraint would come out as a subset of every violated one, so
    // it takes no part in the pairs and is listed separately below.
    if (total(l) <= 0) continue;
    for (int32_t m = l + 1; m <= n; ++m) {
      if (total(m) <= 0) continue;
      // Both flags start true and each comparison can clear only one. Counts 0, 1, 2 for l against
      // 0, 2, 2 for m clear `above` at the second row and leave `below`, giving a strict subset.
      // Once both are cleared the pair is unrelated and the loops stop.
      bool below = true, above = true;  // l's count is at most / at least m's in every row
      auto compare = [&](int32_t a, int32_t b) {
        if (a > b) below = false;
        if (a < b) above = false;
      };
      for (int32_t i = 1; i <= d.NumberOfForms && (below || above); ++i) {
        compare(d.WinnerViolations(i, l), d.WinnerViolations(i, m));
        for (int32_t j = 1; j <= d.NumberOfRivals(i) && (below || above); ++j)
          compare(d.RivalViolations(i, j, l), d.RivalViolations(i, j, m));
      }
      if (below && above)
        pairs.push_back({d.Abbrev(l), d.Abbrev(m), "same violations"});
      else if (below)
        pairs.push_back({d.Abbrev(l), d.Abbrev(m), "strict subset"});
      else if (above)
        pairs.push_back({d.Abbrev(l), d.Abbrev(m), "strict superset"});
    }
  }

  namespace files = platform::files;
  int f = files::FreeFile();
  files::OpenForOutput(f, Module1::OutputFolder + "StringencyRelationsAmongContraintsFor" + Module1::FileName + ".txt");
  files::WriteLine(f, "The following constraints show a stringency relationship -- not necessarily a logical one, "
                      "but in the data given.");
  files::WriteLine(f);
  bool someNeverViolated = false;
  for (int32_t k = 1; k <= n; ++k) someNeverViolated = someNeverViolated || total(k) == 0;
  if (someNeverViolated) {
    files::WriteLine(f, "The following constraints are never violated (and are ignored in the listing below).");
    for (int32_t k = 1; k <= n; ++k)
      if (total(k) == 0) files::WriteLine(f, d.Abbrev(k));
    files::WriteLine(f);
  }
  if (!pairs.empty()) {
    for (const Pair& p : pairs) {
      // A superset pair is written with its names exchanged, so that every line of this group
      // reads as a subset statement.
      if (p.relation == "strict subset")
        files::WriteLine(f, p.first + "\t has a strict subset of the violations of \t" + p.second);
      else if (p.relation == "strict superset")
        files::WriteLine(f, p.second + "\t has a strict subset of the violations of \t" + p.first);
    }
    files::WriteLine(f);
    for (const Pair& p : pairs)
      if (p.relation == "same violations")
        files::WriteLine(f, p.first + "\t has exactly the same violations as  \t" + p.second);
  } else {
    files::WriteLine(f, someNeverViolated ? "(No such constraint pairs were found, other than vacuous ones.)"
                                          : "(No such constraint pairs were found.)");
  }
  files::Close(f);
}

}  // namespace

bool CheckSubsetRelations() {
  using Module1::WriteLine;
  using Module1::WritePiece;
  const TableauData& d = Data;
  bool anyReported = false;
  for (int32_t i = 1; i <= d.NumberOfForms; ++i) {
    for (int32_t j = 1; j <= d.NumberOfRivals(i); ++j) {
      // `equal` counts only while `bounding` holds: with no rival count above the winner's, it
      // says that none is below either. Against a winner with 1, 0, 2, the rival 1, 0, 1 bounds it
      // without being equal, 1, 0, 2 is equal, and 0, 1, 2 is passed over because of its second
      // count.
      bool bounding = true, equal = true;
      for (int32_t k = 1; k <= d.NumberOfConstraints; ++k) {
        if (d.RivalViolations(i, j, k) > d.WinnerViolations(i, k)) bounding = false;
        if (d.RivalViolations(i, j, k) < d.WinnerViolations(i, k)) equal = false;
      }
      if (!bounding) continue;
      const std::string input = s::IpaFontToPlainText(d.InputForm(i));
      const std::string rival = s::IpaFontToPlainText(d.Rival(i, j));
      const std::string winner = s::IpaFontToPlainText(d.Winner(i));
      std::string leadIn;
      if (!anyReported) {
        WriteLine(TmpFile);
        WriteLine(TmpFile, "There's a problem with the constraint set.");
        WriteLine(TmpFile);
        // Only the start of the sentence is written here; "or input #" below completes it as "For
        // input" or "Moreover, for input". `leadIn` carries the same start to the HTML file, whose
        // paragraph tag has to come first.
        WritePiece(TmpFile, "F");
        WriteLine(HTMFile, "<p>");
        WriteLine(HTMFile, "There's a problem with the constraint set.");
        leadIn = "F";
      } else {
        WriteLine(TmpFile);
        WritePiece(TmpFile, "Moreover, f");
        leadIn = "Moreover, f";
      }
      anyReported = true;
      WriteLine(HTMFile, "<p>");
      WritePiece(HTMFile, leadIn);
      const std::string number = num::NumText(i);
      WriteLine(TmpFile, "or input #" + number + ", /" + input + "/, losing candidate [" + rival + "]");
      WritePiece(HTMFile, "or input #" + number + ", /" + Module1::HtmlEscape(input) + "/, losing candidate [" +
                              Module1::HtmlEscape(rival) + "]");
      if (equal) {
        WritePiece(TmpFile, "has exactly the same violations as winning candidate ");
        WritePiece(HTMFile, " has exactly the same violations as winning candidate ");
      } else {
        WritePiece(TmpFile, "harmonically bounds winning candidate ");
        WritePiece(HTMFile, " harmonically bounds winning candidate ");
      }
      WriteLine(TmpFile, "[" + winner + "].");
      WriteLine(HTMFile, "[" + Module1::HtmlEscape(winner) + "].");
      WriteLine(HTMFile, "<p>");
    }
  }
  if (anyReported) {
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile, "");
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile, "Therefore, a grammar with just these constraints won't work.");
  }
  WriteStringencyFile();
  return anyReported;
}

}  // namespace Form1
