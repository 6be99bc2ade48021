/*
 * Turns the window's boxes, or a tab-separated file, into the table of learning stages for a run.
 * DetermineLearningSchedule empties the table and lets one of two builders fill it through
 * AddStage, chosen by the flag UseCustomLearningSchedule. A builder that meets bad input shows a
 * message and yields false, and the table may then be empty or half filled, so it counts only when
 * Result is true.
 */
#include "gla/schedule.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/desktop.h"
#include "core/form1_controls.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/vbstring.h"
#include "gla/editing.h"
#include "gla/gla_state.h"
#include "gla/window.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "startup/current_file.h"

namespace files = platform::files;
using platform::Buttons;
using platform::Icon;
using platform::MsgBox;

namespace GLA {

namespace {

std::string ScheduleFile() { return Module1::OutputFolder + Module1::FileName + "CustomLearningSchedule.txt"; }

void ShowCustomInBoxes() {
  for (platform::TextBox* t : {&txtNumberOfCycles, &txtUpperPlasticity, &txtLowerPlasticity}) t->SetText("(cust.)");
}

// Tick and flag must change together: the menu handler decides by the tick,
// DetermineLearningSchedule by the flag. The boxes lose their numbers here until
// TurnCustomScheduleOff refills them.
void TurnCustomScheduleOn() {
  mnuUseCustomLearningSchedule.SetChecked(true);
  UseCustomLearningSchedule = true;
  ShowCustomInBoxes();
  lblCustomLearningSchedule.SetCaption("Customized learning schedule in effect");
  lblCustomLearningSchedule.SetVisible(true);
}

bool Refuse(const std::string& text) {
  MsgBox(text, Buttons::OK, Icon::Exclamation);
  return false;
}

// Appends one row to five parallel arrays that count from 1. The counter goes up first because it
// is also their new upper bound.
void AddStage(int32_t trials, double plastMark, double plastFaith, double noiseMark, double noiseFaith) {
  ++NumberOfStages;
  for (Array1<double>* a : {&PlastMark, &PlastFaith, &NoiseMark, &NoiseFaith}) a->ReDimPreserve(NumberOfStages);
  TrialsInStage.ReDimPreserve(NumberOfStages);
  TrialsInStage(NumberOfStages) = trials;
  PlastMark(NumberOfStages) = plastMark;
  PlastFaith(NumberOfStages) = plastFaith;
  NoiseMark(NumberOfStages) = noiseMark;
  NoiseFaith(NumberOfStages) = noiseFaith;
}

// Adds each stage as soon as its line passes the checks. A refusal on a later line leaves the
// earlier stages in the table, and the next DetermineLearningSchedule clears them.
bool ReadCustomSchedule() {
  const std::string path = ScheduleFile();
  if (!files::FileExists(path))
    return Refuse("You've requested a custom learning schedule, but I can't find the file containing it.  It's "
                  "supposed to be at" +
                  path +
                  "You can edit such a file by selecting this choice on the Learning Schedule menu.Click OK to "
                  "return to the GLA screen.");
  files::ClosesFile file{files::FreeFile()};
  files::OpenForInput(file.number, path);
  if (files::Eof(file.number))
    return Refuse("Sorry, your file for the learning schedule, " + path +
                  ", is empty.  It needs a header line and then one line for each stage of learning.");
  files::LineInput(file.number);
  // Summed in 64 bits because stages that each fit 32 bits may not fit together: two of 1500000000
  // trials make 3000000000, which the check after the loop refuses.
  int64_t total = 0;
  while (!files::Eof(file.number)) {
    std::string rest = files::LineInput(file.number);
    std::vector<std::string> field;
    for (int k = 1; k <= 4; ++k) {
      field.push_back(s::TextBeforeFirstTab(rest));
      rest = s::TextAfterFirstTab(rest);
    }
    field.push_back(rest);
    // An empty line counts as blank cells too, even at the end of the file.
    for (const std::string& f : field)
      if (vb::Trim(f).empty())
        return Refuse("Sorry, your input file for the learning schedule contains one or more blank cells.  Please "
                      "fix before continuing.");
    // The stage is not in the table yet, hence the plus one: with two stages stored, the message
    // names stage 3.
    const std::string stage = "Sorry, stage " + std::to_string(NumberOfStages + 1) + " of your learning schedule, " +
                              path + ", ";
    double value[5];
    for (int k = 0; k < 5; ++k) {
      const std::optional<double> v = num::ValInRange(field[k]);
      if (!v)
        return Refuse(stage + "has the number " + s::Excerpt(vb::Trim(field[k]), 20) +
                      ", which is too large.  Please fix before continuing.");
      value[k] = *v;
    }
    const double trials = value[0], plastMark = value[1], plastFaith = value[2];
    if (plastMark < 0 || plastFaith < 0)
      return Refuse(stage + "has a negative plasticity.  Please fix before continuing.");
    // CLng below needs a value that fits 32 bits. The negated comparison also refuses a NaN, which
    // fails every <= test.
    if (!(std::abs(trials) <= std::numeric_limits<int32_t>::max()))
      return Refuse(stage + "has more learning trials than I can count.  Please fix before continuing.");
    const int32_t whole = num::CLng(trials);
    // A count of zero or less adds nothing to the total but keeps its row: 15000, 0 and -5 give
    // three rows and a total of 15000.
    total += whole > 0 ? whole : 0;
    AddStage(whole, plastMark, plastFaith, value[3], value[4]);
  }
  file.Close();
  if (NumberOfStages == 0)
    return Refuse("Sorry, your file for the learning schedule, " + path +
                  ", has no stages: after its header line it needs one line for each stage of learning.");
  if (total == 0)
    return Refuse("Sorry, your file for the learning schedule, " + path +
                  ", has no learning trials: at least one of its stages needs one trial or more.");
  if (total > std::numeric_limits<int32_t>::max())
    return Refuse("Sorry, your learning schedule, " + path + ", has more learning trials than I can count.");
  TotalLearningTrials = static_cast<int32_t>(total);
  ShowCustomInBoxes();
  return true;
}

// Splits the box's number into four equal stages, rounding down: 5000 gives 1250 each, and 10
// gives 2 each, 8 trials in all. The refusals come before the first write to the settings, so a
// refused run leaves settings and boxes as they were.
bool DefaultSchedule() {
  const char* const tooLarge =
      "Please enter a smaller number in the box labeled \"Number of times to go through forms\".";
  const std::optional<double> cycles = num::ValInRange(txtNumberOfCycles.Text);
  if (!cycles || !(std::abs(*cycles) <= std::numeric_limits<int32_t>::max())) return Refuse(tooLarge);
  int32_t numberOfCycles = num::CLng(*cycles);
  double trials = std::floor(*cycles / 4);
  const bool wholePasses = Ticks.ExactProportions && NumberOfDataTokens > 0;
  if (wholePasses) {
    const double n = NumberOfDataTokens;
    // Rounds up to whole passes through n tokens. Taking off 0.0001 keeps an exact multiple in
    // place: 1250 / 625 gives floor(1.9999) + 1 = 2 passes, still 1250. With 300 tokens, 4.17
    // becomes 5 passes, or 1500 trials, and the box's 5000 becomes 6000.
    trials = (std::floor(trials / n - 0.0001) + 1) * n;
    // Rounded up to whole passes, the four stages may hold more trials than the box could.
    if (!(std::abs(4 * trials) <= std::numeric_limits<int32_t>::max())) return Refuse(tooLarge);
    numberOfCycles = static_cast<int32_t>(4 * trials);
  }
  double plasticity[2] = {0, 0};
  const platform::TextBox* boxes[2] = {&txtUpperPlasticity, &txtLowerPlasticity};
  for (int b = 0; b < 2; ++b) {
    const std::string box =
        std::string("Sorry, the box labeled \"") + (b == 0 ? "Initial" : "Final") + "  plasticity\" ";
    const std::optional<double> value = num::ValInRange(boxes[b]->Text);
    if (!value)
      return Refuse(box + "has the number " + s::Excerpt(vb::Trim(boxes[b]->Text), 20) +
                    ", which is too large.  Please fix before continuing.");
    if (*value < 0) return Refuse(box + "has a negative plasticity.  Please fix before continuing.");
    plasticity[b] = *value;
  }
  const double upper = plasticity[0], lower = plasticity[1];
  Module1::NumberOfCycles = numberOfCycles;
  if (wholePasses) txtNumberOfCycles.SetText(num::StrNum(Module1::NumberOfCycles));
  const auto perStage = static_cast<int32_t>(trials);
  NumberOfStages = 0;
  // The inner two values make the fall geometric: from 2 to 0.002 the stages get 2, 0.2, 0.02 and
  // 0.002. Slot 0 is a filler, so that the index is the stage number.
  const double plast[5] = {0, upper, std::cbrt(upper * upper * lower), std::cbrt(lower * lower * upper), lower};
  for (int s = 1; s <= 4; ++s) AddStage(perStage, plast[s], plast[s], 2, 2);
  Module1::InitialPlasticity = PlastMark(1);
  Module1::FinalPlasticity = PlastMark(4);
  // This fits 32 bits: four rounded-down quarters stay within the range checked at the top, and
  // whole passes had their own check.
  TotalLearningTrials = 4 * perStage;
  return true;
}

}  // namespace

void DetermineLearningSchedule(bool& Result) {
  NumberOfStages = 0;
  TrialsInStage.ReDim(0);
  for (Array1<double>* a : {&PlastMark, &PlastFaith, &NoiseMark, &NoiseFaith}) a->ReDim(0);
  TotalLearningTrials = 0;
  // Data that cannot be presented in exact proportions are sampled, under either schedule, and
  // the report must not say otherwise.
  if (Ticks.ExactProportions && NumberOfDataTokens == -1) {
    // Module1::ExactProportions is left alone, so the next hand-over shows the user's choice
    // again. This must come before the builders, because DefaultSchedule reads
    // Ticks.ExactProportions.
    mnuExactProportions.SetChecked(false);
    lblExact.SetVisible(false);
    Ticks.ExactProportions = false;
  }
  Result = UseCustomLearningSchedule ? ReadCustomSchedule() : DefaultSchedule();
}

void mnuUseCustomLearningSchedule_Click() {
  if (mnuUseCustomLearningSchedule.Checked()) TurnCustomScheduleOff();
  else TurnCustomScheduleOn();
}

// Makes the file if there is none, opens it and turns the custom schedule on. The stages are read
// when a schedule is determined, not here, so edits saved after this handler returns still count.
void mnuEditFileWithCustomLearningSchedule_Click() {
  Form1::CreateAFolderForOutputFiles();
  const std::string path = ScheduleFile();
  if (!files::FileExists(path)) {
    files::ClosesFile out{files::FreeFile()};
    files::OpenForOutput(out.number, path);
    files::WriteLine(out.number, "Trials\tPlastMark\tPlastFaith\tNoiseMark\tNoiseFaith");
    for (const char* p : {"2", ".2", ".02", ".002"})
      files::WriteLine(out.number, std::string("15000\t") + p + "\t" + p + "\t2\t2");
    out.Close();
  }
  const std::string& spreadsheet = Module1::SpreadsheetLocation;
  if (!OpenInSpreadsheet(path)) {
    const std::string locations = Module1::ProgramFolder + "/MarlixAuxiliarySoftwareLocations.txt";
    const std::string text =
        "To edit your custom learning schedule, it would be most convenient to use Excel or some other spreadsheet "
        "program to edit your custom learning schedule file.  But I can't find your program.  The place where I'm "
        "looking is\n\n" +
        spreadsheet +
        "\n\nBut I can't find it there.  You can specify the correct location by opening the file\n\n" + locations +
        "\n\nand typing it in.\n\nClick Yes to edit MarlixAuxiliarySoftwareLocations.txt (Marlix will exit), No to "
        "edit your custom learning schedule file with whatever program your computer currently uses to open a "
        ".txt file.";
    // Yes leaves the program, so the schedule is not turned on; No opens the file another way and
    // goes on to the last line.
    if (MsgBox(text, Buttons::YesNo, Icon::Exclamation) == platform::Answer::Yes) {
      UseWindowsPrograms::OpenWithWindowsProgram(locations);
      Form1::cmdExit.DoClick();
      return;
    }
    UseWindowsPrograms::OpenWithWindowsProgram(path);
  }
  TurnCustomScheduleOn();
}

}  // namespace GLA
