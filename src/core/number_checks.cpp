/*
 * Tells whether a typed text is a number by moving an index over its bytes and asking whether it
 * reached the end; nothing is converted here. The single-digit test and the padding count
 * characters through vb instead, so their positions and widths also hold for multi-byte text. No
 * state is kept between calls.
 */
#include "core/number_checks.h"

#include <cmath>

#include "core/vbstring.h"
#include "platform/fault.h"

namespace Module1 {
namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Non-ASCII bytes are never digits, points or signs, so the checks below may walk bytes.
bool IsWellFormedNumber(std::string_view text) {
  if (text.empty()) return false;
  std::size_t i = text[0] == '-' ? 1 : 0;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i < text.size()) {
    while (i < text.size() && text[i] == '.') ++i;
    if (i == text.size()) return false;  // a trailing point
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  // A character that fits nowhere stops the walk early: "1.2.3" halts at its second point with i =
  // 3, short of 5.
  return i == text.size();
}

bool IsPlainDecimal(std::string_view text) {
  if (text.empty()) return false;
  std::size_t i = text[0] == '-' ? 1 : 0;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == text.size()) return true;
  if (text[i] != '.') return false;
  for (++i; i < text.size(); ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

bool IsDigitAt(std::string_view text, int16_t position) {
  if (position < 1) platform::Raise(platform::err::InvalidProcedureCall, "Invalid procedure call or argument");
  if (position > vb::Len(text)) return false;
  const std::string c = vb::Mid(text, position, 1);
  return c.size() == 1 && IsDigit(c[0]);
}

std::string PadWithBlanks(std::string_view value, int32_t width) {
  const long length = vb::Len(value);
  return length >= width ? std::string(value) : std::string(value) + vb::Space(width - length);
}

double Factorial(int32_t N) {
  double product = 1;
  for (int32_t i = 2; i <= N; ++i) {
    product *= i;
    // Tested after each product, so the loop ends at the first overflow: 170! still fits, and
    // multiplying it by 171 gives infinity.
    if (!std::isfinite(product)) return -1;
  }
  return product;
}

}  // namespace Module1
