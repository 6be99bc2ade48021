/*
 * Reads a keyword file item by item into the data arrays, which must have been sized for this file
 * beforehand. DigestTraditionalFile opens the file and runs KeywordReader, which takes the header
 * of constraints and a priori rankings first and, from the first input on, only inputs and their
 * candidates. Errors go two ways: a line out of format ends the program through Stop, while a bad
 * number or an early end of file raises a fault, after which DigestTraditionalFile reports the
 * place and marks the file as not read.
 */
#include <cctype>
#include <cmath>
#include <new>
#include <string_view>
#include <vector>

#include "core/form1_state.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/vbstring.h"
#include "input/digest.h"
#include "input/keyword.h"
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

// The reader's errors after which the program cannot go on.
[[noreturn]] void Stop(const std::string& text) {
  MsgBox(text, Buttons::OK, Icon::Critical);
  platform::EndAtOnce();
}

// Keywords are ASCII, so their length in characters is their length in bytes.
bool Begins(const std::string& item, std::string_view keyword) {
  return vb::LCase(vb::Left(item, static_cast<long>(keyword.size()))) == keyword;
}

// The cast matters: isdigit is undefined for the negative values a plain char can have in
// non-ASCII text.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A decimal number, as a conversion of the text would take it: sign, digits with at most one
// point, an exponent; blanks around it. Anything else is fault 13.
double NumberOf(const std::string& item) {
  const std::string t = vb::Trim(item);
  std::size_t p = 0, digits = 0;
  if (p < t.size() && (t[p] == '+' || t[p] == '-')) ++p;
  for (; p < t.size() && IsDigit(t[p]); ++p) ++digits;
  if (p < t.size() && t[p] == '.')
    for (++p; p < t.size() && IsDigit(t[p]); ++p) ++digits;
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." alone
  // does not.
  bool ok = digits > 0;
  if (ok && p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
    ++p;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) ++p;
    std::size_t exponentDigits = 0;
    for (; p < t.size() && IsDigit(t[p]); ++p) ++exponentDigits;
    // An exponent sign or letter without digits is refused: "2e3" passes, "2e" and "2e+" do not.
    ok = exponentDigits > 0;
  }
  // The whole text must have been used up. For "3 x" the scan stops at position 1 of 3, so it is a
  // fault and not a 3.
  if (!ok || p != t.size()) platform::Raise(platform::err::TypeMismatch, "Not a number: " + item);
  double x = num::Val(t);
  // A text of the right form can still exceed a double, as 1e999 does. It gets its own fault
  // number so that the message can say "too large".
  if (!std::isfinite(x)) platform::Raise(platform::err::Overflow, "Number too large: " + item);
  return x;
}

// Works on a file that is already open and fills the TableauData it was given; opening and closing
// stay with the caller. The object must outlive a fault, since Line and LastItem are asked
// afterwards.
class KeywordReader {
 public:
  KeywordReader(int file, TableauData& d) : file_(file), d_(d) {}

  // Where the read stopped and on which item, for the message after a fault.
  int32_t Line() const { return line_; }
  const std::string& LastItem() const { return lastItem_; }

  void Read() {
    d_.NumberOfForms = 0;
    // Rivals are counted up from whatever is stored, so each input's count must start from 0. The
    // bound is the one the array was created with.
    for (int32_t i = 1; i <= d_.MaximumNumberOfForms; ++i) d_.NumberOfRivals(i) = 0;
    d_.NumberOfConstraints = 0;
    d_.NumberOfAPrioriRankings = 0;
    line_ = 0;

    while (!files::Eof(file_)) {
      std::string item = vb::Trim(Item());
      ++line_;
      // Only ten characters are tested because Trim takes both blanks from a line with an empty
      // name. The name itself starts at 13, after those blanks.
      if (Begins(item, "user name:")) {
        d_.UserName = vb::Mid(item, 13);
      } else if (item.empty()) {
        continue;
      } else if (Begins(item, "constraint:  ")) {
        ReadConstraint(item);
      } else if (Begins(item, "a priori ranking:")) {
        ReadAPrioriRanking();
      } else if (Begins(item, "input:  ")) {
        // The first input closes the header. The rankings must be checked before the body, and a
        // constraint line after this point stops the program in ReadBody.
        EndOfHeader();
        ReadBody(item);
        return;
      } else {
        Stop("I couldn't understand line number " + N() + " in your file: " + item +
             "Please check your input file for correct format.");
      }
    }
    // Reached only when the file has no input line; the rankings still need their check.
    EndOfHeader();
  }

