/*
 * Checks the small text functions the program shares: recognising faithfulness constraints by
 * name, splitting tab-delimited lines, padding, measuring and shortening text, and judging whether
 * typed text is a number. Positions and widths count characters of UTF-8 text rather than bytes,
 * which the accented samples test. The split functions are meant to be used as a pair in a loop,
 * and one test walks a whole line that way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_checks.h"
#include "core/numbers.h"
#include "core/text_helpers.h"
#include "platform/fault.h"

namespace {

// Most beginnings match in either case, so "IDENT-IO" and "Ident(voice)" both count, but the "F:"
// prefix needs its capital. "Id" alone is not enough while "Id(back)" is, and a match later in the
// name, as in "NoMax", does not count.
TEST(TextHelpersTest, FaithfulnessByTheBeginningOfTheName) {
  for (const char* name : {"Ident(voice)", "IDENT-IO", "Faith", "Id(back)", "Max-IO", "MAX", "Dep-V",
                           "Map(t,d)", "*Map", "F: NoVoice", "IdentityLike", "F:", "*MaxC"})
    EXPECT_TRUE(Form1::FaithfulnessConstraint(name)) << name;
  for (const char* name : {"f: NoVoice", "*Voice", "NoCoda", "Onset", "Id", "", "F", "NoMax"})
    EXPECT_FALSE(Form1::FaithfulnessConstraint(name)) << name;
}

TEST(TextHelpersTest, FaithfulnessOfFullAndShortNames) {
  // A short name may be faithfulness where its full name is not, and the other way round.
  EXPECT_TRUE(Form1::FaithfulnessConstraint("Max-IO(C)"));
  EXPECT_TRUE(Form1::FaithfulnessConstraint("MaxC"));
  EXPECT_FALSE(Form1::FaithfulnessConstraint("Parse segment"));
  EXPECT_TRUE(Form1::FaithfulnessConstraint("F:Parse"));
  EXPECT_TRUE(Form1::FaithfulnessConstraint("Identical place"));
  // A leading asterisk is accepted before Max and Map, yet not before Ident.
  EXPECT_FALSE(Form1::FaithfulnessConstraint("*Ident"));
  // Characters, not bytes: "Ïde" lower-cases to "ïde", which is not "ide".
  EXPECT_FALSE(Form1::FaithfulnessConstraint("\xC3\x8F" "de"));
}

TEST(TextHelpersTest, SplitAtTheFirstTab) {
  struct Case {
    const char* text;
    const char* before;
    const char* after;
  };
  const std::vector<Case> cases = {
      {"a\tb\tc", "a", "b\tc"}, {"abc", "abc", ""}, {"\tb", "", "b"},
      {"a\t", "a", ""},         {"", "", ""},       {"\t", "", ""},
  };
  for (const auto& c : cases) {
    // Without a tab the whole text is the first part and the rest is empty, so "a" and "a"
    // followed by a tab give the same pair.
    EXPECT_EQ(s::TextBeforeFirstTab(c.text), c.before) << c.text;
    EXPECT_EQ(s::TextAfterFirstTab(c.text), c.after) << c.text;
  }
}

TEST(TextHelpersTest, WalkingFieldsGivesNoEmptyLastFieldForATrailingTab) {
  std::string rest = "True\t 3\t1\t2\t";
  std::vector<std::string> fields;
  // Each round removes one field and its tab, and a text without a tab leaves an empty rest, so
  // the loop must end. Here the final tab leaves nothing after "2", which gives four fields and
  // not five.
  while (!rest.empty()) {
    fields.push_back(s::TextBeforeFirstTab(rest));
    rest = s::TextAfterFirstTab(rest);
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"True", " 3", "1", "2"}));
  EXPECT_EQ(num::CLng(num::Val(fields[1])), 3);
}

TEST(TextHelpersTest, ConsistsOfDigits) {
  // Outer blanks are ignored, and empty or blank text passes too, so a true result does not
  // promise that there is a digit.
  for (const char* t : {" 042 ", "", "   ", "7", "0123456789"}) EXPECT_TRUE(s::ConsistsOfDigits(t)) << t;
  for (const char* t : {"4.5", "-3", "1 2", "+1", "12a", "\t12"}) EXPECT_FALSE(s::ConsistsOfDigits(t)) << t;
}

TEST(TextHelpersTest, BlankIfZero) {
  EXPECT_EQ(s::BlankIfZero(0), "");
  EXPECT_EQ(s::BlankIfZero(12), " 12");
  EXPECT_EQ(s::BlankIfZero(3), " 3");
  EXPECT_EQ(s::BlankIfZero(-2), "-2");
  EXPECT_EQ(s::BlankIfZero(0.5), " .5");
}

TEST(TextHelpersTest, PadLeftToWidth) {
  // Text already wider than the column is returned whole, never cut.
  EXPECT_EQ(s::PadLeftToWidth("1.5", 8), "     1.5");
  EXPECT_EQ(s::PadLeftToWidth("123456789", 8), "123456789");
  EXPECT_EQ(s::PadLeftToWidth(" 7", 3), "  7");
  EXPECT_EQ(s::PadLeftToWidth("\xC3\xA9t\xC3\xA9", 5), "  \xC3\xA9t\xC3\xA9");  // counts characters
  EXPECT_EQ(s::PadLeftToWidth("ab", 0), "ab");
}

TEST(TextHelpersTest, LongestStringLength) {
  platform::Array1<std::string> names(3);
  // Entry 0 is 29 characters long, so counting it would give 29 here instead of 6.
  names(0) = "entry zero is never looked at";
  names(1) = "Max";
  names(2) = "NoCoda";
  EXPECT_EQ(s::LongestStringLength(names), 6);
  names(3) = "\xC3\x89pent\xC3\xA8se";  // eight characters, ten bytes
  EXPECT_EQ(s::LongestStringLength(names), 8);
  // An array with no entries from 1 up gives 0, whether it was sized to 0 or never sized.
  EXPECT_EQ(s::LongestStringLength(platform::Array1<std::string>(0)), 0);
  EXPECT_EQ(s::LongestStringLength(platform::Array1<std::string>()), 0);
}

TEST(TextHelpersTest, AnExcerptOfATextFound) {
  EXPECT_EQ(s::Excerpt("inf", 5), "inf");
  EXPECT_EQ(s::Excerpt("12345", 5), "12345");
  // The limit counts the characters kept, so the three dots make the result longer than it: 8
  // characters for a limit of 5.
  EXPECT_EQ(s::Excerpt("123456", 5), "12345...");
  EXPECT_EQ(s::Excerpt("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9...");  // characters, not bytes
  // The length 6 is given because the text holds a zero character, where a plain C string would
  // end. Tab and control characters become question marks.
  EXPECT_EQ(s::Excerpt(std::string("a\tb\x01\0c", 6), 10), "a?b??c");
}

// Neither this check nor IsPlainDecimal includes the other: "1..5" passes only here, while "5."
// and "." pass only there. Both refuse blanks, a plus sign and exponents, which num::Val accepts.
TEST(NumberChecksTest, WellFormedNumbers) {
  for (const char* t : {"12", "-3", ".5", "1.5", "1..5", "-", "0", "-.5", "007"})
    EXPECT_TRUE(Module1::IsWellFormedNumber(t)) << t;
  for (const char* t : {"", "5.", ".", "1.2.3", "--3", "+3", "1e5", " 12", "12 ", "1,5", "-."})
    EXPECT_FALSE(Module1::IsWellFormedNumber(t)) << t;
}

TEST(NumberChecksTest, PlainDecimals) {
  for (const char* t : {"12", "-3", ".5", "5.", ".", "-", "-.", "0.25"})
    EXPECT_TRUE(Module1::IsPlainDecimal(t)) << t;
  for (const char* t : {"", "1.2.3", "1..2", "1,5", " 12", "1e5", "--3", "+3", "12 "})
    EXPECT_FALSE(Module1::IsPlainDecimal(t)) << t;
}

// Positions start at 1. One past the end is simply not a digit, but position 0 is a fault.
TEST(NumberChecksTest, DigitAtAPosition) {
  EXPECT_TRUE(Module1::IsDigitAt("a1", 2));
  EXPECT_FALSE(Module1::IsDigitAt("a1", 1));
  EXPECT_FALSE(Module1::IsDigitAt("a1", 3));  // just after the last character
  EXPECT_FALSE(Module1::IsDigitAt("", 1));
  EXPECT_TRUE(Module1::IsDigitAt("\xC3\xA9" "5", 2));  // positions count characters
  try {
    Module1::IsDigitAt("12", 0);
    FAIL() << "no fault";
  } catch (const platform::Fault& f) {
    EXPECT_EQ(f.Number(), platform::err::InvalidProcedureCall);
  }
}

TEST(NumberChecksTest, PadWithBlanks) {
  EXPECT_EQ(Module1::PadWithBlanks("NoCoda", 10), "NoCoda    ");
  EXPECT_EQ(Module1::PadWithBlanks("NoCoda", 4), "NoCoda");
  EXPECT_EQ(Module1::PadWithBlanks(" a ", 4), " a  ");
  EXPECT_EQ(Module1::PadWithBlanks("\xC3\xA9", 3), "\xC3\xA9  ");
}

// 170! is the largest factorial a double can hold, so from 171 on the result is -1, which no
// factorial can be. Negative arguments give 1.
TEST(NumberChecksTest, Factorial) {
  EXPECT_EQ(Module1::Factorial(0), 1);
  EXPECT_EQ(Module1::Factorial(1), 1);
  EXPECT_EQ(Module1::Factorial(-5), 1);
  EXPECT_EQ(Module1::Factorial(5), 120);
  EXPECT_EQ(num::NumText(Module1::Factorial(170)), "7.25741561530799E+306");
  EXPECT_EQ(Module1::Factorial(171), -1);
  EXPECT_EQ(Module1::Factorial(1000), -1);
}

}  // namespace
