/*
 * Rewrites text character by character through a hash map that is built from a table grouped by
 * replacement. LookAlikes lists the font codes, Replacements spreads them into one key per code,
 * and IpaFontToPlainText walks the UTF-8 text, copying a character that has no entry. Both tables
 * are built at the first call made with the tag set and are not changed afterwards.
 */
#include "report/transliteration.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/state.h"
#include "platform/text.h"

namespace s {

namespace {

struct LookAlike {
  const char* replacement;  // nullptr: the character of code 216
  std::vector<int> codes;   // Windows-1252 codes of the phonetic font's characters
};

// The codes not listed here (among them 63, 66-69, 71-74, 76-79 and 82-93) stay as they are.
const std::vector<LookAlike>& LookAlikes() {
  static const std::vector<LookAlike> table = {
      {"1", {34}},
      {"~", {41, 48, 226}},
      {"#", {45, 158}},
      {"?", {47, 179, 192}},
      {"l?", {58}},
      {"L", {59, 154, 180, 194, 201, 228, 241}},
      {nullptr, {60}},
      {".", {62}},
      {"a", {65}},
      {"G", {70, 169, 196, 253}},
      {"H", {75, 145, 238, 240, 250}},
      {"O", {80, 129, 141, 175, 191}},
      {"A", {81, 140}},
      {"R", {123, 125, 168, 210, 211, 212}},
      {"'", {124, 200}},
      {"LM", {128}},
      {"C", {130, 160, 254}},
      {"||", {132}},
      {"|", {133, 134, 142, 146, 150, 155}},
      {"0", {135}},
      {"]", {138, 159}},
      {"^", {139, 195, 216, 223, 232}},
      {"M", {149}},
      {"!", {151}},
      {"+", {156}},
      {"S", {167}},
      {"@", {171}},
      {"U", {172, 181, 236}},
      {"I", {174, 246}},
      {"N", {178, 247, 248}},
      {"F", {184}},
      {"P", {185}},
      {"B", {186, 245}},
      {"Z", {189, 252}},
      {"J", {190, 198, 215, 239}},
      {",", {199}},
      {"/", {204}},
      {">", {205}},
      {"3", {206}},
      {"Q", {207}},
      {"=", {213}},
      {"-", {214}},
      {"V", {217}},
      {"W", {227}},
      {"Y", {229, 231}},
      {"D", {234, 235}},
      {"v", {237}},
      {":", {249}},
      {"K", {251}},
      {"T", {255}},
  };
  return table;
}

// Keyed by the UTF-8 text of each character.
const std::unordered_map<std::string, std::string>& Replacements() {
  static const std::unordered_map<std::string, std::string> map = [] {
    std::unordered_map<std::string, std::string> m;
    for (const LookAlike& entry : LookAlikes()) {
      std::string replacement = entry.replacement ? entry.replacement : platform::text::Cp1252Char(216);
      // The key is the whole UTF-8 text of the character: code 128, the euro sign, gives a
      // three-byte key, code 65 a one-byte one. A code listed twice would keep the later entry.
      for (int code : entry.codes) m[platform::text::Cp1252Char(static_cast<unsigned char>(code))] = replacement;
    }
    return m;
  }();
  return map;
}

// The byte length of the UTF-8 character starting with `lead` (1 for a stray byte).
std::size_t CharLength(unsigned char lead) {
  // A continuation byte, 0x80 to 0xBF, falls through to 1 and so is handled alone.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string IpaFontToPlainText(const std::string& text) {
  if (Module1::SymbolTag1 != "\\ss") return text;
  const auto& replacements = Replacements();
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Cuts the length to what is left when the text ends inside a character. n is at least 1, so
    // the loop moves on.
    std::size_t n = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
    std::string ch = text.substr(i, n);
    auto found = replacements.find(ch);
    // The output is not looked up again: code 60 becomes the character of code 216 and stays so,
    // although 216 in the input becomes a caret.
    out += found == replacements.end() ? ch : found->second;
    i += n;
  }
  return out;
}

}  // namespace s