 private:
  std::string N() const { return num::StrNum(line_); }

  // A tab inside a quoted text would split the columns of the tab-delimited copies.
  std::string Item() {
    // Kept so that the message after a fault can quote the item that was not a number.
    lastItem_ = s::OnOneLine(files::InputItem(file_));
    return lastItem_;
  }

  void ReadConstraint(const std::string& item) {
    const int32_t k = ++d_.NumberOfConstraints;
    d_.ConstraintName(k) = vb::Mid(item, 14);
    ++line_;
    std::string next;
    do {
      if (files::Eof(file_))
        Stop("There's a problem at line " + N() + "of your input" +
             "file.   I need a line that begins Abbreviation: followed by two spaces." +
             "but I reached the end of the file before finding it. Please fix your input file and try again.");
      // Blanks are trimmed only for the test below. The short name keeps its trailing blanks,
      // since ReadCandidateBlock compares it with a whole untrimmed item.
      next = Item();
    } while (vb::Trim(next).empty());
    if (!Begins(next, "abbreviation:  "))
      Stop("There's a problem at line " + N() + "of your input file." +
           "I need a line that begins: Abbreviation: followed by two spaces." + "But instead I got:  " + next +
           "  Please fix your input file and try again.");
    d_.Abbrev(k) = vb::Mid(next, 16);
  }

  // A constraint number must name a constraint the file can define.
  static bool IsConstraintNumber(double x) {
    // More constraints may still follow, so the limit is the pre-scan's count, not the number read
    // so far. It also keeps both numbers within the APrioriRanking matrix. Values such as 0 or 2.5
    // are turned down.
    return x == std::floor(x) && x >= 1 && x <= Module1::MaximumNumberOfConstraints;
  }

  void ReadAPrioriRanking() {
    // Both items are taken before any check, so after a rejected ranking the read goes on at the
    // next keyword.
    const std::string first = Item();
    const std::string second = Item();
    const double k = NumberOf(first), l = NumberOf(second);
    if (!IsConstraintNumber(k) || !IsConstraintNumber(l)) {
      MsgBox("There's a problem at line" + N() + " of your input file:  an a priori ranking needs two constraint "
             "numbers from 1 to " + std::to_string(Module1::MaximumNumberOfConstraints) + ", but I got " + first +
             " and " + second + ".  I will leave this a priori ranking out.",
             Buttons::OK, Icon::Exclamation);
      return;
    }
    const int32_t n = ++d_.NumberOfAPrioriRankings;
    d_.APrioriRankingList(n, 0) = static_cast<int32_t>(k);
    d_.APrioriRankingList(n, 1) = static_cast<int32_t>(l);
    // Entry n - 1 belongs to ranking n, so this must grow together with the list.
    aPrioriLines_.push_back(line_);
    Module1::APrioriRanking(static_cast<int32_t>(k), static_cast<int32_t>(l)) = true;
  }

