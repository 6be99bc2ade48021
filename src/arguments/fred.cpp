#include "arguments/fred.h"

#include <algorithm>
#include <string_view>

#include "arguments/fred_report.h"
#include "arguments/hasse_source.h"
#include "arguments/mini_tableaux.h"
#include "core/comparisons.h"
#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "platform/events.h"
#include "platform/files.h"
#include "report/result_files.h"
#include "report/size_limit.h"

namespace Fred {

bool ShowArgumentDetails = false;
constexpr long long kDetailLimitBytes = 100LL * 1024 * 1024;
long long DetailLimitBytes = kDetailLimitBytes;
bool UseSkeletalBasis = true;
int32_t NumberOfConstraints = 0;
Array1<std::string> Abbrev;
int32_t TmpFile = 0, DocFile = 0, HTMFile = 0;
std::vector<std::string> OriginalErc(1);
int32_t NumberOfOriginalErcs = 0;
std::vector<std::string> BasisErc(1);
int32_t NumberOfBasisErcs = 0;
bool FRedStopped = false;
int32_t ChildSetsSinceProgress = 0;

namespace {

// An ERC as the search holds it: the constraints whose letter is W and those whose letter is L,
// constraint k as bit k (as in ranking::Comparisons); every other constraint has e. The letters
// are made only for the report.
struct Erc {
  explicit Erc(int32_t words) : w(static_cast<std::size_t>(words), 0), l(static_cast<std::size_t>(words), 0) {}
  std::vector<uint64_t> w, l;
};

bool Has(const std::vector<uint64_t>& mask, int32_t k) { return mask[k >> 6] >> (k & 63) & 1; }
bool Any(const std::vector<uint64_t>& mask) { return ranking::Any(mask.data(), static_cast<int32_t>(mask.size())); }

// The letters of constraints 1..n, from the text's first n (an e past its end).
Erc ErcOf(std::string_view text, int32_t n) {
  Erc e(ranking::ConstraintSet::Words(n));
  for (int32_t k = 1; k <= n && static_cast<std::size_t>(k) <= text.size(); ++k) {
    const char c = text[static_cast<std::size_t>(k) - 1];
    if (c == 'W') e.w[k >> 6] |= uint64_t{1} << (k & 63);
    else if (c == 'L') e.l[k >> 6] |= uint64_t{1} << (k & 63);
  }
  return e;
}

// The letters of constraints 1..n.
std::string TextOf(const Erc& e, int32_t n) {
  std::string text(static_cast<std::size_t>(n), 'e');
  for (int32_t k = 1; k <= n; ++k) text[static_cast<std::size_t>(k) - 1] = Has(e.w, k) ? 'W' : Has(e.l, k) ? 'L' : 'e';
  return text;
}

// A column with an L fuses to L, else one with a W to W, else to e.
void AddToFusion(Erc& f, const uint64_t* w, const uint64_t* l) {
  for (std::size_t x = 0; x < f.w.size(); ++x) {
    f.l[x] |= l[x];
    f.w[x] = (f.w[x] | w[x]) & ~f.l[x];
  }
}

// The skeletal basis of F: F without the L's of the residue's fusion R.
Erc SkeletalBasis(const Erc& F, const Erc& R) {
  Erc s = F;
  for (std::size_t x = 0; x < s.l.size(); ++x) s.l[x] &= ~R.l[x];
  return s;
}

// A entails B when every W of A is a W of B and every e of A is a W or an e of B.
bool Entails(const Erc& A, const Erc& B) {
  for (std::size_t x = 0; x < A.w.size(); ++x)
    if ((A.w[x] & ~B.w[x]) || (B.l[x] & ~A.l[x] & ~A.w[x])) return false;
  return true;
}

// The ERC set the search started from, [0] unused: its letters (the caller's, during the search),
// and its masks side by side (ERC i's W words, then its L words, at RootBits[i * 2 * RootWords]).
const std::vector<std::string>* RootErc = nullptr;
std::vector<uint64_t> RootBits;
int32_t RootWords = 1;
const uint64_t* RootW(int32_t i) { return &RootBits[static_cast<std::size_t>(i) * 2 * RootWords]; }
const uint64_t* RootL(int32_t i) { return RootW(i) + RootWords; }

// The child sets already explored. Every set the search meets holds the root ERCs that have e on
// the columns its path split on; it therefore holds exactly the root ERCs whose W's and L's lie
// within the columns where some ERC of the set has a W or an L, and those columns identify it.
ranking::MaskIndex VisitedErcSets;

const std::string kTab = "\t";

// Counted from what the result files held when the detailed argumentation began.
Module1::SizeLimit DetailLimit;

// Why each original ERC is there: an a priori ranking, and the winner-rival pairs (form, rival)
// that gave it, ERC n's in ReasonPairs[ReasonStart[n] .. ReasonStart[n + 1]). Their text is made
// only when the table of original ERCs is printed.
std::vector<std::pair<int32_t, int32_t>> ReasonPairs;
std::vector<int32_t> ReasonStart(2, 0);
std::vector<bool> ErcIsAPriori(1);

void ParagraphAll(const std::string& text) { Module1::PrintParagraph(DocFile, TmpFile, HTMFile, text); }
// Where the word-processor file gets lines of its own instead.
void ParagraphPlainAndHtml(const std::string& text) { Module1::PrintParagraph(-1, TmpFile, HTMFile, text); }
void PlainLine(const std::string& line = {}) { Module1::WriteLine(TmpFile, line); }
void DocLine(const std::string& line = {}) { Module1::WriteLine(DocFile, line); }
std::string Q(const std::string& erc) { return ErcForQualityFile(erc); }

std::string Num(long n) { return std::to_string(n); }

Erc FuseIndexes(const std::vector<int32_t>& set) {
  Erc f(RootWords);
  for (int32_t i : set) AddToFusion(f, RootW(i), RootL(i));
  return f;
}

// The columns of the set that hold no L, at least one W and at least one e.
std::vector<uint64_t> SplittingColumns(const std::vector<int32_t>& set) {
  std::vector<uint64_t> anyW(static_cast<std::size_t>(RootWords), 0), anyL = anyW, allWOrL(anyW.size(), ~uint64_t{0});
  for (int32_t i : set)
    for (int32_t x = 0; x < RootWords; ++x) {
      anyW[x] |= RootW(i)[x];
      anyL[x] |= RootL(i)[x];
      allWOrL[x] &= RootW(i)[x] | RootL(i)[x];
    }
  for (std::size_t x = 0; x < anyW.size(); ++x) anyW[x] &= ~anyL[x] & ~allWOrL[x];
  return anyW;
}

// The residue: the ERCs with e in a column that splits the set.
std::vector<int32_t> ResidueOfIndexes(const std::vector<int32_t>& set, const std::vector<uint64_t>& splitting) {
  std::vector<int32_t> residue;
  for (int32_t i : set)
    for (int32_t x = 0; x < RootWords; ++x)
      if (splitting[x] & ~(RootW(i)[x] | RootL(i)[x])) {
        residue.push_back(i);
        break;
      }
  if (ShowArgumentDetails) {
    ParagraphAll("   The following ERCs form the total information-loss residue:");
    PrintErcList(*RootErc, residue);
  }
  return residue;
}

// True when the fusion F is not to be retained, given the residue's fusion R (none when the
// residue is empty); the letters of constraints 1..n go into the detail.
bool EntailedByResidue(const Erc& F, const Erc* R, int32_t n) {
  bool result = false;
  if (UseSkeletalBasis) {
    if (R) {
      const Erc skeletal = SkeletalBasis(F, *R);
      result = !Any(skeletal.l);
      if (ShowArgumentDetails) {
        const std::string S = TextOf(skeletal, n), r = TextOf(*R, n);
        PlainLine();
        ParagraphPlainAndHtml("   Skeletal basis of the fusion:  " + S);
        DocLine();
        DocLine(kTab + "Skeletal basis of the fusion:");
        DocLine(kTab + kTab + Q(S));
        DocLine();
        if (!result) {
          ParagraphPlainAndHtml("   " + S + " includes at least one L and thus is not entailed by " + r + ".");
          DocLine(kTab + Q(S) + " includes at least one L and thus is not entailed by " + Q(r) + ".");
        } else {
          ParagraphPlainAndHtml("   " + S + " has no L's, so it cannot be retained in the Skeletal Basis.");
          DocLine(kTab + S + " has no L's, so it cannot be retained in the Skeletal Basis.");
        }
      }
    } else if (ShowArgumentDetails) {
      PlainLine();
      DocLine();
    }
    return result;
  }
  if (R) result = Entails(*R, F);
  if (ShowArgumentDetails) {
    PlainLine();
    DocLine();
    if (R) {
      const std::string f = TextOf(F, n), r = TextOf(*R, n);
      if (result) {
        ParagraphPlainAndHtml("   " + f + "  is entailed by " + r + " and thus is not a valid conclusion.");
        DocLine(kTab + f + "  is entailed by " + Q(r) + " and thus is not a valid conclusion.");
      } else {
        ParagraphPlainAndHtml("   " + f + " is not entailed by " + r + ".");
        DocLine(kTab + Q(f) + " is not entailed by " + r + ".");
      }
    }
  }
  return result;
}

void ShowProgress(const std::string& childLocation) {
  const std::string breaks = vb::Chr(10) + vb::Chr(13) + vb::Chr(10) + vb::Chr(13);
  Form1::lblProgressWindow.SetCaption("Working on ranking arguments." + breaks + vb::Mid(childLocation, 3) +
                                      breaks + "I'll be done before the first digit reaches " +
                                      Num(NumberOfConstraints + 1));
  platform::DoEvents();
}

// Detail without bound fills the disk: past the limit it stops, saying so once.
void StopTheDetailPastItsLimit() {
  if (!ShowArgumentDetails || !DetailLimit.Passed()) return;
  ParagraphAll("The detailed argumentation stops here: it would pass 100 MB. Untick \"Show details of "
               "argumentation\" to leave it out.");
  ShowArgumentDetails = false;
}

void Node(const std::vector<int32_t>& set, const std::string& treeLocation, int32_t constraintNumber) {
  StopTheDetailPastItsLimit();
  if (ShowArgumentDetails) {
    DocLine();
    ParagraphAll("Recursive search has now reached this location in the search tree:  " + treeLocation);
    if (constraintNumber > 0) {
      const std::string& name = Abbrev(constraintNumber);
      ParagraphPlainAndHtml("Current set of ERCs is based on constraint #" + Num(constraintNumber) + ", " +
                            Module1::KeptWhole(name));
      DocLine("Current set of ERCs is based on constraint #" + Module1::SmallCapsStart + Num(constraintNumber) +
              ", " + name + Module1::SmallCapsEnd);
    }
    if (treeLocation != "1") {
      ParagraphAll("Working with the following ERC set:");
      PrintErcList(*RootErc, set);
    }
  }

  const Erc F = FuseIndexes(set);
  if (ShowArgumentDetails) {
    const std::string f = TextOf(F, NumberOfConstraints);
    PlainLine();
    ParagraphPlainAndHtml("   Fusion of this ERC set is:  " + f);
    DocLine();
    DocLine(kTab + "Fusion of this ERC set is:  ");
    DocLine(kTab + kTab + Q(f));
  }

  if (!Any(F.w)) {
    if (ShowArgumentDetails)
      ParagraphAll("   The fused ERC set has at least one L and no W.  PARA   This means that the constraints "
                   "cannot be ranked to derive the outputs specified.");
    BasisErc.push_back(TextOf(F, NumberOfConstraints));
    ++NumberOfBasisErcs;
    FRedStopped = true;
    return;
  }

  const std::vector<uint64_t> splitting = SplittingColumns(set);
  const std::vector<int32_t> residue = ResidueOfIndexes(set, splitting);
  // No column splits the set exactly when its residue is empty.
  const bool hasResidue = Any(splitting);
  const Erc R = FuseIndexes(residue);
  if (ShowArgumentDetails) {
    PlainLine();
    if (hasResidue) ParagraphPlainAndHtml("   Fusion of total residue:  " + TextOf(R, NumberOfConstraints));
    DocLine();
    if (hasResidue) {
      DocLine(kTab + "Fusion of total residue:");
      DocLine(kTab + kTab + Q(TextOf(R, NumberOfConstraints)));
    }
  }

  if (!EntailedByResidue(F, hasResidue ? &R : nullptr, NumberOfConstraints)) {
    if (ShowArgumentDetails) {
      if (hasResidue) {
        ParagraphPlainAndHtml("   Thus it may be retained in the " + BasisName() + " of ERCs.");
        DocLine(kTab + "Thus it may be retained in the " + BasisName() + " of ERCs.");
      } else {
        const std::string f = TextOf(F, NumberOfConstraints);
        ParagraphPlainAndHtml("   " + f + " has a null residue PARAand thus may be retained in the " + BasisName() +
                              " of ERCs.");
        DocLine(kTab + Q(f) + " has a null residue and thus may be retained in the " + BasisName() + " of ERCs.");
      }
    }
    const std::string kept =
        TextOf(UseSkeletalBasis && hasResidue ? SkeletalBasis(F, R) : F, NumberOfConstraints);
    bool present = false;
    for (int32_t b = 1; b <= NumberOfBasisErcs && !present; ++b) present = BasisErc[b] == kept;
    if (!present) {
      BasisErc.push_back(kept);
      ++NumberOfBasisErcs;
    }
  }

  std::vector<int32_t> child;
  std::vector<uint64_t> key(static_cast<std::size_t>(RootWords));
  for (int32_t p = 1; p <= NumberOfConstraints; ++p) {
    if (!Has(splitting, p)) continue;
    std::string childLocation = treeLocation + ", " + Num(p);
    if (++ChildSetsSinceProgress >= 200) {
      ShowProgress(childLocation);
      ChildSetsSinceProgress = 0;
    }
    // The ERCs with e at p, and the columns where one of them has a W or an L.
    child.clear();
    std::fill(key.begin(), key.end(), 0);
    const int32_t x = p >> 6;
    const uint64_t bit = uint64_t{1} << (p & 63);
    for (int32_t i : set) {
      if ((RootW(i)[x] | RootL(i)[x]) & bit) continue;
      child.push_back(i);
      for (int32_t y = 0; y < RootWords; ++y) key[y] |= RootW(i)[y] | RootL(i)[y];
    }
    StopTheDetailPastItsLimit();
    if (VisitedErcSets.Insert(key.data()).second) Node(child, childLocation, p);
    else if (ShowArgumentDetails) ParagraphAll("   ([" + childLocation + "] not novel so not checked)");
    if (FRedStopped) return;
  }
}

}  // namespace

void Reset() {
  ShowArgumentDetails = false;
  DetailLimitBytes = kDetailLimitBytes;
  UseSkeletalBasis = true;
  NumberOfConstraints = 0;
  Abbrev = Array1<std::string>();
  TmpFile = DocFile = HTMFile = 0;
  OriginalErc.assign(1, "");
  ReasonPairs.clear();
  ReasonStart.assign(2, 0);
  ErcIsAPriori.assign(1, false);
  NumberOfOriginalErcs = 0;
  BasisErc.assign(1, "");
  NumberOfBasisErcs = 0;
  FRedStopped = false;
  VisitedErcSets = ranking::MaskIndex();
  RootErc = nullptr;
  RootBits.clear();
  RootWords = 1;
  ChildSetsSinceProgress = 0;
}

std::string BasisName() { return UseSkeletalBasis ? "Skeletal Basis" : "Most Informative Basis"; }

std::string ErcForQualityFile(const std::string& erc) { return vb::Replace(erc, "e", "E"); }

int32_t CountWs(const std::string& erc) {
  int32_t n = 0;
  for (char c : erc) n += c == 'W';
  return n;
}

int32_t CountLs(const std::string& erc) {
  int32_t n = 0;
  for (char c : erc) n += c == 'L';
  return n;
}

int ClassifyErc(const std::string& erc) {
  bool w = CountWs(erc) > 0, l = CountLs(erc) > 0;
  if (w && l) return 3;
  if (l) return 2;
  if (w) return 1;
  return 4;
}

bool ErcEntails(const std::string& A, const std::string& B) {
  const int32_t n = static_cast<int32_t>(A.size());
  return Entails(ErcOf(A, n), ErcOf(B, n));
}

std::string SkeletalBasisOf(const std::string& F, const std::string& R) {
  if (R.empty()) return F;
  const int32_t n = static_cast<int32_t>(F.size());
  return TextOf(SkeletalBasis(ErcOf(F, n), ErcOf(R, n)), n);
}

bool FusionIsEntailedByResidue(const std::string& R, const std::string& F) {
  const int32_t n = static_cast<int32_t>(F.size());
  const Erc r = ErcOf(R, n);
  return EntailedByResidue(ErcOf(F, n), R.empty() ? nullptr : &r, n);
}

std::string FuseErcs(const std::vector<std::string>& ErcSet, int32_t NumberOfErcs) {
  Erc f(ranking::ConstraintSet::Words(NumberOfConstraints));
  for (int32_t n = 1; n <= NumberOfErcs; ++n) {
    const Erc e = ErcOf(ErcSet.at(static_cast<std::size_t>(n)), NumberOfConstraints);
    AddToFusion(f, e.w.data(), e.l.data());
  }
  return TextOf(f, NumberOfConstraints);
}

std::string ConstraintsWithValue(const std::string& erc, char letter, int32_t count) {
  if (count == 1) {
    for (std::size_t p = 0; p < erc.size(); ++p)
      if (erc[p] == letter) return Abbrev(static_cast<long>(p) + 1);
    return "";
  }
  std::string list;
  for (std::size_t p = 0; p < erc.size(); ++p)
    if (erc[p] == letter) list += ", " + Abbrev(static_cast<long>(p) + 1);
  list = vb::Mid(list, 2);
  return letter == 'L' ? "{" + list + " }" : "At least one of {" + list + " }";
}

void FusionalReduction(const std::vector<std::string>& ErcSet, int32_t NumberOfErcs,
                       const std::string& TreeLocation, int32_t ConstraintNumber) {
  RootErc = &ErcSet;
  RootWords = ranking::ConstraintSet::Words(NumberOfConstraints);
  RootBits.assign(static_cast<std::size_t>(NumberOfErcs + 1) * 2 * RootWords, 0);
  std::vector<int32_t> set;
  for (int32_t n = 1; n <= NumberOfErcs; ++n) {
    const std::string& text = ErcSet[static_cast<std::size_t>(n)];
    uint64_t* w = &RootBits[static_cast<std::size_t>(n) * 2 * RootWords];
    // Without branches: the letters come in no order a branch could learn.
    for (int32_t k = 1; k <= NumberOfConstraints && static_cast<std::size_t>(k) <= text.size(); ++k) {
      const char c = text[static_cast<std::size_t>(k) - 1];
      w[k >> 6] |= static_cast<uint64_t>(c == 'W') << (k & 63);
      w[RootWords + (k >> 6)] |= static_cast<uint64_t>(c == 'L') << (k & 63);
    }
    set.push_back(n);
  }
  VisitedErcSets = ranking::MaskIndex(RootWords);
  Node(set, TreeLocation, ConstraintNumber);
  RootErc = nullptr;
}

namespace {

void AppendReason(std::string& text, int32_t n, const Array1<std::string>& InputForm,
                  const Array1<std::string>& Winner, const Array2<std::string>& Rival) {
  const bool apriori = ErcIsAPriori[static_cast<std::size_t>(n)];
  const int32_t first = ReasonStart[static_cast<std::size_t>(n)], last = ReasonStart[static_cast<std::size_t>(n) + 1];
  using namespace std::string_view_literals;
  if (apriori) text += "(a priori ranking)"sv;
  else text.append("for /"sv).append(InputForm(ReasonPairs.at(static_cast<std::size_t>(first)).first)).append("/, "sv);
  for (int32_t p = first; p < last; ++p) {
    const auto [f, r] = ReasonPairs[static_cast<std::size_t>(p)];
    if (apriori || p > first) text += ", "sv;
    text.append(Winner(f)).append(" >> "sv).append(Rival(f, r));
  }
}

}  // namespace

bool BuildOriginalErcSet(int32_t NumberOfForms, const Array1<std::string>& InputForm,
                         const Array1<std::string>& Winner, const Array2<int32_t>& WinnerViolations,
                         const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& Rival,
                         const Array3<int32_t>& RivalViolations) {
  const int32_t N = NumberOfConstraints;
  OriginalErc.assign(1, "");
  ErcIsAPriori.assign(1, false);
  NumberOfOriginalErcs = 0;
  const ranking::Comparisons pairs(NumberOfForms, NumberOfRivals, WinnerViolations, RivalViolations, N);
  const int32_t words = pairs.Words();
  // Each ERC is found again by its two masks, side by side; ERC n is the index's mask n - 1.
  ranking::MaskIndex index(2 * words, static_cast<std::size_t>(pairs.Pairs()) + 16);
  // The ERC of each pair that gives one (0 for none).
  std::vector<int32_t> ercOfPair(static_cast<std::size_t>(pairs.Pairs()), 0);
  auto append = [&](std::string erc, bool apriori) {
    OriginalErc.push_back(std::move(erc));
    ErcIsAPriori.push_back(apriori);
    ++NumberOfOriginalErcs;
  };

  if (Form1::APrioriRankingsInUse()) {
    const auto& apriori = Module1::APrioriRanking;
    std::vector<uint64_t> masks(2 * static_cast<std::size_t>(words));
    for (int32_t i = 1; i <= N && i <= apriori.UBound(1); ++i)
      for (int32_t j = 1; j <= N && j <= apriori.UBound(2); ++j) {
        if (!apriori(i, j) || i == j) continue;
        std::string erc(static_cast<std::size_t>(N), 'e');
        erc[static_cast<std::size_t>(i) - 1] = 'W';
        erc[static_cast<std::size_t>(j) - 1] = 'L';
        std::fill(masks.begin(), masks.end(), 0);
        masks[static_cast<std::size_t>(i >> 6)] |= uint64_t{1} << (i & 63);
        masks[static_cast<std::size_t>(words + (j >> 6))] |= uint64_t{1} << (j & 63);
        index.Insert(masks.data());
        append(std::move(erc), true);
      }
  }
  for (int32_t p = 0; p < pairs.Pairs(); ++p) {
    const int32_t f = pairs.Form(p), r = pairs.Rival(p);
    const uint64_t *w = pairs.PrefersWinner(p), *l = pairs.PrefersRival(p);
    const bool anyW = ranking::Any(w, words), anyL = ranking::Any(l, words);
    if (!anyW && anyL) {
      ParagraphAll("Warning:  the constraints cannot be ranked because for input PARA/" + Module1::KeptWhole(InputForm(f)) +
                   "/, the rival candidate [" + Module1::KeptWhole(Rival(f, r)) +
                   "] harmonically bounds the winning candidate PARA[" + Module1::KeptWhole(Winner(f)) + "].");
      return false;
    }
    if (!anyW && !anyL) {
      ParagraphAll("Warning:  the constraint cannot be ranked because for input PARA/" + Module1::KeptWhole(InputForm(f)) +
                   "/, the rival candidate [" + Module1::KeptWhole(Rival(f, r)) +
                   "] has the exact same violations as the winning PARAcandidate " + Module1::KeptWhole(Winner(f)) + ".");
      return false;
    }
    if (!anyL) continue;
    const auto [found, added] = index.Insert(w);  // the two masks lie side by side
    if (added) {
      std::string erc(static_cast<std::size_t>(N), 'e');
      for (int32_t k = 1; k <= N; ++k)
        erc[static_cast<std::size_t>(k) - 1] = "eWL"[(w[k >> 6] >> (k & 63) & 1) | (l[k >> 6] >> (k & 63) & 1) << 1];
      append(std::move(erc), false);
    }
    ercOfPair[static_cast<std::size_t>(p)] = found + 1;
  }

  // The pairs grouped by their ERC, in order within each.
  ReasonStart.assign(static_cast<std::size_t>(NumberOfOriginalErcs) + 2, 0);
  for (int32_t e : ercOfPair)
    if (e > 0) ++ReasonStart[static_cast<std::size_t>(e) + 1];
  for (std::size_t n = 1; n < ReasonStart.size(); ++n) ReasonStart[n] += ReasonStart[n - 1];
  ReasonPairs.assign(static_cast<std::size_t>(ReasonStart.back()), {0, 0});
  std::vector<int32_t> next(ReasonStart.begin(), ReasonStart.end() - 1);
  for (int32_t p = 0; p < pairs.Pairs(); ++p)
    if (const int32_t e = ercOfPair[static_cast<std::size_t>(p)]; e > 0)
      ReasonPairs[static_cast<std::size_t>(next[static_cast<std::size_t>(e)]++)] = {pairs.Form(p), pairs.Rival(p)};

  if (NumberOfOriginalErcs == 0) {
    ParagraphAll("None of the constraints prefers a loser, so no ranking is possible or necessary.");
    return false;
  }

  if (ShowArgumentDetails) {
    ParagraphAll("Original set of ERCs");
    std::string reasons;
    std::vector<std::size_t> reasonEnd(1, 0);
    reasonEnd.reserve(static_cast<std::size_t>(NumberOfOriginalErcs) + 1);
    for (int32_t n = 1; n <= NumberOfOriginalErcs; ++n) {
      AppendReason(reasons, n, InputForm, Winner, Rival);
      reasonEnd.push_back(reasons.size());
    }
    PrintOriginalErcTable(OriginalErc, reasons, reasonEnd);
  }
  return true;
}

void FindRankingArguments(int32_t NumberOfForms, const Array1<std::string>& InputForm,
                          const Array1<std::string>& Winner, const Array1<double>& WinnerFrequency,
                          const Array2<std::string>& Rival, const Array2<double>& RivalFrequency,
                          int32_t MaximumNumberOfRivals, const Array1<int32_t>& NumberOfRivals,
                          int32_t NumberOfConstraints, const Array1<std::string>& ConstraintName,
                          const Array1<std::string>& Abbrev, const Array1<int32_t>& Stratum,
                          const Array2<int32_t>& WinnerViolations, const Array3<int32_t>& RivalViolations,
                          bool RunningFactorialTypology, int32_t PatternNumber, int32_t TmpFile,
                          int32_t DocFile, int32_t HTMFile) {
  ShowArgumentDetails = Form1::chkDetailedArguments.Value() == 1;
  UseSkeletalBasis = Form1::chkMostInformativeBasis.Value() != 1;
  BasisErc.assign(1, "");
  NumberOfBasisErcs = 0;
  FRedStopped = false;

  Form1::lblProgressWindow.SetCaption("Applying the FRed algorithm for ranking arguments...");
  Form1::lblProgressWindow.SetAlignment(platform::Alignment::Left);
  Form1::lblProgressWindow.SetFontSize(8);
  platform::DoEvents();

  Fred::NumberOfConstraints = NumberOfConstraints;
  Fred::Abbrev.ReDim(NumberOfConstraints);
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) Fred::Abbrev(k) = Abbrev(k);
  Fred::TmpFile = TmpFile;
  Fred::DocFile = DocFile;
  Fred::HTMFile = HTMFile;

