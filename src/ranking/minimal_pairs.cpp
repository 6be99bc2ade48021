/*
 * Tallies, for each ordered pair of constraints, the winner-rival comparisons that by themselves
 * force one above the other, then reports the pairs forced in both orders. LookForMinimalPairs
 * finishes the tally before it writes, since the second order of a pair may turn up in a later
 * comparison. For each order it writes an opening, then for each kept example calls
 * PrintContradictoryDerivation and adds a minimal-pair tableau. Input comes from the global Data,
 * and output goes to the shared DocFile, TmpFile and HTMFile, which must be open by then.
 */
#include "ranking/minimal_pairs.h"

#include <vector>

#include "core/comparisons.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "platform/files.h"
#include "report/mini_tableaux.h"
#include "report/result_files.h"
#include "report/transliteration.h"

namespace Form1 {

namespace files = platform::files;

namespace {

// Caps the examples stored and printed for one order of a pair; the count keeps rising past it.
constexpr int32_t kExamplesKept = 4;

struct Example {
  int32_t form = 0, rival = 0;
};

// For each ordered pair (A, B): how many minimal pairs need A >> B, and the first few of them.
struct PairStore {
  // Constraint numbers start at 1, so each side has n + 1 places and index 0 stays unused: n = 3
  // gives 16 lists.
  explicit PairStore(int32_t n) : count(n, n), examples(static_cast<std::size_t>(n + 1) * (n + 1)) {}
  // Row a, column b of the flat list; n must be the value given to the constructor. With n = 3,
  // (1, 2) is at 1 * 4 + 2 = 6 and (2, 1) at 9.
  std::vector<Example>& Examples(int32_t a, int32_t b, int32_t n) {
    return examples[static_cast<std::size_t>(a) * (n + 1) + b];
  }
  Array2<int32_t> count;
  std::vector<std::vector<Example>> examples;
};

}  // namespace

bool LookForMinimalPairs() {
  const TableauData& d = Data;
  const int32_t n = d.NumberOfConstraints;

  // A pair needs A >> B exactly when A alone prefers its winner and B alone its rival.
  PairStore store(n);
  const ranking::Comparisons pairs(d.NumberOfForms, d.NumberOfRivals, d.WinnerViolations, d.RivalViolations, n);
  for (int32_t p = 0; p < pairs.Pairs(); ++p) {
    const uint64_t *w = pairs.PrefersWinner(p), *l = pairs.PrefersRival(p);
    // Two constraints preferring the winner could each explain the pair, so it would force no
    // single ranking. If constraint 1 alone prefers the winner and constraint 2 alone the rival,
    // count(1, 2) goes up.
    if (ranking::Count(w, pairs.Words()) != 1 || ranking::Count(l, pairs.Words()) != 1) continue;
    int32_t a = 0, b = 0;
    ranking::ForEachConstraint(w, pairs.Words(), [&](int32_t k) { a = k; });
    ranking::ForEachConstraint(l, pairs.Words(), [&](int32_t k) { b = k; });
    // The count rises before the test, so four pairs are stored and a fifth is counted but not
    // kept.
    if (++store.count(a, b) <= kExamplesKept) store.Examples(a, b, n).push_back({pairs.Form(p), pairs.Rival(p)});
  }

  Array1<int32_t> ConstraintPosition(n);
  bool found = false;
  // Starting b above a reports a contradiction once, not again with its two constraints swapped.
  for (int32_t a = 1; a < n; ++a)
    for (int32_t b = a + 1; b <= n; ++b) {
      if (store.count(a, b) == 0 || store.count(b, a) == 0) continue;
      if (!found) {
        Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Contradiction Located");
        Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                                "The problem can be localized in the form of one or more minimal pairs that "
                                "cannot be consistently ranked.");
      }
      Module1::PrintParagraph(DocFile, TmpFile, HTMFile, "The following is a contradiction:");
      for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        const std::string ranking = d.ConstraintName(x) + " >> " + d.ConstraintName(y);
        files::WriteLine(TmpFile);
        files::Write(TmpFile, "The ranking " + ranking + " is needed, because ");
        files::WriteLine(DocFile);
        files::WriteLine(DocFile, "   The ranking " + ranking + " is needed:");
        files::Write(HTMFile, "<p>The ranking " + Module1::HtmlEscape(d.ConstraintName(x)) + " >> " +
                                  Module1::HtmlEscape(d.ConstraintName(y)) + " is needed, because ");
        for (const Example& e : store.Examples(x, y, n)) {
          PrintContradictoryDerivation(Module1::SymbolTag1, Module1::SymbolTag2, d.InputForm, e.form, d.Winner,
                                       d.Rival, e.rival);
          // The constraint that has to dominate takes position 1, so the two positions swap on the
          // second turn of the loop.
          ConstraintPosition(x) = 1;
          ConstraintPosition(y) = 2;
          PrintMiniTableaux::PrintMinimalPairTableau(n, d.Abbrev, e.form, e.rival, 2, ConstraintPosition,
                                                     d.InputForm, d.Winner, d.WinnerViolations, d.Rival,
                                                     d.RivalViolations, TmpFile, DocFile, HTMFile);
        }
      }
      found = true;
    }
  return found;
}

void PrintContradictoryDerivation(const std::string& SymbolTag1, const std::string& SymbolTag2,
                                  const Array1<std::string>& InputForm, const int32_t& LocalFormIndex,
                                  const Array1<std::string>& Winner, const Array2<std::string>& Rival,
                                  const int32_t& LocalRivalIndex) {
  const std::string& input = InputForm(LocalFormIndex);
  const std::string& winner = Winner(LocalFormIndex);
  const std::string& rival = Rival(LocalFormIndex, LocalRivalIndex);
  auto tagged = [&](const std::string& form) { return SymbolTag1 + form + SymbolTag2; };
  files::WriteLine(DocFile, "     /" + tagged(input) + "/  \t\\ys" + vb::Chr(174) + "\\ye  [" + tagged(winner) +
                                "], not *[" + tagged(rival) + "]");

  auto plain = [](const std::string& form) { return s::IpaFontToPlainText(form); };
  files::WriteLine(TmpFile, "/" + plain(input) + "/  -->  [" + plain(winner) + "], not *[" + plain(rival) + "]");
  // Escaping comes after the conversion, so that a "<" or "&" in the converted text is escaped
  // too.
  auto html = [&](const std::string& form) { return Module1::HtmlEscape(plain(form)); };
  files::WriteLine(HTMFile, "/" + html(input) + "/  -->  [" + html(winner) + "], not *[" + html(rival) + "]<p>");
}

}  // namespace Form1
