// The three result files of a run and the writers every report goes through: numbered section
// headings, document titles, paragraphs, the HTML head, and the date and time of report headers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The file numbers of a run's three result files (0 when not open).
struct ResultFileSet {
  int32_t TmpFile = 0;  // FileName & "DraftOutput.txt": plain text
  int32_t DocFile = 0;  // FileName & "QualityOutput.txt": text with word-processor codes
  int32_t HTMFile = 0;  // "ResultsFor" & FileName & ".htm"
};

namespace Module1 {

// Opens the three result files of the current file in OutputFolder (replacing them), in the
// order TmpFile, DocFile, HTMFile, sets SectionNumber to 0 and writes the HTML head.
// The folder must exist already. When one cannot be opened, none stays open.
ResultFileSet OpenResultFiles();
// Closes TmpFile, then DocFile, then HTMFile, writing "</BODY>" into it first when asked.
// Numbers of 0 or less are left alone. The three replace the previous files together: when one
// cannot be finished, all three are discarded and the fault goes on. Side files held back go with them.
void CloseResultFiles(const ResultFileSet& files, bool writeBodyEnd);

// A side file the run has finished (a tabbed listing, the latest values) takes its place with the
// run's result files: when CloseResultFiles puts those in place, or never, when the run ends early
// and DiscardHeldSideFiles throws it away with them.
void HoldSideFile(int32_t number);
void DiscardHeldSideFiles() noexcept;

// Raw writes into one result file: a number of 0 or less is skipped without error, any other
// number must be open. WritePiece leaves the line open; WriteLine ends it with CR LF.
void WritePiece(int32_t file, std::string_view piece);
void WriteLine(int32_t file, std::string_view line = {});

// Escapes a text for the HTML file: "<", ">" and '"' always, "&" unless it begins a character
// reference ("&nbsp;", "&#9758;"), so entities the program writes itself pass unchanged.
// Apply after the phonetic-font transliteration, to every piece that comes from the input.
std::string HtmlEscape(std::string_view text);
// The same, added to the end of `out`.
void AppendHtmlEscaped(std::string& out, std::string_view text);

// The writers take the file numbers in the order (DocFile, TmpFile, HTMFile) and skip a file
// whose number is 0 or less.
// Adds 1 to SectionNumber (whatever files are written), then writes the numbered heading.
void PrintSectionHeading(int32_t DocFile, int32_t TmpFile, int32_t HTMFile, const std::string& Text);
void PrintDocumentTitle(int32_t DocFile, int32_t TmpFile, int32_t HTMFile, const std::string& Text);
// "PARA" in Text breaks the line in the plain file and is removed from the other two.
void PrintParagraph(int32_t DocFile, int32_t TmpFile, int32_t HTMFile, const std::string& Text);
// A text of the user's (a file name, a constraint name, an input, a candidate) as a piece of a
// paragraph: PrintParagraph neither breaks it at "PARA" nor removes any. Use it nowhere else.
std::string KeptWhole(std::string_view userText);

// Today's date as 1-10-2013 (month without its leading zero, day with it, four-digit year).
std::string DateWithoutLeadingZero();
// The time on the 12-hour clock as 3:07 p.m. (12:05 a.m. just after midnight).
std::string TimeWithAmPm();

}  // namespace Module1

namespace PrintTableaux {

// Writes the head of the results page into HTMFile (no test of the number).
void PrintHtmlHead(int32_t HTMFile);

}  // namespace PrintTableaux
