#include "gla/run.h"

#include <cmath>
#include <limits>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/learners.h"
#include "core/number_checks.h"
#include "core/numbers.h"
#include "core/form1_services.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "gla/after_learning.h"
#include "gla/apriori_gla.h"
#include "gla/duplicates.h"
#include "gla/gla_state.h"
#include "gla/initial_rankings.h"
#include "gla/learning.h"
#include "gla/learning_data.h"
#include "gla/progress.h"
#include "gla/report.h"
#include "gla/schedule.h"
#include "gla/window.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "ranking/apriori.h"
#include "report/print_tableaux.h"
#include "report/result_files.h"
#include "startup/current_file.h"
#include "startup/settings.h"

namespace files = platform::files;
using platform::Buttons;
using platform::Icon;
using platform::MsgBox;

namespace GLA {

void RecreatePerRunArrays() {
  CopyTheHandedData();
  const int32_t n = NumberOfConstraints, f = NumberOfForms, r = MaximumNumberOfRivals;
  RankingValue.ReDim(n);
  InitialRankingValue.ReDim(n);
  CandidateFrequency.ReDim(f, r);
  RelativeFrequency.ReDim(f, r);
  FrequencyInterval.ReDim(f, r, 1);
  LearningTokens.ReDim(f, r);
  ActiveConstraint.ReDim(n);
  DataPresentationArray.assign(1, Token{});
  NumberOfDataTokens = 0;
}

namespace {

bool Refuse(const std::string& text) {
  MsgBox(text, Buttons::OK, Icon::Exclamation);
  return false;
}

// The main window's three result files, opened by its own writer: when one cannot be opened, none
// stays open.
void OpenResultFiles() {
  Form1::CreateAFolderForOutputFiles();
  TmpFile = DocFile = HTMFile = 0;  // a fault's clean-up must not discard numbers of an earlier set
  const ResultFileSet set = Module1::OpenResultFiles();
  TmpFile = set.TmpFile;
  DocFile = set.DocFile;
  HTMFile = set.HTMFile;
}

void CloseResultFiles() {
  Module1::CloseResultFiles({TmpFile, DocFile, HTMFile}, true);
  TmpFile = DocFile = HTMFile = 0;
}

void CloseHistoryFiles() {
  for (int* f : {&HistoryFile, &FullHistoryFile}) {
    if (*f > 0) files::Close(*f);
    *f = 0;
  }
}

// A fault ends the run: whatever it had not finished is dropped, so the files of the run before
// stay as they were.
void DiscardRunFiles() {
  Module1::DiscardHeldSideFiles();
  for (int* f : {&TmpFile, &DocFile, &HTMFile, &HistoryFile, &FullHistoryFile, &TabbedOutputFile}) {
    if (*f > 0) files::Discard(*f);
    *f = 0;
  }
  UseMainWindowOutputFiles = false;
}

// The four ticks the loop reads stay as they were when the run started, and so does the choice
// of schedule, which the progress box shows.
class TicksHeld {
 public:
  TicksHeld() {
    Ticks = RunTicks{mnuExactProportions.Checked(), mnuMagri.Checked(), mnuGenerateHistory.Checked(),
                     mnuFullHistory.Checked()};
    for (platform::MenuItem* m : Items()) m->SetEnabled(false);
  }
  ~TicksHeld() {
    for (platform::MenuItem* m : Items()) m->SetEnabled(true);
  }

