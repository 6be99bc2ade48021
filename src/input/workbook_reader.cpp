/*
 * Loads the active sheet of an .xls workbook into the global tableau data and into the table of
 * structural descriptions. DigestTrueExcelFile owns the workbook and lends it to a Reader, which
 * walks the sheet twice: once to count constraints, forms and rivals, and once, after the arrays
 * have been dimensioned, to store them. A problem in the sheet's layout leaves the Reader as a
 * Stopped exception once the user has been asked about it, while a failure to read becomes a
 * message. TakeViolationsFromStructuralDescriptions is a separate, later step that works on the
 * data already loaded.
 */
#include "input/workbook_reader.h"

#include <new>
#include <vector>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/vbstring.h"
#include "input/digest.h"
#include "input/edit_current_file.h"
#include "input/structural_descriptions.h"
#include "input/tab_reader.h"
#include "input/workbook.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/msgbox.h"
#include "startup/startup.h"

namespace Form1 {

namespace {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
using workbook::ColumnLetter;

// Columns 1 to 3 hold the input, the candidate and its frequency, so constraint k is found in
// column k + 3 throughout.
constexpr long kFirstConstraintColumn = 4;
const char* const kProblem = "Sorry, but it looks like there's a problem with the input file.  ";

// A question has been asked (and answered with Yes): the read ends with False.
struct Stopped {};

// Serves for one read. Read increments the global counters without setting them first, so they
// have to be zero when it starts; a leftover count would shift the column limits derived from it.
class Reader {
 public:
  Reader(workbook::Workbook& book, const std::string& fullPath) : book_(book), fullPath_(fullPath) {}

