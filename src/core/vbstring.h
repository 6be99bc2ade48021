// Character-based text operations on UTF-8 (lengths and positions count characters, not bytes),
// named as the program's procedures use them. Positions are 1-based.
#pragma once
#include <string>
#include <string_view>

namespace vb {

long Len(std::string_view s);
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
// From character `start` (1-based) to the end, or `length` characters.
std::string Mid(std::string_view s, long start);
std::string Mid(std::string_view s, long start, long length);
// Blanks (only " ") removed at both ends / the left / the right.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
// ASCII and Latin-1 letters.
std::string LCase(std::string_view s);
std::string UCase(std::string_view s);
// 1-based character position of `what` in `s` from character `start`, 0 when absent.
long InStr(std::string_view s, std::string_view what, long start = 1);
std::string Space(long n);
std::string Replace(std::string_view s, std::string_view what, std::string_view with);
// The Windows-1252 character of an 8-bit code (Chr(9) is a tab, Chr(174) is "®").
std::string Chr(int code);
// The code of the first character: its Windows-1252 code when it has one, else its code point.
int Asc(std::string_view s);

}  // namespace vb
