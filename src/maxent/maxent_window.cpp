/*
 * Drives the Maximum Entropy learner from its window: it copies the main window's data, runs the
 * engine on them and writes the results. CopyDataAndShow takes the data and three result file
 * numbers; cmdRun_Click then checks the boxes, builds the engine in MaxEntPreliminaries, learns in
 * MaxEntCore and has the reports printed. State is shared through namespace variables, indexed
 * from 1 for forms and constraints, while the engine counts constraints from 0. Cancelling works
 * through one flag: the handlers clear it during the event yields, the learner stops, and
 * cmdRun_Click cleans up. A run ends either with its files finished or with everything it wrote
 * discarded.
 */
#include "maxent/maxent_window.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/form1_controls.h"
#include "core/form1_services.h"
#include "core/form1_state.h"
#include "core/learners.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "input/digest.h"
#include "maxent/learner.h"
#include "maxent/maxent_report.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "report/result_files.h"
#include "startup/current_file.h"
#include "startup/settings.h"

namespace files = platform::files;

namespace MyMaxEnt {

using namespace platform;

Window Form("MyMaxEnt");
CommandButton cmdRun("cmdRun"), cmdExit("cmdExit");
TextBox txtPrecision("txtPrecision"), txtDecimalPlaces("txtDecimalPlaces"), txtWeightMinimum("txtWeightMinimum"),
    txtWeightMaximum("txtWeightMaximum");
Label Label1("Label1"), Label2("Label2"), Label4("Label4"), Label5("Label5");
Frame frmWeightLimitations("frmWeightLimitations");
PictureBox pctProgressWindow("pctProgressWindow");
MenuItem mnuHelp("mnuHelp"), mnuViewManualAsPDF("mnuViewManualAsPDF"), mnuOptions("mnuOptions"),
    mnuIncludeTableaux("mnuIncludeTableaux");

// The window's own copy of the data, so that a run does not depend on the main window's arrays.
// Rival and RivalViolations hold the rivals from 1 at hand-over; their index 0 is filled with the
// winner by MaxEntPreliminaries.
int32_t NumberOfForms = 0, NumberOfConstraints = 0, MaximumNumberOfRivals = 0;
Array1<std::string> InputForm, Winner, ConstraintName, Abbrev;
Array1<double> WinnerFrequency;
Array2<int32_t> WinnerViolations;
Array1<int32_t> NumberOfRivals;
Array2<std::string> Rival;
Array2<double> RivalFrequency;
Array3<int32_t> RivalViolations;
int TmpFile = 0, DocFile = 0, HTMFile = 0;

// Both the state and the cancel request: cmdRun_Click sets it, and a click on Run or Exit or a
// close of the window clears it while the learner is still on the stack. The code after the loop
// reads it to tell a finished run from a cancelled one.
bool MaxEntRunning = false;
// True while TmpFile, DocFile and HTMFile are this window's to close or discard. Once it is false
// those numbers may be stale and must not be used.
bool UseMainWindowOutputFiles = false;
std::string HandedFile;  // the file whose tableaux the window holds
double WeightMinimum = 0, WeightMaximum = 0;

// Copies of the engine's values for the reports. The second index of the two-dimensional arrays is
// the candidate, with the winner at 0.
Array1<double> Weight, ObservedViolations, ExpectedViolations, InputFrequencyTotal;
Array2<double> CandidateFrequency, ObservedProportion, PredictedProportion, ExponentiatedScores;

namespace {

// Made anew by MaxEntPreliminaries in each run and empty before the first one; the functions that
// compute weights or probabilities use it without a test, so they must come after that.
std::unique_ptr<maxent::Learner> Engine;
bool UnloadWhenStopped = false;  // the window was closed while learning

void Box(TextBox& t, long left, long top, long width, long height, const char* text) {
  PlaceAtDesign(t, left, top, width, height);
  t.Text = text;
  t.Alignment = Alignment::Center;
}

void Item(MenuItem& m, const char* caption, std::vector<MenuItem*> items = {}) {
  m.Design(caption, std::move(items), nullptr, false, true);
}

// Puts every control back to its starting look and text, so typed weight limits return to 0 and 50
// whenever a window that is not loaded is shown again. The iteration box is then overwritten from
// the settings by FillFromSettings.
void Design() {
  Form.Caption = "Maximum entropy";
  Form.Width = 8655;
  Form.Height = 6615;
  Form.Load = Form_Load;
  Form.Resize = Form_Resize;
  Form.QueryUnload = Form_QueryUnload;

  PlaceAtDesign(cmdRun, 480, 360, 3375, 735);
  cmdRun.Caption = "Run maxent";
  cmdRun.Click = cmdRun_Click;
  PlaceAtDesign(cmdExit, 480, 1320, 3375, 735);
  cmdExit.Caption = "Exit to main screen";
  cmdExit.Click = cmdExit_Click;
  Box(txtPrecision, 480, 2280, 855, 375, "5");
  PlaceAtDesign(Label1, 1440, 2280, 2295, 375);
  Label1.Caption = "Number of iteration: more is more accurate";
  Label1.WordWrap = true;
  Box(txtDecimalPlaces, 480, 2880, 495, 375, "3");
  PlaceAtDesign(Label2, 1080, 2880, 2655, 495);
  Label2.Caption = "Report results to this many decimal places (blank = full report)";
  Label2.WordWrap = true;
  PlaceAtDesign(frmWeightLimitations, 480, 3840, 3255, 2055);
  frmWeightLimitations.Caption = "Limitations on weights";
  Box(txtWeightMinimum, 240, 480, 495, 375, "0");
  PlaceAtDesign(Label4, 960, 600, 1335, 375);
  Label4.Caption = "Minimum";
  Box(txtWeightMaximum, 240, 1080, 495, 375, "50");
  PlaceAtDesign(Label5, 960, 1200, 1575, 375);
  Label5.Caption = "Maximum";
  PlaceAtDesign(pctProgressWindow, 4080, 120, 4455, 6375);
  pctProgressWindow.Font.Name = "Courier New";
  pctProgressWindow.Font.Size = 8.25;
  pctProgressWindow.PrintedLines.clear();

  Item(mnuViewManualAsPDF, "View manual as pdf");
  mnuViewManualAsPDF.Click = mnuViewManualAsPDF_Click;
  Item(mnuHelp, "Help", {&mnuViewManualAsPDF});
  Item(mnuIncludeTableaux, "Include tableaux");
  mnuIncludeTableaux.Click = mnuIncludeTableaux_Click;
  Item(mnuOptions, "Options", {&mnuIncludeTableaux});
  Form.MenuBar = {&mnuHelp, &mnuOptions};

  Form.Controls.clear();
  for (Control* c : std::initializer_list<Control*>{&cmdRun, &cmdExit, &txtPrecision, &Label1, &txtDecimalPlaces,
                                                    &Label2, &frmWeightLimitations, &pctProgressWindow})
    Form.Add(*c);
  // These four sit inside the frame, so their positions above are measured from the frame's corner
  // and not from the window's.
  for (Control* c : std::initializer_list<Control*>{&txtWeightMinimum, &Label4, &txtWeightMaximum, &Label5})
    Form.Add(*c, &frmWeightLimitations);
  for (Control* c : Form.Controls) c->Notify();
  for (MenuItem* m : Form.AllMenuItems()) m->Notify();
  Form.Notify();
}

// Replaces whatever the progress box showed with this one line; it does not append.
void Print(const std::string& line) {
  pctProgressWindow.PrintedLines = {line};
  pctProgressWindow.Notify();
}

// The window's caption, iteration box and menu tick, as every hand-over sets them.
void FillFromSettings() {
  Form.SetCaption(std::string("Marlix ") + Module1::kVersion + " - MaxEnt - " + Module1::FileName +
                  Module1::FileSuffix);
  txtPrecision.SetText(num::NumText(Module1::NumberOfCycles));
  mnuIncludeTableaux.SetChecked(true);
}

// Does nothing when the files are not held. A number that is 0 or whose file is no longer open is
// passed on as 0.
void CloseHeldFiles(bool writeBodyEnd) {
  if (UseMainWindowOutputFiles) {
    ResultFileSet set;
    for (auto [number, held] : {std::pair{&set.TmpFile, TmpFile}, std::pair{&set.DocFile, DocFile},
                                std::pair{&set.HTMFile, HTMFile}})
      *number = held > 0 && files::IsOpen(held) ? held : 0;
    // Cleared before the closing, so that if it throws, the later DiscardHeldFiles does not go
    // through the same numbers again; the handler below has already dealt with them.
    UseMainWindowOutputFiles = false;
    try {
      Module1::CloseResultFiles(set, writeBodyEnd);
    } catch (...) {
      // A file that could not be finished: the ones not closed yet are not finished either.
      for (int number : {set.TmpFile, set.DocFile, set.HTMFile})
        if (number > 0) files::Discard(number);
      throw;
    }
  }
}

// The side files go in any case, the three result files only while they are held. It is noexcept
// because the error paths call it: an exception from here would end the program.
void DiscardHeldFiles() noexcept {
  Module1::DiscardHeldSideFiles();
  if (!UseMainWindowOutputFiles) return;
  for (int* f : {&TmpFile, &DocFile, &HTMFile}) {
    if (*f > 0) files::Discard(*f);
    *f = 0;
  }
  UseMainWindowOutputFiles = false;
}

bool HeldFilesOpen() {
  return UseMainWindowOutputFiles && TmpFile > 0 && DocFile > 0 && HTMFile > 0 && files::IsOpen(TmpFile) &&
         files::IsOpen(DocFile) && files::IsOpen(HTMFile);
}

void OpenResultFilesOfTheCurrentFile() {
  Form1::CreateAFolderForOutputFiles();
  // The numbers are set to 0 before the opening as well: if that throws, DiscardHeldFiles finds
  // zeros and does not touch files an old number might still name.
  UseMainWindowOutputFiles = true;  // from here on the run's end closes what was opened
  TmpFile = DocFile = HTMFile = 0;
  // The main window's own writer: when one cannot be opened, none stays open.
  const ResultFileSet set = Module1::OpenResultFiles();
  TmpFile = set.TmpFile;
  DocFile = set.DocFile;
  HTMFile = set.HTMFile;
}

// Sizes the arrays for the data at hand and drops the engine of the run before, so nothing of an
// earlier run can show up in this one. ExponentiatedScores is sized later, in
// LogProbabilityOfData.
void NewWorkingArrays() {
  const int32_t F = NumberOfForms, K = NumberOfConstraints, R = MaximumNumberOfRivals;
  for (Array1<double>* a : {&Weight, &ObservedViolations, &ExpectedViolations}) a->ReDim(K);
  InputFrequencyTotal.ReDim(F);
  for (Array2<double>* a : {&CandidateFrequency, &ObservedProportion, &PredictedProportion}) a->ReDim(F, R);
  Engine.reset();
}

// Shifts the index by one for the engine: weights(1) becomes w[0], and weights(K) becomes w[K -
// 1].
std::vector<double> WeightsOf(const Array1<double>& weights) {
  std::vector<double> w(static_cast<std::size_t>(NumberOfConstraints));
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) w[k - 1] = weights(k);
  return w;
}

// The engine's weights and expected totals into the window's arrays.
void TakeWeights() {
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) {
    Weight(k) = Engine->Weight()[k - 1];
    ExpectedViolations(k) = Engine->ExpectedViolations()[k - 1];
  }
}

