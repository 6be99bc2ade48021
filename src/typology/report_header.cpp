/*
 * Writes the opening of a typology report: the title, date, version and source file, then the
 * table of constraints and what is known of a priori rankings. It computes nothing and reads the
 * run's shared state, so the data must have been copied and the rankings taken before it is
 * called. The three files must be open by then too.
 */
#include "core/numbers.h"
#include "core/state.h"
#include "platform/files.h"
#include "ranking/apriori.h"
#include "report/result_files.h"
#include "report/table.h"
#include "typology/typology_report.h"

namespace FactorialTypology {

void PrintFactorialTypologyHeader() {
  using Module1::PrintParagraph;
  const std::string source = Module1::FileName + Module1::FileSuffix;
  auto dateAndTime = [] { return Module1::DateWithoutLeadingZero() + ", " + Module1::TimeWithAmPm(); };

  Module1::PrintDocumentTitle(DocFile, TmpFile, HTMFile, "Results of Factorial Typology Search");
  // The -1 stands where DocFile would go; that file gets the same facts as its own coded lines
  // below.
  PrintParagraph(-1, TmpFile, HTMFile, dateAndTime());
  PrintParagraph(-1, TmpFile, HTMFile,
                 std::string("Marlix version ") + Module1::kVersion + ", release date " + Module1::kReleaseDate);
  Module1::WriteLine(DocFile, "\\cn" + dateAndTime());
  Module1::WriteLine(DocFile);
  Module1::WriteLine(DocFile, std::string("\\cnMarlix ") + Module1::kVersion);
  Module1::WriteLine(DocFile, std::string("\\cnRelease date ") + Module1::kReleaseDate);
  Module1::WriteLine(DocFile, "\\cnSource file:  " + source);
  PrintParagraph(-1, TmpFile, HTMFile, "Source file:  " + Module1::KeptWhole(source));
  Module1::WriteLine(DocFile,
                     "\\hrFactorial typology for " + source + "\t" + Module1::DateWithoutLeadingZero() + "\t\\pn");

  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Constraints");
  // Columns come first, then rows, both from 1. Row 1 holds the headings, so constraint k goes to
  // row k + 1, and 5 constraints need a table of 3 by 6.
  Array2<std::string> ConstraintTable(3, NumberOfConstraints + 1);
  ConstraintTable(2, 1) = "Full Name";
  ConstraintTable(3, 1) = "Abbr.";
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) {
    ConstraintTable(1, k + 1) = num::NumText(k) + ".";
    ConstraintTable(2, k + 1) = ConstraintName(k);
    ConstraintTable(3, k + 1) = Abbrev(k);
  }
  s::PrintTable(DocFile, TmpFile, HTMFile, ConstraintTable, true, false, false);

  if (APrioriInForce) {
    // The call gets local copies, so it cannot change the shared file numbers through its
    // arguments.
    int tmp = TmpFile, doc = DocFile, htm = HTMFile;
    Form1::PrintOutTheAprioriRankings(tmp, doc, htm);
  } else {
    PrintParagraph(DocFile, TmpFile, HTMFile, "All rankings were considered.");
  }
  Module1::WriteLine(TmpFile);
}

}  // namespace FactorialTypology
