// The T-orders: (input A, output a) implies (input B, output b) when every pattern that gives A the
// output a gives B the output b.
#include "core/state.h"
#include "platform/files.h"
#include "report/result_files.h"
#include "report/table.h"
#include "typology/output_files.h"
#include "typology/typology_report.h"

namespace FactorialTypology {

namespace {

// Turns a list of rows into a table indexed by column, then row, both from 1. The first row sets
// the width, so there must be at least one and no later row may be longer; both callers start with
// a row of headings.
Array2<std::string> TableOf(const std::vector<std::vector<std::string>>& rows) {
  Array2<std::string> table(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) table(static_cast<int>(c) + 1, static_cast<int>(r) + 1) = rows[r][c];
  return table;
}

}  // namespace

// Takes each input and candidate in turn, collects the patterns that choose the pair, and tests
// what these patterns give each other input. The candidates must still be in the order the search
// left them in, as the table holds only their numbers.
void ComputeTOrder(const PatternTable& Pattern) {
  namespace files = platform::files;
  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "T-orders");
  Module1::PrintParagraph(DocFile, TmpFile, HTMFile, "The t-order is the set of implications in a factorical typology.");
  const std::string path = Module1::OutputFolder + Module1::FileName + "TOrder.txt";
  SideFile TOrderFile(path);
  const int out = TOrderFile.Number();
  files::WriteLine(out, "If this input\tyields this output\tthen this input\tyields this output");

  std::vector<std::vector<std::string>> ImplicationTable{
      {"If this input", "has this output", "then this input", "has this output"}};
  Array2<bool> Implicating(NumberOfForms, MaximumNumberOfCandidates);
  std::vector<int32_t> choosing;  // the patterns that choose g for A
  for (int32_t A = 1; A <= NumberOfForms; ++A) {
    for (int32_t g = 1; g <= NumberOfCandidates(A); ++g) {
      choosing.clear();
      for (int32_t p = 1; p <= Pattern.NumberOfPatterns(); ++p)
        if (Pattern(A, p) == g) choosing.push_back(p);
      // A pair that no pattern has would imply anything at all, and front() below needs at least
      // one pattern. Such a pair stays unmarked and so appears in the second list.
      if (choosing.empty()) continue;
      for (int32_t B = 1; B <= NumberOfForms; ++B) {
        if (B == A) continue;
        // The first of these patterns sets the only output that can be implied; the others must
        // agree. If patterns 2 and 5 choose g and both give B candidate 3, that is an implication;
        // if 5 gives candidate 1, there is none. A pair found in a single pattern implies an
        // output for each other input.
        const int32_t o = Pattern(B, choosing.front());
        bool always = true;
        for (int32_t p : choosing) always = always && Pattern(B, p) == o;
        if (!always) continue;
        ImplicationTable.push_back({"/" + InputForm(A) + "/", "[" + Candidate(A, g) + "]", "/" + InputForm(B) + "/",
                                    "[" + Candidate(B, o) + "]"});
        files::WriteLine(out, InputForm(A) + "\t" + Candidate(A, g) + "\t" + InputForm(B) + "\t" + Candidate(B, o));
        // One implication is enough to keep the pair off the second list.
        Implicating(A, g) = true;
      }
    }
  }
  Array2<std::string> implications = TableOf(ImplicationTable);
  s::PrintTable(DocFile, TmpFile, HTMFile, implications, true, false, false);

  std::vector<std::vector<std::string>> nothing{{"Input", "Candidate"}};
  for (int32_t i = 1; i <= NumberOfForms; ++i)
    for (int32_t k = 1; k <= NumberOfCandidates(i); ++k)
      if (!Implicating(i, k)) nothing.push_back({InputForm(i), Candidate(i, k)});
  // The headings are row 0, so a size of 1 means that each pair implies something and the section
  // is left out.
  if (nothing.size() > 1) {
    const std::string heading = "Nothing is implicated by these input-output pairs:";
    files::WriteLine(out);
    files::WriteLine(out, heading);
    files::WriteLine(out, "Input\tCandidate");
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile, heading);
    for (std::size_t r = 1; r < nothing.size(); ++r) {
      files::WriteLine(out, nothing[r][0] + "\t" + nothing[r][1]);
      // The -1 stands where HTMFile would go; the web page shows these pairs in the table below.
      Module1::PrintParagraph(DocFile, TmpFile, -1,
                              Module1::KeptWhole(nothing[r][0]) + " --> " + Module1::KeptWhole(nothing[r][1]));
    }
    Array2<std::string> table = TableOf(nothing);
    s::PrintTable(DocFile, TmpFile, HTMFile, table, true, false, false);
  }
  Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                          "For a tabbed listing of the t-order found here, see the file PARA" + Module1::KeptWhole(path) + ".");
  // Comes after the last line is written, since a side file not closed by then is discarded.
  TOrderFile.Close();
}

}  // namespace FactorialTypology
