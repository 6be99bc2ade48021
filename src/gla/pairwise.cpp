/*
 * Turns the learned ranking values into pairwise probabilities, once as a graph source for dot and
 * once as a triangular table. Both walk the pairs of positions j < k in SlotFiller and look the
 * difference of the two values up in the shared probability tables. HasseSourceLines fills those
 * tables, so the graph source is built before the report table, which only reads them. The drawing
 * is started last.
 */
#include "gla/pairwise.h"

#include "arguments/dot_runs.h"
#include "arguments/hasse_source.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "gla/gla_state.h"
#include "gla/probability_table.h"
#include "gla/progress.h"
#include "platform/events.h"
#include "platform/files.h"
#include "report/result_files.h"
#include "report/table.h"
#include "startup/current_file.h"

namespace GLA {

namespace {

// j and k are positions in the ranked order, not constraint numbers. With the highest value first,
// j < k gives a difference of 0 or more.
double Difference(const Array1<int32_t>& SlotFiller, int32_t j, int32_t k) {
  return RankingValue(SlotFiller(j)) - RankingValue(SlotFiller(k));
}

// The table's text for the pair at positions j < k.
std::string TableProbability(const Array1<int32_t>& SlotFiller, int32_t j, int32_t k) {
  // Row 0 means that no threshold exceeds the difference, so the text for the top of the scale
  // stands in.
  const int32_t row = ProbabilityRow(Difference(SlotFiller, j, k), kProbabilityRows);
  return row == 0 ? ">.999999" : vb::Trim(ProbabilityText(row));
}

std::string EdgeStart(int32_t a, int32_t b) {
  return "   " + std::to_string(a) + " -> " + std::to_string(b) + " [fontsize=11";
}

}  // namespace

std::vector<std::string> HasseSourceLines(const Array1<int32_t>& SlotFiller) {
  const int32_t N = NumberOfConstraints;
  std::vector<std::string> lines{HasseSource::kFirstLine};
  // Nodes are numbered by constraint, not by rank, which is why the edges below go through
  // SlotFiller.
  for (int32_t i = 1; i <= N; ++i) lines.push_back(HasseSource::NodeLine(i, Abbrev(i)));
  LookUpProbabilities();
  for (int32_t j = 1; j <= N; ++j) {
    for (int32_t k = j + 1; k <= N; ++k) {
      const int32_t a = SlotFiller(j), b = SlotFiller(k);
      // The limit here is lower than the table's, so a pair can be left out of the graph or
      // labelled 1 while the table still prints its probability.
      const int32_t row = ProbabilityRow(Difference(SlotFiller, j, k), kHasseRows);
      if (row > 0) {
        const std::string& t = ProbabilityText(row);
        // A text of 0.9 from constraint 2 to 1 gives "2 -> 1
        // [fontsize=11,style=dotted,label=0.9,fontsize=11]"; 0.95 itself is drawn solid.
        lines.push_back(EdgeStart(a, b) + (num::Val(t) < 0.95 ? ",style=dotted" : "") + ",label=" + t +
                        ",fontsize=11]");
      } else if (k == j + 1) {
        // Beyond the last row the pair is certain: drawn, and solid, only between neighbours.
        lines.push_back(EdgeStart(a, b) + ",label= 1 ]");
      }
    }
  }
  lines.push_back(HasseSource::kLastLine);
  return lines;
}

void PrintPairwiseRankingProbabilities(const Array1<int32_t>& SlotFiller) {
  namespace files = platform::files;
  const int32_t N = NumberOfConstraints;
  const std::string& sc1 = Module1::SmallCapsStart;
  const std::string& sc2 = Module1::SmallCapsEnd;

  Module1::WriteLine(DocFile);
  Module1::WriteLine(DocFile, "\\ks");
  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Ranking Value to Ranking Probability Conversion");
  Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                          "The computed ranking values imply the pairwise ranking probabilities given below.  "
                          "PARAIn the table, the probability given is that of the constraint in the row headings "
                          "outranking the PARAconstraint in the column headings.");
  Module1::WriteLine(DocFile);

  Form1::CreateAFolderForOutputFiles();
  Module1::HasseFile = files::FreeFile();
  try {
    files::OpenForOutput(Module1::HasseFile, HasseSource::SourcePath());
    for (const std::string& line : HasseSourceLines(SlotFiller)) files::WriteLine(Module1::HasseFile, line);
    files::CloseWith(Module1::HasseFile, HTMFile);  // in place with the run's result files, or not at all
  } catch (...) {
    // A source cut short is never put in place of the last good one.
    if (files::IsOpen(Module1::HasseFile)) files::Discard(Module1::HasseFile);
    Module1::HasseFile = 0;
    throw;
  }
  Module1::HasseFile = 0;

  Module1::WriteLine(DocFile, "\\ts" + std::to_string(N));
  std::string heading;
  for (int32_t j = 2; j <= N; ++j) heading += "\t" + sc1 + Abbrev(SlotFiller(j)) + sc2;
  Module1::WriteLine(DocFile, heading);
  // The first index is the column and the second the row. Headings take row 1 and labels column 1,
  // so the constraint at position i sits in row i + 1, and the corner stays empty.
  platform::Array2<std::string> table(N, N);
  for (int32_t j = 2; j <= N; ++j) table(j, 1) = Abbrev(SlotFiller(j));
  for (int32_t i = 1; i <= N - 1; ++i) {
    std::string line = sc1 + Abbrev(SlotFiller(i)) + sc2;
    table(1, i + 1) = Abbrev(SlotFiller(i));
    for (int32_t j = 2; j <= N; ++j) {
      // The lowest constraint gets no row and the highest no column. With N = 3 the first row
      // holds the pairs 1-2 and 1-3, the second \sh and the pair 2-3.
      const std::string cell = j > i ? TableProbability(SlotFiller, i, j) : "\\sh";
      line += "\t" + cell;
      table(j, i + 1) = cell;
    }
    Module1::WriteLine(DocFile, line);
  }
  Module1::WriteLine(DocFile, "\\te\\ke");
  // DocFile has already received its table as tab-separated lines, so just the other two files are
  // passed here.
  s::PrintTable(-1, TmpFile, HTMFile, table, false, false, true);

  ClearProgressBox();
  PrintInProgressBox("Creating Hasse diagram...");
  platform::DoEvents();
  Form1::RunATTDot();
}

}  // namespace GLA
