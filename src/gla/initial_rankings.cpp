/*
 * Gives a run its starting ranking values and manages the menu and dialog that choose where they
 * come from. The menu handlers and the dialog's OK record a choice in InitialRankingChoice;
 * RankingValue itself is filled later, when SetInitialRankingValues acts on that choice. The two
 * file choices are therefore read at that moment, so edits saved after choosing still count. The
 * dialog passes its two numbers on through shared GLA variables and then selects choice 2 itself.
 */
#include "gla/initial_rankings.h"

#include "core/desktop.h"
#include "core/number_checks.h"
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

#include <initializer_list>

namespace files = platform::files;

namespace GLA {

namespace {

// Why `text`, the value part of a line, gives no starting value; "" when it gives one.
std::string Unusable(const std::string& text) {
  // The order matters: an empty text gets its own message, and the range is tested only once the
  // text is known to begin with a number.
  if (text.empty()) return "has no ranking value after a tab";
  if (!num::BeginsWithNumber(text)) return "has \"" + s::Excerpt(text, 20) + "\" where its ranking value should be";
  if (!num::ValInRange(text)) return "has the number " + s::Excerpt(text, 20) + ", which is too large";
  return "";
}

// Reads one value per constraint from the named file, or shows a message and returns false. Values
// are gathered in a local list first, so a failure at any line leaves RankingValue as it was.
bool ReadValues(const std::string& name, const std::string& missing, const std::string& description) {
  const std::string path = Module1::OutputFolder + Module1::FileName + name;
  if (!files::FileExists(path)) {
    platform::MsgBox(missing + path + ".  Click OK to continue.", platform::Buttons::OK, platform::Icon::Exclamation);
    return false;
  }
  files::ClosesFile file{files::FreeFile()};
  files::OpenForInput(file.number, path);
  std::vector<double> values;
  // Stops once there are enough values, so lines after the last constraint's are neither read nor
  // checked.
  while (static_cast<int32_t>(values.size()) < NumberOfConstraints && !files::Eof(file.number)) {
    const std::string text = ValueTextOfLine(files::LineInput(file.number));
    const std::string why = Unusable(text);
    if (!why.empty()) {
      platform::MsgBox("Sorry, line " + std::to_string(values.size() + 1) + " of " + description + ", " + path +
                           ", " + why + ".  Please fix before continuing.",
                       platform::Buttons::OK, platform::Icon::Exclamation);
      return false;
    }
    values.push_back(num::Val(text));
  }
  file.Close();
  const auto lines = static_cast<int32_t>(values.size());
  // Reached with too few values only when the file ended early; a bad line has already returned.
  if (lines < NumberOfConstraints) {
    platform::MsgBox("Sorry, the file " + path + " has " + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
                         " of initial ranking values, but there are " + std::to_string(NumberOfConstraints) +
                         " constraints: it needs one line for each constraint, in the order of the input file.  "
                         "Click OK to continue.",
                     platform::Buttons::OK, platform::Icon::Exclamation);
    return false;
  }
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) RankingValue(k) = values[k - 1];
  return true;
}

}  // namespace

// The outer trim removes blanks but not tabs, so a line with nothing after its tab still yields
// "". For "Max", a tab and " 95 " the result is "95"; text behind a second tab stays in the
// result, after the number.
std::string ValueTextOfLine(const std::string& line) { return vb::Trim(s::TextAfterFirstTab(vb::Trim(line))); }

bool SetInitialRankingValues() {
  switch (InitialRankingChoice) {
    case 1:
      for (int32_t c = 1; c <= NumberOfConstraints; ++c) RankingValue(c) = 100;
      return true;
    case 2:
      for (int32_t c = 1; c <= NumberOfConstraints; ++c)
        RankingValue(c) = IsFaithfulness(c) ? InitialFaithfulnessValue : InitialMarkednessValue;
      return true;
    case 3:
      return ReadValues("InitialRankings.txt",
                        "Sorry, I can't find the file containing your initial rankings.  It is supposed to be at ",
                        "your initial rankings");
    case 4:
      return ReadValues("MostRecentRankingValues.txt",
                        "Sorry, I can't find the file containing your most recent rankings.  It is supposed to be "
                        "at ",
                        "your most recent rankings");
    default:
      return true;  // every value stays 0
  }
}

}  // namespace GLA

