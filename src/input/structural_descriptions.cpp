/*
 * Prepares and checks structural descriptions, the strings listed under a constraint from which
 * its violations are computed. The tableau is copied into shared arrays indexed from 1. Then the
 * description columns are collected, the natural classes they name are loaded, the entries are
 * sorted into markedness and faithfulness lists, and lengths and contents are checked before the
 * computation starts. Each stage reads what earlier ones left in those arrays, so their order
 * matters. A problem in the input shows a message and ends the program, so later stages can count
 * on the rules already checked.
 */
#include "input/structural_descriptions.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/form1_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/vbstring.h"
#include "input/digest.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "startup/startup.h"

namespace StructuralDescriptions {

int32_t NumberOfConstraints = 0, NumberOfForms = 0;
Array1<std::string> ConstraintName, Abbrev, InputForm, Winner;
Array1<int32_t> NumberOfRivals;
Array2<std::string> Rival;
// Entries listed under each constraint, keywords such as "Input" included. Zero means that the
// column holds no descriptions.
Array1<int32_t> DescriptionCount;
int32_t MaximumDescriptionCount = 0;
Array2<std::string> DescriptionList;
Array1<bool> IsFaithfulnessConstraint;
// Filled for constraints that are not Faithfulness constraints, with the entries as listed.
Array2<std::string> MarkednessPatterns;
// Indexed by constraint, item and list. List 1 holds the Group1 or Input strings and list 2 the
// Group2 or Output strings, without the keywords.
Array3<std::string> FaithfulnessPatterns;
Array2<int32_t> FaithfulnessListLength;
// 1 for Input and Output, 2 for Group1 and Group2. The keyword in force at the last item decides.
Array1<int32_t> FaithfulnessListKind;
int32_t NaturalClassCount = 0;
Array1<std::string> NaturalClassNames;
// The member comes first and the class second. NaturalClassSize tells how many members of a class
// are filled.
Array2<std::string> NaturalClassMembers;
Array1<int32_t> NaturalClassSize;

namespace {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
namespace files = platform::files;
using files::ClosesFile;

const char* const kPleaseExitAndChange =
    "Please exit Marlix, and change your input file.  Use the null symbol < to mark locations of insertion and "
    "deletion.  Then start Marlix and try again.";

[[noreturn]] void ShowAndExit(const std::string& text, Icon icon) {
  MsgBox(text, Buttons::OK, icon);
  Form1::cmdExit_Click();
  platform::EndProgram();  // the exit sequence was already under way
}

std::string ClassFolder() { return Module1::ProgramFolder + "/NatClasses/"; }

// A name that can only ever stand for a file inside the class folder.
bool IsPlainName(const std::string& name) {
  // A name is three characters taken from the input file, so it could be "a/b", which would lead
  // into a subfolder.
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

[[noreturn]] void ReportMissingClassFile(const std::string& name) {
  ShowAndExit("Sorry, but I've found a problem.  Your input file requires that the directory \n\n    " + ClassFolder() +
                  "\n\ncontain a natural-class file (list of sounds) named\n\n    " + name +
                  ".txt\n\nBut I can't find this file.  Please install or create this file, or change your input "
                  "file, before proceeding further.",
              Icon::Critical);
}

// The class's file: the exact name, else one whose name differs only in case.
std::string ClassFilePath(const std::string& name) {
  // A refused name is reported in the same way as a file that does not exist.
  if (!IsPlainName(name)) ReportMissingClassFile(name);
  const std::string exact = ClassFolder() + name + ".txt";
  // The exact name goes first, so "Vow.txt" and "vow.txt" stay apart where both exist. Otherwise
  // the first listed file that matches without regard to case is taken.
  if (files::FileExists(exact)) return exact;
  const std::string wanted = vb::LCase(name + ".txt");
  for (const std::string& file : files::ListFiles(ClassFolder(), ".txt"))
    if (vb::LCase(file) == wanted) return ClassFolder() + file;
  ReportMissingClassFile(name);
}

// A name already known adds nothing. New names go at the end, so the indices given out earlier
// stay valid.
void AddClassName(const std::string& name) {
  if (NaturalClassIndex(name) != 0) return;
  ++NaturalClassCount;
  NaturalClassNames.ReDimPreserve(NaturalClassCount);
  NaturalClassNames(NaturalClassCount) = name;
}

// Expects text already in lower case and compares it whole: "group 1" matches, but the same word
// with a space after it does not.
bool IsKeyword(const std::string& lowered) {
  return lowered == "group1" || lowered == "group 1" || lowered == "group2" || lowered == "group 2" ||
         lowered == "input" || lowered == "output";
}

// Keywords count as descriptions here, so a Faithfulness column holding nothing but "Input" also
// gives true.
bool AnyFaithfulnessDescription() {
  for (int32_t k = 1; k <= NumberOfConstraints; ++k)
    if (IsFaithfulnessConstraint(k) && DescriptionCount(k) > 0) return true;
  return false;
}

}  // namespace

// Accepts digits with at most one point anywhere: "3.5", ".5" and "3." pass, "1.2.3" and "-1" do
// not. Empty text and a lone point pass too.
bool IsUnsignedNumber(std::string_view text) {
  int points = 0;
  for (char c : text) {
    if (c == '.') {
      if (++points > 1) return false;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

// Empty text passes, and CollectStructuralDescriptions relies on this to treat a blank column as
// one without descriptions.
bool IsAllDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Looks at entries 1 to `count`, and gives true when `count` is 0.
bool AllEntriesAreDigits(const Array1<std::string>& list, int32_t count) {
  for (int32_t i = 1; i <= count; ++i)
    if (!IsAllDigits(list(i))) return false;
  return true;
}

// Leaves the arrays without their former sizes, so each must be dimensioned again before it is
// indexed. The description cells and the computed violations in Form1 are not touched.
void Reset() {
  NumberOfConstraints = NumberOfForms = 0;
  ConstraintName = Abbrev = InputForm = Winner = Array1<std::string>();
  NumberOfRivals = Array1<int32_t>();
  Rival = Array2<std::string>();
  DescriptionCount = Array1<int32_t>();
  MaximumDescriptionCount = 0;
  DescriptionList = Array2<std::string>();
  IsFaithfulnessConstraint = Array1<bool>();
  MarkednessPatterns = Array2<std::string>();
  FaithfulnessPatterns = Array3<std::string>();
  FaithfulnessListLength = Array2<int32_t>();
  FaithfulnessListKind = Array1<int32_t>();
  NaturalClassCount = 0;
  NaturalClassNames = Array1<std::string>();
  NaturalClassMembers = Array2<std::string>();
  NaturalClassSize = Array1<int32_t>();
}

void AssessViolationsFromStructuralDescriptions(int32_t& NumberOfForms_, Array1<std::string>& InputForm_,
                                                Array1<std::string>& Winner_, Array2<int32_t>& WinnerViolations,
                                                Array1<int32_t>& NumberOfRivals_, Array2<std::string>& Rival_,
                                                Array3<int32_t>& RivalViolations, int32_t& NumberOfConstraints_,
                                                Array1<std::string>& ConstraintName_, Array1<std::string>& Abbrev_) {
  // Empties the arrays of this namespace before anything is copied, so a caller must not pass
  // those same arrays as arguments.
  Reset();
  NumberOfConstraints = NumberOfConstraints_;
  NumberOfForms = NumberOfForms_;
  ConstraintName.ReDim(NumberOfConstraints);
  Abbrev.ReDim(NumberOfConstraints);
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) {
    ConstraintName(k) = ConstraintName_(k);
    Abbrev(k) = Abbrev_(k);
  }

  // The computed tables start out with the counts passed in. WinnerViolations and RivalViolations
  // themselves are only read here.
  Form1::ComputedWinnerViolations.ReDim(NumberOfForms, NumberOfConstraints);
  InputForm.ReDim(NumberOfForms);
  Winner.ReDim(NumberOfForms);
  NumberOfRivals.ReDim(NumberOfForms);
  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    InputForm(i) = InputForm_(i);
    Winner(i) = Winner_(i);
    NumberOfRivals(i) = NumberOfRivals_(i);
    for (int32_t k = 1; k <= NumberOfConstraints; ++k) Form1::ComputedWinnerViolations(i, k) = WinnerViolations(i, k);
  }
  // The tables are as wide as the largest number of rivals. For a form with fewer, the cells past
  // its own count are not filled, so loops must stop at NumberOfRivals(i).
  const int32_t rivals = Form1::FindMaximumNumberOfRivals(NumberOfRivals);
  Form1::ComputedRivalViolations.ReDim(NumberOfForms, rivals, NumberOfConstraints);
  Rival.ReDim(NumberOfForms, rivals);
  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    for (int32_t j = 1; j <= NumberOfRivals(i); ++j) {
      Rival(i, j) = Rival_(i, j);
      for (int32_t k = 1; k <= NumberOfConstraints; ++k)
        Form1::ComputedRivalViolations(i, j, k) = RivalViolations(i, j, k);
    }
  }
  DescriptionCount.ReDim(NumberOfConstraints);
  // The parser adds to these lengths without setting them first, so it depends on their starting
  // at 0.
  FaithfulnessListLength.ReDim(NumberOfConstraints, 2);
  FaithfulnessListKind.ReDim(NumberOfConstraints);

  // The class names are found in the collected entries, so collecting must come before loading.
  CollectStructuralDescriptions();
  LoadNaturalClassFiles();
  IsFaithfulnessConstraint.ReDim(NumberOfConstraints);
  // Must be known before parsing, which sends each constraint's entries to one kind of list or the
  // other.
  for (int32_t k = 1; k <= NumberOfConstraints; ++k)
    IsFaithfulnessConstraint(k) = Form1::FaithfulnessConstraint(ConstraintName(k));
  ParseFaithfulnessDescriptionLists();
  CheckCandidateLengthsForFaithfulness(InputForm_, Winner_, Rival_, NumberOfRivals_);
  ValidateStructuralDescriptions();
  ComputeViolationsFromDescriptions(InputForm_, Winner_, NumberOfRivals_);
}

void CollectStructuralDescriptions() {
  // Cells are indexed by constraint first and row second.
  const Array2<std::string>& cells = Form1::StructuralDescriptionCells;
  const int32_t rows = Form1::StructuralDescriptionRowCount;
  // The lengths first, so that the list table is made once.
  MaximumDescriptionCount = 0;
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) {
    DescriptionCount(k) = 0;
    // A column of digits and blanks holds no descriptions. One other cell turns the whole column
    // into a list, so "ab" followed by "2" gives two descriptions, the second being "2".
    bool allDigits = true;
    for (int32_t r = 1; r <= rows && allDigits; ++r) allDigits = IsAllDigits(cells(k, r));
    if (allDigits) continue;
    int32_t r = 1;
    while (r <= rows && !cells(k, r).empty()) ++r;
    // The scan stops at the first blank or just past the last row. With rows 1 to 3 filled out of
    // 5, r is 4 and the count is 3.
    DescriptionCount(k) = r - 1;
    // From the first blank on, everything must be blank; text further down means a gap. A column
    // that starts with a blank and has descriptions below it is caught here too.
    for (; r <= rows; ++r)
      if (!cells(k, r).empty())
        ReportInputFileProblemAndExit("For the constraint " + ConstraintName(k) +
                                      ", there is a gap in the column of structural descriptions, which Marlix "
                                      "can't handle.");
    if (DescriptionCount(k) > MaximumDescriptionCount) MaximumDescriptionCount = DescriptionCount(k);
  }
  DescriptionList.ReDim(NumberOfConstraints, MaximumDescriptionCount);
  for (int32_t k = 1; k <= NumberOfConstraints; ++k)
    for (int32_t i = 1; i <= DescriptionCount(k); ++i) DescriptionList(k, i) = cells(k, i);
}

void LoadNaturalClassFiles() {
  NaturalClassCount = 0;
  NaturalClassNames.ReDim(0);
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) {
    for (int32_t i = 1; i <= DescriptionCount(k); ++i) {
      const std::string& entry = DescriptionList(k, i);
      // Works on code points, so that a three-letter name means three characters even where a
      // letter takes several bytes.
      const std::u32string chars = platform::text::CodePoints(entry);
      const std::size_t n = chars.size();
      for (std::size_t p = 0; p < n; ++p) {
        if (chars[p] != U'\\') continue;
        // The number left includes the backslash itself, so at least 4 are needed. In "a\vow" the
        // backslash is at 1 of 5 and 4 are left, which passes; "a\vo" leaves 3 and is reported.
        if (n - p <= 3)
          ReportInputFileProblemAndExit(
              "Back slashes in input files must precede three-letter sequences designating file names for natural "
              "class files.\n\nBut in your input file, this is not so for the entry:\n\n    " +
              entry);
        // The scan goes on with the next character, not after the name, so a backslash among the
        // three letters is taken as the start of another name.
        AddClassName(platform::text::Utf8FromCodePoints(chars.substr(p + 1, 3)));
      }
    }
  }

