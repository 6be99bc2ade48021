/*
 * Keeps a table of rankings fixed in advance as tab-delimited text: writes it from a ranking's
 * strata, opens it for editing, and reads it back into the shared matrix Module1::APrioriRanking.
 * Reading starts from the input file's own rankings, adds the table's marks, then checks the two
 * together for self-domination, mutual domination and longer loops. The loop check sorts the
 * constraints into strata by repeated passes and, when a pass can place none, reports those left
 * over. Paths are built from Module1's folder and file name at each call, so these must be set
 * first.
 */
#include "ranking/apriori.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/desktop.h"
#include "core/form1_state.h"
#include "core/numbers.h"
#include "core/state.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "startup/current_file.h"

namespace files = platform::files;
using platform::Buttons;
using platform::Icon;
using platform::MsgBox;

namespace APrioriRankings {

const char* const kTemplateInstructions =
    "To enter a priori rankings, open this file with a spreadsheet program.  The first row and the first "
    "column name the constraints.  Put any non-empty symbol (for instance 1) into the cell whose row-label "
    "constraint must dominate its column-label constraint, leave all other cells empty, and save the file "
    "as tab-delimited text under the same name.";

namespace {

const char* const kLF = "\n";

// Spreadsheet programs started for editing; reaped once they have ended.
std::vector<platform::Process>& StartedEditors() {
  static std::vector<platform::Process> list;
  return list;
}

// The folder and the name are simply joined, so OutputFolder has to end with its separator.
std::string FilePath() { return Module1::OutputFolder + Module1::FileName + "APriori.txt"; }

// Closes a file that this procedure opened, also when a fault leaves it early.
class OpenFile {
 public:
  // The number is taken before the file is opened, so the destructor also runs for a file whose
  // opening failed.
  OpenFile() : number_(files::FreeFile()) {}
  // Still open here: a fault or an early end left the file unfinished.
  ~OpenFile() {
    // This runs after an ordinary close too, since number_ keeps its value; Discard must accept a
    // number that is already closed.
    if (number_ > 0) files::Discard(number_);
  }
  int Number() const { return number_; }
  void Close() {
    // A fault in closing is swallowed here, which suits a file that was only read. The writers
    // below call files::Close themselves, so that a failed write reaches their caller.
    if (number_ > 0 && files::IsOpen(number_)) {
      try {
        files::Close(number_);
      } catch (const platform::Fault&) {
      }
    }
  }