  // The constraints are all known now: a ranking that names one the file did not define goes.
  void EndOfHeader() {
    // Moves the valid rankings to the front of the list. With 3 constraints defined, the rankings
    // 1-2, 5-1, 2-3 become 1-2, 2-3: the third moves to slot 2, and slot 3 is set to 0. `kept`
    // never passes n, so no ranking is overwritten before it is looked at.
    int32_t kept = 0;
    for (int32_t n = 1; n <= d_.NumberOfAPrioriRankings; ++n) {
      const int32_t k = d_.APrioriRankingList(n, 0), l = d_.APrioriRankingList(n, 1);
      if (k > d_.NumberOfConstraints || l > d_.NumberOfConstraints) {
        MsgBox("There's a problem at line" + num::StrNum(aPrioriLines_[n - 1]) +
               " of your input file:  the a priori ranking of constraint " + std::to_string(k) +
               " over constraint " + std::to_string(l) + " names a constraint that the file does not define (it has " +
               std::to_string(d_.NumberOfConstraints) + " constraints).  I will leave this a priori ranking out.",
               Buttons::OK, Icon::Exclamation);
        continue;
      }
      ++kept;
      d_.APrioriRankingList(kept, 0) = k;
      d_.APrioriRankingList(kept, 1) = l;
    }
    if (kept == d_.NumberOfAPrioriRankings) return;
    for (int32_t n = kept + 1; n <= d_.NumberOfAPrioriRankings; ++n)
      d_.APrioriRankingList(n, 0) = d_.APrioriRankingList(n, 1) = 0;
    d_.NumberOfAPrioriRankings = kept;
    auto& ranking = Module1::APrioriRanking;
    // The matrix still marks the dropped pairs, so it is emptied at its old size and filled again
    // from the list.
    ranking.ReDim(ranking.UBound(1), ranking.UBound(2));
    for (int32_t n = 1; n <= kept; ++n) ranking(d_.APrioriRankingList(n, 0), d_.APrioriRankingList(n, 1)) = true;
  }

  void ReadBody(std::string item) {
    ReadInput(item);
    for (;;) {
      ++line_;
      do {
        // Between two candidates the end of the file is the normal end of the read. Inside a
        // candidate's block it is a fault.
        if (files::Eof(file_)) return;
        item = vb::Trim(Item());
      } while (item.empty());
      const int32_t i = d_.NumberOfForms;
      if (Begins(item, "input:  ")) {
        ReadInput(item);
      } else if (Begins(item, "free variant:  ")) {
        // A free variant line is accepted but stores nothing, and no violation counts are expected
        // after it.
        continue;
      } else if (Begins(item, "rival:  ")) {
        // The winner already holds slot 1, so an input's first rival gets slot 2.
        const int32_t r = ++d_.NumberOfRivals(i);
        d_.Rival(i, r) = vb::Trim(vb::Mid(item, 9));
        ReadCandidateBlock(i, r, 0, false);
      } else {
        Stop("At line " + N() + "I need line that begins   Rival:    followed by two spaces.  Please fix input file "
             "and try again.");
      }
    }
  }

  void ReadInput(const std::string& item) {
    const int32_t i = ++d_.NumberOfForms;
    d_.InputForm(i) = vb::Trim(vb::Mid(item, 9));
    const char* const endOfFile =
        "There is a problem with your input file:  the program reached the end of the file, without getting the "
        "full information for a particular form.  Check the file and fix.";
    if (files::Eof(file_)) Stop(endOfFile);
    std::string winner = Item();
    // A winner cannot be the last item, because its violation counts have to follow.
    if (files::Eof(file_)) Stop(endOfFile);
    ++line_;
    winner = vb::Trim(winner);
    if (!Begins(winner, "winner:  "))
      Stop("At line " + N() + "I need a line that begins Winner: followed by two spaces.  Please fix input file and "
           "try again.");
    // The winner is stored as the first candidate, and DeduceWinnersFromFrequencies decides later.
    // If the file gives its winner frequency 1 and a rival 3, the rival normally becomes the
    // winner.
    d_.NumberOfRivals(i) = 1;
    d_.Rival(i, 1) = vb::Trim(vb::Mid(winner, 10));
    ReadCandidateBlock(i, 1, 1, true);
    for (int32_t j = 1; j <= d_.NumberOfConstraints; ++j) d_.WinnerViolations(i, j) = d_.RivalViolations(i, 1, j);
  }