  StartRankingArgumentReport(TmpFile, DocFile, HTMFile);
  DetailLimit = Module1::SizeLimit(TmpFile, DocFile, HTMFile, DetailLimitBytes);
  // A fault that ends the search leaves the dot source unfinished: it goes, the previous one stays.
  struct DiscardHasseSource {
    int opened;
    ~DiscardHasseSource() {
      if (opened > 0 && Module1::HasseFile == opened) {
        platform::files::Discard(opened);
        Module1::HasseFile = 0;
      }
    }
  } discardHasseSource{Form1::RunningFactorialTypology ? 0 : Module1::HasseFile};
  if (!BuildOriginalErcSet(NumberOfForms, InputForm, Winner, WinnerViolations, NumberOfRivals, Rival,
                           RivalViolations)) {
    // Still a complete graph: a replot of it must not meet dot's syntax errors.
    if (discardHasseSource.opened > 0 && Module1::HasseFile == discardHasseSource.opened)
      platform::files::WriteLine(Module1::HasseFile, HasseSource::kLastLine);
    CloseHasseFile();
    return;
  }
  if (ShowArgumentDetails) ParagraphAll("Recursive ranking search");
  const bool details = ShowArgumentDetails;
  FusionalReduction(OriginalErc, NumberOfOriginalErcs, "1", 0);
  ShowArgumentDetails = details;  // the final result in full, also after the detail stopped
  PrintFRedFinalResult();
  if (Form1::chkMiniTableaux.Value() == 1)
    PrintIllustrativeMiniTableaux(NumberOfForms, InputForm, Winner, WinnerFrequency, WinnerViolations,
                                  MaximumNumberOfRivals, NumberOfRivals, Rival, RivalFrequency, RivalViolations,
                                  NumberOfConstraints, Abbrev, ConstraintName, Stratum, RunningFactorialTypology,
                                  PatternNumber, DocFile, TmpFile, HTMFile);
  WriteHasseDiagramOfArguments();

  Form1::lblProgressWindow.SetAlignment(platform::Alignment::Center);
  Form1::lblProgressWindow.SetFontSize(10);
  Form1::lblProgressWindow.SetCaption("Done.");
  platform::DoEvents();
}

}  // namespace Fred
