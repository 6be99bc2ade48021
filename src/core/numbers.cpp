#include "core/numbers.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "platform/fault.h"

// Everything here goes through std::to_chars / std::from_chars, which never look at a locale.

namespace num {
namespace {

// The fifteen significant digits of a finite, non-zero |x| (trailing zeros dropped) and the
// decimal exponent of the first one: x = d.ddd * 10^exponent.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits FifteenDigits(double x) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
  std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));  // "d.ddddddddddddddde+XX"
  std::size_t e = s.find('e');
  Digits d;
  d.digits.push_back(s[0]);
  d.digits.append(s.substr(2, e - 2));
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), d.exponent);
  return d;
}

std::string NotFinite(double x) {
  if (std::isnan(x)) return "NaN";
  return x < 0 ? "-Inf" : "Inf";
}

// Fixed-point digits of |x| rounded to `decimals` places (exact halves to even).
std::string Fixed(double x, int decimals) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

}  // namespace

// Plain decimal for 1E-05 <= |x| < 1E+15 (after rounding to 15 digits), as classic BASIC prints
// doubles; outside that range the exponent form with at least two exponent digits.
std::string NumText(double x) {
  if (!std::isfinite(x)) return NotFinite(x);
  if (x == 0) return "0";
  // Whole numbers below 10^15 have all their digits among the fifteen: written as they are.
  if (std::fabs(x) < 1e15 && x == std::trunc(x)) return std::to_string(static_cast<long long>(x));
  Digits d = FifteenDigits(x);
  std::string out = x < 0 ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent >= 15 || d.exponent < -5) {
    out += d.digits[0];
    if (n > 1) out += "." + d.digits.substr(1);
    out += d.exponent < 0 ? "E-" : "E+";
    int e = std::abs(d.exponent);
    if (e < 10) out += '0';
    out += std::to_string(e);
  } else if (d.exponent >= 0) {
    if (n <= d.exponent + 1) {
      out += d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - n), '0');
    } else {
      out += d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
             d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
    }
  } else {
    out += "." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  }
  return out;
}

std::string CStr(double x) {
  std::string t = NumText(x);
  const std::size_t point = t[0] == '-' ? 1 : 0;
  if (t.size() > point && t[point] == '.') t.insert(point, "0");
  return t;
}

std::string StrNum(double x) {
  std::string t = NumText(x);
  return t[0] == '-' ? t : " " + t;
}

std::string PrintItem(double x) { return StrNum(x) + " "; }

// Patterns of "#", "0", "," and at most one ".": a "0" before the point is a digit always shown,
// a "#" one shown only when needed; after the point "0"s are fixed decimals and "#"s optional
// ones; a "," anywhere before the point groups the digits by thousands. Exact halves go to the
// even digit. Two choices of ours: no point is written when no decimal is left ("0.###" of 2
// gives "2"), and a result that rounds to zero carries no minus sign.
std::string Format(double x, std::string_view pattern) {
  if (!std::isfinite(x)) return NotFinite(x);
  std::size_t point = pattern.find('.');
  std::string_view intPat = pattern.substr(0, point);
  std::string_view fracPat = point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  int minInt = 0, fixedDecimals = 0, optionalDecimals = 0;
  bool grouping = false;
  for (char c : intPat) {
    if (c == '0') ++minInt;
    if (c == ',') grouping = true;
  }
  for (char c : fracPat) {
    if (c == '0') ++fixedDecimals;
    if (c == '#') ++optionalDecimals;
  }
  std::string fixed = Fixed(x, fixedDecimals + optionalDecimals);
  std::size_t dot = fixed.find('.');
  std::string intDigits = fixed.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : fixed.substr(dot + 1);
  while (static_cast<int>(frac.size()) > fixedDecimals && frac.back() == '0') frac.pop_back();

  std::size_t firstNonZero = intDigits.find_first_not_of('0');
  intDigits = firstNonZero == std::string::npos ? "" : intDigits.substr(firstNonZero);
  if (static_cast<int>(intDigits.size()) < minInt)
    intDigits.insert(0, static_cast<std::size_t>(minInt) - intDigits.size(), '0');
  if (grouping) {
    for (int i = static_cast<int>(intDigits.size()) - 3; i > 0; i -= 3)
      intDigits.insert(static_cast<std::size_t>(i), ",");
  }
  bool zero = fixed.find_first_not_of("0.") == std::string::npos;
  std::string out = (x < 0 && !zero) ? "-" : "";
  out += intDigits;
  if (!frac.empty()) out += "." + frac;
  return out;
}

