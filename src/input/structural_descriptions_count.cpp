/*
 * Breaks constraint patterns into segments and counts the places where they fit a form.
 * ComputeViolationsFromDescriptions does so for the whole tableau and writes Form1's computed
 * counts; the public Count procedures take single strings as given, without adding brackets or
 * dropping nulls. Both paths gather the class members, compile a constraint's lists, then slide
 * the patterns along the text. Classes, pattern lists and list kinds come from the module state,
 * which has to be filled first.
 */
#include <vector>

#include "core/form1_state.h"
#include "core/state.h"
#include "input/structural_descriptions.h"
#include "platform/events.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace StructuralDescriptions {

namespace {

using platform::text::CodePoints;
using platform::text::Utf8FromCodePoints;

constexpr char32_t kNull = U'<';

// A pattern taken apart: each segment one character, or a natural class ("\" and three characters).
struct Segment {
  char32_t ch = 0;
  // Points into the vector that ClassCharacters returned, so that vector has to outlive the
  // pattern; null marks a plain character.
  const std::vector<char32_t>* members = nullptr;  // a class: its one-character members
};
struct Pattern {
  std::vector<Segment> segments;
  long length = 0;  // SegmentLength: the stretch of text it is matched against
};

// The one-character members of each class, by class number.
std::vector<std::vector<char32_t>> ClassCharacters() {
  std::vector<std::vector<char32_t>> classes(static_cast<std::size_t>(NaturalClassCount) + 1);
  for (int32_t c = 1; c <= NaturalClassCount; ++c)
    for (int32_t m = 1; m <= NaturalClassSize(c); ++m) {
      std::u32string member = CodePoints(NaturalClassMembers(m, c));
      // A segment covers one character of text, so a longer member could never fit; a class left
      // with no members matches nothing.
      if (member.size() == 1) classes[c].push_back(member[0]);
    }
  return classes;
}

[[noreturn]] void MissingClassName() {
  platform::MsgBox("Bug in program, can't find a natural class filename.  Please report this to " +
                       Module1::SupportContactText + ", with a copy of your input file.",
                   platform::Buttons::OK, platform::Icon::Critical);
  platform::EndAtOnce();
}

Pattern Compile(std::string_view text, const std::vector<std::vector<char32_t>>& classes) {
  Pattern p;
  p.length = SegmentLength(text);
  const std::u32string chars = CodePoints(text);
  for (std::size_t i = 0; i < chars.size();) {
    Segment s;
    // A class needs the backslash and three more characters: "[\abc]" gives three segments. A
    // backslash nearer the end is taken as a plain character.
    if (chars[i] == U'\\' && chars.size() - i > 3) {
      const int32_t c = NaturalClassIndex(Utf8FromCodePoints(chars.substr(i + 1, 3)));
      if (c == 0) MissingClassName();
      s.members = &classes[c];
      i += 4;
    } else {
      s.ch = chars[i];
      i += 1;
    }
    p.segments.push_back(s);
  }
  return p;
}

// The pattern against the stretch of text that starts at `at` (0-based) and is p.length long.
bool Matches(const Pattern& p, const std::u32string& text, std::size_t at) {
  // The two sizes are equal in a well-formed pattern. A stray backslash takes 3 off the length yet
  // still makes a segment: "x\ab" has length 1 but 4 segments. Refusing it here also keeps text[at
  // + n] inside the stretch checked next.
  if (p.length <= 0 || p.segments.size() > static_cast<std::size_t>(p.length)) return false;
  if (at + static_cast<std::size_t>(p.length) > text.size()) return false;
  for (std::size_t n = 0; n < p.segments.size(); ++n) {
    const char32_t c = text[at + n];
    const Segment& s = p.segments[n];
    if (s.members) {
      bool member = false;
      for (char32_t m : *s.members) member = member || m == c;
      if (!member) return false;
    } else if (s.ch != c) {
      return false;
    }
  }
  return true;
}

std::u32string Bracketed(std::string_view text) { return U"[" + CodePoints(text) + U"]"; }

std::u32string WithoutNulls(std::u32string text) {
  std::erase(text, kNull);
  return text;
}

// The compiled lists of the constraint being counted.
struct Lists {
  std::vector<Pattern> markedness, one, two;
};

// `patterns` matters for markedness alone; faithfulness lists have their own lengths. Lists of the
// other type stay empty, so counting with them gives 0.
Lists CompileLists(int32_t k, int32_t patterns, const std::vector<std::vector<char32_t>>& classes) {
  Lists l;
  if (IsFaithfulnessConstraint(k)) {
    for (int32_t i = 1; i <= FaithfulnessListLength(k, 1); ++i)
      l.one.push_back(Compile(FaithfulnessPatterns(k, i, 1), classes));
    for (int32_t i = 1; i <= FaithfulnessListLength(k, 2); ++i)
      l.two.push_back(Compile(FaithfulnessPatterns(k, i, 2), classes));
  } else {
    for (int32_t i = 1; i <= patterns; ++i) l.markedness.push_back(Compile(MarkednessPatterns(k, i), classes));
  }
  return l;
}

// Overlapping places count separately: "aa" is found twice in "[aaa]", at 1 and at 2.
int32_t Markedness(const std::u32string& candidate, const Lists& l) {
  int32_t count = 0;
  for (const Pattern& p : l.markedness)
    for (std::size_t j = 0; p.length > 0 && j + p.length <= candidate.size(); ++j)
      if (Matches(p, candidate, j)) ++count;
  return count;
}

// Places where `from` shows an item of `first` and `to`, at the same place, an item of `second`;
// positions run over the length of `input`.
int32_t Changes(const std::u32string& from, const std::u32string& to, const std::vector<Pattern>& first,
                const std::vector<Pattern>& second, std::size_t inputLength) {
  // Pairs are counted, not places: two items of `first` and two of `second` fitting at one place
  // add 4. `to` may be shorter than `input`, since Matches refuses a stretch that runs past its
  // end.
  int32_t count = 0;
  for (const Pattern& p : first)
    for (std::size_t j = 0; p.length > 0 && j + p.length <= inputLength; ++j)
      if (Matches(p, from, j))
        for (const Pattern& q : second)
          if (Matches(q, to, j)) ++count;
  return count;
}

int32_t Faithfulness(const std::u32string& input, const std::u32string& output, int32_t k, const Lists& l) {
  int32_t count = Changes(input, output, l.one, l.two, input.size());
  // Other kinds add the reverse change. With "a" in list 1 and "e" in list 2, input "[e]" and
  // output "[a]" give 0 for kind 1, otherwise 1.
  if (FaithfulnessListKind(k) != 1) count += Changes(output, input, l.one, l.two, input.size());
  return count;
}

}  // namespace

