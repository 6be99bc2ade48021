/*
 * Formats the state of a maxent run for the progress window and for the result files. DocFile,
 * TmpFile and HTMFile receive the same results as marked-up text, plain text and HTML, and two
 * side files hold tab-separated values. Much of the data comes from shared arrays of the window,
 * such as Weight and PredictedProportion. PrintMaxentResults has to run before PrintTableaux,
 * because it sets the constraint order that the tableaux follow.
 */
#include "maxent/maxent_report.h"

#include <utility>

#include <cmath>

#include "core/number_checks.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "maxent/maxent_window.h"
#include "platform/files.h"
#include "report/print_tableaux.h"
#include "report/result_files.h"
#include "report/table.h"
#include "report/transliteration.h"
#include "startup/current_file.h"

namespace files = platform::files;
using platform::Array1;
using platform::Array2;
using platform::Array3;

namespace MyMaxEnt {

// WeightOrder(m) is the number of the constraint with the m-th largest weight, as last sorted by
// PrintMaxentResults.
Array1<int32_t> WeightOrder;

std::string NDecimalPlaces(double& ALong) {
  const double n = num::Val(txtDecimalPlaces.Text);
  // Only a whole number from 0 to 10 is taken as a count of decimals; 3 gives the pattern
  // "##,##0.000". Other entries, such as 2.5 or 11, fall back to NumText.
  if (n >= 0 && n <= 10 && n == std::floor(n)) {
    std::string pattern = "##,##0";
    if (n > 0) pattern += "." + std::string(static_cast<std::size_t>(n), '0');
    return num::Format(ALong, pattern);
  }
  return num::NumText(ALong);
}

namespace {

// Takes its number by value because NDecimalPlaces wants a modifiable variable, which a constant
// or an expression is not.
std::string N(double x) { return NDecimalPlaces(x); }

std::string CurrentFile() { return Module1::FileName + Module1::FileSuffix; }

// A table whose first two columns hold inputs and candidates from row `firstForm` on: the plain
// file shows them in their plain look-alikes, the other two files as they are stored.
void PrintFormTable(Array2<std::string>& table, int32_t firstForm, int DocFile, int TmpFile, int HTMFile) {
  if (TmpFile > 0) {
    // Converted in a copy, since the table itself still goes to the other two files unchanged.
    // Rows above firstForm hold headings or weights and are not converted.
    Array2<std::string> plain = table;
    for (int32_t row = firstForm; row <= table.UBound(2); ++row)
      for (int32_t column = 1; column <= 2; ++column) plain(column, row) = s::IpaFontToPlainText(table(column, row));
    s::PrintTable(-1, TmpFile, -1, plain, true, false, true);
  }
  s::PrintTable(DocFile, -1, HTMFile, table, true, false, true);
}

}  // namespace

void MaxEntReportProgress(int32_t& CycleIndex, double& ObjectiveFunction, double& MySlope) {
  std::vector<std::string>& box = pctProgressWindow.PrintedLines;
  // The box is rebuilt from nothing at each report, and Notify comes only after the last line, so
  // the window is told once about a complete text.
  box.clear();
  box.push_back("Completed learning cycle #" + num::PrintItem(CycleIndex));
  box.push_back("");
  box.push_back("Log probability of data:  " + N(ObjectiveFunction));
  box.push_back("");
  box.push_back("Slope of gradient:  " + N(MySlope));
  box.push_back("");
  box.push_back("Current weights:");
  for (int32_t k = 1; k <= NumberOfConstraints; ++k)
    box.push_back(s::PadLeftToWidth(N(Weight(k)), 11) + "   " + Abbrev(k));
  for (int line = 0; line < 5; ++line) box.push_back("");
  pctProgressWindow.Notify();
}

void PrintAHeader(const std::string& MyAlgorithmName) {
  const std::string title = "Result of Applying " + MyAlgorithmName + " to " + CurrentFile();
  const std::string version = std::string("Marlix ") + Module1::kVersion + ", release date " + Module1::kReleaseDate;
  const std::string date = Module1::DateWithoutLeadingZero();
  const std::string when = date + ", " + Module1::TimeWithAmPm();
  const std::string pointer =
      "For more detailed examination of results, please use a spreadsheet program to open the file "
      "PARATabbedOutput.txt, located in the folder FilesFor" +
      Module1::KeptWhole(Module1::FileName) + ".";

  // DocFile lines carry backslash codes, which the plain and HTML versions below do without; that
  // is why the header is written three times and not through one shared call.
  Module1::WriteLine(DocFile, "\\ft\\ti" + title);
  Module1::WriteLine(DocFile);
  Module1::WriteLine(DocFile, "\\cn" + when);
  Module1::WriteLine(DocFile);
  Module1::WriteLine(DocFile, "\\cn" + version);
  Module1::WriteLine(DocFile);
  // A file number of -1 leaves that file out, here and in the other calls that take three files.
  Module1::PrintParagraph(DocFile, -1, -1, pointer);
  Module1::WriteLine(DocFile, "\\hr" + MyAlgorithmName + " Results for " + CurrentFile() + "\t" + date + "\t\\pn");

  Module1::WriteLine(TmpFile, title);
  Module1::WriteLine(TmpFile);
  Module1::WriteLine(TmpFile);
  Module1::PrintParagraph(-1, TmpFile, -1, version);
  Module1::PrintParagraph(-1, TmpFile, -1, when);
  Module1::WriteLine(TmpFile);
  Module1::PrintParagraph(-1, TmpFile, -1, pointer);

  // Escaped because the title contains the file name and is placed directly between tags.
  Module1::WriteLine(HTMFile, "<b>" + Module1::HtmlEscape(title) + "</b><p><p>");
  Module1::PrintParagraph(-1, -1, HTMFile, version);
  Module1::PrintParagraph(-1, -1, HTMFile, when);
  Module1::PrintParagraph(-1, -1, HTMFile, pointer);
}

void QuickiePrintout(Array1<std::string>& mInputForm) {
  const int32_t K = NumberOfConstraints;
  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Constraints and weights");
  Module1::WriteLine(TmpFile);
  // Here the constraints keep their input order; sorting by weight is left to PrintMaxentResults.
  for (int32_t k = 1; k <= K; ++k)
    Module1::WriteLine(TmpFile, s::PadLeftToWidth(N(Weight(k)), 8) + "\t" + ConstraintName(k));
  if (HTMFile > 0) {
    Array2<std::string> table(2, K);
    for (int32_t k = 1; k <= K; ++k) {
      table(1, k) = ConstraintName(k);
      table(2, k) = s::PadLeftToWidth(N(Weight(k)), 8);
    }
    s::PrintTableAsHtml(table, HTMFile, false, false, true);
  }
  Module1::WriteLine(TmpFile);

  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile,
                               "Inputs, candidates, input frequencies, input proportions, predicted probabilities");
  // Called before the loop below prints PredictedProportion, so the table does not depend on when
  // the predictions were last worked out.
  CalculatePredictedRivalProportions();
  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    const int32_t n = NumberOfRivals(i);
    // One heading row plus candidates 0 to n: two rivals make four rows, with the winner in row 2.
    Array2<std::string> table(5, n + 2);
    table(1, 1) = "Inputs";
    table(2, 1) = "Candidates";
    table(3, 1) = "Input frequencies";
    table(4, 1) = "Input proportions";
    table(5, 1) = "Predicted probabilities";
    for (int32_t j = 0; j <= n; ++j) {
      const int32_t row = j + 2;
      // The input is named only beside its first candidate; the rows below it leave the cell
      // blank.
      if (j == 0) table(1, row) = mInputForm(i);
      table(2, row) = Rival(i, j);
      // Frequencies are shown as stored, while the proportions beside them follow the decimals
      // setting.
      table(3, row) = num::CStr(CandidateFrequency(i, j));
      table(4, row) = s::PadLeftToWidth(N(ObservedProportion(i, j)), 10);
      table(5, row) = N(PredictedProportion(i, j));
    }
    PrintFormTable(table, 2, DocFile, TmpFile, HTMFile);
    Module1::WriteLine(TmpFile);
  }
  const double l = LogProbabilityOfData(Weight);
  Module1::PrintParagraph(DocFile, TmpFile, HTMFile, "Probability of data = " + num::StrNum(l));
}