std::string ThreeDecPlaces(double x) { return Format(x, "##,##0.000"); }

std::string Int8(int32_t x) {
  std::string digits = Format(x, "########");
  return digits.size() >= 8 ? digits : std::string(8 - digits.size(), ' ') + digits;
}

namespace {

// Where the leading number of a text lies: `start` after the blanks and the sign, `end` after the
// last character that belongs to it; `digits` 0 when the text does not begin with a number.
struct LeadingNumber {
  bool negative = false;
  std::size_t start = 0, end = 0, digits = 0;
};

LeadingNumber FindLeadingNumber(std::string_view text) {
  LeadingNumber n;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) n.negative = text[i++] == '-';
  n.start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++n.digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++n.digits;
  }
  n.end = i;
  if (n.digits > 0 && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
      n.end = j;
    }
  }
  return n;
}

}  // namespace

std::optional<double> ValInRange(std::string_view text) {
  const LeadingNumber n = FindLeadingNumber(text);
  if (n.digits == 0) return 0.0;
  // from_chars takes no "+" in the exponent.
  std::string number(text.substr(n.start, n.end - n.start));
  std::size_t plus = number.find("+");
  if (plus != std::string::npos) number.erase(plus, 1);
  double value = 0;
  auto r = std::from_chars(number.data(), number.data() + number.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: the first overflows, the second is 0.
    std::size_t e = number.find_first_of("eE");
    std::string mantissa = number.substr(0, e);
    std::size_t lead = mantissa.find_first_of("123456789");
    std::size_t dotPos = mantissa.find('.');
    if (dotPos == std::string::npos) dotPos = mantissa.size();
    long magnitude = static_cast<long>(dotPos) - static_cast<long>(lead);  // digits before the point
    long exponent = 0;
    if (e != std::string::npos) {
      std::string_view ex(number.data() + e + 1, number.size() - e - 1);
      bool neg = !ex.empty() && ex[0] == '-';
      if (neg) ex.remove_prefix(1);
      for (char c : ex) exponent = exponent > 100000 ? exponent : exponent * 10 + (c - '0');
      if (neg) exponent = -exponent;
    }
    if (magnitude + exponent > 0) return std::nullopt;
    value = 0;
  }
  return n.negative ? -value : value;
}

double Val(std::string_view text) {
  const std::optional<double> value = ValInRange(text);
  if (!value) platform::Raise(platform::err::Overflow, "Overflow");
  return *value;
}

bool BeginsWithNumber(std::string_view text) { return FindLeadingNumber(text).digits > 0; }

namespace {
double RoundHalfEven(double x) {
  double f = std::floor(x);
  double diff = x - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  return std::fmod(f, 2) == 0 ? f : f + 1;
}
}  // namespace

int32_t CLng(double x) {
  if (std::isnan(x)) platform::Raise(platform::err::Overflow, "Overflow");
  double r = RoundHalfEven(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) platform::Raise(platform::err::Overflow, "Overflow");
  return static_cast<int32_t>(r);
}

int16_t CInt(double x) {
  if (std::isnan(x)) platform::Raise(platform::err::Overflow, "Overflow");
  double r = RoundHalfEven(x);
  if (!(r >= -32768.0 && r <= 32767.0)) platform::Raise(platform::err::Overflow, "Overflow");
  return static_cast<int16_t>(r);
}

// Rounds the decimal value of x, so 2.675 (stored a little below) gives 2.67 and 0.125 gives .12.
double Round(double x, int digits) {
  if (digits < 0) platform::Raise(platform::err::InvalidProcedureCall, "Invalid procedure call or argument");
  if (!std::isfinite(x) || x == 0) return x;
  if (digits > 300) return x;
  std::string fixed = Fixed(x, digits);
  double value = 0;
  std::from_chars(fixed.data(), fixed.data() + fixed.size(), value);
  return x < 0 ? -value : value;
}

}  // namespace num
