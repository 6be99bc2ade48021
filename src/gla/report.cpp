/*
 * Writes the title block and the list of learned ranking values, sorted from highest to lowest, to
 * the three result files. One pass over the sorted order writes the document and text lines and
 * fills the table used for HTML. The same values, this time in constraint order, then go to two
 * side files. One of these stays open under the shared TabbedOutputFile for later writing, and the
 * other is handed on to be held.
 */
#include "gla/report.h"

#include <utility>

#include "core/number_checks.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "gla/gla_state.h"
#include "platform/files.h"
#include "report/result_files.h"
#include "report/table.h"
#include "startup/current_file.h"

namespace files = platform::files;

namespace GLA {

// The parameter hides the global of the same name, so the function sorts whatever values it is
// given and leaves them unchanged.
platform::Array1<int32_t> RankedOrder(const platform::Array1<double>& RankingValue, int32_t n) {
  platform::Array1<int32_t> index(n);
  std::vector<double> value(n + 1);
  for (int32_t i = 1; i <= n; ++i) {
    index(i) = i;
    value[i] = RankingValue(i);
  }
  for (int32_t i = 2; i <= n; ++i)
    for (int32_t j = 1; j < i; ++j)
      if (value[j] < value[i]) {
        std::swap(value[j], value[i]);
        std::swap(index(j), index(i));
      }
  return index;
}

void PrintAHeader(const std::string& MyAlgorithmName) {
  using Module1::DateWithoutLeadingZero;
  using Module1::TimeWithAmPm;
  const std::string file = Module1::FileName + Module1::FileSuffix;
  const std::string version = std::string("Marlix ") + Module1::kVersion + ", release date " + Module1::kReleaseDate;
  Module1::PrintDocumentTitle(DocFile, TmpFile, HTMFile, "Result of Applying " + MyAlgorithmName + " to " + file);
  Module1::WriteLine(DocFile, "\\cn" + DateWithoutLeadingZero() + ", " + TimeWithAmPm());
  Module1::WriteLine(DocFile);
  Module1::WriteLine(DocFile, "\\cn" + version);
  Module1::WriteLine(DocFile);
  // The document file already has these lines with its own codes, so -1 leaves it out here.
  Module1::PrintParagraph(-1, TmpFile, HTMFile, DateWithoutLeadingZero() + ", " + TimeWithAmPm());
  Module1::PrintParagraph(-1, TmpFile, HTMFile, version);
  Module1::WriteLine(DocFile, "\\hrGLA Results for " + file + "\t" + DateWithoutLeadingZero() + "\t\\pn");
}

void PrintGLAResults(platform::Array1<double>& RankingValue, const std::string& ThingFound) {
  const int32_t n = NumberOfConstraints;
  const platform::Array1<int32_t> order = RankedOrder(RankingValue, n);
  Module1::WriteLine(DocFile, "\\ks");
  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, ThingFound + " Found");
  Module1::WriteLine(DocFile, "\\ts2");
  platform::Array2<std::string> table(2, n);
  // The text file lists abbreviations where the other two give full names, so the column width is
  // measured on the abbreviations.
  const int32_t width = s::LongestStringLength(Abbrev) + 2;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t c = order(i);
    const std::string value = ThreeDecPlaces(RankingValue(c));
    Module1::WriteLine(DocFile, Module1::SmallCapsStart + ConstraintName(c) + Module1::SmallCapsEnd + "\t" + value);
    table(1, i) = ConstraintName(c);
    table(2, i) = value;
    Module1::WriteLine(TmpFile, Module1::PadWithBlanks(Abbrev(c), width) + "   " + value);
  }
  Module1::WriteLine(DocFile, "\\te\\ke");
  if (HTMFile > 0) s::PrintTableAsHtml(table, HTMFile, false, false, true);

  std::string head;
  // This loop runs by constraint index, not by rank, so the side files keep the constraints in the
  // order of the input.
  for (int32_t c = 1; c <= n; ++c) head += Abbrev(c) + "\t" + num::PrintItem(RankingValue(c)) + "\r\n";
  TabbedOutputFile = files::FreeFile();
  files::OpenForOutput(TabbedOutputFile, Module1::OutputFolder + Module1::FileName + "TabbedOutput.txt");
  files::Write(TabbedOutputFile, head);
  // The blank line separates the ranking values from what is added later; the file is deliberately
  // not closed here.
  files::WriteLine(TabbedOutputFile);

  Form1::CreateAFolderForOutputFiles();
  files::ClosesFile recent{files::FreeFile()};
  files::OpenForOutput(recent.number, Module1::OutputFolder + Module1::FileName + "MostRecentRankingValues.txt");
  files::Write(recent.number, head);
  // The exchange sets the guard's number to 0 while passing the file on, so the guard no longer
  // owns it at the end of the function. Until this line, a fault in opening or writing leaves the
  // number with the guard.
  Module1::HoldSideFile(std::exchange(recent.number, 0));
}

}  // namespace GLA
