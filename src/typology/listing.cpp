// "Complete Listing of Output Patterns": every pattern with its outputs and the grammar that the
// search's own consistency routine finds for it, and on request its tableaux and ranking arguments.
#include <algorithm>
#include <array>

#include "arguments/fred.h"
#include "core/form1_controls.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "report/print_tableaux.h"
#include "report/result_files.h"
#include "report/size_limit.h"
#include "report/table.h"
#include "report/transliteration.h"
#include "typology/typology_report.h"

namespace FactorialTypology {

namespace {

using Module1::PrintParagraph;
using Module1::WriteLine;
using Module1::WritePiece;

// One pattern's tableau set: the chosen candidate as the winner, the input's other candidates as rivals.
struct PatternTableaux {
  // The first index is the form and the second, where there is one, the rival's slot; both count
  // from 1. In the violation arrays the last index is the constraint.
  Array1<std::string> Winner;
  Array1<double> WinnerFrequency;
  Array2<int32_t> WinnerViolations;
  Array1<int32_t> NumberOfRivals;
  Array2<std::string> Rival;
  Array2<double> RivalFrequency;
  Array3<int32_t> RivalViolations;
};

// Builds the tableau set of pattern k from the module's candidate tables. The result has the shape
// of a digested input file, so the consistency routine, the tableau printer and the ranking
// arguments can take it as if these outputs were the observed ones.
PatternTableaux TableauxOf(const PatternTable& Pattern, int32_t k) {
  const int32_t n = NumberOfConstraints, m = MaximumNumberOfCandidates;
  PatternTableaux t;
  t.Winner.ReDim(NumberOfForms);
  t.WinnerFrequency.ReDim(NumberOfForms);
  t.WinnerViolations.ReDim(NumberOfForms, n);
  t.NumberOfRivals.ReDim(NumberOfForms);
  // Sized by the largest candidate set, so forms with fewer candidates leave slots at the end
  // unfilled; readers must stop at NumberOfRivals(i).
  t.Rival.ReDim(NumberOfForms, m);
  t.RivalFrequency.ReDim(NumberOfForms, m);
  t.RivalViolations.ReDim(NumberOfForms, m, n);
  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    // A pattern holds, for each form, the index of the candidate that wins there.
    const int32_t chosen = Pattern(i, k);
    t.Winner(i) = Candidate(i, chosen);
    t.WinnerFrequency(i) = CandidateFrequency(i, chosen);
    for (int32_t c = 1; c <= n; ++c) t.WinnerViolations(i, c) = CandidateViolations(i, chosen, c);
    t.NumberOfRivals(i) = NumberOfCandidates(i) - 1;
    // r runs behind j once the chosen candidate is passed, which keeps the rivals' slots without a
    // gap. With four candidates and candidate 2 chosen, candidates 1, 3 and 4 go to slots 1, 2 and
    // 3.
    int32_t r = 0;
    for (int32_t j = 1; j <= NumberOfCandidates(i); ++j) {
      if (j == chosen) continue;
      ++r;
      t.Rival(i, r) = Candidate(i, j);
      t.RivalFrequency(i, r) = CandidateFrequency(i, j);
      for (int32_t c = 1; c <= n; ++c) t.RivalViolations(i, r, c) = CandidateViolations(i, j, c);
    }
  }
  return t;
}

// Writes the input and output pairs of pattern k. The plain text goes out line by line, while the
// other two files get a table that is filled in the same loop and printed after it.
void PrintOutputs(const PatternTable& Pattern, int32_t k) {
  const std::string htmMarker = PrintTableaux::PointingFinger("htmfile");
  const std::string docMarker = PrintTableaux::PointingFinger("docfile");
  const std::string tmpMarker = PrintTableaux::PointingFinger("tmpfile");
  // The first index is the column and the second the row; row 1 holds the headings, so form i goes
  // to row i + 1.
  Array2<std::string> htm(2, NumberOfForms + 1), doc(2, NumberOfForms + 1);
  htm(1, 1) = doc(1, 1) = "Input";
  htm(2, 1) = doc(2, 1) = "Output";
  // The longest input sets the column width. With L = 5, an input of 3 characters is followed by 4
  // blanks and the longest one by 2, so the arrows line up.
  long L = 0;
  for (int32_t i = 1; i <= NumberOfForms; ++i) L = std::max(L, vb::Len(InputForm(i)));
  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    const std::string& input = InputForm(i);
    // Candidate 1 is the winner given in the input file; an output with another index was produced
    // by the typology alone and gets no marker.
    const bool actual = Pattern(i, k) == 1;
    const std::string& cand = Candidate(i, Pattern(i, k));
    WriteLine(TmpFile, "   /" + s::IpaFontToPlainText(input) + "/" + vb::Space(L - vb::Len(input) + 2) + " -->  " +
                           (actual ? tmpMarker : "") + s::IpaFontToPlainText(cand) + " " + (actual ? " (actual)" : ""));
    htm(1, i + 1) = input;
    htm(2, i + 1) = (actual ? htmMarker : "") + cand;
    doc(1, i + 1) = "/" + Module1::SymbolTag1 + input + Module1::SymbolTag2 + "/";
    doc(2, i + 1) = (actual ? docMarker : "") + "[" + Module1::SymbolTag1 + cand + Module1::SymbolTag2 + "]";
  }
  WriteLine(TmpFile);
  // A file number of 0 or less means that this file is not wanted.
  if (HTMFile > 0) s::PrintTableAsHtml(htm, HTMFile, true, false, false);
  if (DocFile > 0) s::PrintTableForWordProcessor(doc, DocFile, true, false, false);
}

