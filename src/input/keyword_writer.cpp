/*
 * Writes the loaded data in the keyword format so that KeywordReader gets the same data back, and
 * routes a plain save by the file's suffix. LinesOf first builds every line in memory through
 * KeywordLines, which notes the first text the format cannot hold. Only when there is no such
 * refusal does mnuSaveAsIn_Click open the output file, so a refused save leaves an existing file
 * as it was.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/form1_state.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "input/keyword.h"
#include "input/tab_copies.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "startup/current_file.h"

namespace Form1 {

namespace {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
namespace files = platform::files;
using files::ClosesFile;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool Has(const std::string& text, char c) { return text.find(c) != std::string::npos; }
bool IsEmptyText(const std::string& text) {
  for (char c : text)
    if (!IsBlank(c)) return false;
  return true;
}

// Builds the lines of the file; the first text that would not read back the same stops it, with
// the reason in `refusal`.
class KeywordLines {
 public:
  std::vector<std::string> lines;
  // Once this is set, `lines` is incomplete and must not be written.
  std::optional<std::string> refusal;

  // An item made of a keyword and a text; quoted when the text holds a comma, or when the reader
  // would otherwise lose blanks at its end (`keepEnd`, the short-name line only).
  void KeywordItem(const std::string& indent, const std::string& keyword, const std::string& text,
                   const std::string& what, bool keepEnd = false) {
    if (!Writable(text, what)) return;
    // A comma would end the item, so such a text goes into quotes together with its keyword: the
    // input "a, b" becomes "Input:  a, b" between double quotes. An empty short name is quoted
    // too, to keep the two blanks that belong to its keyword.
    const bool quote = Has(text, ',') || (keepEnd && (text.empty() || IsBlank(text.back())));
    if (quote && Has(text, '"')) return Refuse(what + " contains both a double quote and a comma");
    lines.push_back(indent + (quote ? "\"" + keyword + text + "\"" : keyword + text));
  }

  // A short name standing alone as an item, then its violation count.
  void CountLine(const std::string& abbrev, int32_t count) {
    const std::string what = "the short name " + abbrev;
    // The reader compares this item with the whole short name, so whatever cannot come back
    // exactly is refused.
    if (!Writable(abbrev, what)) return;
    if (vb::LCase(vb::Left(abbrev, 9)) == "frequency")
      return Refuse(what + " begins with \"frequency\", which the reader takes for a frequency");
    // Here the name itself opens the item, with no keyword before it, so a blank or a double quote
    // at its start matters too.
    const bool quote = Has(abbrev, ',') || (!abbrev.empty() && (abbrev.front() == '"' || IsBlank(abbrev.front()) ||
                                                                 IsBlank(abbrev.back())));
    if (quote && Has(abbrev, '"')) {
      if (Has(abbrev, ',')) return Refuse(what + " contains both a double quote and a comma");
      if (abbrev.front() == '"') return Refuse(what + " begins with a double quote");
      return Refuse(what + " contains a double quote and begins or ends with a blank");
    }
    std::string field = quote ? "\"" + abbrev + "\"" : abbrev;
    // The blanks only line up the counts, and the reader trims them before it converts the number.
    // A name of 3 characters gets 8 - 3 = 5 of them.
    lines.push_back("    " + field + "," + vb::Space(8 - vb::Len(field)) + num::PrintItem(count));
  }

  void Line(std::string text) { lines.push_back(std::move(text)); }

  // Names and candidates are trimmed by the reader, so they must hold something besides blanks.
  void NotEmpty(const std::string& text, const std::string& what) {
    // "Input:  " with nothing after it is trimmed to "Input:", which no longer matches the
    // eight-character keyword.
    if (!refusal && IsEmptyText(text)) Refuse(what + " is empty");
  }

 private:
  bool Writable(const std::string& text, const std::string& what) {
    // After a refusal this is false for every later text, which turns the remaining calls into
    // no-ops.
    if (refusal) return false;
    if (Has(text, '\r') || Has(text, '\n')) {
      Refuse(what + " contains a line break");
      return false;
    }
    return true;
  }
  void Refuse(const std::string& reason) {
    // The first reason is kept, as that is the one shown to the user.
    if (!refusal) refusal = reason;
  }
};

// The order follows the reader: constraints and rankings before the first input, the winner before
// the rivals, and each frequency before the counts of its candidate.
KeywordLines LinesOf(const TableauData& d) {
  KeywordLines out;
  out.KeywordItem("", "User name:  ", d.UserName, "the user name");
  for (int32_t k = 1; k <= d.NumberOfConstraints; ++k) {
    const std::string what = "the name of constraint " + std::to_string(k);
    // Comes before KeywordItem, so that an empty name is reported by its number.
    out.NotEmpty(d.ConstraintName(k), what);
    out.KeywordItem("", "Constraint:  ", d.ConstraintName(k), "the constraint name " + d.ConstraintName(k));
    out.KeywordItem("  ", "Abbreviation:  ", d.Abbrev(k), "the short name " + d.Abbrev(k), true);
  }
  for (int32_t n = 1; n <= d.NumberOfAPrioriRankings; ++n) {
    out.Line("a priori ranking:");
    out.Line("  " + num::PrintItem(d.APrioriRankingList(n, 0)));
    out.Line("  " + num::PrintItem(d.APrioriRankingList(n, 1)));
  }
  for (int32_t i = 1; i <= d.NumberOfForms; ++i) {
    out.NotEmpty(d.InputForm(i), "input " + std::to_string(i));
    out.KeywordItem("", "Input:  ", d.InputForm(i), "the input " + d.InputForm(i));
    out.NotEmpty(d.Winner(i), "the winner of the input " + d.InputForm(i));
    out.KeywordItem("  ", "Winner:  ", d.Winner(i), "the candidate " + d.Winner(i));
    // The reader gives a winner frequency 1 and a rival 0; any other frequency is written out.
    if (d.WinnerFrequency(i) != 1) out.Line("    Frequency:  " + num::PrintItem(d.WinnerFrequency(i)));
    // The counts go out in constraint order because the reader expects the short names in just
    // that order.
    for (int32_t k = 1; k <= d.NumberOfConstraints; ++k) out.CountLine(d.Abbrev(k), d.WinnerViolations(i, k));
    // The winner was taken out of this list after reading, so it is not written twice.
    for (int32_t j = 1; j <= d.NumberOfRivals(i); ++j) {
      out.NotEmpty(d.Rival(i, j), "a candidate of the input " + d.InputForm(i));
      out.KeywordItem("  ", "Rival:  ", d.Rival(i, j), "the candidate " + d.Rival(i, j));
      if (d.RivalFrequency(i, j) != 0) out.Line("    Frequency:  " + num::PrintItem(d.RivalFrequency(i, j)));
      for (int32_t k = 1; k <= d.NumberOfConstraints; ++k) out.CountLine(d.Abbrev(k), d.RivalViolations(i, j, k));
    }
  }
  return out;
}

// Saving needs data: an empty file in its place could not even be read again.
bool HasDataToSave() {
  if (Data.NumberOfConstraints != 0 && Data.NumberOfForms != 0) return true;
  MsgBox("Sorry, there is nothing to save yet:  no input file with constraints and input forms has been read.",
         Buttons::OK, Icon::Exclamation);
  return false;
}

}  // namespace

void mnuSaveAsIn_Click() {
  if (ARunIsGoing()) return;
  if (!HasDataToSave()) return;
  CreateAFolderForOutputFiles();
  const std::string path = Module1::InputFilePath + Module1::FileName + ".in";
  // Everything is built before the file is opened, because opening for output empties it.
  KeywordLines content = LinesOf(Data);
  if (content.refusal) {
    MsgBox("Sorry, I can't save your data as " + path + ":  " + *content.refusal +
               ", and a .in file cannot hold it so that it reads back the same.  Nothing has been saved.",
           Buttons::OK, Icon::Exclamation);
    return;
  }
  ClosesFile file{files::FreeFile()};
  files::OpenForOutput(file.number, path);
  for (const std::string& line : content.lines) files::WriteLine(file.number, line);
  files::Close(file.number);
}

void SaveInputFile() {
  const std::string& suffix = Module1::FileSuffix;
  if (suffix == ".in") {
    // The data check is made inside this call; the tab-delimited branch has to make its own.
    mnuSaveAsIn_Click();
  } else if (suffix == ".txt") {
    if (!HasDataToSave()) return;
    int32_t unused = 0;
    SaveAsTabDelimitedTextFile(Module1::FileName, unused, Data.Winner);
  } else if (suffix == ".xls") {
    MsgBox("Sorry, this program can't save your file as an Excel file.  Please use the Tab-delimited text option, "
           "open the resulting .txt file in Excel, then save the result as an Excel Workbook.",
           Buttons::OK, Icon::Exclamation);
  } else {
    MsgBox("Illegal file suffix type.", Buttons::OK, Icon::Exclamation);
  }
}

}  // namespace Form1