namespace {

void WriteTabbedOutput(Array1<std::string>& mInputForm, Array1<double>& RankingValue) {
  const int32_t K = NumberOfConstraints;
  // The current file may have changed since the result files were opened: its folder may be new.
  Form1::CreateAFolderForOutputFiles();
  // Holds the file number while the rows are written, until it is handed on at the end.
  files::ClosesFile tabbed{files::FreeFile()};
  files::OpenForOutput(tabbed.number, Module1::OutputFolder + Module1::FileName + "TabbedOutput.txt");
  std::string line = "Input\tCandidate\tFreq. in input file\tTarget proportion\tPredicted proportion";
  for (int32_t k = 1; k <= K; ++k) line += "\t" + Abbrev(k);
  files::WriteLine(tabbed.number, line);
  // Four tabs put the label in the fifth column, so each weight falls under its constraint's
  // abbreviation, which starts at column six.
  line = "\t\t\t\tWeights:";
  for (int32_t k = 1; k <= K; ++k) line += "\t" + N(RankingValue(k));
  files::WriteLine(tabbed.number, line);
  for (int32_t i = 1; i <= NumberOfForms; ++i)
    for (int32_t j = 0; j <= NumberOfRivals(i); ++j) {
      line = mInputForm(i) + "\t" + Rival(i, j) + "\t" + num::PrintItem(CandidateFrequency(i, j)) + "\t" +
             N(ObservedProportion(i, j)) + "\t" + N(PredictedProportion(i, j));
      for (int32_t k = 1; k <= K; ++k) line += "\t" + s::BlankIfZero(RivalViolations(i, j, k));
      files::WriteLine(tabbed.number, line);
    }
  // Leaves 0 in the guard, so responsibility for the open file passes to HoldSideFile and the
  // guard no longer refers to it.
  Module1::HoldSideFile(std::exchange(tabbed.number, 0));
}

void WriteMostRecentWeights(Array1<double>& RankingValue) {
  Form1::CreateAFolderForOutputFiles();
  files::ClosesFile weights{files::FreeFile()};
  files::OpenForOutput(weights.number, Module1::OutputFolder + Module1::FileName + "MostRecentWeights.txt");
  // Weights are written in constraint order and without the decimals setting, so a coarse display
  // does not round the values in this file.
  for (int32_t k = 1; k <= NumberOfConstraints; ++k)
    files::WriteLine(weights.number, Abbrev(k) + "\t" + num::PrintItem(RankingValue(k)));
  Module1::HoldSideFile(std::exchange(weights.number, 0));
}

}  // namespace