 private:
  int number_;
};

// The table of the file: the header of short names, then a row per constraint with its label and
// one cell per constraint.
void WriteTable(const std::string& path, int32_t n, const Array1<std::string>& Abbrev,
                const std::function<bool(int32_t, int32_t)>& ranked) {
  OpenFile out;
  files::OpenForOutput(out.Number(), path);
  std::string line;
  // Each name follows a tab, which leaves the corner cell empty: for A and B the line is tab, A,
  // tab, B. Constraint k thus stands in cell k + 1, as the reader expects.
  for (int32_t k = 1; k <= n; ++k) line += "\t" + Abbrev(k);
  files::WriteLine(out.Number(), line);
  for (int32_t a = 1; a <= n; ++a) {
    line = Abbrev(a);
    for (int32_t b = 1; b <= n; ++b) line += ranked(a, b) ? "\t1" : "\t";
    files::WriteLine(out.Number(), line);
  }
  files::Close(out.Number());
}

// The cells of a line; a missing cell is empty.
struct Cells {
  explicit Cells(const std::string& line) {
    // Neighbouring tabs give an empty cell, and the text after the last tab is a cell even when
    // empty: "A", tab, tab, "1" splits into "A", "" and "1". An empty line gives one empty cell.
    std::size_t start = 0;
    for (;;) {
      std::size_t tab = line.find('\t', start);
      cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
  }
  // Cell c counted from 1.
  std::string operator()(int32_t c) const {
    // A row whose trailing tabs were dropped on saving therefore reads as having no marks there.
    return c >= 1 && static_cast<std::size_t>(c) <= cells.size() ? cells[c - 1] : std::string();
  }
  std::vector<std::string> cells;
};

// APrioriRanking all False over at least n constraints, then the input file's own rankings.
void RestoreInputFileRankings(int32_t n) {
  auto& matrix = Module1::APrioriRanking;
  // The matrix never shrinks: with n = 5 and bounds of 8 it stays 8 by 8, so indexes that were
  // valid before remain valid.
  const int32_t upper = std::max({n, matrix.UBound(1), matrix.UBound(2), 0});
  matrix.ReDim(upper, upper);
  const TableauData& d = Form1::Data;
  const int32_t count = std::min(d.NumberOfAPrioriRankings, d.APrioriRankingList.UBound(1));
  // Each entry is a pair, dominating constraint in column 0 and dominated one in column 1, so a
  // list without column 1 holds nothing to read.
  if (d.APrioriRankingList.UBound(2) < 1) return;
  for (int32_t k = 1; k <= count; ++k) {
    // Pairs that point outside the matrix are skipped rather than allowed to index past its
    // bounds.
    const int32_t a = d.APrioriRankingList(k, 0), b = d.APrioriRankingList(k, 1);
    if (a >= 1 && a <= upper && b >= 1 && b <= upper) matrix(a, b) = true;
  }
}

void Exclaim(const std::string& text) { MsgBox(text, Buttons::OK, Icon::Exclamation); }

// `i` counts constraints, while the message counts rows or columns of the file, where the first
// holds labels: constraint 1 is reported as column 2 or row 2.
std::string NameMismatch(const char* where, int32_t i, const std::string& cell, const std::string& name,
                         const std::string& ending) {
  using Module1::FileName;
  return std::string("Sorry, I can't do a priori rankings.  In your a priori rankings ") + "file, " + FileName +
         "APriori.txt, " + where + " " + num::StrNum(i + 1) + ", you have " + "the constraint name " + cell +
         ", but in the input file " + FileName + Module1::FileSuffix +
         ", the constraint that appears in this order is " + name + ". Please fix the file " + FileName +
         "APriori.txt " + ending;
}

const char* const kRowEnding = "if you want a priori rankings; for now, I will proceed without it.";

bool Read(const int32_t n, const Array1<std::string>& names) {
  using Module1::FileName;
  auto& matrix = Module1::APrioriRanking;
  if (!files::FileExists(FilePath())) {
    Exclaim(std::string("Error:  you're trying to do ranking or factorial typology without having first created "
                        "a file of a priori rankings.") +
            kLF + kLF +
            "To create such a file, select from the A Priori Rankings menu the item Make or edit a file containing "
            "a priori rankings " +
            "and edit this file with a spreadsheet.  For now, I will proceed without a priori rankings.");
    return false;
  }

  OpenFile in;
  files::OpenForInput(in.Number(), FilePath());
  if (files::Eof(in.Number())) {
    Exclaim("Sorry, I can't do a priori rankings.  Your a priori rankings file, " + FileName +
            "APriori.txt, is empty: its first line should name the constraints.  Please fix the file " + FileName +
            "APriori.txt " + kRowEnding);
    return false;
  }
  // The names are compared before any mark is taken, because marks are stored by position alone: a
  // reordered or outdated table would otherwise rank the wrong constraints. Columns beyond n + 1
  // are not looked at.
  const Cells header(files::LineInput(in.Number()));
  for (int32_t i = 1; i <= n; ++i) {
    if (header(i + 1) != names(i)) {
      Exclaim(NameMismatch("column", i, header(i + 1), names(i), "before proceeding further."));
      return false;
    }
  }
  for (int32_t i = 1; i <= n; ++i) {
    if (files::Eof(in.Number())) {
      Exclaim("Sorry, I can't do a priori rankings.  Your a priori rankings file, " + FileName +
              "APriori.txt, ends before the row of the constraint " + names(i) + ".  Please fix the file " + FileName +
              "APriori.txt " + kRowEnding);
      return false;
    }
    const Cells row(files::LineInput(in.Number()));
    if (row(1) != names(i)) {
      Exclaim(NameMismatch("row", i, row(1), names(i), kRowEnding));
      return false;
    }
    // Any text counts as a mark, even "0" or a single space; an empty cell leaves a ranking from
    // the input file standing.
    for (int32_t j = 1; j <= n; ++j)
      if (!row(j + 1).empty()) matrix(i, j) = true;
  }
  // The remaining checks need the matrix alone, so the file is not held open while their messages
  // are on the screen.
  in.Close();

  const std::string fixIt =
      "Please fix this problem if you want a priori rankings; for now, I will proceed without them.";
  // Loops of one and of two constraints are caught first, since they can be named exactly in a
  // message and the run can go on without the table.
  for (int32_t i = 1; i <= n; ++i) {
    if (matrix(i, i)) {
      Exclaim("Error:  your a priori rankings table, " + FileName + "APriori.txt, posits a constraint, " + names(i) +
              ", that a priori dominates itself. " + fixIt);
      return false;
    }
  }
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t j = 1; j <= n; ++j) {
      // The matrix also holds the input file's rankings, so a pair can clash when the table marks
      // just one of its directions. i equal to j has been ruled out above.
      if (matrix(i, j) && matrix(j, i)) {
        Exclaim("Error:  in your a priori rankings table, " + FileName + "APriori.txt, the constraint " + names(i) +
                " is posited to dominate the constraint " + names(j) + " and vice versa, which is impossible. " +
                fixIt);
        return false;
      }
    }
  }
  // What is left to find is a chain of three or more. The check writes its report before returning
  // True, so the file named in the message already exists.
  if (CheckAPrioriRankingsForLoops(matrix, n, names)) {
    Exclaim("Error:  in your a priori rankings table, " + FileName +
            "APriori.txt, there is a contradiction, i.e. a chain of " +
            "domination relations that forms a loop.  To help find this loop, " + "go to the directory " +
            Module1::OutputFolder + ", and open the file called " + "BadLoopIn" + FileName + "APriori.txt" +
            ".  Fix the loop, and restart Marlix.");
    platform::EndAtOnce();
  }
  return true;
}

// `strata` holds 0 for each constraint that could not be placed, and `loopStratum` is the number
// of the pass that placed none. With A >> B, B >> C, C >> D and D >> B, A is in stratum 1, and B,
// C and D are listed under stratum 2.
void WriteLoopReport(const Array2<bool>& matrix, int32_t n, const Array1<std::string>& names,
                     const Array1<int32_t>& strata, int32_t loopStratum) {
  using Module1::FileName;
  using Module1::OutputFolder;
  OpenFile out;
  files::OpenForOutput(out.Number(), OutputFolder + "BadLoopIn" + FileName + "APriori.txt");
  const int f = out.Number();
  files::WriteLine(f, "Error:  in your a priori rankings table, " + OutputFolder + FileName +
                          "APriori.txt, there is a contradiction, specifically a chain of " +
                          "domination relations that forms a loop.  To help find this loop, " +
                          "I have carried out Constraint Demotion, relying solely on the " +
                          "a priori rankings provided in your file.  The contradiction is located " +
                          "somewhere in the bottom stratum below.");
  files::WriteLine(f);
  for (int32_t s = 1; s < loopStratum; ++s) {
    files::WriteLine(f, "Stratum #" + num::NumText(s) + ":");
    for (int32_t k = 1; k <= n; ++k)
      if (strata(k) == s) files::WriteLine(f, "   " + names(k));
    files::WriteLine(f);
  }
  files::WriteLine(f, "Stratum #" + num::NumText(loopStratum) + " (contains contradiction):");
  for (int32_t k = 1; k <= n; ++k)
    if (strata(k) == 0) files::WriteLine(f, "   " + names(k));
  files::WriteLine(f);
  files::WriteLine(f);
  files::WriteLine(f,
                   "The following list of a priori rankings from your file can be inspected to locate the "
                   "contradiction:");
  files::WriteLine(f);
  // Rankings from a placed constraint cannot be part of the loop and are left out: in the example
  // above A >> B is not listed.
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j)
      if (strata(i) == 0 && strata(j) == 0 && matrix(i, j)) files::WriteLine(f, "   " + names(i) + " >> " + names(j));
  files::Close(f);
}

}  // namespace