// Writes the strata of a grammar from the top down. Text and word-processor lines are written
// directly; the HTML rows are collected first, because the grid needs their number when it is
// made.
void PrintGrammar(const StrataRecord& record) {
  PrintParagraph(DocFile, TmpFile, HTMFile, "Grammar:");
  std::vector<std::array<std::string, 3>> rows{{"Stratum", "Constraint Name", "Abbr."}};
  WriteLine(DocFile, "\\ts3");
  WriteLine(DocFile, "\\ntStratum\tConstraint Name\tAbbr.");
  for (int32_t s = 1; s <= record.NumberOfStrata; ++s) {
    const std::string label = "Stratum #" + num::NumText(s);
    WriteLine(TmpFile, "   " + label);
    WritePiece(DocFile, label + "\t");
    bool first = true;
    for (int32_t c = 1; c <= NumberOfConstraints; ++c) {
      // Going through all constraints for each stratum keeps them in input order within it.
      if (record.Stratum(c) != s) continue;
      if (!first) WritePiece(DocFile, "\\hd\t");
      // The stratum's label stands beside its first constraint only; the rows below it have an
      // empty first cell.
      rows.push_back({first ? label : "", ConstraintName(c), Abbrev(c)});
      first = false;
      // Pads the name to 36 characters: a name of 10 gets 26 blanks. The lower bound of 0 matters
      // for longer names, whose count would otherwise be negative.
      WriteLine(TmpFile, "      " + ConstraintName(c) + vb::Space(std::max(0L, 36 - vb::Len(ConstraintName(c)))) +
                             "[= " + Abbrev(c) + "]");
      WriteLine(DocFile, ConstraintName(c) + "\t" + Abbrev(c));
    }
  }
  WriteLine(DocFile, "\\te");
  Array2<std::string> grid(3, static_cast<int>(rows.size()));
  // The rows count from 0 and the grid from 1, hence the added 1 in both places.
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 3; ++c) grid(c + 1, static_cast<int>(r) + 1) = rows[r][c];
  if (HTMFile > 0) s::PrintTableAsHtml(grid, HTMFile, true, false, false);
}

}  // namespace

// A variable rather than the constant itself, so that the limit can be changed; each listing takes
// the value it has when the listing starts.
long long ListingLimitBytes = kListingLimitBytes;

