// Tests that a typed text is a number before it is converted, and small formatters.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Module1 {

// An optional "-", digits, and optionally a run of points followed by at least one digit.
// "-" alone counts; "5.", "1.2.3", "+3", "1e5" and texts with blanks do not.
bool IsWellFormedNumber(std::string_view text);
// An optional "-", digits, and at most one "." anywhere among them ("-", "." and "5." count).
bool IsPlainDecimal(std::string_view text);
// True when the character at `position` (from 1) is a digit 0-9; False beyond the end.
// Fault 5 for a position below 1.
bool IsDigitAt(std::string_view text, int16_t position);
// Blanks appended up to `width` characters; a longer value is returned unchanged.
std::string PadWithBlanks(std::string_view value, int32_t width);
// N! in double precision; 1 for N < 2; -1 when it exceeds the range of a double (N >= 171).
double Factorial(int32_t N);

}  // namespace Module1
