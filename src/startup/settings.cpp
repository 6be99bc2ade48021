/*
 * Keeps the user's choices between runs in a text file of line pairs, a key line followed by its
 * value. SaveUserChoices goes through the rows in order and writes each key with the text
 * ValueOfRow makes; ReadMarlixIni looks up each line with RowOfKey and passes the row to Apply,
 * which reads the value itself. Both work directly on the program's controls and variables, so
 * rows applied before a failed read stay in force. A row number ties together the enum, the key
 * table and both switches, and a new setting needs its place in each of them.
 */
#include "startup/settings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"

namespace Module1 {
std::string YesOrNo(const bool& value) { return value ? "yes" : "no"; }
}  // namespace Module1

namespace Form1 {

namespace {

namespace files = platform::files;

// The key lines, written exactly so and compared lower-cased.
enum Row {
  // Rows start at 1 so that 0 can mean "no such key". The order here is the index into kKeys and
  // the order of the saved file. kName has to come before kPath, because Apply builds OutputFolder
  // from the FileName it has by then.
  kName = 1, kSuffix, kPath, kAlgorithm, kDiagnostics, kArguments, kInformativeBasis, kDetails,
  kMiniTableaux, kFTRankings, kFTTableaux, kSwitchAxes, kSortByHarmony, kViewer, kCandidateFont,
  kDeleteTmp, kFTSummary, kFTCompact, kSmallCaps, kCycles, kInitialPlasticity, kFinalPlasticity,
  kCyclesToTest, kGLATableaux, kExactProportions, kMagri, kShading, kRows = kShading
};

// Entry 0 only fills the place of the unused row. The examples and bracketed choices are part of
// the key: after a change of wording, settings files that hold the old line no longer match, and
// that choice is passed over when they are read.
const char* const kKeys[kRows + 1] = {
    "",
    "Last file read:  Name  (e.g. French)",
    "Last file read:  suffix (.txt/.in)",
    "Last file read:  path (e.g. c:\\program files\\marlix\\)",
    "last ranking algorithm used (constraint demotion/low faith/gla):",
    "Diagnostics if ranking fails (yes/no):",
    "Ranking argumentation(yes/no):",
    "Use Most Informative Basis (yes/no):",
    "Show details of argumentation (yes/no):",
    "Include illustrative minitableaux (yes/no):",
    "Include rankings in factorial typology printout (yes/no):",
    "Include tableaux in factorial typology printout (yes/no):",
    "Switch axes for all crowded tableaux (all/where needed/never):",
    "sort candidates in tableaux by harmony",
    "Word processor for examining results (pcwrite/internal/custom):",
    "Font for printing candidates (normal/IPA):",
    "Delete .tmp files on exit (yes/no):",
    "Include summary file for factorial typology (yes/no):",
    "Compact file for factorial typology, collapsing neutralized outputs (yes/no):",
    "Constraint names in small caps (yes/no):",
    "Times to go through forms",
    "Initial plasticity",
    "Final plasticity",
    "Number of times to test grammar",
    "Include Tableaux in GLA Output (yes/no)",
    "Input forms to GLA in exact proportion to their frequency (yes/no)",
    "Use the Magri update rule",
    "shading color for html output (use normal html color codes, i.e. six-digit hexadecimal)",
};

// The user's own copy. ReadMarlixIni makes it from the file of the same name in ProgramFolder when
// it does not exist.
std::string SettingsPath() { return Module1::SafePlace + "/" + kSettingsName; }

// Runs a statement again for as long as it fails with "file not found", after telling the user.
void RetryWhileMissing(const std::function<void()>& statement) {
  for (;;) {
    try {
      statement();
      return;
    } catch (const platform::Fault& f) {
      // Any other fault goes on to the caller. There is no limit on the number of tries, so the
      // loop ends only when the statement succeeds or fails in another way.
      if (f.Number() != platform::err::FileNotFound) throw;
      platform::MsgBox(
          "I can't find the file MarlixRememberUserChoices.txt.  Make sure your installation of Marlix has "
          "this file, then click OK to continue.",
          platform::Buttons::OK, platform::Icon::Exclamation);
    }
  }
}

std::string ReadLine(int file) {
  std::string line;
  RetryWhileMissing([&] { line = files::LineInput(file); });
  return line;
}
std::string ReadItem(int file) {
  std::string item;
  RetryWhileMissing([&] { item = files::InputItem(file); });
  return item;
}
// For values from a fixed set of words: case and surrounding blanks do not count, so the "GLA"
// that AlgorithmText writes matches "gla" in Apply. File names and paths use ReadLine, which does
// not fold their case.
std::string ReadWord(int file) { return vb::LCase(vb::Trim(ReadLine(file))); }
std::string ReadItemWord(int file) { return vb::LCase(vb::Trim(ReadItem(file))); }

// The leading number of a data item (which ends at a blank); false when it has none.
bool LeadingNumber(const std::string& item, double& value) {
  std::string text = vb::Trim(item);
  text = text.substr(0, text.find(' '));
  // std::from_chars does not accept a leading plus sign, so one is stepped over here.
  std::size_t start = !text.empty() && text[0] == '+' ? 1 : 0;
  // Finds where the first digit must stand, past a minus sign and a decimal point. Without this
  // test std::from_chars would also accept words such as "inf" and "nan".
  std::size_t digit = start < text.size() && text[start] == '-' ? start + 1 : start;
  if (digit < text.size() && text[digit] == '.') ++digit;
  if (digit >= text.size() || text[digit] < '0' || text[digit] > '9') return false;
  // For " -.5 " the trimmed text is "-.5", start is 0, digit ends at 2 on the "5", and the value
  // is -0.5. Reading stops at the first character that does not belong to the number, so "12abc"
  // gives 12.
  auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
  return result.ec == std::errc() && std::isfinite(value);
}

// A number value that holds text is fault 13, one too large for its variable fault 6: both end the
// reading. An empty value changes nothing.
bool ReadNumberItem(int file, double& value) {
  const std::string item = ReadItem(file);
  // False tells ReadNumber to leave its variable alone, which is how an empty value keeps the
  // setting in force.
  if (vb::Trim(item).empty()) return false;
  if (!LeadingNumber(item, value)) platform::Raise(platform::err::TypeMismatch, "Not a number: " + item);
  return true;
}

void ReadNumber(int file, int32_t& variable) {
  // Read into a local first: the variable is assigned only after both the reading and the
  // conversion have succeeded, so a fault leaves its former value.
  double value = 0;
  if (ReadNumberItem(file, value)) variable = num::CLng(value);
}

void ReadNumber(int file, double& variable) {
  double value = 0;
  if (ReadNumberItem(file, value)) variable = value;
}

void ReadYesNoItem(int file, bool& variable) {
  std::string word = ReadItemWord(file);
  // Neither word, an empty value included, leaves the variable as it was. The check box and menu
  // readers below follow the same rule.
  if (word == "yes") variable = true;
  else if (word == "no") variable = false;
}

void ReadCheckBox(int file, platform::CheckBox& box) {
  std::string word = ReadWord(file);
  if (word == "yes") box.SetValue(1);
  else if (word == "no") box.SetValue(0);
}

void ReadMenuTick(int file, platform::MenuItem& item) {
  std::string word = ReadWord(file);
  if (word == "yes") item.SetChecked(true);
  else if (word == "no") item.SetChecked(false);
}

// A typology summary switch: its tick, its viewer item and the separator they share.
void ReadSummarySwitch(int file, platform::MenuItem& item, platform::MenuItem& viewer) {
  std::string word = ReadWord(file);
  if (word != "yes" && word != "no") return;
  bool on = word == "yes";
  item.SetChecked(on);
  viewer.SetVisible(on);
  mnuSepFacType.SetVisible(on);
}

// Called with the file standing just after the key line. Each case must read its one value, even
// if it then ignores it; otherwise ReadMarlixIni would take the value for the next key line.
void Apply(int row, int file) {
  using namespace Module1;
  switch (row) {
    case kName: FileName = ReadLine(file); break;
    case kSuffix: FileSuffix = ReadLine(file); break;
    case kPath:
      InputFilePath = ReadLine(file);
      // With FileName "French" and the path "/data/" this is "/data/FilesForFrench/". The folder
      // is not stored in the settings but derived again on each read.
      OutputFolder = InputFilePath + "FilesFor" + FileName + "/";
      break;
    case kAlgorithm: {
      std::string word = ReadWord(file);
      if (word == "constraint demotion") optConstraintDemotion.SetValue(true);
      else if (word == "low faith") optFaithfulnessLow.SetValue(true);
      else if (word == "gla") optGLA.SetValue(true);
      else if (word == "bcd") {
        // The only algorithm here that also changes a menu: mnuSpecificBCD is made visible along
        // with the choice.
        optBiasedConstraintDemotion.SetValue(true);
        mnuSpecificBCD.SetVisible(true);
      } else if (word == "maximum entropy") optMaximumEntropy.SetValue(true);
      break;
    }
    case kDiagnostics: ReadCheckBox(file, chkDiagnosticTableaux); break;
    case kArguments: ReadCheckBox(file, chkArguerOn); break;
    case kInformativeBasis: ReadCheckBox(file, chkMostInformativeBasis); break;
    case kDetails: ReadCheckBox(file, chkDetailedArguments); break;
    case kMiniTableaux: ReadCheckBox(file, chkMiniTableaux); break;
    case kFTRankings: ReadMenuTick(file, mnuIncludeRankingInFTResults); break;
    case kFTTableaux: ReadMenuTick(file, mnuIncludeTableaux); break;
    case kSwitchAxes: {
      std::string word = ReadWord(file);
      if (word == "all") optSwitchAll.SetValue(true);
      else if (word == "where needed") optSwitchSomeAxes.SetValue(true);
      else if (word == "never") optNeverSwitchAxes.SetValue(true);
      break;
    }
    // Unlike the other ticks, this one is set by everything except "no", so an empty or unknown
    // value also turns sorting on.
    case kSortByHarmony: mnuSortCandidatesByHarmony.SetChecked(ReadWord(file) != "no"); break;
    case kViewer: {
      // The words in the file are not the values ResultsViewer holds: "custom" stands for "User
      // specified". ViewerText does the reverse, so a viewer added here needs its word there too.
      std::string word = ReadWord(file);
      if (word == "pcwrite") ResultsViewer = "PCWrite";
      else if (word == "internal") ResultsViewer = "InternalViewer";
      else if (word == "custom") ResultsViewer = "User specified";
      else if (word == "webpage") ResultsViewer = "WebPage";
      break;
    }
    case kDeleteTmp: ReadMenuTick(file, mnuDeleteTmpFiles); break;
    case kFTSummary: ReadSummarySwitch(file, mnuFTSumFile, mnuViewCompactFactorialTypologySummaryFile); break;
    case kFTCompact: ReadSummarySwitch(file, mnuCompactFTFile, mnuViewCompactFileCollapsingNeutralizedOutputs); break;
    case kSmallCaps: {
      std::string word = ReadWord(file);
      // The tick and the two codes are separate pieces of state and must change together:
      // ValueOfRow saves the tick alone, and the codes are set again from it here.
      if (word == "yes") {
        mnuSmallCaps.SetChecked(true);
        SmallCapsStart = "\\cs";
        SmallCapsEnd = "\\ce";
      } else if (word == "no") {
        mnuSmallCaps.SetChecked(false);
        SmallCapsStart.clear();
        SmallCapsEnd.clear();
      }
      break;
    }
    case kCycles: ReadNumber(file, NumberOfCycles); break;
    case kInitialPlasticity: ReadNumber(file, InitialPlasticity); break;
    case kFinalPlasticity: ReadNumber(file, FinalPlasticity); break;
    case kCyclesToTest: ReadNumber(file, CyclesToTest); break;
    case kGLATableaux: ReadYesNoItem(file, IncludeTableauxInGLAOutput); break;
    case kExactProportions: ReadYesNoItem(file, ExactProportions); break;
    case kMagri: ReadYesNoItem(file, UseMagriUpdateRule); break;
    case kShading: HtmlShadingColor = vb::Trim(ReadLine(file)); break;
    default: break;
  }
}

int RowOfKey(const std::string& line) {
  std::string key = vb::LCase(vb::Trim(line));
  for (int row = 1; row <= kRows; ++row) {
    // The candidate font is left to the workbook reader, which sets both of its codes together.
    if (row == kCandidateFont) continue;
    if (key == vb::LCase(kKeys[row])) return row;
  }
  // The caller then goes on to the next line, so an unknown key and its value are passed over one
  // after the other. The candidate font goes the same way: its value "IPA" is looked up as a key
  // and matches nothing.
  return 0;
}

// Only the value 1 counts as ticked; any other is saved as "no".
std::string CheckText(const platform::CheckBox& box) { return box.Value() == 1 ? "yes" : "no"; }

std::string AlgorithmText() {
  if (optConstraintDemotion.Value()) return "Constraint demotion";
  if (optFaithfulnessLow.Value()) return "Low faith";
  if (optGLA.Value()) return "GLA";
  if (optMaximumEntropy.Value()) return "Maximum entropy";
  // Stands for the case where none of the four options above is on; optBiasedConstraintDemotion
  // itself is not tested.
  return "BCD";
}

std::string ViewerText() {
  if (ResultsViewer == "PCWrite") return "pcwrite";
  if (ResultsViewer == "User specified") return "custom";
  if (ResultsViewer == "WebPage") return "WebPage";
  // The fallback for every other content of ResultsViewer, so the file always gets a word that
  // Apply knows.
  return "internal";
}

// The counterpart of Apply: for a row with fixed words, the text must be one that Apply recognises
// once lower-cased, or the choice would be lost at the next reading.
std::string ValueOfRow(int row) {
  using namespace Module1;
  switch (row) {
    case kName: return FileName;
    case kSuffix: return FileSuffix;
    case kPath: return InputFilePath;
    case kAlgorithm: return AlgorithmText();
    case kDiagnostics: return CheckText(chkDiagnosticTableaux);
    case kArguments: return CheckText(chkArguerOn);
    case kInformativeBasis: return CheckText(chkMostInformativeBasis);
    case kDetails: return CheckText(chkDetailedArguments);
    case kMiniTableaux: return CheckText(chkMiniTableaux);
    case kFTRankings: return YesOrNo(mnuIncludeRankingInFTResults.Checked());
    case kFTTableaux: return YesOrNo(mnuIncludeTableaux.Checked());
    case kSwitchAxes: return optSwitchAll.Value() ? "all" : optSwitchSomeAxes.Value() ? "where needed" : "never";
    case kSortByHarmony: return mnuSortCandidatesByHarmony.Checked() ? "yes" : "no";
    case kViewer: return ViewerText();
    case kCandidateFont: return SymbolTag1.empty() ? "normal" : "IPA";
    case kDeleteTmp: return YesOrNo(mnuDeleteTmpFiles.Checked());
    case kFTSummary: return YesOrNo(mnuFTSumFile.Checked());
    case kFTCompact: return YesOrNo(mnuCompactFTFile.Checked());
    case kSmallCaps: return YesOrNo(mnuSmallCaps.Checked());
    // A print item has blanks around the number, as in " 2 "; LeadingNumber trims them when the
    // value is read back.
    case kCycles: return num::PrintItem(NumberOfCycles);
    case kInitialPlasticity: return num::PrintItem(InitialPlasticity);
    case kFinalPlasticity: return num::PrintItem(FinalPlasticity);
    case kCyclesToTest: return num::PrintItem(CyclesToTest);
    case kGLATableaux: return IncludeTableauxInGLAOutput ? "yes" : "no";
    case kExactProportions: return ExactProportions ? "yes" : "no";
    case kMagri: return UseMagriUpdateRule ? "yes" : "no";
    case kShading: return HtmlShadingColor;
    default: return "";
  }
}

}  // namespace

void ReadMarlixIni() {
  using namespace Module1;
  // Stays 0 until FreeFile has given a number, so the handler at the end can tell whether there
  // may be a file to discard.
  int file = 0;
  try {
    file = files::FreeFile();
    const std::string installed = ProgramFolder + "/" + kSettingsName;
    // Without a user's copy, the installed file is copied first and then read like any other. When
    // both are missing, the function returns after the message and every setting keeps its present
    // value.
    if (!files::FileExists(SettingsPath())) {
      if (!files::FileExists(installed)) {
        platform::MsgBox(
            "Caution:  a file, MarlixRememberUserChoices.txt, that normally comes with Marlix "
            "is missing from your Marlix installation.  Marlix will attempt to proceed without this file.\n\n"
            "If you have trouble, it may be necessary to reinstall the program."
            "When you click OK, Marlix will continue on this provisional basis.  Try selecting File, Open, in "
            "order to proceed.",
            platform::Buttons::OK, platform::Icon::Exclamation);
        return;
      }
      RetryWhileMissing([&] { files::CopyFile(installed, SettingsPath()); });
    }
    RetryWhileMissing([&] { files::OpenForInput(file, SettingsPath()); });
    while (!files::Eof(file)) {
      // Each round reads one line as a key, and Apply takes the value after it, so the next round
      // starts at a key again. Rows may therefore stand in another order or be absent.
      if (int row = RowOfKey(ReadLine(file))) Apply(row, file);
    }
    files::Close(file);
  } catch (const platform::ProgramEnded&) {
    throw;
  } catch (const std::exception&) {
    // The write failed: the old settings stay, and closing would raise the same failure again.
    if (file && files::IsOpen(file)) files::Discard(file);
    platform::MsgBox("Program error.  Please notify me at " + SupportContactText +
                         ", enclosing a copy of your input file.  Specify location 49820.",
                     platform::Buttons::OK, platform::Icon::Critical);
  }
}

void SaveUserChoices() {
  using namespace Module1;
  int file = 0;
  try {
    file = files::FreeFile();
    files::OpenForOutput(file, SettingsPath());
    // Starts at 1 to leave out the filler entry. Every row is written, the candidate font too,
    // although RowOfKey passes over that one when reading.
    for (int row = 1; row <= kRows; ++row) {
      files::WriteLine(file, kKeys[row]);
      files::WriteLine(file, ValueOfRow(row));
    }
    // Inside the try, so that a failure in finishing the file is handled below like a failed
    // write.
    files::Close(file);
  } catch (const platform::ProgramEnded&) {
    throw;
  } catch (const std::exception& e) {
    // The write failed: the old settings stay, and closing would raise the same failure again.
    if (file && files::IsOpen(file)) files::Discard(file);
    // This error alone ends the program; after any other failure the user is told and the program
    // goes on without saved settings.
    if (platform::ErrorNumberOf(e) == platform::err::PermissionDenied) {
      platform::MsgBox("Error.  I conjecture that the file " + SettingsPath() +
                           " is already open (i.e. with some othe program).  Please close "
                           "MarlixRememberUserChoices.txt, then run Marlix again.",
                       platform::Buttons::OK, platform::Icon::Critical);
      platform::EndAtOnce();
    }
    // An unwritable folder (75) has no other folder to fall back to here.
    platform::MsgBox("Sorry, I can't save your previous settings.  Please contact " + SupportContactText +
                         ", including a copy of your input file and specifying error #40822.  Marlix will "
                         "resume without saving your settings.",
                     platform::Buttons::OK, platform::Icon::Critical);
  }
}

}  // namespace Form1