 private:
  static std::vector<platform::MenuItem*> Items() {
    return {&mnuExactProportions, &mnuMagri, &mnuGenerateHistory, &mnuFullHistory, &mnuUseCustomLearningSchedule,
            &mnuEditFileWithCustomLearningSchedule};
  }
};

void OpenHistoryFiles() {
  if (!Ticks.History) return;
  Form1::CreateAFolderForOutputFiles();
  HistoryFile = files::FreeFile();
  files::OpenForOutput(HistoryFile, Module1::OutputFolder + Module1::FileName + "History" + ".xls");
  WriteHistoryHeader();
}

bool APrioriStep() {
  if (!APrioriRankingsInEffect) return true;
  const std::string text = txtValueThatImplementsAPrioriRankings.Text;
  if (!Module1::IsPlainDecimal(text))
    return Refuse("Please enter a valid number in the box labeled \"Constraints ranked a priori must differ by\"");
  MustDifferBy = num::Val(text);
  if (APrioriRankings::ReadAPrioriRankings(NumberOfConstraints, Abbrev)) {
    AdjustAPrioriRankings_Up();
  } else {
    Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(false);
    APrioriRankingsInEffect = false;
  }
  return true;
}

// Steps 11 to 13 of the preliminaries: a priori rankings, the schedule, the "(Initial)" row.
bool LastPreliminaries() {
  if (!APrioriStep()) return false;
  bool scheduled = false;
  DetermineLearningSchedule(scheduled);
  if (!scheduled) return false;
  RecordInitialRankingValues();
  return true;
}

void DoneEnding() {
  GLARunning = false;
  Form1::lblProgressWindow.SetCaption("I'm done.");
  Form1::cmdViewResults.SetDefault(true);
  Form1::cmdViewResults.SetFontSize(10);
  Form1::cmdViewResults.SetFontBold(true);
  Form1::Form.SetFocus(Form1::cmdViewResults);
  Module1::ResultsAvailable = true;
  CloseHistoryFiles();
  Form_Unload();
}

void CancelledEnding() {
  GLARunning = false;
  ClearProgressBox();
  PrintInProgressBox("Learning Cancelled.");
  Form1::lblProgressWindow.SetCaption("Learning cancelled.");
}

// An end that writes nothing: what the run opened goes, and the windows are idle again.
void EndWritingNothing(Form1::RunControlsDisabled& mainWindow) {
  GLARunning = false;
  DiscardRunFiles();
  cmdRun.SetCaption("&Run GLA");
  mainWindow.Restore();
}

std::string StopMessage(const LearningStopped& stopped) {
  const std::string name =
      stopped.Constraint >= 1 && stopped.Constraint <= NumberOfConstraints ? ConstraintName(stopped.Constraint) : "";
  return "Sorry, learning has stopped in learning stage " + num::NumText(stopped.Stage) +
         ": the ranking value of the constraint " + name +
         " is not a finite number.\n\nNo ranking values are reported for this run.  Please check the plasticities "
         "of your learning schedule and your initial ranking values.";
}

}  // namespace

void ObtainInformationFromMainWindow() {
  const double tests = num::Val(txtTimesToTestGrammar.Text);
  // A count beyond the whole numbers is refused with a count of 0.
  Module1::CyclesToTest = std::abs(tests) <= std::numeric_limits<int32_t>::max() ? num::CLng(tests) : 0;
  APrioriRankingsInEffect = mnuDoGLAWithAPrioriRankings.Checked();
}

bool GLAPreliminaries() {
  for (int32_t c = 1; c <= NumberOfConstraints; ++c)
    IsFaithfulness(c) = Form1::FaithfulnessConstraint(ConstraintName(c));
  platform::random::Randomize();
  PrintAHeader("Gradual Learning Algorithm");
  InstallWinnerAsRival();
  if (HuntForDuplicateViolations(NumberOfForms, InputForm, NumberOfRivals, Rival, RivalViolations, DocFile, TmpFile,
                                 HTMFile))
    AmalgamateCandidates(NumberOfForms, MaximumNumberOfRivals, NumberOfRivals, Rival, RivalViolations,
                         CandidateFrequency, NumberOfConstraints);
  FrequencyThresholds();

  if (NumberOfForms < 1) return Refuse("Sorry, the input file has no inputs, so there is nothing to learn from.");
  bool anyFrequency = false;
  for (int32_t i = 1; i <= NumberOfForms && !anyFrequency; ++i)
    for (int32_t j = 0; j <= NumberOfRivals(i); ++j)
      if (CandidateFrequency(i, j) > 0) anyFrequency = true;
  if (!anyFrequency)
    return Refuse("Sorry, every candidate of the input file has the frequency 0, so there is no learning datum to "
                  "present to the GLA.  Please give the observed candidates their frequencies.");
  if (Module1::CyclesToTest < 1)
    return Refuse("Please enter a whole number above 0 in the box labeled \"Number of times to test grammar\".");

  if (!SetInitialRankingValues()) return false;
  for (int32_t c = 1; c <= NumberOfConstraints; ++c) InitialRankingValue(c) = RankingValue(c);
  if (Ticks.ExactProportions) FormDataPresentationArray();

  if (Module1::NumberOfCycles > 0 || TotalLearningTrials > 0) {
    OpenHistoryFiles();
    if (Ticks.FullHistory) {
      try {
        Form1::CreateAFolderForOutputFiles();
        FullHistoryFile = files::FreeFile();
        files::OpenForOutput(FullHistoryFile, Module1::OutputFolder + Module1::FileName + "FullHistory" + ".xls");
        WriteFullHistoryHeader();
        return LastPreliminaries();
      } catch (const platform::Fault& f) {
        if (f.Number() == platform::err::PermissionDenied) {
          MsgBox("Error.  I conjecture that the file " + Module1::OutputFolder + Module1::FileName + "FullHistory" +
                     ".xls" + " is already open.  Please close this file, then run Marlix again.",
                 Buttons::OK, Icon::Exclamation);
          platform::EndAtOnce();
        }
        MsgBox("Program error.  For help please contact me at " + Module1::SupportContactText +
                   ", enclosing your input file and specifying error #14897.",
               Buttons::OK, Icon::Critical);
        return false;
      }
    }
  }
  return LastPreliminaries();
}

bool TheWindowsFileIsCurrent() {
  if (learners::HandedFileIsCurrent(HandedFile, "GLA")) return true;
  cmdExit_Click();
  return false;
}

void RunGLA() {
  if (GLARunning) {
    GLARunning = false;
    return;
  }
  if (Form1::ARunIsGoing()) return;  // one run at a time
  if (!TheWindowsFileIsCurrent()) return;
  Form1::SaveUserChoices();
  RecreatePerRunArrays();
  // A ranking run made from the main window while this window stayed open renamed the algorithm
  // that the tableau printer, the a priori table and the dot runner go by.
  Module1::AlgorithmName = "GLA";
  cmdRun.SetCaption("Cancel");
  GLARunning = true;
  Form1::RunControlsDisabled mainWindow;
  TicksHeld ticks;
  const int32_t runsChoice = InitialRankingChoice;
  try {
    if (!UseMainWindowOutputFiles) OpenResultFiles();
    // The files hold only the HTML head, but another run made meanwhile (the other learner window,
    // a typology) went on numbering its own sections.
    else Module1::SectionNumber = 0;
    ObtainInformationFromMainWindow();
    ClearProgressBox();
    LearningStarted = platform::clock::MonotonicSeconds();
    PrintInProgressBox("Learning...");

    if (!GLAPreliminaries()) {
      // Refused before learning: nothing of this run replaces the results of the run before.
      EndWritingNothing(mainWindow);
      CloseIfAskedDuringRun();
      return;
    }

    GLACore();

    if (!GLARunning) {
      // Cancelled while learning: the unfinished report goes with the side files, and the results
      // of the run before stay whole.
      EndWritingNothing(mainWindow);
      CancelledEnding();
      CloseIfAskedDuringRun();
      return;
    }
    PrintGLAResults(RankingValue, "Ranking Values");
    if (APrioriRankingsInEffect) Form1::PrintOutTheAprioriRankings(TmpFile, DocFile, HTMFile);
    GrammarTestError = GLATestGrammar(RankingValue, true, Module1::CyclesToTest);
    PrepareApproximateTableaux();
    // The details tell how this run started; a choice made while it ran is for the next one.
    const int32_t chosenSince = InitialRankingChoice;
    InitialRankingChoice = runsChoice;
    PrintFinalDetails();
    InitialRankingChoice = chosenSince;
    if (TabbedOutputFile > 0) Module1::HoldSideFile(TabbedOutputFile);
    TabbedOutputFile = 0;
    CloseResultFiles();
    UseMainWindowOutputFiles = false;
    cmdRun.SetCaption("&Run GLA");
    mainWindow.Restore();
    if (GLARunning) DoneEnding();
    else {
      // A stop asked for after learning did not shorten the report; the run still ends as cancelled.
      CancelledEnding();
      CloseHistoryFiles();
      CloseIfAskedDuringRun();
    }
  } catch (const LearningStopped& stopped) {
    EndWritingNothing(mainWindow);
    ClearProgressBox();
    PrintInProgressBox("Learning stopped.");
    Form1::lblProgressWindow.SetCaption("Learning stopped.");
    MsgBox(StopMessage(stopped), Buttons::OK, Icon::Exclamation);
    CloseIfAskedDuringRun();
  } catch (...) {
    EndWritingNothing(mainWindow);
    CloseIfAskedDuringRun();
    throw;
  }
}

}  // namespace GLA
