/*
 * Manages a run's three result files as one unit and writes headings, titles and paragraphs to
 * them. OpenResultFiles returns the file numbers, which callers hand to the writers and at the end
 * to CloseResultFiles, which also puts the held side files in place. SectionNumber is shared:
 * opening resets it and each numbered heading raises it. Paragraph text is split or cleared at its
 * "PARA" markers first, then loses the marks set by KeptWhole, and is escaped last, for the HTML
 * file only.
 */
#include "report/result_files.h"

#include <array>
#include <cctype>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace files = platform::files;

namespace Module1 {

ResultFileSet OpenResultFiles() {
  ResultFileSet set;
  try {
    set.TmpFile = files::FreeFile();
    files::OpenForOutput(set.TmpFile, OutputFolder + FileName + "DraftOutput.txt");
    // Reset only once the first file is open; if that opening fails, the old count stays.
    SectionNumber = 0;
    set.DocFile = files::FreeFile();
    files::OpenForOutput(set.DocFile, OutputFolder + FileName + "QualityOutput.txt");
    set.HTMFile = files::FreeFile();
    files::OpenForOutput(set.HTMFile, OutputFolder + "ResultsFor" + FileName + ".htm");
    // Inside the try, so that a failed write of the head also discards the set.
    PrintTableaux::PrintHtmlHead(set.HTMFile);
  } catch (...) {
    // Half a set is no set: the files opened so far go, and the previous ones stay.
    for (int f : {set.TmpFile, set.DocFile, set.HTMFile})
      if (f > 0) files::Discard(f);
    throw;
  }
  return set;
}

namespace {
// The side files held back, with their paths: a number the program has ended or reused is not one.
std::vector<std::pair<int, std::string>>& HeldSideFiles() {
  // One list for the whole program, filled by HoldSideFile and emptied by TakeHeldSideFiles.
  static std::vector<std::pair<int, std::string>> held;
  return held;
}

// Returns the held numbers that still stand for the same open file and empties the list, so that
// no file is closed or discarded twice.
std::vector<int> TakeHeldSideFiles() {
  std::vector<int> numbers;
  for (const auto& [number, path] : HeldSideFiles())
    if (files::IsOpen(number) && files::PathOf(number) == path) numbers.push_back(number);
  HeldSideFiles().clear();
  return numbers;
}
}  // namespace

// The path is noted now, so that a later use of the number for another file can be told apart.
void HoldSideFile(int32_t number) { HeldSideFiles().emplace_back(number, files::PathOf(number)); }

void DiscardHeldSideFiles() noexcept {
  for (int f : TakeHeldSideFiles()) files::Discard(f);
}

// Works in two stages: everything that may fail in writing is done and flushed first, and only
// then are the files put in place together.
void CloseResultFiles(const ResultFileSet& set, bool writeBodyEnd) {
  std::vector<int> numbers = {set.TmpFile, set.DocFile, set.HTMFile};
  // Taken before the try, so the side files are flushed, and on failure discarded, with the other
  // three.
  for (int f : TakeHeldSideFiles()) numbers.push_back(f);
  try {
    if (writeBodyEnd && set.HTMFile > 0 && files::IsOpen(set.HTMFile)) files::WriteLine(set.HTMFile, "</BODY>");
    // The three replace the previous three together, or not at all.
    for (int f : numbers)
      if (f > 0 && files::IsOpen(f)) files::Flush(f);
  } catch (...) {
    for (int f : numbers)
      if (f > 0) files::Discard(f);
    throw;
  }
  files::CloseTogether(numbers);
}

void WritePiece(int32_t file, std::string_view piece) {
  if (file > 0) files::Write(file, piece);
}

void WriteLine(int32_t file, std::string_view line) {
  if (file > 0) files::WriteLine(file, line);
}

namespace {

// True when text[at] is the "&" of a character reference: "&name;" or "&#digits;".
bool StartsCharacterReference(std::string_view text, std::size_t at) {
  // Tests the form only, not whether the name exists. "&#9758;" passes; "&#;" has no digits,
  // "&#x41;" has a letter after "#", and in "AT&T" the semicolon is lacking, so these fail.
  std::size_t i = at + 1;
  if (i < text.size() && text[i] == '#') {
    std::size_t first = ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i > first && i < text.size() && text[i] == ';';
  }
  if (i >= text.size() || !std::isalpha(static_cast<unsigned char>(text[i]))) return false;
  while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
  return i < text.size() && text[i] == ';';
}

// Put inside every "PARA" of a user's text by KeptWhole: a byte that valid UTF-8, and so every text
// read from a file, never holds.
constexpr char kKeep = '\xFF';

std::string WithoutKeepMarks(std::string text) {
  std::erase(text, kKeep);
  return text;
}

// Every "PARA" removed, ten times over, so that one formed by a removal goes too.
std::string WithoutParaMarkers(const std::string& text) {
  std::string cleared = text;
  // "PAPARARA" becomes "PARA" in the first round and is empty after the second.
  for (int level = 0; level < 10; ++level) cleared = vb::Replace(cleared, "PARA", "");
  // The marks go last; removed earlier, they would turn the user's own "PARA" back into a marker.
  return WithoutKeepMarks(cleared);
}

// True for an empty piece as well; a tab counts as text.
bool IsBlank(const std::string& piece) { return piece.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string out;
  AppendHtmlEscaped(out, text);
  return out;
}

namespace {
// The bytes that escaping looks at; every other byte is copied as it is, a run at a time.
constexpr std::array<bool, 256> kEscaped = [] {
  std::array<bool, 256> escaped{};
  for (unsigned char c : std::string_view("<>\"&")) escaped[c] = true;
  return escaped;
}();
}  // namespace

// Copies plain stretches whole and puts a replacement between them. The text must not be a view
// into out, because appending may move its storage.
void AppendHtmlEscaped(std::string& out, std::string_view text) {
  std::size_t run = 0;  // the start of the plain text not yet copied
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The cast matters: where char is signed, a byte above 127 would give a negative index.
    if (!kEscaped[static_cast<unsigned char>(c)]) continue;
    out.append(text.substr(run, i - run));
    run = i + 1;
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // Only "&" gets here. For a reference, just the "&" is added; the rest, such as "nbsp;", is
      // copied with the next run.
      default: out += StartsCharacterReference(text, i) ? "&" : "&amp;";
    }
  }
  out.append(text.substr(run));
}

