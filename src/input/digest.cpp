/*
 * Sizes the data arrays for the current input file, has the file read into them and settles which
 * candidate of each input is the winner. DigestTheInputFile leads through ReadTheFile to
 * RedimensionTheArrays, whose pre-scan counts constraints, inputs and candidates, and to
 * RedimensioningFinalStep, which creates the arrays from those counts. The suffix then picks the
 * reader, and DeduceWinnersFromFrequencies moves the winner out of the candidate list. All steps
 * share the global Data and Module1's values, so the order is fixed: counts, arrays, reader,
 * winners, backup.
 */
#include "input/digest.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/vbstring.h"
#include "input/edit_current_file.h"
#include "input/keyword.h"
#include "input/tab_copies.h"
#include "input/tab_reader.h"
#include "input/workbook_reader.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"

namespace Form1 {

namespace {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
namespace files = platform::files;
using files::ClosesFile;

// A data model larger than this is refused as out of memory before anything is allocated.
constexpr double kLargestDataModelBytes = 1024.0 * 1024.0 * 1024.0;

// The candidates the pre-scan counted, winners included; -1 when no pre-scan counted them. The
// arrays hold each input's own candidates only, so this, not the largest input, sizes the memory.
double CandidatesCounted = -1;

using Module1::CurrentFilePath;

// `keyword` must be in lower case and `length` must be its exact length, because the two texts are
// compared whole: "rival:  " goes with 8, counting both blanks.
bool StartsWith(const std::string& item, const char* keyword, long length) {
  return vb::LCase(vb::Left(item, length)) == keyword;
}

// Winner lines are not looked at: the one candidate added per input line stands for its winner.
// The rivals of an input are known only when the next input begins, so the running tally is folded
// into the maximum there and then starts again from 0.
void PreScanKeywordFile(int file, TableauData& d) {
  int32_t rivalsOfThisInput = 0;
  while (!files::Eof(file)) {
    std::string item = vb::Trim(files::InputItem(file));
    if (StartsWith(item, "constraint:  ", 13)) {
      ++Module1::MaximumNumberOfConstraints;
    } else if (StartsWith(item, "input:  ", 8)) {
      ++d.MaximumNumberOfForms;
      ++CandidatesCounted;
      if (rivalsOfThisInput > d.MaximumNumberOfRivals) d.MaximumNumberOfRivals = rivalsOfThisInput;
      rivalsOfThisInput = 0;
    } else if (StartsWith(item, "rival:  ", 8)) {
      ++rivalsOfThisInput;
      ++CandidatesCounted;
    } else if (StartsWith(item, "a priori ranking:", 17)) {
      ++d.MaximumNumberOfAPrioriRankings;
    }
  }
  // No input line follows the last input, so its tally is folded in here. With tallies of 2, 3 and
  // 5 the maximum would otherwise stay at 3.
  if (rivalsOfThisInput > d.MaximumNumberOfRivals) d.MaximumNumberOfRivals = rivalsOfThisInput;
}

void PreScanTabDelimitedFile(int file, TableauData& d) {
  // The constraint names begin in the fourth column, so a header with n of them has n + 2 tabs: 5
  // tabs give -2 + 5 = 3 constraints. A header without tabs leaves -2, which
  // RedimensioningFinalStep rejects.
  Module1::MaximumNumberOfConstraints = -2;
  // `lineNumber` counts every line, `row` only those that hold something besides blanks.
  int32_t lineNumber = 0, row = 0, candidatesOfThisInput = 0;
  // Without a row of short names row 2 is data, and a file of one input has its only input there.
  bool secondRowIsData = false;
  while (!files::Eof(file)) {
    const std::string_view raw = files::LineView(file);
    if (++lineNumber == 2) {
      Array1<std::string> cells(2);
      cells(1) = s::TextBeforeFirstTab(raw);
      cells(2) = s::TextBeforeFirstTab(s::TextAfterFirstTab(raw));
      secondRowIsData = SecondRowIsViolations(cells);
    }
    // Blanks trimmed as Trim does, without a copy of the line.
    std::string_view line = raw;
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) continue;
    line = line.substr(first, line.find_last_not_of(' ') - first + 1);
    ++row;
    if (row == 1) {
      for (char ch : line)
        if (ch == '\t') ++Module1::MaximumNumberOfConstraints;
    } else if ((row >= 3 || (row == 2 && secondRowIsData)) && line.find('\t') != std::string_view::npos) {
      // Each data row with a tab is one candidate. Text in its first cell starts a new input, and
      // an empty first cell continues the current one.
      ++CandidatesCounted;
      if (line.substr(0, line.find('\t')).find_first_not_of(' ') != std::string_view::npos) {
        ++d.MaximumNumberOfForms;
        // The row that opens an input is not tallied, so an input of 4 rows gives 3 here. The
        // margin added in RedimensioningFinalStep makes room for the first one.
        candidatesOfThisInput = 0;
      } else {
        ++candidatesOfThisInput;
        if (candidatesOfThisInput > d.MaximumNumberOfRivals) d.MaximumNumberOfRivals = candidatesOfThisInput;
      }
    }
  }
}

void EndWithInputFileProblem(const std::string& problem) {
  MsgBox("There's a problem with your input file:  " + problem + "  Please edit the file and try again.\n\n"
         "Click OK to exit Marlix.",
         Buttons::OK, Icon::Critical);
  platform::EndAtOnce();
}

// Expects the margins to be added already. The extra 1 in each dimension is for index 0, and the
// sums are done in double because products of the counts could overflow an int32_t. The 100000 a
// priori rankings allowed from the start alone take 100001 * 2 * 4 = 800008 bytes.
void RefuseHugeDataModel(const TableauData& d) {
  double forms = d.MaximumNumberOfForms + 1.0, rivals = d.MaximumNumberOfRivals + 1.0;
  double constraints = Module1::MaximumNumberOfConstraints + 1.0;
  const double candidates = CandidatesCounted >= 0 ? CandidatesCounted + 1.0 : forms * rivals;
  double bytes = candidates * (constraints * sizeof(int32_t) + sizeof(std::string) + sizeof(double)) +
                 forms * constraints * sizeof(int32_t) + constraints * constraints +
                 (d.MaximumNumberOfAPrioriRankings + 1.0) * 2 * sizeof(int32_t);
  // RedimensionTheArrays catches this fault and turns it into the sizing message.
  if (bytes > kLargestDataModelBytes) platform::Raise(platform::err::OutOfMemory, "The input file is too large");
}

// The sizing looks at Module1::FileSuffix and the choice of reader at the argument, so both must
// describe the same file. The suffix is compared exactly, in lower case and with its point.
bool ReadTheFile(std::string& InputFilePath, std::string& FileName, std::string& FileSuffix) {
  TableauData& d = Data;
  if (!RedimensionTheArrays()) return false;
  FactorialTypologyAlreadyRunOnThisFile = false;

  if (FileSuffix == ".txt") {
    if (!DigestTabDelimitedTextFile(FileName, FileSuffix)) return false;
    DeduceWinnersFromFrequencies();
  } else if (FileSuffix == ".in") {
    if (!DigestTraditionalFile()) return false;
    DeduceWinnersFromFrequencies();
  } else if (FileSuffix == ".xls") {
    if (!DigestTrueExcelFile(InputFilePath, FileName, FileSuffix)) return false;
    DeduceWinnersFromFrequencies();
    TakeViolationsFromStructuralDescriptions();
  } else {
    MsgBox("Only legal file types are:  .xls, .txt, or .in.  Please try again.", Buttons::OK, Icon::Exclamation,
           "Marlix:  select input file");
    // The arrays have just been created anew, but the counts of the previously loaded file are
    // still set. They go to 0 so that they no longer describe data that is gone.
    InitializeArrays();
    return false;
  }

  if (d.NumberOfConstraints != 0 && d.NumberOfForms != 0) {
    // The Praat export's own read takes first-listed winners: the backup keeps the user's data.
    if (!PreserveCandidateOrder) {
      std::string stem = FileName + "Backup";
      int32_t unused = 0;
      SaveAsTabDelimitedTextFile(stem, unused, d.Winner);
    }
    lblProgressWindow.SetCaption("Ready");
    platform::DoEvents();
    return true;
  }
  const std::string fullPath = InputFilePath + FileName + FileSuffix;
  if (d.NumberOfConstraints != 0) {
    AskToEditTheFileOrExit("Sorry, it looks like your input file doesn't have any learning data in it.    ", fullPath);
  } else {
    AskToEditTheFileOrExit("Sorry, it looks like your input file doesn't have any constraints in it.  ", fullPath);
  }
  // Even when the user chose to edit the file, nothing usable is loaded, so the result is a
  // failure.
  return false;
}

}  // namespace