std::string StopMessage(const maxent::LearningStopped& stopped) {
  using Why = maxent::LearningStopped::Why;
  // A stop that concerns no constraint carries 0, which is outside 1..K and gives an empty name
  // instead of a read outside the array.
  const std::string name =
      stopped.Constraint >= 1 && stopped.Constraint <= NumberOfConstraints ? ConstraintName(stopped.Constraint) : "";
  std::string reason;
  switch (stopped.Reason) {
    case Why::NoExpectedViolations:
      reason = "the observed forms violate the constraint " + name +
               ", but the current weights predict no violations of it at all, so its next weight cannot be "
               "computed.";
      break;
    case Why::NoViolations:
      reason = "the observed forms violate the constraint " + name +
               ", but no candidate has more than 0 violations in all, so no weight can be computed.";
      break;
    case Why::WeightNotFinite:
      reason = "the next weight of the constraint " + name + " is not a finite number.";
      break;
    case Why::HarmonyNotFinite:
      reason = "the harmony of a candidate of the input " +
               (stopped.Input >= 1 && stopped.Input <= NumberOfForms ? InputForm(stopped.Input) : std::string()) +
               " is not a finite number.";
      break;
    case Why::LogProbabilityNotFinite:
      reason = "the log probability of the data is not a finite number.";
      break;
  }
  // Cycle is 0 when the stop came outside the learning loop, and the phrase is then left out.
  std::string where = stopped.Cycle > 0 ? " in learning cycle " + num::NumText(stopped.Cycle) : "";
  return "Sorry, learning has stopped" + where + ": " + reason +
         "\n\nNo weights are reported for this run.  Please check the frequencies and violation counts of your "
         "input file, and the limits on weights.";
}

