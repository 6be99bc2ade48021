/*
 * Checks how numbers become text and text becomes numbers in namespace num, plus the rounding and
 * overflow rules both directions share. Tables of a value and its exact expected text drive the
 * formatting tests, and the reading tests compare doubles exactly. Conversions that cannot hold
 * their result are expected to throw platform::Fault with the Overflow number. The last test
 * repeats a few checks under a locale with a decimal comma, which is process-wide state that its
 * fixture has to put back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/numbers.h"
#include "platform/fault.h"
#include "platform/process.h"
#include "support/fixture.h"

namespace {

// Used for two forms that differ for fractions: the NumText table has ".5" where the CStr table
// has "0.5".
struct TextCase {
  double x;
  const char* text;
};

// The shortest decimal form: no zero before the point, at most 15 significant digits,
// exponent form outside 1E-05 <= |x| < 1E+15.
const std::vector<TextCase> kNumTexts = {
    {0, "0"},
    {-0.0, "0"},
    {2, "2"},
    {-2, "-2"},
    {0.5, ".5"},
    {-0.5, "-.5"},
    {-0.25, "-.25"},
    {1.5, "1.5"},
    {100, "100"},
    {2500.125, "2500.125"},
    {0.002, ".002"},
    {0.1 + 0.2, ".3"},
    {1.0 / 3, ".333333333333333"},
    {2.0 / 3, ".666666666666667"},
    {123456789012345.0, "123456789012345"},
    {1234567890123456.0, "1.23456789012346E+15"},
    {999999999999999.0, "999999999999999"},
    {999999999999999.9, "1E+15"},
    {1e15, "1E+15"},
    {-1e15, "-1E+15"},
    {1e100, "1E+100"},
    {1.5e-7, "1.5E-07"},
    {-1.5e-7, "-1.5E-07"},
    {0.00001, ".00001"},
    {0.000012345, ".000012345"},
    {0.000001, "1E-06"},
    {7.257415615307994e306, "7.25741561530799E+306"},
    {1.7976931348623157e308, "1.79769313486232E+308"},
};

// One table serves three functions, because each form builds on the one before. For 0.5, NumText
// gives ".5", StrNum puts a blank where a minus would stand, " .5", and PrintItem adds a closing
// blank, " .5 ". Negative numbers keep the minus in that first place, so -2 prints as "-2 ".
// Negative zero has the text "0" and so gets the blank.
TEST(NumbersTest, NumTextStrNumAndPrintItem) {
  for (const auto& c : kNumTexts) {
    std::string t = c.text;
    std::string blank = t[0] == '-' ? t : " " + t;
    EXPECT_EQ(num::NumText(c.x), t) << c.x;
    EXPECT_EQ(num::StrNum(c.x), blank) << c.x;
    EXPECT_EQ(num::PrintItem(c.x), blank + " ") << c.x;
  }
  EXPECT_EQ(num::PrintItem(2), " 2 ");
  EXPECT_EQ(num::PrintItem(0.5), " .5 ");
  EXPECT_EQ(num::PrintItem(-2), "-2 ");
}

TEST(NumbersTest, CStrPutsAZeroBeforeThePoint) {
  const std::vector<TextCase> cases = {{0, "0"},       {3, "3"},         {0.5, "0.5"},          {-0.25, "-0.25"},
                                       {1.5, "1.5"},   {0.002, "0.002"}, {1.5e-7, "1.5E-07"},   {-2, "-2"},
                                       {1e15, "1E+15"}};
  for (const auto& c : cases) EXPECT_EQ(num::CStr(c.x), c.text) << c.x;
}

struct FormatCase {
  double x;
  const char* pattern;
  const char* text;
};

const std::vector<FormatCase> kFormats = {
    // Three decimals with thousands separators.
    {100, "##,##0.000", "100.000"},
    {2500, "##,##0.000", "2,500.000"},
    {0.25, "##,##0.000", "0.250"},
    {-12, "##,##0.000", "-12.000"},
    {-3.25, "##,##0.000", "-3.250"},
    {1234567.8916, "##,##0.000", "1,234,567.892"},
    {-1234567, "##,##0.000", "-1,234,567.000"},
    {999.9996, "##,##0.000", "1,000.000"},
    {-0.0001, "##,##0.000", "0.000"},
    {0.0625, "##,##0.000", "0.062"},   // an exact half goes to the even digit
    {0.1875, "##,##0.000", "0.188"},
    // The decimal-places patterns.
    {1234.5678, "##,##0.000", "1,234.568"},
    {0.5, "##,##0.000", "0.500"},
    {1234.5678, "##,##0", "1,235"},
    {2.5, "##,##0", "2"},
    {3.5, "##,##0", "4"},
    {0.4, "##,##0", "0"},
    {1234.5678, "##,##0.0", "1,234.6"},
    {1234.5678, "##,##0.00", "1,234.57"},
    {0.123456789012, "##,##0.0000000000", "0.1234567890"},
    {1e20, "##,##0", "100,000,000,000,000,000,000"},
    // Digits only, none for zero.
    {2000, "########", "2000"},
    {0, "########", ""},
    {123456789, "########", "123456789"},
    // Optional decimals.
    {0.5, "#.###", ".5"},
    {0.99985, "0.######", "0.99985"},
    {0.5, "0.###", "0.5"},
    {2, "0.###", "2"},
    {0.9984999, "0.###", "0.998"},
    {1.25, "0.00", "1.25"},
    {7, "0.000", "7.000"},
};

TEST(NumbersTest, FormatPatterns) {
  for (const auto& c : kFormats)
    EXPECT_EQ(num::Format(c.x, c.pattern), c.text) << c.x << " " << c.pattern;
}

TEST(NumbersTest, TheLearnersReportForms) {
  struct Case {
    double x;
    const char* text;
  };
  // 1.0f / 60 is computed in single precision and then widened, so a value slightly off the double
  // quotient must still print as 0.017.
  for (const Case& c : std::vector<Case>{{100, "100.000"}, {2500, "2,500.000"}, {0.25, "0.250"}, {-12, "-12.000"},
                                         {-3.25, "-3.250"}, {1.0f / 60, "0.017"}})
    EXPECT_EQ(num::ThreeDecPlaces(c.x), c.text) << c.x;
  struct WholeCase {
    int32_t x;
    const char* text;
  };
  // The result is right-aligned in eight places. Zero gives eight blanks rather than a digit, and
  // nine digits come out whole, one place wider than the column.
  for (const WholeCase& c : std::vector<WholeCase>{
           {2000, "    2000"}, {0, "        "}, {12345678, "12345678"}, {123456789, "123456789"}, {7, "       7"}})
    EXPECT_EQ(num::Int8(c.x), c.text) << c.x;
}

TEST(NumbersTest, ValReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // Reading stops at the first character that cannot continue the number, and nothing readable
  // gives 0. An exponent without digits is dropped, so "2e+" is 2. A blank after the sign ends the
  // attempt, so "- 3" is 0, and a number too small for a double becomes 0 without a fault.
  const std::vector<Case> cases = {
      {"3 apples", 3}, {".5", 0.5},     {"  -2.5", -2.5}, {"+4", 4},      {"1e3", 1000},
      {"1.5E-2x", 0.015}, {"2e", 2},    {"2e+", 2},       {"7E+2", 700},  {"", 0},
      {"abc", 0},      {"-", 0},        {".", 0},         {"5.", 5},      {"\t12\t3", 12},
      {"1,5", 1},      {"- 3", 0},      {"1e-400", 0},    {"00012", 12},  {"100", 100},
  };
  for (const auto& c : cases) EXPECT_EQ(num::Val(c.text), c.value) << c.text;
}

TEST(NumbersTest, ValOfANumberBeyondDoubleOverflows) {
  try {
    num::Val("1e400");
    // FAIL records the failure and returns from the test, so a call that throws nothing cannot
    // pass unnoticed.
    FAIL() << "no fault";
  } catch (const platform::Fault& f) {
    EXPECT_EQ(f.Number(), platform::err::Overflow);
  }
}

// An empty optional means overflow and nothing else: "abc" and the empty text still give 0, as Val
// does. Four hundred nines pass the largest double, about 1.8E+308, while three hundred fit.
TEST(NumbersTest, ValInRangeGivesNothingWhereValOverflows) {
  for (const std::string& text : std::vector<std::string>{"1e400", "-1E+309", std::string(400, '9'), " 2e999x"})
    EXPECT_EQ(num::ValInRange(text), std::nullopt) << text;
  for (const std::string& text : std::vector<std::string>{"1e-400", "abc", "", "1e308", "-2.5", std::string(300, '9')})
    EXPECT_EQ(num::ValInRange(text), num::Val(text)) << text;
}

// Only the beginning of the text is judged, not the size of the number: "1e400" begins with one
// although Val overflows on it. The words "inf" and "NaN", which the C library's strtod would
// read, do not count.
TEST(NumbersTest, BeginsWithNumber) {
  for (const char* t : {"3 apples", " -.5", "+4", "5.", "\t12", "1e400", "0"})
    EXPECT_TRUE(num::BeginsWithNumber(t)) << t;
  for (const char* t : {"", "-", ".", "-.", "e5", "inf", "NaN", "- 3", "\x01\x02"})
    EXPECT_FALSE(num::BeginsWithNumber(t)) << t;
}

TEST(NumbersTest, WholeNumbersRoundHalvesToEven) {
  struct Case {
    double x;
    int32_t value;
  };
  // The last two cases sit at the edges of 32 bits: 2147483647.4 rounds back into range, and
  // -2147483648.5 is a half that goes to the even -2147483648.
  const std::vector<Case> cases = {
      {0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},   {-0.5, 0},  {-1.5, -2}, {-2.5, -2},
      {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7, 7},     {2147483647.4, 2147483647},
      {-2147483648.5, -2147483648},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(num::CLng(c.x), c.value) << c.x;
    // CInt holds 16 bits and faults outside them, so it is compared only where the expected value
    // fits.
    if (c.value >= -32768 && c.value <= 32767) EXPECT_EQ(num::CInt(c.x), c.value) << c.x;
  }
  EXPECT_EQ(num::CInt(32767.4), 32767);
  EXPECT_EQ(num::CInt(-32768.5), -32768);
}

TEST(NumbersTest, WholeNumbersOutOfRangeOverflow) {
  // 2147483647.5 is a half whose even neighbour is 2147483648, one past the largest value. NaN has
  // no whole number at all and must fault too instead of giving an arbitrary one.
  for (double x : {2147483647.5, -2147483649.0, 1e300, std::nan("")}) {
    try {
      num::CLng(x);
      // ADD_FAILURE does not leave the test, so the remaining values are still tried.
      ADD_FAILURE() << x;
    } catch (const platform::Fault& f) {
      EXPECT_EQ(f.Number(), platform::err::Overflow);
    }
  }
  for (double x : {32767.5, -32769.0}) {
    try {
      num::CInt(x);
      ADD_FAILURE() << x;
    } catch (const platform::Fault& f) {
      EXPECT_EQ(f.Number(), platform::err::Overflow);
    }
  }
}

TEST(NumbersTest, RoundToDecimals) {
  EXPECT_EQ(num::Round(2.5), 2);
  EXPECT_EQ(num::Round(3.5), 4);
  EXPECT_EQ(num::Round(-2.5), -2);
  EXPECT_EQ(num::Round(0.125, 2), 0.12);
  EXPECT_EQ(num::Round(0.375, 2), 0.38);
  EXPECT_EQ(num::Round(2.675, 2), 2.67);  // stored a little below 2.675
  EXPECT_EQ(num::Round(1.23456, 3), 1.235);
  EXPECT_EQ(num::Round(-1.23456, 3), -1.235);
  // Goes through the text because -0.0 == 0 would hide a minus sign that a user could see.
  EXPECT_EQ(num::NumText(num::Round(-0.001, 2)), "0");
}

// Qt sets the user's locale; a German one writes "0,5". No number text may follow it.
class NumbersLocaleTest : public testing_support::MarlixTest {
 protected:
  // setlocale changes the whole process, so the "C" locale is put back here, or later tests in the
  // same program would run with a decimal comma.
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    MarlixTest::TearDown();
  }
  // A locale with a decimal comma: an installed one, else one built into the test's folder.
  bool SetGermanLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
      if (std::setlocale(LC_ALL, name)) return true;
    if (platform::FindOnPath("localedef").empty()) return false;
    // An output path with a slash makes localedef write the locale as a folder there instead of
    // adding it to the system's archive, so no special rights are needed.
    platform::Process p = platform::StartProgram(
        {"localedef", "-i", "de_DE", "-f", "UTF-8", Path("de_DE.UTF-8")});
    while (p.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::setenv("LOCPATH", Dir().c_str(), 1);
    // glibc looks in LOCPATH during this call, so the variable is set just before and removed just
    // after; the loaded locale stays in force. The answer here also decides whether localedef
    // succeeded.
    bool ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    ::unsetenv("LOCPATH");
    return ok;
  }
};

TEST_F(NumbersLocaleTest, LocaleChangesNoNumberText) {
  if (!SetGermanLocale()) GTEST_SKIP() << "no German locale could be set";
  char buf[32];
  // snprintf follows the locale, so this shows the comma is active; without that check the
  // expectations below could pass under "C" and prove nothing.
  std::snprintf(buf, sizeof buf, "%.1f", 0.5);
  ASSERT_STREQ(buf, "0,5");  // the locale is in force
  EXPECT_EQ(num::NumText(-0.25), "-.25");
  EXPECT_EQ(num::NumText(1.5e-7), "1.5E-07");
  EXPECT_EQ(num::NumText(1234567.5), "1234567.5");
  EXPECT_EQ(num::PrintItem(0.5), " .5 ");
  EXPECT_EQ(num::Format(2500.25, "##,##0.000"), "2,500.250");
  EXPECT_EQ(num::Val("1.5"), 1.5);
  EXPECT_EQ(num::Val("1,5"), 1);
  EXPECT_EQ(num::Round(1.25, 1), 1.2);
}

}  // namespace