// Works in two guarded stages, scanning and then allocating. A fault or a failed allocation in
// either one ends in a message and False, so the caller need not catch it.
bool RedimensionTheArrays() {
  TableauData& d = Data;
  const std::string path = CurrentFilePath();
  if (!files::FileExists(path)) {
    MsgBox("Sorry, I can't find the file " + path + ".  Click OK to continue.", Buttons::OK, Icon::Exclamation);
    return false;
  }
  try {
    ClosesFile file{files::FreeFile()};
    files::OpenForInput(file.number, path);
    // The pre-scans only add to these counts, so what the last file left must go first. The a
    // priori count starts from 100000 and not 0: a keyword file with 3 rankings ends at 100003.
    d.MaximumNumberOfForms = 0;
    Module1::MaximumNumberOfConstraints = 0;
    d.MaximumNumberOfRivals = 0;
    d.MaximumNumberOfAPrioriRankings = 100000;
    // Stays at -1 for a workbook, which gets no pre-scan. RefuseHugeDataModel then estimates the
    // candidates as forms times rivals.
    CandidatesCounted = -1;
    if (Module1::FileSuffix == ".in") {
      CandidatesCounted = 0;
      PreScanKeywordFile(file.number, d);
    } else if (Module1::FileSuffix == ".txt") {
      CandidatesCounted = 0;
      PreScanTabDelimitedFile(file.number, d);
    }
  } catch (const platform::Fault& f) {
    // The file was there a moment ago but can vanish before it is opened, which deserves a more
    // helpful message than the sizing fault.
    if (f.Number() == platform::err::FileNotFound) {
      MsgBox("I can't find your input file, which is supposed to be here:\n\n" + path +
                 "\n\nPlease look for the file you want to rank using the Work With Different File button.",
             Buttons::OK, Icon::Critical);
      return false;
    }
    ShowSizingFault();
    return false;
  } catch (const std::bad_alloc&) {
    ShowSizingFault();
    return false;
  }
  try {
    return RedimensioningFinalStep();
  } catch (const platform::Fault&) {
  } catch (const std::bad_alloc&) {
  }
  ShowSizingFault();
  return false;
}

