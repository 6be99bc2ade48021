// "Summary Information", "List of Winners" and the two summary files.
#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_set>

#include "core/form1_state.h"
#include "core/number_checks.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "platform/files.h"
#include "report/print_tableaux.h"
#include "report/result_files.h"
#include "report/table.h"
#include "report/transliteration.h"
#include "startup/current_file.h"
#include "typology/output_files.h"
#include "typology/typology_report.h"

namespace FactorialTypology {

namespace {

using Module1::WriteLine;
using Module1::WritePiece;

// A column overrun gives a negative count, which becomes an empty string here, so callers can
// subtract widths without checking first.
std::string Blanks(long n) { return n > 0 ? vb::Space(n) : std::string(); }
std::string Plain(const std::string& text) { return s::IpaFontToPlainText(text); }
std::string Symbols(const std::string& text) { return Module1::SymbolTag1 + text + Module1::SymbolTag2; }

// Patterns b+1 to b+count as one table in the three files.
void PrintPatternGroup(const PatternTable& Pattern, int32_t b, int32_t count) {
  const bool marked = !Form1::MoreThanOneWinner;
  const int32_t c = 1 + count;
  WriteLine(DocFile, "\\ts" + num::NumText(c));
  WritePiece(DocFile, "\\nt");
  // Indexed (column, row): column 1 holds the inputs and row 1 the headings, so pattern g goes to
  // column g + 1 and input i to row i + 1. Cell (1, 1) is never filled.
  Array2<std::string> grid(c, NumberOfForms + 1);

  long inputWidth = 0;
  for (int32_t i = 1; i <= NumberOfForms; ++i) inputWidth = std::max(inputWidth, vb::Len(InputForm(i)));
  // The 4 covers the two slashes and a gap. With a longest input of 5 letters the width is 9; a
  // 3-letter input then prints 5 characters with its slashes plus 9 - 3 - 1 = 5 blanks, and its
  // first candidate starts after one more character, at offset 11, just where "Output" starts
  // after 9 + 2 blanks.
  inputWidth += 4;
  std::vector<long> width(count + 1, 0);
  for (int32_t g = 1; g <= count; ++g) {
    const int32_t e = b + g;
    for (int32_t i = 1; i <= NumberOfForms; ++i) width[g] = std::max(width[g], vb::Len(Candidate(i, Pattern(i, e))));
    // The 8 is the length of "Output #", so a heading longer than the candidates below it still
    // fits its column.
    if (NumberOfForms >= 2) width[g] = std::max(width[g], vb::Len(num::NumText(e)) + 8);
  }

  WritePiece(TmpFile, Blanks(inputWidth));
  WritePiece(DocFile, "\t");
  for (int32_t g = 1; g <= count; ++g) {
    const std::string e = num::NumText(b + g);
    WritePiece(TmpFile, "  Output #" + e);
    WritePiece(DocFile, "Output #" + e);
    grid(g + 1, 1) = "Output #" + e;
    if (g < count) {
      // Heading and candidate cells must both come to width + 3 characters, or the columns drift
      // apart. For pattern 1 with width 9, the heading takes 11 characters and 1 blank; a 4-letter
      // candidate takes 6 and, further down, 9 - 4 + 1 = 6 blanks. Change the two formulas
      // together.
      WritePiece(TmpFile, Blanks(width[g] - 7 - vb::Len(e)));
      WritePiece(DocFile, "\t");
    }
  }
  WriteLine(TmpFile);
  WriteLine(DocFile);

  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    const std::string& input = InputForm(i);
    WritePiece(TmpFile, "/" + Plain(input) + "/" + Blanks(inputWidth - vb::Len(input) - 1));
    WritePiece(DocFile, "/" + Symbols(input) + "/:\t");
    grid(1, i + 1) = input;
    for (int32_t g = 1; g <= count; ++g) {
      const int32_t chosen = Pattern(i, b + g);
      const std::string& cand = Candidate(i, chosen);
      if (chosen == 1 && marked) {
        WritePiece(TmpFile, ">" + Plain(cand) + " ");
        WritePiece(DocFile, PrintTableaux::PointingFinger("docfile") + " [" + Symbols(cand) + "]");
        grid(g + 1, i + 1) = PrintTableaux::PointingFinger("htmfile") + cand;
      } else {
        WritePiece(TmpFile, " " + Plain(cand) + " ");
        WritePiece(DocFile, "[" + Symbols(cand) + "]");
        // The blanks stand in for the pointing finger, since HTML would collapse ordinary spaces.
        grid(g + 1, i + 1) = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;" + cand;
      }
      if (g < count) {
        WritePiece(TmpFile, Blanks(width[g] - vb::Len(cand) + 1));
        WritePiece(DocFile, "\t");
      }
    }
    WriteLine(TmpFile);
    WriteLine(DocFile);
  }
  WriteLine(DocFile, "\\te");
  WriteLine(TmpFile);
  if (HTMFile > 0) s::PrintTableAsHtml(grid, HTMFile, true, false, false);
}

// Scans the patterns until one chooses the candidate, so a "no" costs a full pass. A candidate
// that the search took out is in no pattern and gets false, as does everything when the table is
// empty.
bool Derivable(const PatternTable& Pattern, int32_t input, int32_t candidate) {
  for (int32_t p = 1; p <= Pattern.NumberOfPatterns(); ++p)
    if (Pattern(input, p) == candidate) return true;
  return false;
}

void PrintListOfWinners(const PatternTable& Pattern) {
  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "List of Winners");
  Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                          "The following specifies for each candidate whether there is at least one ranking that "
                          "derives it:");
  // One heading row plus one row per candidate of every input; the grid is sized once, so this sum
  // must match the rows filled below.
  int32_t rows = 1;
  for (int32_t i = 1; i <= NumberOfForms; ++i) rows += NumberOfCandidates(i);
  Array2<std::string> grid(3, rows);
  grid(1, 1) = "Input";
  grid(2, 1) = "Candidate";
  grid(3, 1) = "Derivable?";
  // Runs on across inputs rather than restarting. With 2 and 3 candidates, the inputs' names land
  // in rows 2 and 4 of 6, and the other cells of column 1 stay empty.
  int32_t row = 1;
  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    WriteLine(TmpFile, "/" + Plain(InputForm(i)) + "/:  ");
    // Each input opens and closes a table of its own in this file, whereas the HTML output is one
    // table for all inputs.
    WriteLine(DocFile, "\\ts2");
    WriteLine(DocFile, "\\nt/" + Symbols(InputForm(i)) + "/\t");
    for (int32_t k = 1; k <= NumberOfCandidates(i); ++k) {
      const std::string& cand = Candidate(i, k);
      const std::string answer = Derivable(Pattern, i, k) ? "yes" : "no";
      // Names of up to 11 characters have their answers aligned; a longer one gets no padding and
      // pushes its answer to the right.
      WriteLine(TmpFile, "   [" + Plain(cand) + "]:  " + Blanks(11 - vb::Len(cand)) + answer);
      WriteLine(DocFile, "[" + Symbols(cand) + "]\t" + answer);
      ++row;
      if (k == 1) grid(1, row) = InputForm(i);
      grid(2, row) = cand;
      grid(3, row) = answer;
    }
    WriteLine(DocFile, "\\te");
  }
  if (HTMFile > 0) s::PrintTableAsHtml(grid, HTMFile, true, false, false);
}

}  // namespace