void EditAPrioriRankingsFile(const std::string& path) {
  try {
    auto& editors = StartedEditors();
    // Ended programs are dropped at each new start, so the list does not grow with every edit.
    std::erase_if(editors, [](platform::Process& p) { return !p.Running(); });
    const std::string& spreadsheet = Module1::SpreadsheetLocation;
    // The desktop's program is the choice when no spreadsheet is set or its file is gone. A fault
    // in starting the spreadsheet goes to the message below instead.
    if (!spreadsheet.empty() && files::FileExists(spreadsheet)) {
      // A file found in other capitals goes to the spreadsheet under its own name.
      editors.push_back(platform::StartProgram({spreadsheet, files::ActualPath(path)}));
      return;
    }
    // A desktop that could not open the file is trouble as much as a fault is.
    if (UseWindowsPrograms::OpenWithWindowsProgram(path) == UseWindowsPrograms::ShellOpenSucceeded) return;
  } catch (const platform::ProgramEnded&) {
    // These two are passed on ahead of the general handler, so that they are not taken for trouble
    // in opening the file.
    throw;
  } catch (const platform::UnscriptedQuestion&) {
    throw;
  } catch (const std::exception&) {
  }
  Exclaim(std::string("I'm having trouble editing the file for a priori rankings.  You may wish to try to open it "
                      "outside Marlix.  It can be found at:") +
          kLF + kLF + path + kLF + kLF + "Click OK to return to the main Marlix screen.");
}

