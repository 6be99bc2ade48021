/*
 * Writes the opening and the closing summary of a ranking report in parallel to the text,
 * word-processor and HTML result files. PrintRankerHeader comes first and takes its titles and
 * version from Module1. SummarizeRankerResults then works from the strata handed to it, together
 * with the global Data and the winner flags, and collects table rows while it writes the text
 * listing, so the three files show the constraints in the same order. The files must be open
 * before either is called.
 */
#include <vector>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "ranking/apriori.h"
#include "ranking/ranking_report.h"
#include "report/result_files.h"
#include "report/table.h"

namespace Form1 {

// The title is written to the three files by one call, but the date and version lines are written
// separately because each file has its own markup and line layout. A change to their wording has
// to be made in each block.
void PrintRankerHeader() {
  using Module1::AlgorithmName;
  using Module1::DateWithoutLeadingZero;
  using Module1::FileName;
  using Module1::FileSuffix;
  using Module1::TimeWithAmPm;
  using Module1::WriteLine;
  const std::string version = std::string("Marlix ") + Module1::kVersion;
  const std::string release = Module1::kReleaseDate;

  Module1::PrintDocumentTitle(DocFile, TmpFile, HTMFile,
                              "Results of Applying " + AlgorithmName + " to " + FileName + FileSuffix);
  // The menu setting is reported for this algorithm alone; under another algorithm it is left out
  // even when ticked.
  if (AlgorithmName == "Biased Constraint Demotion" && mnuSpecificBCD.Checked())
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                            "Version of BCD:  specific Faithfulness constraints get priority.");

  WriteLine(DocFile, "\\hrRankings for " + FileName + FileSuffix + "\t" + DateWithoutLeadingZero() + "\t\\pn");

  WriteLine(TmpFile);
  WriteLine(TmpFile, DateWithoutLeadingZero() + ", " + TimeWithAmPm());
  WriteLine(TmpFile);
  WriteLine(TmpFile, version + ", release date " + release);
  WriteLine(TmpFile);

  WriteLine(DocFile);
  WriteLine(DocFile, "\\cn" + DateWithoutLeadingZero() + ", " + TimeWithAmPm());
  WriteLine(DocFile);
  WriteLine(DocFile, "\\cn" + version);
  WriteLine(DocFile, "\\cnRelease date " + release);
  WriteLine(DocFile);

  WriteLine(HTMFile, "<p><p>" + DateWithoutLeadingZero() + ", " + TimeWithAmPm());
  WriteLine(HTMFile, "<p><p>" + version + ", release date " + release);
}