// Has to run after the search, because it prints the finished patterns and looks up names through
// the indices they hold.
void PrintFactorialTypologySummary(const PatternTable& Pattern) {
  const int32_t NumberOfPatterns = Pattern.NumberOfPatterns();
  WriteLine(TmpFile);
  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Summary Information");
  const std::string n = num::NumText(NumberOfConstraints);
  // A result of -1 signals a factorial too large to compute and selects the other sentence below.
  const double grammars = Module1::Factorial(NumberOfConstraints);
  Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                          grammars == -1
                              ? "With " + n + " constraints, the number of logically possible grammars is too large "
                                              "to compute."
                              : "With " + n + " constraints, the number of logically possible grammars is " +
                                    num::NumText(grammars) + ".");
  Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                          "There were " + num::NumText(NumberOfPatterns) + " different output patterns.");
  // The same flag decides whether the pattern tables draw the finger, so this legend and the marks
  // appear or vanish together.
  if (!Form1::MoreThanOneWinner) {
    const std::string note = "Forms marked as winners in the input file are marked with ";
    WriteLine(DocFile, note + PrintTableaux::PointingFinger("docfile") + ".");
    WriteLine(TmpFile, note + PrintTableaux::PointingFinger("tmpfile") + ".");
    WriteLine(HTMFile, note + PrintTableaux::PointingFinger("htmfile") + ".");
  }
  WriteLine(DocFile);
  WriteLine(TmpFile);

  // Four patterns at most go side by side: 10 patterns give groups starting at b = 0, 4 and 8,
  // with 4, 4 and 2 columns. With no patterns, no table is printed.
  for (int32_t b = 0; b < NumberOfPatterns; b += 4) PrintPatternGroup(Pattern, b, std::min(4, NumberOfPatterns - b));

  PrintListOfWinners(Pattern);
}