  // Can be sized only now that all names are known, with one column for each class.
  NaturalClassMembers.ReDim(kMaximumClassMembers, NaturalClassCount);
  NaturalClassSize.ReDim(NaturalClassCount);
  for (int32_t c = 1; c <= NaturalClassCount; ++c) {
    const std::string path = ClassFilePath(NaturalClassNames(c));
    ClosesFile file{files::FreeFile()};
    files::OpenForInput(file.number, path);
    while (!files::Eof(file.number)) {
      std::string member = files::LineInput(file.number);
      if (NaturalClassSize(c) == kMaximumClassMembers) {
        // Closed before the message, because ShowAndExit does not return.
        file.Close();
        ShowAndExit("Sorry, but I've found a problem.  The natural-class file\n\n    " + path +
                        "\n\nhas more than 255 lines, but a natural class can have at most 255 members.  Please "
                        "shorten this file before proceeding further.",
                    Icon::Critical);
      }
      ++NaturalClassSize(c);
      NaturalClassMembers(NaturalClassSize(c), c) = member;
    }
  }
}

// The comparison minds case, so "vow" and "Vow" are two classes even if both are read from the
// same file. The result counts from 1, and 0 means not found.
int32_t NaturalClassIndex(std::string_view name) {
  for (int32_t c = 1; c <= NaturalClassCount; ++c)
    if (NaturalClassNames(c) == name) return c;
  return 0;
}