// Discards what is still held before the window goes. After a successful run EndTheRun has already
// closed the result files and cleared the flag, so the finished results stay.
void UnloadTheWindow() {
  Form_Unload();
  Form.Unload();
}

// The end of every run: "</BODY>" and the three files closed, the button back to Run.
void EndTheRun() {
  // The button first: a file that cannot be finished does not leave it at Cancel.
  cmdRun.SetCaption("&Run Maxent");
  CloseHeldFiles(true);
}

// An end that writes nothing (a cancel, a stop, a fault): what the run wrote goes, and the results
// of the run before stay whole.
void EndWritingNothing() {
  MaxEntRunning = false;
  cmdRun.SetCaption("&Run Maxent");
  DiscardHeldFiles();
}

}  // namespace

// The parameters have the same names as the window's variables and hide them, so the window's
// copies are reached through the alias W. A plain TmpFile in this function is the number handed
// over, and W::TmpFile the one held so far.
void CopyDataAndShow(int32_t& NumberOfForms, Array1<std::string>& InputForm, Array1<std::string>& Winner,
                     Array1<double>& WinnerFrequency, Array2<int32_t>& WinnerViolations,
                     Array1<int32_t>& NumberOfRivals, Array2<std::string>& Rival, Array2<double>& RivalFrequency,
                     Array3<int32_t>& RivalViolations, int32_t& NumberOfConstraints,
                     Array1<std::string>& ConstraintName, Array1<std::string>& Abbrev, int& TmpFile, int& DocFile,
                     int& HTMFile) {
  namespace W = MyMaxEnt;
  ResultFileSet handed{TmpFile, DocFile, HTMFile};
  if (MaxEntRunning) {
    // No data may change under a running learner; the files handed over are not needed.
    Module1::CloseResultFiles(handed, true);
    return;
  }
  // Files of an earlier hand-over that no run used: nothing will write into them now.
  if (W::TmpFile != TmpFile || W::DocFile != DocFile || W::HTMFile != HTMFile) DiscardHeldFiles();
  UseMainWindowOutputFiles = true;
  // Remembered so that cmdRun_Click can refuse to run when the main window has since moved to
  // another file.
  HandedFile = Module1::CurrentFilePath();
  const int32_t K = NumberOfConstraints, F = NumberOfForms;
  W::NumberOfConstraints = K;
  W::ConstraintName.ReDim(K);
  W::Abbrev.ReDim(K);
  for (int32_t k = 1; k <= K; ++k) {
    W::ConstraintName(k) = ConstraintName(k);
    W::Abbrev(k) = Abbrev(k);
  }
  W::NumberOfForms = F;
  W::InputForm.ReDim(F);
  W::Winner.ReDim(F);
  W::WinnerFrequency.ReDim(F);
  W::WinnerViolations.ReDim(F, K);
  // The largest number of rivals of any input sets the width of all the rival arrays. An input
  // with fewer leaves the rest of its row unused, so loops must stop at NumberOfRivals(i).
  W::MaximumNumberOfRivals = Form1::FindMaximumNumberOfRivals(NumberOfRivals);
  const int32_t R = W::MaximumNumberOfRivals;
  W::Rival.ReDim(F, R);
  W::RivalFrequency.ReDim(F, R);
  W::RivalViolations.ReDim(F, R, K);
  W::NumberOfRivals.ReDim(F);
  for (int32_t i = 1; i <= F; ++i) {
    W::InputForm(i) = InputForm(i);
    W::Winner(i) = Winner(i);
    W::WinnerFrequency(i) = WinnerFrequency(i);
    W::NumberOfRivals(i) = NumberOfRivals(i);
    for (int32_t k = 1; k <= K; ++k) W::WinnerViolations(i, k) = WinnerViolations(i, k);
    for (int32_t j = 1; j <= NumberOfRivals(i); ++j) {
      W::Rival(i, j) = Rival(i, j);
      W::RivalFrequency(i, j) = RivalFrequency(i, j);
      for (int32_t k = 1; k <= K; ++k) W::RivalViolations(i, j, k) = RivalViolations(i, j, k);
    }
  }
  W::TmpFile = TmpFile;
  W::DocFile = DocFile;
  W::HTMFile = HTMFile;
  // A window already on screen keeps its weight limits and only gets a new caption, iteration
  // count and menu tick; otherwise it is designed afresh before it is shown.
  if (Form.Loaded) FillFromSettings();
  else Design();
  Form.Show();
}

