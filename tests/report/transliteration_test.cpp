/*
 * Checks the conversion of text meant for a phonetic font into plain characters. Each test first
 * sets Module1::SymbolTag1, the shared switch that s::IpaFontToPlainText depends on, and then
 * compares strings, many of them built by Code from character numbers. Worked examples come first,
 * then a table of single codes and a count over the whole range.
 */
#include "report/transliteration.h"

#include "core/state.h"
#include "platform/text.h"
#include "support/fixture.h"

namespace {

class TransliterationTest : public testing_support::MarlixTest {};

// Takes a Windows-1252 code from 0 to 255, so characters above 127 need not be typed in the
// source.
std::string Code(int code) { return platform::text::Cp1252Char(static_cast<unsigned char>(code)); }

TEST_F(TransliterationTest, InactiveUnlessTheTagIsExactlySs) {
  for (std::string tag : {"", "\\SS", "\\se"}) {
    Module1::SymbolTag1 = tag;
    EXPECT_EQ(s::IpaFontToPlainText("<a:b>"), "<a:b>");
  }
}

TEST_F(TransliterationTest, ReplacesThePhoneticFontsCharacters) {
  Module1::SymbolTag1 = "\\ss";
  // The ":" grows to two characters, so a result can be longer than its input.
  EXPECT_EQ(s::IpaFontToPlainText("<:AF\"0abz19BZ ?[\\]"), Code(216) + "l?aG1~abz19BZ ?[\\]");
  EXPECT_EQ(s::IpaFontToPlainText("::"), "l?l?");
  EXPECT_EQ(s::IpaFontToPlainText(""), "");
  // The character that "<" becomes is itself in the table; replacements are not looked up again.
  EXPECT_EQ(s::IpaFontToPlainText(Code(216)), "^");
}

TEST_F(TransliterationTest, TheTable) {
  Module1::SymbolTag1 = "\\ss";
  const std::vector<std::pair<int, std::string>> cases = {
      {34, "1"},   {41, "~"},  {45, "#"},   {47, "?"},  {59, "L"},   {62, "."},   {70, "G"},  {75, "H"},
      {80, "O"},   {81, "A"},  {123, "R"},  {124, "'"}, {128, "LM"}, {129, "O"},  {130, "C"}, {132, "||"},
      {133, "|"},  {135, "0"}, {138, "]"},  {139, "^"}, {141, "O"},  {149, "M"},  {151, "!"}, {154, "L"},
      {156, "+"},  {158, "#"}, {159, "]"},  {160, "C"}, {167, "S"},  {171, "@"},  {172, "U"}, {174, "I"},
      {178, "N"},  {184, "F"}, {185, "P"},  {186, "B"}, {189, "Z"},  {190, "J"},  {199, ","}, {204, "/"},
      {205, ">"},  {206, "3"}, {207, "Q"},  {213, "="}, {214, "-"},  {217, "V"},  {226, "~"}, {227, "W"},
      {229, "Y"},  {234, "D"}, {237, "v"},  {241, "L"}, {249, ":"},  {251, "K"},  {253, "G"}, {255, "T"},
  };
  for (const auto& [code, plain] : cases) EXPECT_EQ(s::IpaFontToPlainText(Code(code)), plain) << code;
  int changed = 0;
  // The table above samples 56 codes; counting the changes over 1 to 255 also catches an entry
  // gained or lost among the others.
  for (int code = 1; code < 256; ++code) changed += s::IpaFontToPlainText(Code(code)) != Code(code);
  EXPECT_EQ(changed, 103);
}

}  // namespace
