/*
 * Carries out one ranking run from the Rank button to the finished report. ComputeRanking opens
 * three result files, reads the input again if the loaded data do not fit, and hands the data
 * either to a learner, which takes over the files, or to one of three constraint demotion rankers.
 * A ranker's answer comes back as one tab-separated string, which is unpacked into the shared
 * ConvergenceFlag, NumberOfStrata and Stratum that the report sections then use. Nearly all the
 * work goes through Step, which can repeat a piece of it, and the file numbers are shared by all
 * sections, so each way out has to close, discard or hand over the files.
 */
#include "ranking/compute_ranking.h"

#include <functional>
#include <vector>

#include "arguments/fred.h"
#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/learners.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "input/digest.h"
#include "input/save_steps.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "ranking/apriori.h"
#include "ranking/bcd.h"
#include "ranking/diagnostics.h"
#include "ranking/lfcd.h"
#include "ranking/minimal_pairs.h"
#include "ranking/ranking_report.h"
#include "ranking/rcd.h"
#include "ranking/unnecessary.h"
#include "report/print_tableaux.h"
#include "report/result_files.h"
#include "startup/current_file.h"
#include "startup/settings.h"

namespace files = platform::files;
using platform::Buttons;
using platform::Icon;
using platform::MsgBox;

namespace Form1 {

namespace {

const char* const kLF = "\n";

// A learner chosen while its window is missing: the run stops before any file is opened and says
// so. Not derived from std::exception, so that no fault handler on the way mistakes it for a fault.
struct NotAvailableYet {
  std::string What;  // what the user chose, as the message names it
};

// A fault ended the run: its unfinished result files go, and the previous run's stay.
void DiscardResultFiles() {
  // The loop goes over pointers so that the shared numbers themselves become 0, the mark for no
  // file. A number left behind could later belong to another file.
  for (int* f : {&TmpFile, &DocFile, &HTMFile}) {
    if (*f > 0) files::Discard(*f);
    *f = 0;
  }
}

void CloseResultFilesAsTheyAre() {
  // For runs that stop without a fault: what has been written so far is kept. Each file is closed
  // on its own, so a fault in one does not leave the others open.
  for (int* f : {&TmpFile, &DocFile, &HTMFile}) {
    if (*f > 0 && files::IsOpen(*f)) {
      try {
        files::Close(*f);
      } catch (const platform::Fault&) {
      }
    }
  }
}

using Module1::CurrentFilePath;

// Runs one step of the run; a file held open by another program is named, and after OK the step
// runs again from its start.
void Step(const std::string& recordedName, const std::function<void()>& step) {
  // The path is put together when SaveStep asks for it, from the name as it is then. As a step may
  // run more than once, it should fetch anew whatever it needs, as the opening of a result file
  // does with its number.
  SaveStep([&] { return Module1::OutputFolder + recordedName; }, step);
}

// `recordedName` is the result file opened last, or empty if the run had not got that far; it is a
// guess at the culprit, hence the wording of the messages.
void ReportFault(const std::exception& e, const std::string& recordedName) {
  const std::string q = "\"";
  switch (platform::ErrorNumberOf(e)) {
    case 71:
      MsgBox("Error.  Windows reports to me that " + q + "a disk is not ready." + q +
                 "  Try inserting the relevant disk, or looking for your file by clicking the Work With A Different "
                 "File button." + kLF + kLF + "Click OK to continue.",
             Buttons::OK, Icon::Exclamation);
      break;
    case platform::err::PathFileAccess:
      // A folder that cannot be written is the wider cause, so it is tested before a single
      // read-only file is blamed.
      if (const std::string unwritable = FolderCannotBeWritten(recordedName, Module1::OutputFolder);
          !unwritable.empty())
        MsgBox(unwritable, Buttons::OK, Icon::Exclamation);
      else
        MsgBox("Error.  I conjecture that " + recordedName + " already exists in " + Module1::OutputFolder +
                   " as a Read-Only file.  Try deleting this file (or right click, Properties, decheck Read-Only) and "
                   "rerunning Marlix.",
               Buttons::OK, Icon::Exclamation);
      // There is no break here: the case relies on this call not returning, or the message of the
      // next case would follow.
      platform::EndAtOnce();
    case platform::err::PathNotFound:
      MsgBox("Error.  I conjecture that you have moved your input file to a different directory.  Try clicking the "
             "Work With Different File button to relocate your input file.",
             Buttons::OK, Icon::Exclamation);
      break;
    case platform::err::FileNotFound:
      MsgBox("I can't find this input file.  Please look for it using the Work With Different File button.",
             Buttons::OK, Icon::Exclamation);
      break;
    default:
      MsgBox(std::string("Program error, which the software calls ") + e.what() + ".  Please contact me at " +
                 Module1::SupportContactText + ", including a copy of your input file, and the error code 15092.",
             Buttons::OK, Icon::Critical);
  }
}

// The fields are the convergence flag, the number of strata and one stratum for each constraint in
// order. For three constraints, True, 2, 1, 2, 1 gives two strata, with the first and third
// constraints in stratum 1 and the second in stratum 2. Stratum must already be large enough.
void ParseRankerResult(std::string result) {
  auto number = [](const std::string& field) { return num::CLng(num::Val(field)); };
  ConvergenceFlag = s::TextBeforeFirstTab(result) == "True";
  result = s::TextAfterFirstTab(result);
  NumberOfStrata = number(s::TextBeforeFirstTab(result));
  for (int32_t k = 1; k <= Data.NumberOfConstraints; ++k) {
    // The field just read is still at the front, so it is cut off before the next one is taken; on
    // the first turn that is the number of strata.
    result = s::TextAfterFirstTab(result);
    Stratum(k) = number(s::TextBeforeFirstTab(result));
  }
}

void FinalState() {
  lblProgressWindow.SetCaption("I'm done.");
  // As the default button, it lets the Enter key open the results.
  cmdViewResults.SetDefault(true);
  cmdViewResults.SetFontSize(10);
  cmdViewResults.SetFontBold(true);
  cmdRank.SetCaption("Rank " + Module1::FileName + Module1::FileSuffix);
}

}  // namespace

bool CheckChoiceOfAlgorithm() {
  // With one winner per input there is nothing to ask, and the run goes on without a message.
  if (!MoreThanOneWinner) return true;
  const std::string q = "\"";
  std::string text =
      std::string("Caution:  you've selected a ranking algorithm that can't deal with multiple winners, but your "
                  "input file contains some.  ") +
      kLF + kLF;
  // Both versions break off at "sole", and the shared text below completes the sentence.
  if (TiedHighestFrequency)
    text += std::string("Moreover, for at least one of your input forms, there are multiple candidates that are tied "
                        "for highest frequency.") +
            kLF + kLF +
            "If you continue, I will choose the first-listed highest-frequency candidate for each of your inputs to "
            "serve as the sole ";
  else
    text += "If you continue, I will choose the highest-frequency candidate for each of your inputs to serve as the "
            "sole ";
  text += q + "winning candidate" + q +
          " for purposes of learning, and ignore the positive input frequencies of all other candidates." + kLF + kLF;
  text += "You may find it more effective to chose the Gradual Learning Algorithm or Maxent (on the " + q +
          "Choose Ranking Algorithm" + q + " menu), " + "which can deal with multiple winners." + kLF + kLF;
  text += "Click Yes to continue with ranking, No to return to the main Marlix screen.";
  return MsgBox(text, Buttons::YesNo, Icon::Exclamation) == platform::Answer::Yes;
}

void ComputeRanking() {
  using Module1::FileName;
  using Module1::OutputFolder;
  TableauData& d = Data;
  std::string recordedName;  // the result file opened last, for the messages
  RunControlsDisabled guard;
  // Biased Constraint Demotion may set a priori rankings aside, for the rest of this run only.
  struct APrioriForThisRun {
    // Cleared at the start as well as at the end, so neither an earlier value nor an exit by
    // return or exception carries the setting from one run into another.
    APrioriForThisRun() { APrioriRankingsSetAside = false; }
    ~APrioriForThisRun() { APrioriRankingsSetAside = false; }
  } aPrioriForThisRun;
  bool resultFilesOpened = false;

  try {
    // Before any result file is opened: opening empties it, and the last run's results stay viewable.
    if ((optGLA.Value() && !GLA::HasMain()) || (optMaximumEntropy.Value() && !MyMaxEnt::HasMain()))
      throw NotAvailableYet{optGLA.Value() ? "The Gradual Learning Algorithm" : "Maximum Entropy"};
    Step(recordedName, SaveUserChoices);
    // The folder has to exist before the result files can be opened in it.
    Step(recordedName, CreateAFolderForOutputFiles);
    auto open = [&](int& file, const std::string& name) {
      // The name is noted before the attempt, so that a failed opening is reported under the file
      // that caused it.
      recordedName = name;
      Step(recordedName, [&] {
        // The number is fetched inside the step, so a repeated attempt asks for a free one again.
        file = files::FreeFile();
        files::OpenForOutput(file, OutputFolder + name);
      });
    };
    // All three are zeroed before the first is opened. If the second opening fails, clearing up
    // then touches the first file but no number left from an earlier run.
    TmpFile = DocFile = HTMFile = 0;
    resultFilesOpened = true;
    open(TmpFile, FileName + "DraftOutput.txt");
    // Section numbers begin again with each report.
    Module1::SectionNumber = 0;
    open(DocFile, FileName + "QualityOutput.txt");
    open(HTMFile, "ResultsFor" + FileName + ".htm");
    Step(recordedName, [] { PrintTableaux::PrintHtmlHead(HTMFile); });

    const bool learner = optGLA.Value() || optMaximumEntropy.Value();
    // Constraint Demotion needs the highest-frequency winners, and no run may report one file's data
    // under another file's name.
    const bool readAgain = !Module1::InputFileDigested || DataReadFrom != CurrentFilePath() ||
                           (!learner && ReadWithFirstListedWinners);
    // For example, a demotion run reads the file again if a learner's run had loaded it with the
    // first-listed winners, while a second learner run on the same file can use the data as they
    // are.
    if (readAgain) {
      bool read = false;
      Step(recordedName, [&] {
        read = DigestTheInputFile(Module1::InputFilePath, Module1::FileName, Module1::FileSuffix);
      });
      if (!read) {
        // Forgetting the source makes the next run read the file again, so data from a failed
        // reading are not taken for that file's.
        DataReadFrom.clear();
        CloseResultFilesAsTheyAre();
        return;
      }
      DataReadFrom = CurrentFilePath();
    }
    Module1::InputFileDigested = true;

    if (optGLA.Value() || optMaximumEntropy.Value()) {
      const bool gla = optGLA.Value();
      Module1::AlgorithmName = gla ? "GLA" : "Maximum Entropy";
      // Both learners take the same arguments, so one call serves for either.
      Step(recordedName, [&] {
        (gla ? GLA::Main : MyMaxEnt::Main)(d.NumberOfForms, d.InputForm, d.Winner, d.WinnerFrequency,
                                           d.WinnerViolations, d.NumberOfRivals, d.Rival, d.RivalFrequency,
                                           d.RivalViolations, d.NumberOfConstraints, d.ConstraintName, d.Abbrev,
                                           TmpFile, DocFile, HTMFile);
      });
      // The learner window owns the open result files now; no fault of the main window's may close them.
      TmpFile = DocFile = HTMFile = 0;
      // The closing steps at the end of this function are skipped, since the files are no longer
      // this function's to finish.
      return;
    }

    // The question comes after the reading, because it concerns the winners in the loaded data,
    // and after the learners' branch, because they can deal with several winners.
    if (!CheckChoiceOfAlgorithm()) {
      CloseResultFilesAsTheyAre();
      return;
    }

    std::string rankerResult;
    Step(recordedName, [&] {
      // Recursive Constraint Demotion is the fallback when neither of the other two options is
      // chosen.
      if (optBiasedConstraintDemotion.Value()) {
        Module1::AlgorithmName = "Biased Constraint Demotion";
        rankerResult = BCD::RankByBiasedConstraintDemotion(d.NumberOfForms, d.NumberOfRivals, d.WinnerViolations,
                                                           d.RivalViolations, d.NumberOfConstraints, d.Abbrev,
                                                           d.ConstraintName);
      } else if (optFaithfulnessLow.Value()) {
        Module1::AlgorithmName = "Low Faithfulness Constraint Demotion";
        rankerResult = LowFaithfulnessConstraintDemotion::RankByLowFaithfulnessConstraintDemotion(
            d.NumberOfForms, d.InputForm, d.NumberOfRivals, d.WinnerViolations, d.Rival, d.RivalViolations,
            d.NumberOfConstraints, d.Abbrev, d.ConstraintName);
      } else {
        Module1::AlgorithmName = "Recursive Constraint Demotion";
        rankerResult = RecursiveConstraintDemotion::RankByRecursiveConstraintDemotion(
            d.NumberOfForms, d.InputForm, d.NumberOfRivals, d.WinnerViolations, d.Rival, d.RivalViolations,
            d.NumberOfConstraints, d.Abbrev, d.ConstraintName);
      }
    });
    if (rankerResult.empty()) {
      // The ranker met a fault and has said so; it found no ranking to report.
      CloseResultFilesAsTheyAre();
      return;
    }

    // The shared ranking fields are filled before any section is printed, as the summary and
    // tableaux below are given them.
    ParseRankerResult(rankerResult);
    Step(recordedName, PrintRankerHeader);
    bool bounded = false;
    Step(recordedName, [&] { bounded = CheckSubsetRelations(); });
    // A True answer skips the summary, the tableaux and the diagnostics, but the run still counts
    // as complete: the files are closed together and the results can be viewed.
    if (!bounded) {
      Step(recordedName,
           [&] { SummarizeRankerResults(ConvergenceFlag, Stratum, NumberOfStrata, d.ConstraintName); });
      if (ConvergenceFlag) {
        Step(recordedName, [] { Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Tableaux"); });
        Step(recordedName, [&] {
          PrintTableaux::PrintRankedTableaux(d.NumberOfForms, d.NumberOfConstraints, d.ConstraintName, d.Abbrev,
                                             Stratum, d.InputForm, d.Winner, d.WinnerFrequency, d.WinnerViolations,
                                             d.MaximumNumberOfRivals, d.NumberOfRivals, d.Rival, d.RivalFrequency,
                                             d.RivalViolations, TmpFile, DocFile, HTMFile, Module1::AlgorithmName,
                                             RunningFactorialTypology, 0, true, true, true);
        });
        Step(recordedName, [&] {
          FindUnnecessaryConstraints(d.ConstraintName, d.Abbrev, d.WinnerViolations, d.NumberOfRivals,
                                     d.RivalViolations);
        });
        // This sits in the converged branch, so strata from a failed ranking do not overwrite the
        // a priori rankings file.
        if (SaveStrataAsAPrioriRankings)
          Step(recordedName, [&] {
            APrioriRankings::WriteAPrioriRankingsFromStrata(NumberOfStrata, Stratum, d.NumberOfConstraints,
                                                            d.Abbrev);
          });
        if (chkArguerOn.Value() == 1) {
          // WinnerFrequency stays as read: later runs on these data need it.
          Step(recordedName, [&] {
            Fred::FindRankingArguments(d.NumberOfForms, d.InputForm, d.Winner, d.WinnerFrequency, d.Rival,
                                       d.RivalFrequency, d.MaximumNumberOfRivals, d.NumberOfRivals,
                                       d.NumberOfConstraints, d.ConstraintName, d.Abbrev, Stratum,
                                       d.WinnerViolations, d.RivalViolations, RunningFactorialTypology, 0, TmpFile,
                                       DocFile, HTMFile);
          });
        }
      } else if (chkDiagnosticTableaux.Value() == 1) {
        bool contradiction = false;
        Step(recordedName, [&] { contradiction = LookForMinimalPairs(); });
        // The diagnostic tableaux are for failures that the search for minimal pairs has not
        // already explained.
        if (!contradiction)
          Step(recordedName, [&] {
            PrepareDiagnosticTableaux(d.NumberOfConstraints, d.Abbrev, d.ConstraintName, NumberOfStrata, Stratum,
                                      d.NumberOfForms, d.InputForm, d.Winner, d.WinnerViolations,
                                      d.WinnerFrequency, d.NumberOfRivals, d.MaximumNumberOfRivals, d.Rival,
                                      d.RivalViolations, d.RivalFrequency, TmpFile, DocFile, HTMFile);
          });
      }
    }

    Step(recordedName, [] {
      files::WriteLine(HTMFile, "</BODY>");
      // The three replace the previous three together, or not at all.
      files::CloseTogether({TmpFile, DocFile, HTMFile});
    });
    // Completion is announced after the files have been closed, so the results button is not
    // offered for an unfinished report.
    FinalState();
    // The controls are given back before the focus is moved to one of the form's buttons.
    guard.Restore();
    Form.SetFocus(cmdViewResults);
    // Set on this path alone within the function: a run that was declined, failed or passed to a
    // learner does not reach it.
    Module1::ResultsAvailable = true;
    mnuReload.SetCaption("Reload " + Module1::FileName + Module1::FileSuffix);
    mnuReload.SetVisible(true);
  } catch (const NotAvailableYet& n) {
    MsgBox(n.What + " is not available yet.", Buttons::OK, Icon::Information);
    // A learner window may still hold the last run's files: only this run's are closed.
    if (resultFilesOpened) CloseResultFilesAsTheyAre();
  } catch (const platform::ProgramEnded&) {
    // These three are passed on ahead of the general handler, which would otherwise report an end
    // of the program or an unanswered question as a failed ranking.
    throw;
  } catch (const platform::UnscriptedQuestion&) {
    throw;
  } catch (const platform::UnscriptedDialog&) {
    throw;
  } catch (const std::exception& e) {
    // Before the message: a fault that ends the program at once leaves the previous files.
    DiscardResultFiles();
    // A step may have said "Done." before the fault.
    lblProgressWindow.SetCaption("The ranking failed.");
    ReportFault(e, recordedName);
  }
}

void cmdRank_Click() {
  // A second click during a run would otherwise start a run on the same shared file numbers and
  // ranking fields.
  if (ARunIsGoing()) return;  // one run at a time
  ComputeRanking();
}

void BindRankingHandlers() {
  // Until this has been called, the button has no ranking handler from here; the menu item for the
  // a priori template is bound along with it.
  cmdRank.Click = cmdRank_Click;
  BindAPrioriRankingsHandlers();
}

}  // namespace Form1