void ShowSizingFault() {
  MsgBox("Program error.  Please contact " + Module1::SupportContactText +
             ", including a copy of your input file and specifying error #77739.",
         Buttons::OK, Icon::Critical);
}

bool RedimensioningFinalStep() {
  TableauData& d = Data;
  int32_t& constraints = Module1::MaximumNumberOfConstraints;
  // Only these two formats were counted. A workbook arrives here with counts of 0, which is no
  // error.
  if (Module1::FileSuffix == ".txt" || Module1::FileSuffix == ".in") {
    if (constraints <= 0) EndWithInputFileProblem("I couldn't detect any constraints in it.");
    if (d.MaximumNumberOfForms <= 0) EndWithInputFileProblem("I couldn't detect any input forms in it.");
  }
  // The margins are added to the shared counts themselves, so a second call without a new pre-scan
  // would add them again. With 8 constraints, 20 inputs become room for 28. The 3 extra rival
  // slots cover the winner, which the readers store among the candidates: 4 rivals in a keyword
  // file give 7 slots, of which 5 are filled.
  d.MaximumNumberOfForms += constraints;
  d.MaximumNumberOfRivals += 3;
  RefuseHugeDataModel(d);

  const int32_t forms = d.MaximumNumberOfForms, rivals = d.MaximumNumberOfRivals;
  d.ConstraintName.ReDim(constraints);
  d.Abbrev.ReDim(constraints);
  // The second index runs from 0 to 1: column 0 holds the higher-ranked constraint, column 1 the
  // lower one.
  d.APrioriRankingList.ReDim(d.MaximumNumberOfAPrioriRankings, 1);
  Module1::APrioriRanking.ReDim(constraints, constraints);
  d.InputForm.ReDim(forms);
  d.Winner.ReDim(forms);
  d.WinnerFrequency.ReDim(forms);
  d.NumberOfRivals.ReDim(forms);
  d.Rival.ReDim(forms, rivals);
  d.RivalFrequency.ReDim(forms, rivals);
  d.WinnerViolations.ReDim(forms, constraints);
  d.RivalViolations.ReDim(forms, rivals, constraints);
  d.IsFaithfulness.ReDim(constraints);
  return true;
}

