/*
 * Tests a text or builds a new string from it, keeping no state between calls: lengths and cuts go
 * through the vb functions, which count characters, while tabs, line breaks and digits are looked
 * for byte by byte, which suits UTF-8 because the bytes of a multi-byte character are 0x80 or
 * above.
 */
#include "core/text_helpers.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/vbstring.h"

namespace Form1 {

bool FaithfulnessConstraint(std::string_view MyConstraint) {
  const std::string start = vb::LCase(vb::Left(MyConstraint, 3));
  // Each prefix has exactly three characters, the length of the cut, because the test is for
  // equality; a shorter name matches none of them.
  for (const char* prefix : {"ide", "fai", "id(", "max", "dep", "map", "*ma"})
    if (start == prefix) return true;
  return vb::Left(MyConstraint, 2) == "F:";
}

}  // namespace Form1

namespace s {

std::string OnOneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The CR of a pair is dropped and its LF gives the one blank; a CR on its own becomes a blank
    // itself.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    line += text[i] == '\r' || text[i] == '\n' || text[i] == '\t' ? ' ' : text[i];
  }
  return line;
}

std::string TextBeforeFirstTab(std::string_view text) {
  return std::string(text.substr(0, text.find('\t')));
}

std::string TextAfterFirstTab(std::string_view text) {
  std::size_t tab = text.find('\t');
  return tab == std::string_view::npos ? std::string() : std::string(text.substr(tab + 1));
}

bool ConsistsOfDigits(std::string_view text) {
  const std::string trimmed = vb::Trim(text);
  return std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string BlankIfZero(double number) { return number == 0 ? std::string() : num::StrNum(number); }

std::string PadLeftToWidth(std::string_view value, int32_t width) {
  const long length = vb::Len(value);
  return length >= width ? std::string(value) : vb::Space(width - length) + std::string(value);
}

std::string Excerpt(std::string_view text, long characters) {
  const bool cut = vb::Len(text) > characters;
  std::string shown = cut ? vb::Left(text, characters) : std::string(text);
  // Without the cast, a signed char would make UTF-8 bytes negative and turn them into "?".
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return cut ? shown + "..." : shown;
}

int32_t LongestStringLength(const platform::Array1<std::string>& texts) {
  int32_t longest = 0;
  for (int i = 1; i <= texts.UBound(); ++i) longest = std::max(longest, static_cast<int32_t>(vb::Len(texts(i))));
  return longest;
}

}  // namespace s