void ParseFaithfulnessDescriptionLists() {
  // An entry adds at most one item to one list, so the largest description count is wide enough
  // for every list.
  MarkednessPatterns.ReDim(NumberOfConstraints, MaximumDescriptionCount);
  FaithfulnessPatterns.ReDim(NumberOfConstraints, MaximumDescriptionCount, 2);
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) {
    if (!IsFaithfulnessConstraint(k)) {
      for (int32_t i = 1; i <= DescriptionCount(k); ++i) MarkednessPatterns(k, i) = DescriptionList(k, i);
      continue;
    }
    // Starts anew for each constraint, so a keyword never carries over from the column before.
    enum class State { None, Group1, Group2, Input, Output } state = State::None;
    for (int32_t i = 1; i <= DescriptionCount(k); ++i) {
      const std::string& item = DescriptionList(k, i);
      const std::string lowered = vb::LCase(item);
      if (IsKeyword(lowered)) {
        // A keyword holds until the next one. The entries "Input", "a<", "Output", "ab" put "a<"
        // in list 1 and "ab" in list 2. A keyword that comes again continues its list after the
        // items already there.
        state = lowered == "input"                      ? State::Input
                : lowered == "output"                   ? State::Output
                : lowered == "group1" || lowered == "group 1" ? State::Group1
                                                              : State::Group2;
        continue;
      }
      if (state == State::None)
        ShowAndExit("Sorry, but I've found a problem in your input file. \n\nYou've included in the structural "
                    "description file an entry for a Faithfulness constraint.  In all such entries, each list of "
                    "violation strings must be preceded by either Group1, Group2, Input, or Output.  But for the "
                    "constraint " +
                        Abbrev(k) + ", the string \n\n" + item + "\n\n is not preceded by any of these four. \n\n" +
                        kPleaseExitAndChange,
                    Icon::Exclamation);
      const int list = state == State::Group1 || state == State::Input ? 1 : 2;
      ++FaithfulnessListLength(k, list);
      FaithfulnessPatterns(k, FaithfulnessListLength(k, list), list) = item;
      FaithfulnessListKind(k) = state == State::Group1 || state == State::Group2 ? 2 : 1;
    }
  }
}

