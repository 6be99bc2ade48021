/*
 * Turns file bytes into UTF-8 and converts between UTF-8, code points and single Windows-1252
 * codes. DecodeFileBytes looks for a UTF-16 byte-order mark first; without one it keeps the
 * sequences that Utf8SequenceAt accepts and sends each rejected byte through Cp1252Char.
 * Utf8FromCodePoint is the encoder that the UTF-16, Windows-1252 and code-point paths share.
 * Strict checking lives in Utf8SequenceAt, while CodePoints is lenient and gives a result for any
 * input.
 */
#include "platform/text.h"

namespace platform::text {

namespace {
// 0x80..0x9F of Windows-1252; its five undefined codes keep their own value.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

namespace {
// The length of the valid UTF-8 sequence that starts at i, or 0 when none does.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
  // The caller makes sure that i is inside the string.
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  std::size_t len;
  char32_t cp;
  // The lead byte gives the length and the top bits: 0xE2 means three bytes and starts cp at 0x02.
  // A continuation byte, or one from 0xF8 up, matches no pattern and gives 0.
  if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
  else return 0;
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // Refuses a code point written in more bytes than it needs (0xC0 0x80 would give 0), one beyond
  // 0x10FFFF, and the surrogates, which belong to UTF-16 only.
  if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return len;
}
}  // namespace

bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = Utf8SequenceAt(s, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

// Expects a code point of at most 0x10FFFF. 0x20AC takes the three-byte branch and gives E2 82 AC.
std::string Utf8FromCodePoint(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::u32string CodePoints(std::string_view s) {
  std::u32string out;
  // Enough for any input, since each code point uses up at least one byte.
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    ++i;
    // A sequence cut short ends at the first byte that is not a continuation, and that byte is
    // then read as the start of the next character.
    for (int k = 1; k < length && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; ++k, ++i)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    out += cp;
  }
  return out;
}

std::string Utf8FromCodePoints(std::u32string_view cps) {
  std::string out;
  for (char32_t cp : cps) out += Utf8FromCodePoint(cp);
  return out;
}

std::string Cp1252Char(unsigned char code) {
  // Outside this range the code and the Unicode code point are the same number, so 0xE9 gives
  // U+00E9.
  if (code >= 0x80 && code < 0xA0) return Utf8FromCodePoint(kHigh[code - 0x80]);
  return Utf8FromCodePoint(code);
}

namespace {
// Text saved as "Unicode text" by spreadsheet programs: UTF-16 behind its byte-order mark.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  auto unit = [&](std::size_t i) -> char32_t {
    unsigned char a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  // Starts behind the two-byte mark. An odd byte at the end makes no unit and is dropped.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    char32_t cp = unit(i);
    // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A high half without its low
    // half becomes U+FFFD, and the unit after it is read on its own in the next turn.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
      char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      } else {
        cp = 0xFFFD;
      }
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    out += Utf8FromCodePoint(cp);
  }
  return out;
}
}  // namespace

std::string DecodeFileBytes(std::string&& bytes) {
  // A file in UTF-8 throughout (plain ASCII is) is its own text.
  const bool utf16 = bytes.size() >= 2 && ((static_cast<unsigned char>(bytes[0]) == 0xFF &&
                                             static_cast<unsigned char>(bytes[1]) == 0xFE) ||
                                            (static_cast<unsigned char>(bytes[0]) == 0xFE &&
                                             static_cast<unsigned char>(bytes[1]) == 0xFF));
  // Moving hands the buffer back without a copy. A UTF-8 byte-order mark is itself a valid
  // sequence, so it stays in the text.
  if (!utf16 && IsValidUtf8(bytes)) return std::move(bytes);
  return DecodeFileBytes(std::string_view(bytes));
}

std::string DecodeFileBytes(std::string_view bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
    return DecodeUtf16(bytes, false);
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE && static_cast<unsigned char>(bytes[1]) == 0xFF)
    return DecodeUtf16(bytes, true);
  // Sequence by sequence, so one stray Windows-1252 byte does not turn a UTF-8 file into mojibake.
  std::string out;
  // A Windows-1252 byte can grow to two or three bytes; the extra quarter is only an estimate, and
  // the string grows further when needed.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (std::size_t i = 0; i < bytes.size();) {
    // Plain ASCII, the bulk of most files, goes over as it is.
    std::size_t ascii = i;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    if (ascii > i) {
      out.append(bytes.substr(i, ascii - i));
      i = ascii;
      continue;
    }
    std::size_t len = Utf8SequenceAt(bytes, i);
    if (len == 0) {
      // Only one byte is used up, so the byte after it is tested afresh as a possible start of a
      // sequence.
      out += Cp1252Char(static_cast<unsigned char>(bytes[i]));
      ++i;
    } else {
      out.append(bytes.substr(i, len));
      i += len;
    }
  }
  return out;
}

}  // namespace platform::text