void InitializeArrays() {
  TableauData& d = Data;
  d.NumberOfForms = 0;
  for (int i = 1; i <= d.NumberOfRivals.UBound(); ++i) d.NumberOfRivals(i) = 0;
  d.NumberOfConstraints = 0;
  StructuralDescriptionRowCount = 0;
}

int32_t FindMaximumNumberOfRivals(const Array1<int32_t>& MyArray) {
  int32_t largest = 0;
  for (int i = 1; i <= MyArray.UBound(); ++i)
    if (MyArray(i) > largest) largest = MyArray(i);
  return largest;
}

bool DigestTheInputFile(std::string& InputFilePath, std::string& FileName, std::string& FileSuffix) {
  // The pre-scan and the reader open the file more than once: it is read and decoded once.
  files::KeepsInputDecoded once;
  // `once` must stay alive across this call, which covers both the sizing and the reader.
  bool read = ReadTheFile(InputFilePath, FileName, FileSuffix);
  // No run may go on with what a failed read left behind.
  if (!read) Module1::InputFileDigested = false;
  return read;
}

// Expects each input's candidates, winner included, in Rival(i, 1..NumberOfRivals(i)). Call it
// once per read: a second call would take another candidate out of every list.
void DeduceWinnersFromFrequencies() {
  TableauData& d = Data;
  const bool firstListed = optMaximumEntropy.Value() || PreserveCandidateOrder;
  ReadWithFirstListedWinners = firstListed;
  TiedHighestFrequency = false;
  MoreThanOneWinner = false;
  for (int32_t i = 1; i <= d.NumberOfForms; ++i) {
    int32_t chosen = 1, observed = 0;
    // Below 0, so that a first candidate with frequency 0 still counts as the best so far.
    double best = -1;
    bool tie = false;
    for (int32_t j = 1; j <= d.NumberOfRivals(i); ++j) {
      double f = d.RivalFrequency(i, j);
      // Frequencies 0, 7, 7 choose candidate 2: it beats 0, and the equal third one only marks a
      // tie. With `firstListed` the choice stays at 1, whatever the later frequencies are.
      if (f > best) {
        chosen = firstListed ? 1 : j;
        best = d.RivalFrequency(i, chosen);
        tie = false;
      } else if (f == best) {
        tie = true;
      }
      if (f > 0) ++observed;
    }
    if (tie) TiedHighestFrequency = true;

    // The winner must be copied out before the shift below overwrites its slot.
    d.Winner(i) = d.Rival(i, chosen);
    d.WinnerFrequency(i) = d.RivalFrequency(i, chosen);
    for (int32_t k = 1; k <= d.NumberOfConstraints; ++k) d.WinnerViolations(i, k) = d.RivalViolations(i, chosen, k);
    // An input without candidates keeps a count of 0 rather than going negative.
    if (d.NumberOfRivals(i) > 0) --d.NumberOfRivals(i);
    const int32_t n = d.NumberOfConstraints;
    // The count is already one lower, so j + 1 ends at the old last candidate. With 4 candidates
    // and the second chosen, 3 moves to 2 and 4 to 3; slot 4 keeps an old copy beyond the count.
    for (int32_t j = chosen; j <= d.NumberOfRivals(i); ++j) {
      d.Rival(i, j) = d.Rival(i, j + 1);
      d.RivalFrequency(i, j) = d.RivalFrequency(i, j + 1);
      if (n < 1) continue;
      // Whole rows: both are there, the last count of each checked.
      d.RivalViolations(i, j, n);
      d.RivalViolations(i, j + 1, n);
      const int32_t* from = d.RivalViolations.Row(i, j + 1);
      // The row pointers start at column 0, while the violations sit in columns 1 to n.
      std::copy(from + 1, from + n + 1, d.RivalViolations.Row(i, j) + 1);
    }
    if (observed > 1) MoreThanOneWinner = true;
  }
}

}  // namespace Form1