// Compares every candidate with its input, but only when some Faithfulness constraint has
// descriptions. A deletion has to be written with the null symbol: input "pat" and candidate "pa<"
// both have length 3.
void CheckCandidateLengthsForFaithfulness(const Array1<std::string>& InputForm_, const Array1<std::string>& Winner_,
                                          const Array2<std::string>& Rival_, const Array1<int32_t>& NumberOfRivals_) {
  if (!AnyFaithfulnessDescription()) return;
  const std::string intro =
      "Sorry, but I've found a problem in your input file. \n\nYou've included a structural description file that "
      "assesses Faithfulness violations.  For this to work, all candidates must have the same length as the input "
      "form.  ";
  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    const long length = vb::Len(InputForm_(i));
    if (vb::Len(Winner_(i)) != length)
      ShowAndExit(intro + "But the following input form:  \n\n" + InputForm_(i) +
                      "\n\nis not the same length as its surface form:  \n\n" + Winner_(i) + "\n\n" +
                      kPleaseExitAndChange,
                  Icon::Exclamation);
    for (int32_t j = 1; j <= NumberOfRivals_(i); ++j)
      if (vb::Len(Rival_(i, j)) != length)
        ShowAndExit(intro + "But the following rival candidate:  \n\n    " + Rival_(i, j) +
                        "\n\nis not the same length as its input form:  \n\n    " + InputForm_(i) + "\n\n\n" +
                        kPleaseExitAndChange,
                    Icon::Exclamation);
  }
}

