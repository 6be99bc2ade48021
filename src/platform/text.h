// Text is UTF-8 everywhere; a byte of a file that is not part of a valid UTF-8 sequence is read as
// Windows-1252.
#pragma once
#include <string>
#include <string_view>

namespace platform::text {

bool IsValidUtf8(std::string_view bytes);
// The whole file's bytes as UTF-8: UTF-16 behind a byte-order mark is decoded; otherwise valid UTF-8
// sequences are kept and every other byte is decoded as Windows-1252.
std::string DecodeFileBytes(std::string_view bytes);
std::string DecodeFileBytes(std::string&& bytes);  // the same text; bytes already UTF-8 are kept
// The Windows-1252 character of an 8-bit code, in UTF-8 (codes below 128 are ASCII).
std::string Cp1252Char(unsigned char code);
// A code point in UTF-8.
std::string Utf8FromCodePoint(char32_t cp);
// UTF-8 text as code points; a byte that begins no character stands for itself.
std::u32string CodePoints(std::string_view utf8);
std::string Utf8FromCodePoints(std::u32string_view cps);

}  // namespace platform::text