void WriteAPrioriRankingsFromStrata(const int32_t& NumberOfStrata, const Array1<int32_t>& Stratum,
                                    const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev) {
  (void)NumberOfStrata;
  // The comparison is strict, so constraints of one stratum stay unranked and the diagonal stays
  // empty: with strata 1, 2, 2 for A, B, C, row A marks B and C, and the other rows mark nothing.
  // Such a table cannot contain a loop.
  WriteTable(FilePath(), NumberOfConstraints, Abbrev, [&](int32_t a, int32_t b) { return Stratum(a) < Stratum(b); });
}

bool ReadAPrioriRankings(const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev) {
  // This comes first, so the input file's rankings are in the matrix even when the table turns out
  // to be missing.
  RestoreInputFileRankings(NumberOfConstraints);
  try {
    return Read(NumberOfConstraints, Abbrev);
  } catch (const platform::ProgramEnded&) {
    throw;
  } catch (const platform::UnscriptedQuestion&) {
    throw;
  } catch (const std::exception& e) {
    // Read tests for the file before opening it, so this case covers a file that could not be
    // found at a later moment.
    if (platform::ErrorNumberOf(e) == platform::err::FileNotFound) {
      Exclaim(std::string("Error:  I conjecture that you're trying to do ranking or factorial typology without "
                          "having first created a file of a priori rankings.") +
              kLF + kLF + "The file that you need is called " + Module1::FileName +
              "APriori.txt, and should be located in the same folder as your input file." + kLF + kLF +
              "If the file does not exist, and you want to create it, select from the A Priori Rankings menu the "
              "item Make or edit a file containing a priori rankings " +
              "and edit this file with a spreadsheet.");
    } else {
      Exclaim("Sorry, I can't do a priori rankings.  I could not read your a priori rankings file, " + FilePath() +
              " (" + e.what() + ").  For now, I will proceed without a priori rankings.");
    }
    return false;
  }
}

bool CheckAPrioriRankingsForLoops(const Array2<bool>& APrioriRanking, const int32_t& NumberOfConstraints,
                                  const Array1<std::string>& Abbrev) {
  const int32_t n = NumberOfConstraints;
  // 0 means not yet placed; the passes below rely on that starting value.
  Array1<int32_t> strata(n);
  Array1<bool> dominated(n);
  for (int32_t k = 1;; ++k) {
    bool anyDominated = false, anyPlaced = false;
    for (int32_t c = 1; c <= n; ++c) {
      dominated(c) = false;
      if (strata(c) != 0) continue;
      // Domination by a constraint that already has a stratum no longer counts, which is how each
      // pass frees the next layer.
      for (int32_t d = 1; d <= n && !dominated(c); ++d)
        if (strata(d) == 0 && APrioriRanking(d, c)) dominated(c) = true;
      anyDominated = anyDominated || dominated(c);
    }
    // Placing waits until the whole pass has been judged. With A >> B, placing A at once would
    // free B in the same pass and put both into stratum 1.
    for (int32_t c = 1; c <= n; ++c) {
      if (strata(c) == 0 && !dominated(c)) {
        strata(c) = k;
        anyPlaced = true;
      }
    }
    // Nothing dominated means that this pass placed all that was left, so there is no loop; this
    // also covers n = 0. Otherwise a pass goes on to the next one only after placing something, so
    // the passes must end.
    if (!anyDominated) return false;
    if (!anyPlaced) {
      // The constraints placed in this pass are none, so those left unranked hold the loop.
      Form1::CreateAFolderForOutputFiles();
      WriteLoopReport(APrioriRanking, n, Abbrev, strata, k);
      return true;
    }
  }
}

void Reset() {
  // Programs still running stay in the list, so a reset does not lose track of them.
  auto& editors = StartedEditors();
  std::erase_if(editors, [](platform::Process& p) { return !p.Running(); });
}

}  // namespace APrioriRankings