void PrintMaxentResults(Array1<std::string>& mInputForm, Array1<double>& RankingValue,
                        const std::string& ThingFound) {
  const int32_t K = NumberOfConstraints;
  WeightOrder.ReDim(K);
  // A copy is sorted so that RankingValue keeps its constraint order for the two side files.
  // Element 0 is unused, to match the arrays that count from 1.
  std::vector<double> sorted(static_cast<std::size_t>(K) + 1, 0.0);
  for (int32_t k = 1; k <= K; ++k) {
    WeightOrder(k) = k;
    sorted[k] = RankingValue(k);
  }
  // This exchange sort decides the order of equal weights: keep it as it is.
  for (int32_t i = 1; i <= K; ++i)
    for (int32_t j = 1; j < i; ++j)
      if (sorted[j] < sorted[i]) {
        // Weights 1, 1, 3 end in the order 3, 2, 1: moving the 3 to the front sends constraint 1
        // to the back. A stable sort would give 3, 1, 2 and so change the columns of the tableaux.
        std::swap(sorted[j], sorted[i]);
        // Exchanged together with the value, so that WeightOrder(m) keeps naming the constraint
        // whose weight is sorted[m].
        std::swap(WeightOrder(j), WeightOrder(i));
      }

  // The codes opened here and before the table are closed together after the loop, the table
  // first.
  Module1::WriteLine(DocFile, "\\ks");
  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, ThingFound + " Found (in sorted order)");
  Module1::WriteLine(DocFile, "\\ts2");
  Array2<std::string> table(2, K + 1);
  table(1, 1) = "Constraints";
  table(2, 1) = ThingFound + " Found";
  for (int32_t m = 1; m <= K; ++m) {
    const int32_t k = WeightOrder(m);
    const std::string w = N(RankingValue(k));
    Module1::WriteLine(DocFile, Module1::SmallCapsStart + ConstraintName(k) + Module1::SmallCapsEnd + "\t" + w);
    Module1::WriteLine(TmpFile, Module1::PadWithBlanks(w, 10) + "   " + ConstraintName(k));
    table(1, m + 1) = ConstraintName(k);
    table(2, m + 1) = w;
  }
  if (HTMFile > 0) s::PrintTableAsHtml(table, HTMFile, true, false, true);
  Module1::WriteLine(DocFile, "\\te\\ke");

  WriteTabbedOutput(mInputForm, RankingValue);
  WriteMostRecentWeights(RankingValue);
}

