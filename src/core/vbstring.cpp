/*
 * Offers the classic BASIC string functions over UTF-8 text, with positions counted from 1 and in
 * characters, not bytes. The cutting functions turn a character position into a byte offset by
 * walking from the start, so their cost grows with the text. The case functions decode each
 * character, map it and encode it again. A position past the end gives an empty or shorter result,
 * while one below 1 raises a fault.
 */
#include "core/vbstring.h"

#include "platform/fault.h"
#include "platform/text.h"

namespace vb {

namespace {
// In UTF-8 every byte of a character after its first has the form 10xxxxxx; skipping these is what
// makes Len count C3 A9 as one character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of character index `k` (0-based), or s.size() when past the end.
std::size_t ByteOffset(std::string_view s, long k) {
  std::size_t i = 0;
  while (k > 0 && i < s.size()) {
    ++i;
    while (i < s.size() && IsContinuation(s[i])) ++i;
    --k;
  }
  return i;
}

// Moves i past the character it reads, which drives the loop in MapLetters and gives Asc the byte
// length. C3 A9 becomes (0x03 << 6) | 0x29 = 0xE9. A text that ends inside a character ends the
// loop early.
char32_t DecodeAt(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  ++i;
  for (int k = 1; k < len && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return cp;
}

template <class F>
std::string MapLetters(std::string_view s, F f) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) out += platform::text::Utf8FromCodePoint(f(DecodeAt(s, i)));
  return out;
}
}  // namespace

long Len(std::string_view s) {
  long n = 0;
  for (char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::string Left(std::string_view s, long n) {
  if (n < 0) platform::Raise(platform::err::InvalidProcedureCall, "Left with a negative length");
  return std::string(s.substr(0, ByteOffset(s, n)));
}

std::string Right(std::string_view s, long n) {
  if (n < 0) platform::Raise(platform::err::InvalidProcedureCall, "Right with a negative length");
  long len = Len(s);
  if (n >= len) return std::string(s);
  return std::string(s.substr(ByteOffset(s, len - n)));
}

std::string Mid(std::string_view s, long start) {
  if (start < 1) platform::Raise(platform::err::InvalidProcedureCall, "Mid from a position below 1");
  return std::string(s.substr(ByteOffset(s, start - 1)));
}

std::string Mid(std::string_view s, long start, long length) {
  if (start < 1 || length < 0) platform::Raise(platform::err::InvalidProcedureCall, "Mid with a bad position or length");
  std::size_t from = ByteOffset(s, start - 1);
  std::string_view rest = s.substr(from);
  return std::string(rest.substr(0, ByteOffset(rest, length)));
}

std::string LTrim(std::string_view s) {
  std::size_t i = s.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
  std::size_t i = s.find_last_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(s.substr(0, i + 1));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string LCase(std::string_view s) {
  return MapLetters(s, [](char32_t c) -> char32_t {
    // Accented Latin-1 capitals also lie 32 below their small letters, so 0xC9 becomes 0xE9; 0xD7
    // is the multiplication sign and has no case.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    return c;
  });
}

std::string UCase(std::string_view s) {
  return MapLetters(s, [](char32_t c) -> char32_t {
    // 0xF7 is the division sign. 0xDF and 0xFF stay outside the range because no capital of theirs
    // lies 32 lower.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    return c;
  });
}

long InStr(std::string_view s, std::string_view what, long start) {
  if (start < 1) platform::Raise(platform::err::InvalidProcedureCall, "InStr from a position below 1");
  std::size_t from = ByteOffset(s, start - 1);
  if (from > s.size()) return 0;
  std::size_t at = s.find(what, from);
  if (at == std::string_view::npos) return 0;
  // The match is found in bytes, so the characters before it are counted: after one two-byte
  // letter the match is at byte 2, and the result is 2.
  return Len(s.substr(0, at)) + 1;
}

std::string Space(long n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

std::string Replace(std::string_view s, std::string_view what, std::string_view with) {
  // An empty search text would match at i again and again without moving it, and the loop would
  // never end.
  if (what.empty()) return std::string(s);
  std::string out;
  std::size_t i = 0;
  for (;;) {
    std::size_t at = s.find(what, i);
    if (at == std::string_view::npos) break;
    out.append(s.substr(i, at - i));
    out.append(with);
    // The search goes on behind the match, so inserted text is not searched again: replacing "aa"
    // by "b" in "aaa" gives "ba".
    i = at + what.size();
  }
  out.append(s.substr(i));
  return out;
}

std::string Chr(int code) {
  if (code < 0 || code > 255) platform::Raise(platform::err::InvalidProcedureCall, "Chr of " + std::to_string(code));
  return platform::text::Cp1252Char(static_cast<unsigned char>(code));
}

int Asc(std::string_view s) {
  if (s.empty()) platform::Raise(platform::err::InvalidProcedureCall, "Asc of an empty text");
  std::size_t i = 0;
  char32_t cp = DecodeAt(s, i);
  // Windows-1252 places characters with larger code points here, so they are found by comparison:
  // the euro sign, U+20AC, gives 128 and not 8364.
  for (int code = 128; code < 160; ++code)
    if (platform::text::Cp1252Char(static_cast<unsigned char>(code)) == std::string(s.substr(0, i))) return code;
  return static_cast<int>(cp);
}

}  // namespace vb