void ValidateStructuralDescriptions() {
  // One-sided lists.
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) {
    if (!IsFaithfulnessConstraint(k)) continue;
    const bool one = FaithfulnessListLength(k, 1) > 0, two = FaithfulnessListLength(k, 2) > 0;
    // Equal flags mean that both lists have items or neither has, and both cases are accepted
    // here.
    if (one == two) continue;
    const bool groups = FaithfulnessListKind(k) == 2;
    const char* ending = groups ? (one ? ", that lists structural descriptions only for the first, not the second "
                                         "group of sounds involved."
                                       : ", that lists structural descriptions only for the second, not the first "
                                         "group of sounds involved.")
                                : (one ? ", that lists structural descriptions only for the input, not the output."
                                       : ", that lists structural descriptions only for the output, not the input.");
    ReportInputFileProblemAndExit("You've got a Faithfulness constraint, " + ConstraintName(k) + ending);
  }
  // Equal lengths.
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) {
    // One-sided lists were reported above, so an empty list 1 means that list 2 is empty too and
    // there is nothing to compare.
    if (!IsFaithfulnessConstraint(k) || DescriptionCount(k) == 0 || FaithfulnessListLength(k, 1) == 0) continue;
    // The first item of list 1 is the measure for both lists. If every item matches it, all of
    // them match each other.
    const std::string& first = FaithfulnessPatterns(k, 1, 1);
    for (int list = 1; list <= 2; ++list)
      for (int32_t i = 1; i <= FaithfulnessListLength(k, list); ++i)
        if (SegmentLength(FaithfulnessPatterns(k, i, list)) != SegmentLength(first))
          ReportInputFileProblemAndExit(
              "The strings used in formalizing Faithfulness constraints must all be the same length. But for the "
              "constraint\n\n   " +
              ConstraintName(k) + "\n\nI've found a difference in length between the following two strings:\n\n   " +
              first + "   " + FaithfulnessPatterns(k, i, list));
  }
  // Repeats within a list: the first item that comes again later.
  auto firstRepeated = [](auto item, int32_t count) -> std::optional<std::string> {
    std::unordered_map<std::string, int32_t> seen;
    // All items are counted before any is chosen, so the answer follows list order: for b, a, a, b
    // it is b, although the second a comes sooner than the second b.
    for (int32_t i = 1; i <= count; ++i) ++seen[item(i)];
    for (int32_t i = 1; i <= count; ++i)
      if (seen[item(i)] > 1) return item(i);
    return std::nullopt;
  };
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) {
    std::optional<std::string> repeated;
    if (IsFaithfulnessConstraint(k)) {
      // Each list is searched by itself and list 1 goes first. An item that stands once in each
      // list is not a repeat here; the last check finds it.
      for (int list = 1; list <= 2 && !repeated; ++list)
        repeated = firstRepeated([&](int32_t i) { return FaithfulnessPatterns(k, i, list); },
                                 FaithfulnessListLength(k, list));
    } else {
      repeated = firstRepeated([&](int32_t i) { return MarkednessPatterns(k, i); }, DescriptionCount(k));
    }
    if (repeated)
      ReportInputFileProblemAndExit("The constraint\n\n   " + ConstraintName(k) +
                                    "\n\nincludes a repeated item in its list of cases.  This will cause single "
                                    "violations to be counted multiple times.\n\nThe repeated item is:\n\n   " +
                                    *repeated);
  }
  // Items in both lists: the first of list 1 that list 2 holds too.
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) {
    if (!IsFaithfulnessConstraint(k)) continue;
    std::unordered_set<std::string> second;
    // Items are compared as text, so a class reference such as "\vow" does not match a sound that
    // belongs to the class.
    for (int32_t b = 1; b <= FaithfulnessListLength(k, 2); ++b) second.insert(FaithfulnessPatterns(k, b, 2));
    for (int32_t a = 1; a <= FaithfulnessListLength(k, 1); ++a)
      if (second.count(FaithfulnessPatterns(k, a, 1)))
        ReportInputFileProblemAndExit(
            "The Faithfulness constraint\n\n   " + ConstraintName(k) +
            "\n\nincludes an identical item in both of its lists.  For this item, it therefore will penalize "
            "Faithfulness.\n\n(If you truly want to use a constraint that does this, please enter the violations "
            "by hand in the input file.  Marlix is designed to treat such cases as errors, in order to protect the "
            "user.)\n\nThe repeated item is:\n\n   " +
            FaithfulnessPatterns(k, a, 1));
  }
}

// Adds the opening and the closing advice around the text, so `problem` should be whole sentences
// that fit between them. It does not return, and the checks above use it without a return of their
// own.
void ReportInputFileProblemAndExit(const std::string& problem) {
  ShowAndExit("Sorry, but I've found a problem in your input file. \n\n" + problem +
                  "\n\nPlease exit Marlix and make the needed changes in your input file.  Then restart Marlix and "
                  "try again.",
              Icon::Critical);
}

}  // namespace StructuralDescriptions