// For each pattern in turn writes the outputs, finds a grammar that yields them and prints it,
// then adds tableaux and ranking arguments if the menus ask for them. Patterns keep the order and
// numbers they have in the table.
void ListOutputPatternsWithGrammars(int32_t NumberOfConstraints_, const PatternTable& Pattern) {
  const int32_t NumberOfPatterns = Pattern.NumberOfPatterns();
  Form1::lblProgressWindow.SetCaption("Compiling output files...");
  platform::DoEvents();
  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Complete Listing of Output Patterns");
  const Module1::SizeLimit limit(TmpFile, DocFile, HTMFile, ListingLimitBytes);
  for (int32_t k = 1; k <= NumberOfPatterns; ++k) {
    // Tested between patterns, so a pattern once begun is written whole and the files can end
    // somewhat above the limit. If it is passed when k is 5 of 12, the note names output set #4 as
    // the last one listed.
    if (limit.Passed()) {
      WriteLine(TmpFile);
      WriteLine(TmpFile);
      WriteLine(TmpFile, std::string(78, '-'));
      PrintParagraph(DocFile, TmpFile, HTMFile,
                     "The listing of output patterns stops here, after output set #" + num::NumText(k - 1) +
                         " of " + num::NumText(NumberOfPatterns) +
                         ": it would pass 100 MB. Every pattern is in the summary above.");
      break;
    }
    Form1::lblProgressWindow.SetCaption("Listing output patterns...\n\nFinished " + num::NumText(k) + "/" +
                                        num::NumText(NumberOfPatterns));
    platform::DoEvents();
    // The dividing line belongs between two patterns, so the first one has none above it.
    if (k >= 2) {
      WriteLine(TmpFile);
      WriteLine(TmpFile);
      WriteLine(TmpFile, std::string(78, '-'));
    }
    PrintParagraph(DocFile, TmpFile, HTMFile, "OUTPUT SET #" + num::NumText(k) + ":");
    WriteLine(DocFile);
    // The sentence is written once for each file because the marker it explains differs; -1 leaves
    // a file out of a call.
    PrintParagraph(DocFile, -1, -1,
                   "These are the winning outputs.  \\wsF\\we specifies candidates specified as winning candidates in "
                   "the input file.");
    PrintParagraph(-1, -1, HTMFile,
                   "These are the winning outputs.  &#9758; &nbsp; specifies candidates specified as winning "
                   "candidates in the input file.");
    PrintParagraph(-1, TmpFile, -1,
                   "These are the winning outputs.  PARA> specifies outputs marked as winning candidates in the "
                   "input file.");
    PrintOutputs(Pattern, k);

    const PatternTableaux t = TableauxOf(Pattern, k);
    // Only the numbers of violations and rivals decide the strata; names and frequencies play no
    // part.
    const StrataRecord record = FindStrataForPattern(NumberOfForms, t.NumberOfRivals, t.WinnerViolations,
                                                     t.RivalViolations);
    if (!record.ConvergenceFlag) {
      // The search accepted this pattern with the same routine and rankings, so this cannot happen.
      platform::MsgBox("Program error.   I would appreciate your letting me know the about the problem.  Email me at " +
                           Module1::SupportContactText +
                           ", specifying error #87102, and including a copy of your input file.",
                       platform::Buttons::OK, platform::Icon::Critical);
      platform::EndAtOnce();
    }
    PrintGrammar(record);

    // The ranking arguments are nested in this test, so without tableaux their checkbox has no
    // effect.
    if (Form1::mnuIncludeTableaux.Checked()) {
      WriteLine(TmpFile);
      PrintParagraph(DocFile, TmpFile, HTMFile, "Tableaux:");
      // The printer gets copies: it must not reach the module's names or the record.
      const Array1<std::string> names = ConstraintName, abbrevs = Abbrev;
      const Array1<int32_t> strata = record.Stratum;
      PrintTableaux::PrintRankedTableaux(NumberOfForms, NumberOfConstraints_, names, abbrevs, strata, InputForm,
                                         t.Winner, t.WinnerFrequency, t.WinnerViolations, MaximumNumberOfCandidates,
                                         t.NumberOfRivals, t.Rival, t.RivalFrequency, t.RivalViolations, TmpFile,
                                         DocFile, HTMFile, "Factorial Typology", true, k, true, true);
      // Gets the strata found for this pattern, and k to tell the pattern's output from that of
      // the others.
      if (Form1::chkArguerOn.Value() == 1)
        Fred::FindRankingArguments(NumberOfForms, InputForm, t.Winner, t.WinnerFrequency, t.Rival, t.RivalFrequency,
                                   MaximumNumberOfCandidates, t.NumberOfRivals, NumberOfConstraints, ConstraintName,
                                   Abbrev, record.Stratum, t.WinnerViolations, t.RivalViolations, true, k, TmpFile,
                                   DocFile, HTMFile);
    }
  }
  Form1::lblProgressWindow.SetCaption("Done.");
}

}  // namespace FactorialTypology