void PrintTableaux(int32_t& NumberOfConstraints, Array1<std::string>& Abbrev, Array1<double>& Weight,
                   int32_t& NumberOfForms, Array1<std::string>& InputForms, Array1<int32_t>& NumberOfRivals,
                   Array2<std::string>& Rivals, Array3<int32_t>& RivalViolations, Array2<double>& ObservedProportions,
                   Array2<double>& Scores, Array2<double>& PredictedProportions, int& DocFile, int& TmpFile,
                   int& HTMFile) {
  // The parameters hide the shared variables of the same names, so this works on what the caller
  // passes; WeightOrder alone is still the shared array and must cover the same K constraints.
  const int32_t K = NumberOfConstraints;
  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Tableaux");
  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    const int32_t n = NumberOfRivals(i);
    // Six fixed columns come before the constraints, and two rows, headings and weights, before
    // the candidates. With 4 constraints and 2 rivals the table is 10 columns by 5 rows.
    Array2<std::string> table(K + 6, n + 3);
    const char* const heads[] = {"Input", "Candidate", "Harmony", "exp(-H)", "Predicted", "Observed"};
    for (int c = 1; c <= 6; ++c) table(c, 1) = heads[c - 1];
    for (int32_t m = 1; m <= K; ++m) {
      table(6 + m, 1) = Abbrev(WeightOrder(m));
      table(6 + m, 2) = N(Weight(WeightOrder(m)));
    }
    for (int32_t j = 0; j <= n; ++j) {
      const int32_t row = j + 3;
      double harmony = 0;
      // Worked out from the unrounded weights: violations 2 and 1 with weights 1.5 and 4 give 3 +
      // 4 = 7. The exp(-H) column is not derived from this sum but taken from Scores.
      for (int32_t k = 1; k <= K; ++k) harmony += RivalViolations(i, j, k) * Weight(k);
      if (j == 0) table(1, row) = InputForms(i);
      table(2, row) = Rivals(i, j);
      table(3, row) = N(harmony);
      table(4, row) = N(Scores(i, j));
      table(5, row) = N(PredictedProportions(i, j));
      table(6, row) = N(ObservedProportions(i, j));
      for (int32_t m = 1; m <= K; ++m) {
        // Looked up through WeightOrder, as the headings are, so the marks stand under the right
        // constraint. A count of zero leaves the cell blank.
        const int32_t v = RivalViolations(i, j, WeightOrder(m));
        if (v > 0) table(6 + m, row) = PrintTableaux::ViolationMarks(v);
      }
    }
    // Candidates start at row 3 here, below the row of weights, and not at row 2 as in
    // QuickiePrintout.
    PrintFormTable(table, 3, DocFile, TmpFile, HTMFile);
  }
}

}  // namespace MyMaxEnt