// Stratum is indexed by constraint and is expected to hold 1 to NumberOfStrata; on success, a
// constraint with a number outside that range would appear in no listing. The strata are read only
// when ConvergenceFlag is true, while the cautionary note and the a priori table do not depend on
// it.
void SummarizeRankerResults(bool ConvergenceFlag, const Array1<int32_t>& Stratum, int32_t NumberOfStrata,
                            const Array1<std::string>& Constraint) {
  using Module1::PrintParagraph;
  using Module1::PrintSectionHeading;
  const std::string q = "\"";

  if (MoreThanOneWinner) {
    PrintSectionHeading(DocFile, TmpFile, HTMFile, "Cautionary Note");
    PrintParagraph(DocFile, TmpFile, HTMFile,
                   "The " + Module1::AlgorithmName +
                       " algorithm assumes that for each input, PARAthere is only one winning candidate.  However, "
                       "your input file included PARAmultiple winners. "
                       "PARAFor purposes of ranking, Marlix adopted the highest frequency candidate as PARAthe single " +
                       q + "winner" + q + ".");
    // The tie is mentioned only inside the note on multiple winners, as it explains how that
    // single winner was picked.
    if (TiedHighestFrequency)
      PrintParagraph(DocFile, TmpFile, HTMFile,
                     "Moreover, in at least one case, two candidate were tied for the highest PARAfrequency. Marlix "
                     "selected the first of these as the winner for purposes PARAof computation.");
    PrintParagraph(DocFile, TmpFile, HTMFile,
                   "Unless this is actually what you want to have happen, you may find it "
                   "PARAbetter to use the Gradual Learning Algorithm or MaxEnt instead.");
  }

  if (ConvergenceFlag) {
    PrintSectionHeading(DocFile, TmpFile, HTMFile, "Result");
    PrintParagraph(DocFile, TmpFile, HTMFile, "A ranking was found that generates the correct outputs.");
    struct Row {
      std::string stratum, constraint, abbrev;
    };
    // Two row lists are needed because the markup differs: the HTML rows hold bare names and a
    // visible filler for a repeated stratum, the word-processor rows hold small-caps codes and an
    // empty cell.
    std::vector<Row> html, doc;
    for (int32_t s = 1; s <= NumberOfStrata; ++s) {
      Module1::WriteLine(TmpFile, "   Stratum #" + num::NumText(s));
      bool first = true;
      // Going through the constraints once per stratum groups them without sorting and keeps their
      // input order within a stratum.
      for (int32_t k = 1; k <= Data.NumberOfConstraints; ++k) {
        if (Stratum(k) != s) continue;
        const std::string& name = Constraint(k);
        // Pads the name to 36 characters, with six more blanks before the abbreviation. A name of
        // 30 gets 6 + 6 = 12 blanks; one of 40 makes pad negative, so it counts as 0 and six
        // remain as a separator.
        long pad = 36 - vb::Len(name);
        Module1::WriteLine(TmpFile, vb::Space(6) + name + vb::Space(pad > 0 ? pad : 0) + vb::Space(6) +
                                        Data.Abbrev(k));
        const std::string label = "Stratum #" + num::NumText(s);
        // "&nbsp;" with its semicolon, so that it survives the escaping of the table writer.
        html.push_back({first ? label : "&nbsp;", name, Data.Abbrev(k)});
        doc.push_back({first ? label : "", Module1::SmallCapsStart + name + Module1::SmallCapsEnd,
                       Module1::SmallCapsStart + Data.Abbrev(k) + Module1::SmallCapsEnd});
        first = false;
      }
    }
    auto table = [](const std::vector<Row>& rows) {
      // The first index is the column and the second the row, with one extra row for the headings.
      // Rows count from 0 but the table from 1, so rows[0] lands in table row 2, just under the
      // headings.
      Array2<std::string> t(3, static_cast<int>(rows.size()) + 1);
      t(1, 1) = "Stratum";
      t(2, 1) = "Constraint Name";
      t(3, 1) = "Abbreviation";
      for (std::size_t r = 0; r < rows.size(); ++r) {
        t(1, r + 2) = rows[r].stratum;
        t(2, r + 2) = rows[r].constraint;
        t(3, r + 2) = rows[r].abbrev;
      }
      return t;
    };
    Array2<std::string> htmlTable = table(html);
    s::PrintTableAsHtml(htmlTable, HTMFile, true, false, false);
    s::PrintTableForWordProcessor(table(doc), DocFile, true, false, false);
  } else {
    PrintSectionHeading(DocFile, TmpFile, HTMFile, "Result");
    PrintParagraph(DocFile, TmpFile, HTMFile,
                   "There is no ranking of the proposed constraints which yields the correct outputs.  "
                   "PARAYou can learn more about why the constraints fail by selecting Show How Ranking Was Done "
                   "from the View menu.");
    // The advice to tick the box makes sense only while it is unticked, so it is left out
    // otherwise.
    if (chkDiagnosticTableaux.Value() != 1) {
      Module1::WriteLine(TmpFile);
      PrintParagraph(DocFile, TmpFile, HTMFile,
                     "To obtain diagnostic tableaux, try running the program again, first checking the "
                     "PARADiagnostics if Ranking Fails box.");
      PrintParagraph(DocFile, TmpFile, HTMFile,
                     "You can also diagnose by selecting Show How Ranking Was Done from the View menu.");
    }
  }

  // Comes after both outcomes, since a priori rankings can shape a success as well as cause a
  // failure.
  if (APrioriRankingsInUse()) PrintOutTheAprioriRankings(TmpFile, DocFile, HTMFile);
}

}  // namespace Form1
