// Number texts, built here once and used everywhere; independent of any locale.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace num {

// Shortest decimal text, at most 15 significant digits, no zero before the point:
// 2 -> "2", 0.5 -> ".5", -0.25 -> "-.25"; exponent form for extreme values ("1E+15", "1.5E-07").
std::string NumText(double x);
// NumText with a zero before a leading point and no blanks: .5 -> "0.5", -.25 -> "-0.25", 3 -> "3".
std::string CStr(double x);
// NumText with a blank in place of a plus sign: 2 -> " 2", -2 -> "-2".
std::string StrNum(double x);
// A number as an item of a printed line: a blank (or "-") before it and a blank after: " 2 ", "-2 ".
std::string PrintItem(double x);
// A number by a format pattern of the kinds the reports use ("##,##0.000", "0.000", "0.00", "#.###" ...).
std::string Format(double x, std::string_view pattern);
// The learners' two report forms: "##,##0.000" (2500 -> "2,500.000", -12 -> "-12.000"), and a whole
// number as "########" padded in front to 8 characters (0 -> eight blanks; longer texts stay whole).
std::string ThreeDecPlaces(double x);
std::string Int8(int32_t x);
// The leading decimal number of a text: blanks skipped, optional sign, "." as the point, optional
// exponent; 0 when the text does not begin with a number ("3 apples" -> 3, ".5" -> .5).
double Val(std::string_view text);
// Val without its fault, for numbers the user wrote into a file: nothing when the leading number
// is too large for a double ("1e400", a run of 400 digits), where Val faults.
std::optional<double> ValInRange(std::string_view text);
// True when Val finds a number at the start of the text: "3 apples", " -.5", "1e400"; not "", "-",
// ".", "e5", "inf" or "NaN".
bool BeginsWithNumber(std::string_view text);
// Rounds to the nearest whole number, halves to the even one; fault 6 when it does not fit.
int32_t CLng(double x);
int16_t CInt(double x);
// Rounds to `digits` decimals, halves to even.
double Round(double x, int digits = 0);

}  // namespace num