namespace GLA {

namespace {

std::string FileOfValues() { return Module1::OutputFolder + Module1::FileName + "InitialRankings.txt"; }

// Ticks `item` alone of the four choices and shows the label with `caption` ("" hides it).
void Choose(platform::MenuItem& item, int32_t choice, const std::string& caption) {
  // Comparing addresses ticks the chosen item and clears the other three in one pass, so two can't
  // stay ticked together.
  for (platform::MenuItem* m : {&mnuUseDefaultInitialRankingValues, &mnuUseSeparateMarkFaithInitialRankings,
                                &mnuUseFullyCustomizedInitialRankingValues,
                                &mnuUsePreviousResultsAsInitialRankingValues})
    m->SetChecked(m == &item);
  InitialRankingChoice = choice;
  if (caption.empty()) {
    lblCustomRank.SetVisible(false);
    return;
  }
  lblCustomRank.SetCaption(caption);
  lblCustomRank.SetVisible(true);
}

// Makes the item visible before ticking it, so that the selected choice can be seen in the menu.
void ChooseTheFile() {
  mnuUseFullyCustomizedInitialRankingValues.SetVisible(true);
  Choose(mnuUseFullyCustomizedInitialRankingValues, 3, "Using customized initial ranking values from file");
}

}  // namespace

void mnuUseDefaultInitialRankingValues_Click() { Choose(mnuUseDefaultInitialRankingValues, 1, ""); }

void SelectSeparateInitialValues() {
  mnuUseSeparateMarkFaithInitialRankings.SetVisible(true);
  Choose(mnuUseSeparateMarkFaithInitialRankings, 2, "Separate initial rankings for Markedness and Faithfulness");
}

void mnuUseSeparateMarkFaithInitialRankings_Click() { SelectSeparateInitialValues(); }

void mnuUseFullyCustomizedInitialRankingValues_Click() { ChooseTheFile(); }

void mnuUsePreviousResultsAsInitialRankingValues_Click() {
  // Checked here so that the choice isn't recorded without its file; ReadValues checks again at
  // the run, since the file may be gone by then.
  if (!files::FileExists(Module1::OutputFolder + Module1::FileName + "MostRecentRankingValues.txt")) {
    platform::MsgBox("Sorry, I can't find the file that stores the ranking values from the previous run.",
                     platform::Buttons::OK, platform::Icon::Exclamation);
    return;
  }
  Choose(mnuUsePreviousResultsAsInitialRankingValues, 4, "Using result of previous run as initial ranking values");
}

void mnuSpecifySeparateMarkFaithInitialRankings_Click() {
  // Must come before the boxes are filled: loading the dialog runs Design, which puts "100" back
  // into both. Show doesn't wait for the user, so the lines below run while the dialog is open.
  frmInitialRankings::Show();
  // Until OK has stored a pair of numbers, the boxes keep the text they already have.
  if (!SeparateInitialValuesGiven) return;
  frmInitialRankings::txtMark.SetText(num::Format(InitialMarkednessValue, kOrdinaryDecimal));
  frmInitialRankings::txtFaith.SetText(num::Format(InitialFaithfulnessValue, kOrdinaryDecimal));
}

bool MakeFileForFullyCustomizedInitialRankingValues() {
  Form1::CreateAFolderForOutputFiles();
  const std::string path = FileOfValues();
  // An existing file may hold the user's own values, so it is opened but not rewritten.
  if (!files::FileExists(path)) {
    files::ClosesFile out{files::FreeFile()};
    files::OpenForOutput(out.number, path);
    // One line per constraint in constraint order, as ReadValues expects; the abbreviation is
    // there for the person editing and is skipped when the values are read.
    for (int32_t c = 1; c <= NumberOfConstraints; ++c) files::WriteLine(out.number, Abbrev(c) + "\t100");
    // Closed before the file is handed to another program, so that the whole template is there to
    // be opened.
    out.Close();
    ChooseTheFile();
  }
  if (!OpenInSpreadsheet(path)) UseWindowsPrograms::OpenWithWindowsProgram(path);
  return true;
}

void mnuFullyCustomizedInitialRankingValues_Click() {
  // Selects the file also when it already existed, a case in which the call before it makes no
  // selection.
  if (MakeFileForFullyCustomizedInitialRankingValues()) ChooseTheFile();
}

}  // namespace GLA