void PrintSectionHeading(int32_t DocFile, int32_t TmpFile, int32_t HTMFile, const std::string& Text) {
  // The number goes into the plain and HTML headings; the DocFile heading is written without it.
  SectionNumber += 1;
  const std::string n = num::NumText(SectionNumber);
  if (TmpFile > 0) {
    files::WriteLine(TmpFile);
    files::WriteLine(TmpFile, n + ". " + Text);
    files::WriteLine(TmpFile);
  }
  if (DocFile > 0) {
    files::WriteLine(DocFile);
    files::WriteLine(DocFile, "\\h1" + Text);
  }
  if (HTMFile > 0) files::WriteLine(HTMFile, "<p><b>" + n + ". " + HtmlEscape(Text) + "</b><p><p>");
}

void PrintDocumentTitle(int32_t DocFile, int32_t TmpFile, int32_t HTMFile, const std::string& Text) {
  if (TmpFile > 0) {
    files::WriteLine(TmpFile, Text);
    files::WriteLine(TmpFile);
  }
  if (DocFile > 0) {
    files::WriteLine(DocFile, "\\ti\\ft" + Text);
    files::WriteLine(DocFile);
  }
  if (HTMFile > 0) files::WriteLine(HTMFile, "<b><big>" + HtmlEscape(Text) + "</big></b><p>");
}

