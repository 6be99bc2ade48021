/*
 * Runs a factorial typology from the button click to the finished result files. The click handler
 * opens three result files, digests the input file unless its data is already in memory, and hands
 * the data to the computation, which prepares the candidates, searches for output patterns and
 * writes the reports from the one table found. The file numbers are shared program-wide state, so
 * the handler also sees that they are closed or discarded however the run ends. Events are let in
 * during the run, which is why a second start is refused.
 */
#include "typology/run.h"

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/numbers.h"
#include "core/state.h"
#include "input/digest.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "ranking/apriori.h"
#include "report/result_files.h"
#include "startup/current_file.h"
#include "startup/settings.h"
#include "typology/output_files.h"
#include "typology/typology.h"
#include "typology/typology_report.h"

namespace files = platform::files;

namespace FactorialTypology {

// The order of the steps matters: the candidates must be complete and merged before the search,
// since the pattern table refers to them by index and every report looks them up again. Running
// out of memory anywhere in the body is turned into an error of the module's own.
void ComputeFactorialTypology(int32_t NumberOfForms_, int32_t NumberOfConstraints_,
                              const Array1<std::string>& InputForm_, const Array1<std::string>& Winner_,
                              const Array1<double>& WinnerFrequency_, const Array2<int32_t>& WinnerViolations_,
                              const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& Rival,
                              const Array2<double>& RivalFrequency, const Array3<int32_t>& RivalViolations,
                              const Array1<std::string>& ConstraintName_, const Array1<std::string>& Abbrev_,
                              int32_t TmpFile_, int32_t DocFile_, int32_t HTMFile_) try {
  // From here on the steps use the module's names, not the parameters, which are const and may
  // serve the next run undigested.
  CopyTheData(NumberOfForms_, NumberOfConstraints_, InputForm_, Winner_, WinnerFrequency_, WinnerViolations_,
              NumberOfRivals, Rival, RivalFrequency, RivalViolations, ConstraintName_, Abbrev_, TmpFile_, DocFile_,
              HTMFile_);
  PutWinnersAmongCandidates();

  platform::MenuItem& aPriori = Form1::mnuConstrainAlgorithmsByAPrioriRankings;
  // The rankings are read only if the menu is ticked. If reading fails, the tick is removed and
  // the run goes on without them.
  if (aPriori.Checked() && !APrioriRankings::ReadAPrioriRankings(NumberOfConstraints, Abbrev))
    aPriori.SetChecked(false);
  // One snapshot for the whole run: a change of the menu while the run yields does not reach it.
  TakeAPrioriRankings(aPriori.Checked());

  PrintFactorialTypologyHeader();
  // The merge is skipped when the check finds no duplicates, and the check itself gets the files
  // to report in.
  if (CheckForDuplicateViolationProfiles(NumberOfForms, InputForm, NumberOfCandidates, Candidate,
                                         CandidateViolations, DocFile, TmpFile, HTMFile))
    MergeDuplicateCandidates(NumberOfForms, MaximumNumberOfCandidates, NumberOfCandidates, Candidate,
                             CandidateViolations, NumberOfConstraints);

  SearchProgress progress;
  progress.StepStarts = [](int32_t t) {
    Form1::lblProgressWindow.SetCaption("Doing form #" + num::NumText(t) + " out of " + num::NumText(NumberOfForms));
    platform::DoEvents();
  };
  // Called from inside the search so that the window stays alive during a long computation.
  progress.Yield = [] { platform::DoEvents(); };
  const PatternTable Pattern = FindOutputPatterns(progress);

  // The reports share this one table and do not change it, so their numbering of patterns agrees.
  PrintFactorialTypologySummary(Pattern);
  if (Form1::mnuFTSumFile.Checked()) WriteFTSumFile(Pattern);
  if (Form1::mnuCompactFTFile.Checked()) WriteCompactSumFile(Pattern);
  ComputeTOrder(Pattern);
  if (Form1::mnuIncludeRankingInFTResults.Checked()) ListOutputPatternsWithGrammars(NumberOfConstraints_, Pattern);

  Form1::mnuReload.SetCaption("Reload " + Module1::FileName + Module1::FileSuffix);
  Form1::mnuReload.SetVisible(true);
} catch (const std::bad_alloc&) {
  throw TooLargeToReport();
}

}  // namespace FactorialTypology