void Install() { MyMaxEnt::InstallMain(CopyDataAndShow); }

void Form_Load() {
  UseMainWindowOutputFiles = true;
  Form.CenterOnScreen();
  FillFromSettings();
}

// The progress box takes up what the window gains, but never shrinks below 200 either way. With
// Left 4080 and Top 120, a window of 8655 by 6615 gives 8655 - 4080 - 390 = 4185 wide and 6615 -
// 120 - 780 = 5715 high.
void Form_Resize() {
  const long width = std::max(200L, Form.Width - pctProgressWindow.Left - 390);
  const long height = std::max(200L, Form.Height - pctProgressWindow.Top - 780);
  pctProgressWindow.Move(pctProgressWindow.Left, pctProgressWindow.Top, width, height);
}

// Returning false keeps the window open: the learner is still running beneath this event and uses
// the window's arrays. The cleared flag stops it, and cmdRun_Click then does the unloading.
bool Form_QueryUnload() {
  if (MaxEntRunning) {
    MaxEntRunning = false;
    UnloadWhenStopped = true;
    return false;
  }
  Form_Unload();
  return true;
}

void Form_Unload() { DiscardHeldFiles(); }

bool ObtainValuesFromInterface() {
  const double cycles = num::Val(txtPrecision.Text);
  // Tested before CLng so that the value fits 32 bits: 2147483647 passes and 2147483648 is
  // refused. Written as a negated <=, the test also refuses a value that is not a number.
  if (!(std::fabs(cycles) <= 2147483647.0)) {
    MsgBox("Please specify a number of iterations no larger than 2,147,483,647.", Buttons::OK, Icon::Exclamation);
    return false;
  }
  Module1::NumberOfCycles = num::CLng(cycles);
  const std::string minimum = vb::Trim(txtWeightMinimum.Text);
  // A blank box is asked about, not read as a number, so that a limit of 0 is always one the user
  // typed.
  if (minimum.empty()) {
    MsgBox("Please specify a minimum weight.  A typically-used value is zero.", Buttons::OK, Icon::Exclamation);
    return false;
  }
  WeightMinimum = num::Val(minimum);
  const std::string maximum = vb::Trim(txtWeightMaximum.Text);
  if (maximum.empty()) {
    MsgBox("Please specify a maximum weight.  A typically-used value is 50.", Buttons::OK, Icon::Exclamation);
    return false;
  }
  WeightMaximum = num::Val(maximum);
  return true;
}