void WriteFTSumFile(const PatternTable& Pattern) {
  Form1::CreateAFolderForOutputFiles();
  SideFile file(Module1::OutputFolder + Module1::FileName + "FTSum.txt");
  std::string line;
  // The tab comes before every entry but the first, so lines have no trailing tab and the headings
  // line up with the fields of the pattern rows.
  for (int32_t i = 1; i <= NumberOfForms; ++i) line += (i > 1 ? "\t/" : "/") + InputForm(i) + "/";
  platform::files::WriteLine(file.Number(), line);
  for (int32_t p = 1; p <= Pattern.NumberOfPatterns(); ++p) {
    line.clear();
    for (int32_t i = 1; i <= NumberOfForms; ++i) line += (i > 1 ? "\t" : "") + Candidate(i, Pattern(i, p));
    platform::files::WriteLine(file.Number(), line);
  }
  file.Close();
}

// Reduces each pattern to its distinct outputs and writes each resulting line once, in the order
// of the first pattern that produced it.
void WriteCompactSumFile(const PatternTable& Pattern) {
  Form1::CreateAFolderForOutputFiles();
  SideFile file(Module1::OutputFolder + Module1::FileName + "CompactSum.txt");
  // Each line is held once: the set looks into the stored lines, which a deque never moves.
  std::deque<std::string> stored;
  std::unordered_set<std::string_view> seen;
  // These views point into the candidate names, so the names must not change while a line is being
  // built.
  std::vector<std::string_view> taken;
  for (int32_t p = 1; p <= Pattern.NumberOfPatterns(); ++p) {
    taken.clear();
    for (int32_t i = 1; i <= NumberOfForms; ++i) {
      const std::string& output = Candidate(i, Pattern(i, p));
      // Compares texts, not indices, so equal outputs of different inputs count once. Outputs pa,
      // ta, pa give the line "2", "pa", "ta", each followed by a tab.
      if (std::find(taken.begin(), taken.end(), output) == taken.end()) taken.push_back(output);
    }
    std::string line = num::NumText(static_cast<double>(taken.size())) + "\t";
    for (std::string_view output : taken) (line += output) += "\t";
    if (seen.count(line) != 0) continue;
    // The line must be stored before its view enters the set: a view of the local string would
    // dangle once this pass ends.
    stored.push_back(std::move(line));
    seen.insert(stored.back());
  }
  for (const std::string& line : stored) platform::files::WriteLine(file.Number(), line);
  file.Close();
}

}  // namespace FactorialTypology