namespace Form1 {

namespace {

// The result files this run opened; those it has not finished are discarded when it ends early.
struct OwnResultFiles {
  // Covers the ways out that the handler below does not deal with, such as an exception it passes
  // on. It reads the file numbers when it runs, so files opened after its construction are
  // included.
  ~OwnResultFiles() {
    if (finished) return;
    Module1::DiscardHeldSideFiles();
    for (int f : {TmpFile, DocFile, HTMFile}) files::Discard(f);
  }
  bool finished = false;
};

// Tells the exceptions that must travel on to the caller from the faults to be reported here.
// Catching the end of the program as a fault would show an error message instead of ending.
bool PassesThrough(const std::exception& e) {
  return dynamic_cast<const platform::ProgramEnded*>(&e) || dynamic_cast<const platform::UnscriptedQuestion*>(&e) ||
         dynamic_cast<const platform::UnscriptedDialog*>(&e);
}

using Module1::CurrentFilePath;

}  // namespace

void cmdFacType_Click() {
  if (ARunIsGoing()) return;  // one run at a time
  using Module1::FileName;
  using Module1::OutputFolder;
  RunControlsDisabled guard;
  // Clears the flag on every way out, including the early return and a passed-on exception.
  struct Flag {
    ~Flag() { RunningFactorialTypology = false; }
  } flag;
  // Must come before the guard object: if an opening fails, its destructor then finds 0 and not a
  // number left from an earlier run.
  TmpFile = DocFile = HTMFile = 0;
  OwnResultFiles own;
  try {
    // Inside the try block, so a failure to save or to make the folder is reported like any other.
    SaveUserChoices();
    CreateAFolderForOutputFiles();
    TmpFile = FactorialTypology::OpenForResults(OutputFolder + FileName + "DraftOutput.txt",
                                                OutputFolder + FileName + "DraftOutput.txt");
    Module1::SectionNumber = 0;
    DocFile = FactorialTypology::OpenForResults(OutputFolder + FileName + "QualityOutput.txt",
                                                OutputFolder + FileName + "QualityOutput.txt");
    HTMFile = FactorialTypology::OpenForResults(OutputFolder + "ResultsFor" + FileName + ".htm",
                                                "ResultsFor" + FileName + ".htm");
    PrintTableaux::PrintHtmlHead(HTMFile);
    lblProgressWindow.SetCaption("Working...");
    platform::DoEvents();
    RunningFactorialTypology = true;

    // Data already digested is used again, so a second run on the same file does not read it.
    if (!Module1::InputFileDigested) {
      if (!DigestTheInputFile(Module1::InputFilePath, Module1::FileName, Module1::FileSuffix)) {
        // The reader has said why; the result files keep what they hold.
        DataReadFrom.clear();
        // Set before the closing, so that the destructor does not discard files that are meant to
        // stay.
        own.finished = true;
        files::Close({TmpFile, DocFile, HTMFile});
        return;
      }
      // Records the source only after a successful reading; a failed one has cleared it above.
      DataReadFrom = CurrentFilePath();
    }
    Module1::InputFileDigested = true;

    const TableauData& d = Data;
    FactorialTypology::ComputeFactorialTypology(d.NumberOfForms, d.NumberOfConstraints, d.InputForm, d.Winner,
                                                d.WinnerFrequency, d.WinnerViolations, d.NumberOfRivals, d.Rival,
                                                d.RivalFrequency, d.RivalViolations, d.ConstraintName, d.Abbrev,
                                                TmpFile, DocFile, HTMFile);

    // The destructor stands back from here on; a fault while closing is left to the handler below.
    own.finished = true;
    Module1::CloseResultFiles({TmpFile, DocFile, HTMFile}, true);
    lblProgressWindow.SetCaption("I'm done.");
    guard.Restore();
    cmdViewResults.SetFontSize(10);
    cmdViewResults.SetFontBold(true);
    Form.SetFocus(cmdViewResults);
    Module1::ResultsAvailable = true;
  } catch (const std::exception& e) {
    if (PassesThrough(e)) throw;
    // The run's unfinished files go; the previous results stay.
    Module1::DiscardHeldSideFiles();
    // Works on the shared variables themselves through pointers, not on copies of the numbers.
    for (int* f : {&TmpFile, &DocFile, &HTMFile}) files::Discard(*f);
    guard.Restore();
    // The flag's destructor runs only after the message has been answered, so it is cleared here
    // first.
    RunningFactorialTypology = false;
    // A search that is too large is an expected outcome: its own text is shown, without the
    // request to report an error.
    if (dynamic_cast<const FactorialTypology::TooLargeToCompute*>(&e)) {
      lblProgressWindow.SetCaption("The factorial typology is too large to compute here.");
      platform::MsgBox(e.what(), platform::Buttons::OK, platform::Icon::Exclamation);
      return;
    }
    lblProgressWindow.SetCaption("The factorial typology failed.");
    platform::MsgBox("Program error, specifically:  " + std::string(e.what()) +
                         ".   I would appreciate your letting me know the about the problem.  Email me at " +
                         Module1::SupportContactText +
                         ", specifying error #84575, and including a copy of your input file.",
                     platform::Buttons::OK, platform::Icon::Critical);
  }
}

}  // namespace Form1