// Must run after NewWorkingArrays, which sizes the arrays filled here.
bool MaxEntPreliminaries() {
  const int32_t F = NumberOfForms, K = NumberOfConstraints;
  // The winner as candidate 0.
  for (int32_t i = 1; i <= F; ++i) {
    CandidateFrequency(i, 0) = WinnerFrequency(i);
    Rival(i, 0) = Winner(i);
    for (int32_t k = 1; k <= K; ++k) RivalViolations(i, 0, k) = WinnerViolations(i, k);
    for (int32_t j = 1; j <= NumberOfRivals(i); ++j) CandidateFrequency(i, j) = RivalFrequency(i, j);
  }
  maxent::Learner::Source source;
  source.NumberOfForms = F;
  source.NumberOfConstraints = K;
  source.NumberOfRivals = [](int32_t i) { return NumberOfRivals(i); };
  source.Frequency = [](int32_t i, int32_t j) { return CandidateFrequency(i, j); };
  source.Violation = [](int32_t i, int32_t j, int32_t k) { return RivalViolations(i, j, k); };
  // The constructor reads all frequencies and violations once, so the winners must already be in
  // place as candidate 0, and later changes to the window's arrays do not reach the engine.
  Engine = std::make_unique<maxent::Learner>(source);

  if (!Engine->CalculateObservedProportions()) {
    MsgBox("Sorry, but the total frequency of forms in your data is zero, making learning impossible.  Please "
           "correct your input file before running the program, which will now exit.",
           Buttons::OK, Icon::Exclamation);
    platform::EndAtOnce();
  }
  for (int32_t i = 1; i <= F; ++i) {
    InputFrequencyTotal(i) = Engine->InputFrequencyTotal(i);
    for (int32_t j = 0; j <= NumberOfRivals(i); ++j) ObservedProportion(i, j) = Engine->ObservedProportion(i, j);
  }
  // The order of these three calls is the one the engine prescribes for its preparation, after the
  // observed proportions.
  Engine->CalculateObservedViolations();
  Engine->InitialWeights(WeightMaximum);
  Engine->CalculateSlowingFactor();
  for (int32_t k = 1; k <= K; ++k) {
    ObservedViolations(k) = Engine->ObservedViolations()[k - 1];
    Weight(k) = Engine->Weight()[k - 1];
  }
  return true;
}