  void Read() {
    TableauData& d = Data;
    int32_t& constraints = Module1::MaximumNumberOfConstraints;

    const std::string font = vb::LCase(book_.FontNameOfA3());
    const bool phonetic = font == "sildoulosipa93" || font == "sildoulos ipa93" || font == "sildoulosipa" ||
                          font == "sildoulos ipa";
    // Both tags are set for every file, to empty when the font is another one, so the markup of a
    // file read earlier does not linger.
    Module1::SymbolTag1 = phonetic ? "\\ss" : "";
    Module1::SymbolTag2 = phonetic ? "\\se" : "";

    long c = kFirstConstraintColumn;
    // Stops at the first blank heading and leaves c there for the gap check. With names in columns
    // 4 to 6, constraints is 3 and c is 7.
    for (; !Text(1, c).empty(); ++c) ++constraints;
    // Looks for text in the 30 columns after the blank one. With c = 7, text in column 8 reports a
    // blank in G, and text first met in column 10 (j = 3) reports blanks in G to I.
    for (long j = 1; j <= 30; ++j) {
      if (Text(1, c + j).empty()) continue;
      const std::string where = j == 1 ? "with a blank cell in column " + ColumnLetter(c)
                                       : "with blank cells in columns " + ColumnLetter(c) + " to " +
                                             ColumnLetter(c + j - 1);
      Ask(std::string(kProblem) + "The top row of your file is discontinuous, " + where +
          ".  Since I get confused by such blanks, this needs to be fixed before I can proceed.");
    }

    // Sized to the last named column, with the three leading columns included, because the test in
    // SecondRowIsViolations is given the row as a whole.
    Array1<std::string> secondRow(constraints + 3);
    for (long col = 1; col <= constraints + 3; ++col) secondRow(col) = Text(2, col);
    const bool shortNamesRow = !SecondRowIsViolations(secondRow);
    if (shortNamesRow) {
      const std::string rows = std::string(kProblem) +
                               "The first row should contain full constraint names, the second row constraint "
                               "abbreviations.  ";
      const std::string since =
          "\n\nSince I need both full constraint names and abbreviations, this needs to be fixed before I can proceed.";
      for (long col = kFirstConstraintColumn; col <= constraints + 3; ++col)
        if (Text(2, col).empty()) Ask(rows + "There's a constraint name that appears to lack an abbreviation." + since);
      // Six columns past the last name are searched for a stray abbreviation: with 3 constraints
      // these are columns 7 to 12.
      for (long col = constraints + 4; col <= constraints + 9; ++col)
        if (!Text(2, col).empty())
          Ask(rows +
              "There's a constraint abbreviation that appears to lack a corresponding name (or perhaps, you've left "
              "out one of these two rows)." +
              since);
    }
    // Must be set before SheetRow is used, since table rows are counted from here.
    firstDataRow_ = shortNamesRow ? 3 : 2;

    long row = firstDataRow_;
    // m counts the rows of a form after the one that carries its input, and restarts at each new
    // input. A form of three rows therefore raises the maximum to 2.
    for (int32_t m = 0; !Text(row, 2).empty(); ++row) {
      if (!Text(row, 1).empty()) {
        ++d.MaximumNumberOfForms;
        m = 0;
      } else if (++m > d.MaximumNumberOfRivals) {
        d.MaximumNumberOfRivals = m;
      }
    }
    // A blank candidate cell ends the data, but rows below it may still hold the rest of a
    // structural description. Only a candidate in the very next row is taken as a sign of a gap.
    if (!Text(row + 1, 2).empty()) {
      MsgBox(std::string(kProblem) + "You have a row, number " + std::to_string(row) +
                 ", that has no candidate in it; i.e. there's a gap.  I can only read files that have no gaps of "
                 "this sort.  Please fix your input file, then try again.  When you click OK, Marlix will close "
                 "down.",
             Buttons::OK, Icon::Critical);
      book_.Close();
      cmdExit_Click();
      platform::EndProgram();  // the exit sequence was already under way
    }

    // Counting ends before this call and storing begins after it, so the maxima are settled when
    // the arrays are dimensioned.
    RedimensioningFinalStep();
    InitializeArrays();

    for (long col = kFirstConstraintColumn; !Text(1, col).empty(); ++col) {
      ++d.NumberOfConstraints;
      d.ConstraintName(d.NumberOfConstraints) = Text(1, col);
      // Without a row of abbreviations the full name serves as both, so later code finds an
      // abbreviation for each constraint.
      d.Abbrev(d.NumberOfConstraints) = shortNamesRow ? Text(2, col) : d.ConstraintName(d.NumberOfConstraints);
    }

    for (row = firstDataRow_; !Text(row, 2).empty(); ++row) {
      ++StructuralDescriptionRowCount;
      const std::string input = Text(row, 1);
      int32_t form = d.NumberOfForms, candidate = 0;
      // A filled first column opens a new form at candidate 1; a blank one adds to the form opened
      // last. Rows "pat | a" and "(blank) | b" become candidates (1, 1) and (1, 2). No winner is
      // set here.
      if (!input.empty()) {
        form = ++d.NumberOfForms;
        d.InputForm(form) = input;
        d.NumberOfRivals(form) = candidate = 1;
      } else {
        candidate = ++d.NumberOfRivals(form);
      }
      d.Rival(form, candidate) = Text(row, 2);
      const std::string frequency = Text(row, 3);
      if (!StructuralDescriptions::IsUnsignedNumber(frequency)) {
        // This case goes past Ask straight to AskKeepingLabel, so the progress caption stays. The
        // second Close that follows there is harmless, as Close may be repeated.
        book_.Close();
        AskKeepingLabel(
            "Sorry, but there's a problem with your input file.  The third column should contain only numbers (1's "
            "for outright winners, 0's for outright losers, other values when there is free variation).  But in the "
            "third column of your input file, I find the following non-numerical expression:  \n\n    " +
            frequency);
      }
      d.RivalFrequency(form, candidate) = num::Val(frequency);
      // The same cells are read once more below as text, since they may hold structural
      // descriptions; the numbers stored here can later be replaced by
      // TakeViolationsFromStructuralDescriptions.
      for (int32_t k = 1; k <= d.NumberOfConstraints; ++k)
        d.RivalViolations(form, candidate, k) = num::CLng(num::Val(Text(row, k + 3)));
    }

    // The description table: the data rows, then the rows below them that continue a description.
    std::vector<std::vector<std::string>> rows;
    // Reads one row of the description table. Element 0 stays unused so that the index equals the
    // constraint number, and `any` is reset at each call, so it speaks of this row alone.
    auto constraintCells = [&](long r, bool& any) {
      std::vector<std::string> cells(d.NumberOfConstraints + 1);
      any = false;
      for (int32_t k = 1; k <= d.NumberOfConstraints; ++k) {
        cells[k] = Text(SheetRow(r), k + 3);
        any = any || !cells[k].empty();
      }
      return cells;
    };
    bool any = false;
    // Data rows are kept even when all their constraint cells are blank; dropping one would put
    // the table out of step with the candidates.
    for (long r = 1; r <= StructuralDescriptionRowCount; ++r) rows.push_back(constraintCells(r, any));
    // Below the data the first row without text in any constraint column ends the table and is not
    // stored.
    for (long r = StructuralDescriptionRowCount + 1;; ++r) {
      std::vector<std::string> cells = constraintCells(r, any);
      if (!any) break;
      rows.push_back(std::move(cells));
    }
    StructuralDescriptionRowCount = static_cast<int32_t>(rows.size());
    // The height is known only now, which is why the rows were gathered in a vector first. The
    // table is indexed by constraint, then row, both from 1, while the vector counts rows from 0.
    StructuralDescriptionCells.ReDim(d.NumberOfConstraints, StructuralDescriptionRowCount);
    for (int32_t r = 1; r <= StructuralDescriptionRowCount; ++r)
      for (int32_t k = 1; k <= d.NumberOfConstraints; ++k) StructuralDescriptionCells(k, r) = rows[r - 1][k];

    // The first of these ten rows is the blank one that ended the table; text in the others means
    // a gap. With 12 table rows and data from sheet row 3, sheet rows 15 to 24 are searched.
    for (long j = 1; j <= 10; ++j)
      for (int32_t k = 1; k <= d.NumberOfConstraints; ++k)
        if (!Text(SheetRow(StructuralDescriptionRowCount + j), k + 3).empty())
          Ask("There's a problem with your input file.  I find that for the constraint\n\n    " +
              d.ConstraintName(k) +
              "\n\nthere is a column of structural descriptions that has a gap in it.  Since I can't deal with such "
              "gaps, , this needs to be fixed before I can proceed.");
  }

