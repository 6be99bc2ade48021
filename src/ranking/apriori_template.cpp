/*
 * Creates or opens the grid in which the user marks rankings. An existing file is only opened, so
 * marks already made in it are not overwritten. Otherwise the input is read if need be, the output
 * folder is prepared, and a blank grid is written and closed before the user is asked about
 * editing it.
 */
#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "input/digest.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "ranking/apriori.h"
#include "startup/current_file.h"

namespace files = platform::files;

namespace APrioriRankings {

void MakeOrEditAPrioriRankingsFile(const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev) {
  using namespace Module1;
  const std::string path = OutputFolder + FileName + "APriori.txt";
  if (files::FileExists(path)) {
    EditAPrioriRankingsFile(path);
    Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(true);
    return;
  }
  const std::string input = Module1::CurrentFilePath();
  if (!files::FileExists(input)) {
    platform::MsgBox(
        "I can't make an a priori rankings file, because I can't find the input file.  It is supposed "
        "to be located at:\n\n" +
            input + "\n\nTry using the Work With Different File button to locate your input file.",
        platform::Buttons::OK, platform::Icon::Exclamation);
    return;
  }
  Form1::lblProgressWindow.SetCaption("Working...");
  // The count and names are taken by reference, and the menu handler passes Data's own fields, so
  // what the digest puts there is seen by the writing loops below. Parameters taken by value would
  // still hold what was there before the read.
  if (!InputFileDigested) {
    if (!Form1::DigestTheInputFile(InputFilePath, FileName, FileSuffix)) return;
    InputFileDigested = true;
  }

  Form1::CreateAFolderForOutputFiles();
  // Built again rather than taken from `path`, so that a change to OutputFolder or FileName during
  // the steps above is followed.
  const std::string made = OutputFolder + FileName + "APriori.txt";
  {
    const int out = files::FreeFile();
    files::OpenForOutput(out, made);
    std::string line;
    // Each line gets as many tabs as there are constraints: for A and B the header is "\tA\tB" and
    // the first row "A\t\t", which makes three cells in both.
    for (int32_t k = 1; k <= NumberOfConstraints; ++k) line += "\t" + Abbrev(k);
    files::WriteLine(out, line);
    for (int32_t k = 1; k <= NumberOfConstraints; ++k)
      files::WriteLine(out, Abbrev(k) + std::string(NumberOfConstraints, '\t'));
    files::Close(out);
  }
  Form1::lblProgressWindow.SetCaption("");

  const platform::Answer answer = platform::MsgBox(
      "Template for a priori rankings prepared. \n\nYou can find it at " + made + ".\n\n" + kTemplateInstructions +
          "\n\nClick Yes to edit this file with your spreadsheet, no to return to Marlix.",
      platform::Buttons::YesNo, platform::Icon::Information);
  if (answer == platform::Answer::Yes) EditAPrioriRankingsFile(made);
  Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(true);
}

}  // namespace APrioriRankings

namespace Form1 {

void mnuTemplateForAprioriRankings_Click() {
  if (ARunIsGoing()) return;
  APrioriRankings::MakeOrEditAPrioriRankingsFile(Data.NumberOfConstraints, Data.Abbrev);
}

void BindAPrioriRankingsHandlers() { mnuTemplateForAprioriRankings.Click = mnuTemplateForAprioriRankings_Click; }

}  // namespace Form1