// Works from the window's Weight, not the engine's, so TakeWeights must have run since the last
// cycle for the two to agree. Throws LearningStopped when a harmony is not finite.
void CalculatePredictedRivalProportions() {
  Engine->CalculatePredictedRivalProportions(WeightsOf(Weight));
  for (int32_t i = 1; i <= NumberOfForms; ++i)
    for (int32_t j = 0; j <= NumberOfRivals(i); ++j) PredictedProportion(i, j) = Engine->PredictedProportion(i, j);
}

// Besides returning the log probability it fills ExponentiatedScores, which PrintTableaux receives
// later, so the scores there belong to the weights of the latest call. A score is e to the minus
// harmony: harmony 0 gives 1, harmony 2 about 0.135. The log probability is not computed from
// these scores, so a score that underflows to 0 does not harm it.
double LogProbabilityOfData(Array1<double>& LocalWeights) {
  const std::vector<double> w = WeightsOf(LocalWeights);
  ExponentiatedScores.ReDim(NumberOfForms, MaximumNumberOfRivals);
  for (int32_t i = 1; i <= NumberOfForms; ++i)
    for (int32_t j = 0; j <= NumberOfRivals(i); ++j) ExponentiatedScores(i, j) = std::exp(-Engine->Harmony(i, j, w));
  const double l = Engine->LogProbabilityOfData(w);
  if (!std::isfinite(l))
    throw maxent::LearningStopped(maxent::LearningStopped::Why::LogProbabilityNotFinite, 0);
  return l;
}