namespace frmInitialRankings {

using namespace platform;

Window Form("frmInitialRankings");
Label Label1("Label1"), Label2("Label2"), Label3("Label3"), Label4("Label4");
TextBox txtMark("txtMark"), txtFaith("txtFaith");
CommandButton cmdRevertMark("cmdRevertMark"), cmdRevertFaith("cmdRevertFaith"), cmdOK("cmdOK"),
    cmdCancel("cmdCancel");

namespace {

// What the two Revert buttons put back; Form_Load takes them from the boxes until the user has
// confirmed values of their own.
double DefaultMarkednessValue = 100, DefaultFaithfulnessValue = 100;

void Text(Label& l, const char* caption, long left, long top, long width, long height) {
  PlaceAtDesign(l, left, top, width, height);
  l.Caption = caption;
  l.WordWrap = true;
}
void Box(TextBox& t, long left, long top) {
  PlaceAtDesign(t, left, top, 1215, 285);
  t.Text = "100";
  t.Alignment = Alignment::Right;
}
void Button(CommandButton& b, const char* caption, long left, long top, long width, long height,
            void (*click)()) {
  PlaceAtDesign(b, left, top, width, height);
  b.Caption = caption;
  // Clears both roles on every button; Design gives them to OK and Cancel afterwards, so those
  // assignments must follow the Button calls.
  b.Default = b.Cancel = false;
  b.Click = click;
}

// Sets the dialog to its starting state. It can run many times, so it assigns every property
// afresh and empties the control list before adding to it; otherwise a second run would add the
// controls again.
void Design() {
  Form.Caption = "Customize Initial Constraint Rankings";
  Form.Width = 4440;
  Form.Height = 3960;
  Form.ControlBox = false;
  Form.Load = Form_Load;
  Form.Resize = nullptr;
  Form.QueryUnload = nullptr;
  Form.MenuBar.clear();
  Text(Label1, "Markedness constraints", 240, 120, 1815, 255);
  Text(Label2, "Faithfulness constraints", 2520, 120, 1695, 255);
  Box(txtMark, 720, 480);
  Box(txtFaith, 3000, 480);
  Button(cmdRevertMark, "Revert to default for &markedness", 360, 960, 1575, 615, cmdRevertMark_Click);
  Button(cmdRevertFaith, "Revert to default for &faithfulness", 2640, 960, 1575, 615, cmdRevertFaith_Click);
  Text(Label3, "Initial constraint ranking =", 360, 1800, 1695, 495);
  Label3.Font = platform::Font{"MS Sans Serif", 9.75, true};
  Text(Label4,
       "the ranking value that each constraint starts out with; the learning algorithm modifies these values to "
       "achieve a better fit to the data.",
       360, 2400, 1695, 1335);
  Button(cmdOK, "OK", 2640, 2160, 1575, 495, cmdOK_Click);
  cmdOK.Default = true;
  Button(cmdCancel, "Cancel", 2640, 2880, 1575, 495, cmdCancel_Click);
  cmdCancel.Cancel = true;
  Form.Controls.clear();
  for (Control* c : std::initializer_list<Control*>{&Label1, &Label2, &txtMark, &txtFaith, &cmdRevertMark,
                                                    &cmdRevertFaith, &Label3, &Label4, &cmdOK, &cmdCancel})
    Form.Add(*c);
  // The fields above are assigned directly rather than through setters such as SetText, so the
  // controls and then the window are notified once everything is in place.
  for (Control* c : Form.Controls) c->Notify();
  Form.Notify();
}

}  // namespace

void Show() {
  if (!Form.Loaded) Design();
  Form.Show();
}

void Form_Load() {
  Form.SetCaption(std::string("Marlix ") + Module1::kVersion + " - Customize Initial Rankings");
  Form.CenterOnScreen();
  // After a confirmed entry the defaults stay put, so Revert goes back to the earlier values and
  // not to the numbers last confirmed.
  if (!GLA::SeparateInitialValuesGiven) {
    DefaultMarkednessValue = num::Val(txtMark.Text);
    DefaultFaithfulnessValue = num::Val(txtFaith.Text);
  }
}

void cmdOK_Click() {
  // Both boxes are checked before anything is stored, so one bad entry leaves the old pair and the
  // old choice standing, with the dialog still open for correction.
  if (!Module1::IsWellFormedNumber(txtMark.Text) || !Module1::IsWellFormedNumber(txtFaith.Text)) {
    MsgBox("You must enter a number in each box.", Buttons::OK, Icon::Exclamation);
    return;
  }
  GLA::SeparateInitialValuesGiven = true;
  GLA::InitialMarkednessValue = num::Val(txtMark.Text);
  GLA::InitialFaithfulnessValue = num::Val(txtFaith.Text);
  // Makes the entered numbers count: SetInitialRankingValues uses them only under choice 2.
  GLA::SelectSeparateInitialValues();
  Form.Unload();
}

void cmdRevertMark_Click() { txtMark.SetText(num::Format(DefaultMarkednessValue, GLA::kOrdinaryDecimal)); }
void cmdRevertFaith_Click() { txtFaith.SetText(num::Format(DefaultFaithfulnessValue, GLA::kOrdinaryDecimal)); }
// Stores nothing, so values and choice from before the dialog remain.
void cmdCancel_Click() { Form.Unload(); }

void Reset() {
  // Unloads before Design rebuilds the window, so that it isn't redesigned while loaded.
  if (Form.Loaded) Form.Unload();
  DefaultMarkednessValue = DefaultFaithfulnessValue = 100;
  Design();
}

namespace {
// Runs Design during static initialization, so the controls have their texts before the dialog is
// first shown. It must stay below the window, the controls and the defaults, since objects in one
// source file are initialized in the order they are defined.
const bool kDesigned = (Design(), true);
}  // namespace

}  // namespace frmInitialRankings