// The plain file gets one line for each piece that is not blank, then an empty line. The other two
// get the text as one line with the markers cut out, so "onePARAtwo" becomes "onetwo" there.
void PrintParagraph(int32_t DocFile, int32_t TmpFile, int32_t HTMFile, const std::string& Text) {
  if (TmpFile > 0) {
    std::size_t from = 0;
    for (std::size_t at; (at = Text.find("PARA", from)) != std::string::npos; from = at + 4) {
      // The marks are dropped only after the split, when they can no longer expose a "PARA" to the
      // search.
      std::string piece = WithoutKeepMarks(Text.substr(from, at - from));
      if (!IsBlank(piece)) files::WriteLine(TmpFile, piece);
    }
    std::string last = WithoutKeepMarks(Text.substr(from));
    // Leaves the line open: the first WriteLine below ends it and the second makes the empty line.
    if (!IsBlank(last)) files::Write(TmpFile, last);
    files::WriteLine(TmpFile);
    files::WriteLine(TmpFile);
  }
  if (DocFile <= 0 && HTMFile <= 0) return;
  const std::string cleared = WithoutParaMarkers(Text);
  if (DocFile > 0) files::WriteLine(DocFile, cleared);
  if (HTMFile > 0) files::WriteLine(HTMFile, "<p><p>" + HtmlEscape(cleared));
}

// The mark splits the word in two, so neither the search nor the removal in PrintParagraph finds
// it.
std::string KeptWhole(std::string_view userText) {
  return vb::Replace(userText, "PARA", std::string("PA") + kKeep + "RA");
}

namespace {
std::string TwoDigits(int value) {
  std::string digits = num::NumText(value);
  return digits.size() < 2 ? "0" + digits : digits;
}
}  // namespace

std::string DateWithoutLeadingZero() {
  const platform::clock::WallTime now = platform::clock::Now();
  std::string year = num::NumText(now.year);
  while (year.size() < 4) year = "0" + year;
  std::string date = TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + year;
  // Only the month can lose a zero: "01-10-2013" becomes "1-10-2013", while October keeps its
  // "10".
  if (date[0] == '0') date.erase(0, 1);
  return date;
}

std::string TimeWithAmPm() {
  const platform::clock::WallTime now = platform::clock::Now();
  // Hours 0 and 12 both show as 12, and 15 shows as 3. Noon gets "p.m." below because 12 is not
  // less than 12.
  const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
  std::string time = TwoDigits(hour12) + ":" + TwoDigits(now.minute);
  if (time[0] == '0') time.erase(0, 1);
  return time + (now.hour < 12 ? " a.m." : " p.m.");
}

}  // namespace Module1

namespace PrintTableaux {

// Also opens the body, which CloseResultFiles ends when asked.
void PrintHtmlHead(int32_t HTMFile) {
  const std::string& color = Module1::HtmlShadingColor;
  auto line = [HTMFile](const std::string& text) { platform::files::WriteLine(HTMFile, text); };
  line("<HEAD>");
  line("<meta charset=\"utf-8\">");
  line(std::string("<title>Marlix ") + Module1::kVersion + " " +
       Module1::HtmlEscape(Module1::FileName + Module1::FileSuffix) + "</title>");
  line("<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">");
  line("<link rel=\"stylesheet\" type=\"text/css\" media=\"screen\" href=\"base.css\">");
  line("<style type=\"text/css\">");
  // Must come before the cl rules: cells carry "test" and one of those, and of two equally
  // specific rules the later wins.
  line(".test {background-color: white; border-style: solid; border-width: 0;}.cl1 {border-right-width: thin;}");
  line(".cl4 {border-right-width: 2px;border-right-color:gray;background-color: " + color + ";}");
  line(".cl8 {border-right-width: 2px;border-right-color:gray;background-color: white;}");
  line(".cl9 {background-color: " + color + ";}");
  line(".cl10 {background-color: white;}");
  line("</style>");
  line("</HEAD>");
  line("<body>");
}

}  // namespace PrintTableaux