double ObjectiveFunction() { return LogProbabilityOfData(Weight); }

void MaxEntCore(Array1<std::string>& mInputForm) {
  const bool everyCycleRan = Engine->Learn(
      Module1::NumberOfCycles, [] { return MaxEntRunning; }, [] { return WeightMinimum; },
      [] { return WeightMaximum; },
      [](int32_t cycle) {
        // Has to come first, because ObjectiveFunction reads the window's Weight. With 250 cycles
        // this callback runs after cycles 100 and 200.
        TakeWeights();
        double l = ObjectiveFunction();
        double slope = Engine->Slope();
        MaxEntReportProgress(cycle, l, slope);
        // Lets waiting clicks be handled; without it neither Cancel nor a close of the window
        // could take effect during learning.
        platform::DoEvents();
      });
  // Needed again after the loop, since the cycles after the last full hundred have moved the
  // weights further.
  TakeWeights();
  // A cancel during the yield of the very last cycle still counts as every cycle run, so this
  // section may be written; cmdRun_Click then sees the cleared flag and discards the files.
  if (everyCycleRan) QuickiePrintout(mInputForm);
}

// Serves as both Run and Cancel. While a run is going, a second call arrives from inside the first
// one, through the event yield, and merely clears the flag; the first call does all the cleaning
// up.
void cmdRun_Click() {
  if (!MaxEntRunning && Form1::ARunIsGoing()) return;  // one run at a time
  if (!ObtainValuesFromInterface()) return;
  Form1::SaveUserChoices();
  if (MaxEntRunning) {
    MaxEntRunning = false;  // the cancel request: the learner stops at its next cycle
    return;
  }
  // Every file a run writes is named after the current file: another file's results must not
  // receive these data.
  if (!learners::HandedFileIsCurrent(HandedFile, "Maximum Entropy")) {
    cmdExit_Click();
    return;
  }
  NewWorkingArrays();
  cmdRun.SetCaption("Cancel");
  MaxEntRunning = true;
  UnloadWhenStopped = false;
  // Declared outside the try so that the handlers and the code after it can restore the main
  // window's controls.
  Form1::RunControlsDisabled runControls;
  try {
    if (!HeldFilesOpen()) OpenResultFilesOfTheCurrentFile();
    // The files hold only the HTML head, but another run made meanwhile (the other learner window,
    // a typology) went on numbering its own sections.
    else Module1::SectionNumber = 0;
    Print("Learning...");
    MaxEntPreliminaries();
    PrintAHeader("Maximum Entropy");
    MaxEntCore(InputForm);
    // Still true means that nobody cancelled. EndTheRun leaves it true and EndWritingNothing
    // clears it, which is how the code after the handlers tells the two endings apart.
    if (MaxEntRunning) {
      PrintMaxentResults(InputForm, Weight, "Weights");
      PrintTableaux(NumberOfConstraints, Abbrev, Weight, NumberOfForms, InputForm, NumberOfRivals, Rival,
                    RivalViolations, ObservedProportion, ExponentiatedScores, PredictedProportion, DocFile, TmpFile,
                    HTMFile);
      EndTheRun();
    } else {
      EndWritingNothing();  // cancelled
    }
  } catch (const maxent::LearningStopped& stopped) {
    // Comes before the message box, so that the files are gone and the flag is down while the user
    // reads the message.
    EndWritingNothing();  // no weights to report
    runControls.Restore();
    Print("Learning stopped.");
    Form1::lblProgressWindow.SetCaption("Learning stopped.");
    MsgBox(StopMessage(stopped), Buttons::OK, Icon::Exclamation);
    if (UnloadWhenStopped) UnloadTheWindow();
    return;
  } catch (const platform::ProgramEnded&) {
    // Passed on without the clean-up below, since the end of the program is not a fault of the
    // run.
    throw;
  } catch (const std::exception&) {
    // The handler boundary reports the fault; the window runs again.
    EndWritingNothing();
    Print("Learning stopped.");
    throw;
  }

  if (MaxEntRunning) {
    MaxEntRunning = false;
    runControls.Restore();
    Form1::lblProgressWindow.SetCaption("I'm done.");
    Form1::EnableRunButtons();
    Form1::cmdViewResults.SetDefault(true);
    Form1::cmdViewResults.SetFontSize(10);
    Form1::cmdViewResults.SetFontBold(true);
    Form1::Form.SetFocus(Form1::cmdViewResults);
    // Set only after EndTheRun has closed the files, so results are not offered while they are
    // still being written.
    Module1::ResultsAvailable = true;
    UnloadTheWindow();
  } else {
    runControls.Restore();
    Print("Learning Cancelled.");
    Form1::lblProgressWindow.SetCaption("Learning cancelled.");
    if (UnloadWhenStopped) UnloadTheWindow();
  }
}