 private:
  // A cell typed on several lines is one line here: a line break or tab would split the rows and
  // columns of every file written from the tableaux.
  std::string Text(long row, long column) { return vb::Trim(s::OnOneLine(book_.Cell(row, column))); }
  long SheetRow(long tableRow) const { return tableRow + firstDataRow_ - 1; }

  [[noreturn]] void Ask(const std::string& firstPart) {
    lblProgressWindow.SetCaption("");
    book_.Close();
    AskKeepingLabel(firstPart);
  }
  // The workbook is closed before the question is put, as the answer may lead to the file being
  // edited. If the question returns, the exception ends Read from whatever depth it has reached.
  [[noreturn]] void AskKeepingLabel(const std::string& firstPart) {
    book_.Close();
    AskToEditTheFileOrExit(firstPart, fullPath_);
    throw Stopped{};
  }

  // Borrowed from DigestTrueExcelFile, which must keep the workbook alive as long as the Reader.
  workbook::Workbook& book_;
  const std::string fullPath_;
  long firstDataRow_ = 3;
};

void CannotRead(const std::string& path, const std::string& reason) {
  MsgBox("I can't read the workbook " + path + ". " + reason +
             " Please save it as tab-delimited text and open that file instead.",
         Buttons::OK, Icon::Exclamation);
}

}  // namespace

bool DigestTrueExcelFile(std::string& InputFilePath, std::string& FileName, std::string& FileSuffix) {
  // Keeps the suffix as given, for the question about editing; the workbook itself is opened with
  // ".xls" whatever the suffix is.
  const std::string fullPath = InputFilePath + FileName + FileSuffix;
  const std::string path = InputFilePath + FileName + ".xls";
  std::unique_ptr<workbook::Workbook> book = workbook::NewWorkbook();
  std::string reason;
  try {
    lblProgressWindow.SetCaption("Processing Input File...");
    book->Open(path);
    Reader(*book, fullPath).Read();
    book->Close();
    lblProgressWindow.SetCaption("");
    return true;
  } catch (const Stopped&) {
    // The user has already been asked and the workbook is closed, so this path skips the message
    // below.
    return false;
  } catch (const workbook::Unreadable& e) {
    reason = e.what();
  } catch (const platform::Fault& f) {
    reason = "Reading it failed with error " + std::to_string(f.Number()) + ".";
  } catch (const std::bad_alloc&) {
    reason = "It is too large for the memory of this computer.";
  }
  // Reached by the three failures that carry a reason. Open itself may have failed, which Close
  // allows for.
  book->Close();
  lblProgressWindow.SetCaption("");
  CannotRead(path, reason);
  return false;
}

void TakeViolationsFromStructuralDescriptions() {
  TableauData& d = Data;
  // The results arrive in ComputedWinnerViolations and ComputedRivalViolations, and are copied
  // over the counts only when the whole assessment is done.
  StructuralDescriptions::AssessViolationsFromStructuralDescriptions(
      d.NumberOfForms, d.InputForm, d.Winner, d.WinnerViolations, d.NumberOfRivals, d.Rival, d.RivalViolations,
      d.NumberOfConstraints, d.ConstraintName, d.Abbrev);
  for (int32_t i = 1; i <= d.NumberOfForms; ++i) {
    for (int32_t k = 1; k <= d.NumberOfConstraints; ++k) d.WinnerViolations(i, k) = ComputedWinnerViolations(i, k);
    for (int32_t j = 1; j <= d.NumberOfRivals(i); ++j)
      for (int32_t k = 1; k <= d.NumberOfConstraints; ++k)
        d.RivalViolations(i, j, k) = ComputedRivalViolations(i, j, k);
  }
}

}  // namespace Form1
