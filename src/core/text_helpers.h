// Small shared text helpers and the faithfulness test by constraint name.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/array.h"

namespace Form1 {
// True when the name begins with "ide", "fai", "id(", "max", "dep", "map" or "*ma" in any case,
// or with "F:" exactly as written.
bool FaithfulnessConstraint(std::string_view MyConstraint);
}  // namespace Form1

namespace s {
// The text on one line: every tab, line break or CR LF pair becomes one blank, so that the text cannot
// split the rows and columns of a file written from it.
std::string OnOneLine(std::string_view text);
// The text before the first tab (all of it when there is none).
std::string TextBeforeFirstTab(std::string_view text);
// The text after the first tab ("" when there is none).
std::string TextAfterFirstTab(std::string_view text);
// True when the text, trimmed of blanks, holds only the digits 0-9 (also when nothing is left).
bool ConsistsOfDigits(std::string_view text);
// "" for 0, else the number with a blank before a non-negative value: " 3", "-2".
std::string BlankIfZero(double number);
// Blanks in front up to `width` characters; a longer value is never cut.
std::string PadLeftToWidth(std::string_view value, int32_t width);
// A text found in a file as a message quotes it: control characters shown as "?", and a text of
// more than `characters` characters cut there, with "..." after it.
std::string Excerpt(std::string_view text, long characters);
// The largest character count among entries 1..UBound (entry 0 is not looked at).
int32_t LongestStringLength(const platform::Array1<std::string>& texts);
}  // namespace s