// During a run this only asks for the stop and notes the wish to leave; the window must outlast
// the learner that is still on the stack.
void cmdExit_Click() {
  if (MaxEntRunning) {
    MaxEntRunning = false;
    UnloadWhenStopped = true;
    return;
  }
  Form1::EnableRunButtons();
  UnloadTheWindow();
}

void mnuViewManualAsPDF_Click() { Form1::mnuOpenHelpAsPDF_Click(); }

void mnuIncludeTableaux_Click() {
  const bool include = !mnuIncludeTableaux.Checked();
  mnuIncludeTableaux.SetChecked(include);
  Module1::IncludeTableauxInGLAOutput = include;
}

// Returns the window to its state at program start. The entry point is withdrawn too, so Install
// must be called again before data can be handed over.
void Reset() {
  if (Form.Loaded) Form.Unload();
  Design();
  NumberOfForms = NumberOfConstraints = MaximumNumberOfRivals = 0;
  for (Array1<std::string>* a : {&InputForm, &Winner, &ConstraintName, &Abbrev}) a->ReDim(0);
  WinnerFrequency.ReDim(0);
  WinnerViolations.ReDim(0, 0);
  NumberOfRivals.ReDim(0);
  Rival.ReDim(0, 0);
  RivalFrequency.ReDim(0, 0);
  RivalViolations.ReDim(0, 0, 0);
  TmpFile = DocFile = HTMFile = 0;
  HandedFile.clear();
  MaxEntRunning = false;
  UseMainWindowOutputFiles = false;
  UnloadWhenStopped = false;
  WeightMinimum = WeightMaximum = 0;
  for (Array1<double>* a : {&Weight, &ObservedViolations, &ExpectedViolations, &InputFrequencyTotal}) a->ReDim(0);
  for (Array2<double>* a : {&CandidateFrequency, &ObservedProportion, &PredictedProportion, &ExponentiatedScores})
    a->ReDim(0, 0);
  WeightOrder.ReDim(0);
  Engine.reset();
  MyMaxEnt::InstallMain(nullptr);
}

namespace {
// Runs Design during static initialization. It has to stay below the controls: objects of one
// source file are constructed in the order of their definitions, and further up Design would write
// to controls that do not exist yet.
const bool kDesigned = (Design(), true);
}  // namespace

}  // namespace MyMaxEnt