  void ReadCandidateBlock(int32_t i, int32_t c, double defaultFrequency, bool isWinner) {
    bool frequencyGiven = false;
    // `j` moves on only after a short name and its count, so a frequency line may stand before any
    // of the pairs. The block ends with the last constraint's count, and a frequency after that is
    // no longer accepted.
    for (int32_t j = 1; j <= d_.NumberOfConstraints;) {
      ++line_;
      const std::string item = Item();
      if (Begins(item, "frequency")) {
        d_.RivalFrequency(i, c) = NumberOf(vb::Mid(item, 13));
        frequencyGiven = true;
        continue;
      }
      // The names must match exactly, in case and blanks, and come in the order in which the
      // constraints were defined.
      if (item != d_.Abbrev(j)) {
        if (isWinner)
          Stop("I'm stuck at or near line " + N() + "of the file. I'm looking for the abbreviated constraint label " +
               d_.Abbrev(j) + ", but I got " + item + " instead.  Please fix your file then restart.");
        Stop("I'm stuck at or near line " + N() + "of the file.  I'm looking for the short constraint label " +
             d_.Abbrev(j) + ", but I got " + item + " instead.  Please fix your file and restart.");
      }
      // Without a frequency line the default holds: 1 for the winner, 0 for a rival. Once one was
      // given, later pairs leave it alone.
      if (!frequencyGiven) d_.RivalFrequency(i, c) = defaultFrequency;
      d_.RivalViolations(i, c, j) = num::CLng(NumberOf(Item()));
      ++j;
    }
  }

  int file_;
  TableauData& d_;
  int32_t line_ = 0;
  std::string lastItem_;
  std::vector<int32_t> aPrioriLines_;  // the line of each stored a priori ranking
};

// Why the read stopped at fault `number`, in the user's words.
std::string UnreadableBecause(int number, const std::string& item) {
  // Must not return an empty text, because DigestTraditionalFile takes an empty reason to mean
  // that the read succeeded.
  switch (number) {
    case platform::err::TypeMismatch: return "\"" + vb::Trim(item) + "\" is not a number";
    case platform::err::Overflow: return "the number " + vb::Trim(item) + " is too large";
    case platform::err::InputPastEndOfFile: return "the file ends before this line is complete";
    default: return "the file could not be read (error #" + std::to_string(number) + ")";
  }
}

}  // namespace

bool DigestTraditionalFile() {
  const std::string path = Module1::CurrentFilePath();
  if (!files::FileExists(path)) {
    MsgBox("Sorry, I can't find the file " + path + ".  Click OK to continue.", Buttons::OK, Icon::Exclamation);
    Module1::InputFileDigested = false;
    return false;
  }
  // The phonetic font is a workbook's: a keyword file's forms are never transliterated.
  Module1::SymbolTag1 = "";
  Module1::SymbolTag2 = "";
  // After a fault nothing of the file is used: half a file would rank other data than the user wrote.
  std::string why;
  // Stays at 0 when the fault came before the reader ran; the message then names no line.
  int32_t line = 0;
  bool outOfMemory = false;
  try {
    ClosesFile file{files::FreeFile()};
    files::OpenForInput(file.number, path);
    KeywordReader reader(file.number, Data);
    // The inner try is needed because the reader, which knows the line and the item, is gone once
    // the outer block is left.
    try {
      reader.Read();
    } catch (const platform::Fault& f) {
      line = reader.Line();
      outOfMemory = f.Number() == platform::err::OutOfMemory;
      why = UnreadableBecause(f.Number(), reader.LastItem());
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    }
  } catch (const platform::Fault& f) {
    outOfMemory = f.Number() == platform::err::OutOfMemory;
    why = UnreadableBecause(f.Number(), "");
  }
  // Tested before `why`, since an out-of-memory fault sets both and should give only the sizing
  // message.
  if (outOfMemory) {
    ShowSizingFault();
    Module1::InputFileDigested = false;
    return false;
  }
  if (!why.empty()) {
    const std::string where =
        line > 0 ? "line number" + num::StrNum(line) + " of your input file " : "your input file ";
    MsgBox("I couldn't read " + where + path + ":  " + why +
               ".  I have not used the file; please fix it and open it again.",
           Buttons::OK, Icon::Critical);
    Module1::InputFileDigested = false;
    return false;
  }
  Module1::InputFileDigested = true;
  return true;
}

}  // namespace Form1
