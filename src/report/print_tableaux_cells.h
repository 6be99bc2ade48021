// Small pieces shared by the tableau printers: count texts and the padded cells of the plain file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace PrintTableaux::cells {

// The decimal text of a count, without blanks ("7", "12", "-1").
std::string CountText(int32_t count);
std::string Blanks(long n);  // none when n <= 0

// The violation marks of a count (ViolationMarks), onto `out`.
void AppendMarks(std::string& out, int32_t count);

// A non-empty cell of a plain column `width` wide: Int(width / 2) - d blanks, the count's text,
// then `width` - Int(width / 2) blanks (d = the text's length).
std::string PlainCount(int32_t count, long width);
void AppendPlainCount(std::string& out, int32_t count, long width);  // the same, onto `out`
// A cell that is not fatal, onto `out`: `width` blanks for no violations, else the count as above.
void AppendPlainCell(std::string& out, int32_t count, long width);
// The fatal cell: as above with `mark` after the text and one blank fewer after it.
std::string PlainFatalCount(int32_t count, long width, std::string_view mark);
void AppendPlainFatalCount(std::string& out, int32_t count, long width, std::string_view mark);
// The marks of a fatal violation: a count of 0..9 as asterisks with `mark` after the one that
// exceeds the winner's count; any other count as its text followed by `mark`.
std::string FatalMarks(int32_t rivalCount, int32_t winnerCount, std::string_view mark);

// A text from the input, made safe for the HTML file.
std::string Html(std::string_view text);

}  // namespace PrintTableaux::cells