std::string RemoveNullSymbols(std::string_view text) {
  std::string out(text);
  // Erasing bytes can't split a character, because UTF-8 never uses the byte of "<" inside a
  // longer sequence.
  std::erase(out, '<');
  return out;
}

int32_t SegmentLength(std::string_view pattern) {
  const std::u32string chars = CodePoints(pattern);
  long backslashes = 0;
  for (char32_t c : chars)
    if (c == U'\\') ++backslashes;
  // A class is written with four characters but covers one: "[\abc]" has 6 characters and 1
  // backslash, hence length 3.
  return static_cast<int32_t>(static_cast<long>(chars.size()) - 3 * backslashes);
}

bool MatchesStructuralDescription(std::string_view pattern, std::string_view text) {
  const auto classes = ClassCharacters();
  const Pattern p = Compile(pattern, classes);
  const std::u32string chars = CodePoints(text);
  // The whole text has to fit, so nothing is searched; an empty pattern gives false even for an
  // empty text.
  return static_cast<long>(chars.size()) == p.length && Matches(p, chars, 0);
}

int32_t CountMarkednessViolations(std::string_view candidate, int32_t constraint, int32_t patterns) {
  const auto classes = ClassCharacters();
  return Markedness(CodePoints(candidate), CompileLists(constraint, patterns, classes));
}

int32_t CountInputOutputFaithfulnessViolations(std::string_view input, std::string_view output, int32_t constraint) {
  const auto classes = ClassCharacters();
  const Lists l = CompileLists(constraint, 0, classes);
  const std::u32string in = CodePoints(input), out = CodePoints(output);
  return Changes(in, out, l.one, l.two, in.size());
}

int32_t CountGroupFaithfulnessViolations(std::string_view input, std::string_view output, int32_t constraint) {
  const auto classes = ClassCharacters();
  const Lists l = CompileLists(constraint, 0, classes);
  const std::u32string in = CodePoints(input), out = CodePoints(output);
  return Changes(in, out, l.one, l.two, in.size()) + Changes(out, in, l.one, l.two, in.size());
}

void ComputeViolationsFromDescriptions(Array1<std::string>& InputForm_, Array1<std::string>& Winner_,
                                       Array1<int32_t>& NumberOfRivals_) {
  // The forms are counted bracketed, so that patterns can name the two edges.
  const auto classes = ClassCharacters();
  std::vector<std::u32string> inputs(NumberOfForms + 1), winners(NumberOfForms + 1);
  std::vector<std::vector<std::u32string>> rivals(NumberOfForms + 1);
  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    inputs[i] = Bracketed(InputForm_(i));
    winners[i] = Bracketed(Winner_(i));
    rivals[i].resize(NumberOfRivals_(i) + 1);
    for (int32_t j = 1; j <= NumberOfRivals_(i); ++j) rivals[i][j] = Bracketed(Rival(i, j));
  }
  for (int pass = 0; pass < 2; ++pass) {
    const bool faithfulness = pass == 0;  // faithfulness constraints first, then markedness
    for (int32_t k = 1; k <= NumberOfConstraints; ++k) {
      // A constraint without descriptions keeps whatever its entries in Form1's arrays already
      // held.
      if (IsFaithfulnessConstraint(k) != faithfulness || DescriptionCount(k) == 0) continue;
      const Lists l = CompileLists(k, DescriptionCount(k), classes);
      for (int32_t i = 1; i <= NumberOfForms; ++i) {
        if (faithfulness) {
          // Nulls stay in here, because Changes compares input and candidate at equal positions
          // and dropping one would shift the rest.
          Form1::ComputedWinnerViolations(i, k) = Faithfulness(inputs[i], winners[i], k, l);
          for (int32_t j = 1; j <= NumberOfRivals_(i); ++j)
            Form1::ComputedRivalViolations(i, j, k) = Faithfulness(inputs[i], rivals[i][j], k, l);
        } else {
          // Nulls are dropped so that the characters around them become neighbours: "[t<a]" is
          // searched as "[ta]", where "ta" fits at 1.
          Form1::ComputedWinnerViolations(i, k) = Markedness(WithoutNulls(winners[i]), l);
          for (int32_t j = 1; j <= NumberOfRivals_(i); ++j)
            Form1::ComputedRivalViolations(i, j, k) = Markedness(WithoutNulls(rivals[i][j]), l);
        }
      }
    }
  }
}

}  // namespace StructuralDescriptions
