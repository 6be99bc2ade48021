#include "arguments/fred.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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
#include "report/table.h"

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

// Keys of the child sets already explored. A child set is always a subset of the root set taken
// in order, so its key is the bit set of the root indices it holds.
std::unordered_set<std::string> VisitedErcSets;
std::vector<std::string> RootErc(1);  // the ERC set the search started from, [0] unused

const std::string kTab = "\t";

// What each result file held when the detailed argumentation began.
long long DetailStart[3] = {0, 0, 0};

long long Written(int32_t file) {
  return file > 0 && platform::files::IsOpen(file) ? platform::files::BytesWritten(file) : 0;
}

// Why each original ERC is there: an a priori ranking, and the winner-rival pairs (form, rival)
// that gave it. Their text is made only when the table of original ERCs is printed.
std::vector<std::vector<std::pair<int32_t, int32_t>>> ErcPairs(1);
std::vector<bool> ErcIsAPriori(1);

void ParagraphAll(const std::string& text) { Module1::PrintParagraph(DocFile, TmpFile, HTMFile, text); }
// Where the word-processor file gets lines of its own instead.
void ParagraphPlainAndHtml(const std::string& text) { Module1::PrintParagraph(-1, TmpFile, HTMFile, text); }
void PlainLine(const std::string& line = {}) { Module1::WriteLine(TmpFile, line); }
void DocLine(const std::string& line = {}) { Module1::WriteLine(DocFile, line); }
std::string Q(const std::string& erc) { return ErcForQualityFile(erc); }

// An ERC list in the plain file (six blanks before each), the word-processor file (two tabs and
// the quality form) and the HTML file (a one-column table).
void WriteErcList(const std::vector<const std::string*>& ercs) {
  for (const std::string* e : ercs) PlainLine("      " + *e);
  for (const std::string* e : ercs) DocLine(kTab + kTab + Q(*e));
  if (HTMFile > 0) {
    platform::Array2<std::string> table(1, static_cast<int>(ercs.size()));
    for (std::size_t i = 0; i < ercs.size(); ++i) table(1, static_cast<long>(i) + 1) = *ercs[i];
    s::PrintTableAsHtml(table, HTMFile, false, false, false);
  }
}

// The letter at a 0-based position; none past the end of a short ERC.
char LetterAt(const std::string& erc, std::size_t p) { return p < erc.size() ? erc[p] : '\0'; }

std::string Num(long n) { return std::to_string(n); }

std::string FuseIndexes(const std::vector<int32_t>& set) {
  std::string f(static_cast<std::size_t>(NumberOfConstraints), 'e');
  for (int32_t i : set) {
    const std::string& erc = RootErc[i];
    for (std::size_t p = 0; p < f.size() && p < erc.size(); ++p) {
      char c = erc[p];
      if (f[p] == 'e') f[p] = c;
      else if (f[p] == 'W' && c == 'L') f[p] = 'L';
    }
  }
  return f;
}

// Whether column p (0-based) of the set holds no L, at least one W and at least one e.
bool ColumnSplits(const std::vector<int32_t>& set, std::size_t p) {
  bool anyW = false, anyE = false;
  for (int32_t i : set) {
    char c = LetterAt(RootErc[i], p);
    if (c == 'L') return false;
    if (c == 'W') anyW = true;
    else if (c == 'e') anyE = true;
  }
  return anyW && anyE;
}

std::string ResidueOfIndexes(const std::vector<int32_t>& set) {
  std::vector<bool> marked(set.size(), false);
  bool any = false;
  for (std::size_t p = 0; p < static_cast<std::size_t>(NumberOfConstraints); ++p) {
    if (!ColumnSplits(set, p)) continue;
    for (std::size_t k = 0; k < set.size(); ++k)
      if (LetterAt(RootErc[set[k]], p) == 'e') marked[k] = any = true;
  }
  std::vector<int32_t> residue;
  for (std::size_t k = 0; k < set.size(); ++k)
    if (marked[k]) residue.push_back(set[k]);
  if (ShowArgumentDetails) {
    ParagraphAll("   The following ERCs form the total information-loss residue:");
    std::vector<const std::string*> list;
    for (int32_t i : residue) list.push_back(&RootErc[i]);
    WriteErcList(list);
  }
  return any ? FuseIndexes(residue) : std::string();
}

std::string KeyOf(const std::vector<int32_t>& set) {
  std::string key((RootErc.size() + 7) / 8, '\0');
  for (int32_t i : set) key[static_cast<std::size_t>(i) / 8] |= static_cast<char>(1 << (i % 8));
  return key;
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
  if (!ShowArgumentDetails) return;
  const int32_t files[3] = {TmpFile, DocFile, HTMFile};
  for (int i = 0; i < 3; ++i) {
    if (Written(files[i]) - DetailStart[i] <= DetailLimitBytes) continue;
    ParagraphAll("The detailed argumentation stops here: it would pass 100 MB. Untick \"Show details of "
                 "argumentation\" to leave it out.");
    ShowArgumentDetails = false;
    return;
  }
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
      std::vector<const std::string*> list;
      for (int32_t i : set) list.push_back(&RootErc[i]);
      WriteErcList(list);
    }
  }

  std::string F = FuseIndexes(set);
  if (ShowArgumentDetails) {
    PlainLine();
    ParagraphPlainAndHtml("   Fusion of this ERC set is:  " + F);
    DocLine();
    DocLine(kTab + "Fusion of this ERC set is:  ");
    DocLine(kTab + kTab + Q(F));
  }

  if (CountWs(F) == 0) {
    if (ShowArgumentDetails)
      ParagraphAll("   The fused ERC set has at least one L and no W.  PARA   This means that the constraints "
                   "cannot be ranked to derive the outputs specified.");
    BasisErc.push_back(F);
    ++NumberOfBasisErcs;
    FRedStopped = true;
    return;
  }

  std::string R = ResidueOfIndexes(set);
  if (ShowArgumentDetails) {
    PlainLine();
    if (!R.empty()) ParagraphPlainAndHtml("   Fusion of total residue:  " + R);
    DocLine();
    if (!R.empty()) {
      DocLine(kTab + "Fusion of total residue:");
      DocLine(kTab + kTab + Q(R));
    }
  }

  if (!FusionIsEntailedByResidue(R, F)) {
    if (ShowArgumentDetails) {
      if (!R.empty()) {
        ParagraphPlainAndHtml("   Thus it may be retained in the " + BasisName() + " of ERCs.");
        DocLine(kTab + "Thus it may be retained in the " + BasisName() + " of ERCs.");
      } else {
        ParagraphPlainAndHtml("   " + F + " has a null residue PARAand thus may be retained in the " + BasisName() +
                              " of ERCs.");
        DocLine(kTab + Q(F) + " has a null residue and thus may be retained in the " + BasisName() + " of ERCs.");
      }
    }
    std::string kept = UseSkeletalBasis ? SkeletalBasisOf(F, R) : F;
    bool present = false;
    for (int32_t b = 1; b <= NumberOfBasisErcs && !present; ++b) present = BasisErc[b] == kept;
    if (!present) {
      BasisErc.push_back(kept);
      ++NumberOfBasisErcs;
    }
  }

  for (int32_t p = 1; p <= NumberOfConstraints; ++p) {
    if (!ColumnSplits(set, static_cast<std::size_t>(p) - 1)) continue;
    std::string childLocation = treeLocation + ", " + Num(p);
    if (++ChildSetsSinceProgress >= 200) {
      ShowProgress(childLocation);
      ChildSetsSinceProgress = 0;
    }
    std::vector<int32_t> child;
    for (int32_t i : set)
      if (LetterAt(RootErc[i], static_cast<std::size_t>(p) - 1) == 'e') child.push_back(i);
    StopTheDetailPastItsLimit();
    if (ErcSetIsNovel(KeyOf(child))) Node(child, childLocation, p);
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
  ErcPairs.assign(1, {});
  ErcIsAPriori.assign(1, false);
  NumberOfOriginalErcs = 0;
  BasisErc.assign(1, "");
  NumberOfBasisErcs = 0;
  FRedStopped = false;
  VisitedErcSets.clear();
  RootErc.assign(1, "");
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
  for (std::size_t i = 0; i < A.size(); ++i) {
    char b = i < B.size() ? B[i] : '\0';
    if (A[i] == 'W' && b != 'W') return false;
    if (A[i] == 'e' && b != 'W' && b != 'e') return false;
  }
  return true;
}

std::string SkeletalBasisOf(const std::string& F, const std::string& R) {
  if (R.empty()) return F;
  std::string s = F;
  for (std::size_t i = 0; i < R.size() && i < s.size(); ++i)
    if (R[i] == 'L') s[i] = 'e';
  return s;
}

bool FusionIsEntailedByResidue(const std::string& R, const std::string& F) {
  bool result = false;
  if (UseSkeletalBasis) {
    if (!R.empty()) {
      std::string S = SkeletalBasisOf(F, R);
      result = CountLs(S) == 0;
      if (ShowArgumentDetails) {
        PlainLine();
        ParagraphPlainAndHtml("   Skeletal basis of the fusion:  " + S);
        DocLine();
        DocLine(kTab + "Skeletal basis of the fusion:");
        DocLine(kTab + kTab + Q(S));
        DocLine();
        if (!result) {
          ParagraphPlainAndHtml("   " + S + " includes at least one L and thus is not entailed by " + R + ".");
          DocLine(kTab + Q(S) + " includes at least one L and thus is not entailed by " + Q(R) + ".");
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
  if (!R.empty()) result = ErcEntails(R, F);
  if (ShowArgumentDetails) {
    PlainLine();
    DocLine();
    if (!R.empty()) {
      if (result) {
        ParagraphPlainAndHtml("   " + F + "  is entailed by " + R + " and thus is not a valid conclusion.");
        DocLine(kTab + F + "  is entailed by " + Q(R) + " and thus is not a valid conclusion.");
      } else {
        ParagraphPlainAndHtml("   " + F + " is not entailed by " + R + ".");
        DocLine(kTab + Q(F) + " is not entailed by " + R + ".");
      }
    }
  }
  return result;
}

std::string FuseErcs(const std::vector<std::string>& ErcSet, int32_t NumberOfErcs) {
  std::string f(static_cast<std::size_t>(NumberOfConstraints), 'e');
  for (int32_t n = 1; n <= NumberOfErcs; ++n) {
    const std::string& erc = ErcSet.at(static_cast<std::size_t>(n));
    for (std::size_t p = 0; p < f.size() && p < erc.size(); ++p) {
      if (f[p] == 'e') f[p] = erc[p];
      else if (f[p] == 'W' && erc[p] == 'L') f[p] = 'L';
    }
  }
  return f;
}

std::string TotalInformationLossResidue(const std::vector<std::string>& ErcSet, int32_t NumberOfErcs) {
  std::vector<std::string> saved = RootErc;
  RootErc.assign(ErcSet.begin(), ErcSet.begin() + NumberOfErcs + 1);
  std::vector<int32_t> set;
  for (int32_t n = 1; n <= NumberOfErcs; ++n) set.push_back(n);
  std::string r = ResidueOfIndexes(set);
  RootErc = std::move(saved);
  return r;
}

bool ErcSetIsNovel(const std::string& key) { return VisitedErcSets.insert(key).second; }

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
  RootErc.assign(ErcSet.begin(), ErcSet.begin() + NumberOfErcs + 1);
  std::vector<int32_t> set;
  for (int32_t n = 1; n <= NumberOfErcs; ++n) set.push_back(n);
  Node(set, TreeLocation, ConstraintNumber);
}

namespace {

std::string ReasonText(int32_t n, const Array1<std::string>& InputForm, const Array1<std::string>& Winner,
                       const Array2<std::string>& Rival) {
  const auto& pairs = ErcPairs[static_cast<std::size_t>(n)];
  const bool apriori = ErcIsAPriori[static_cast<std::size_t>(n)];
  std::string text = apriori ? "(a priori ranking)" : "for /" + InputForm(pairs.at(0).first) + "/, ";
  bool first = !apriori;
  for (auto [f, r] : pairs) {
    if (!first) text += ", ";
    text.append(Winner(f)).append(" >> ").append(Rival(f, r));
    first = false;
  }
  return text;
}

}  // namespace

bool BuildOriginalErcSet(int32_t NumberOfForms, const Array1<std::string>& InputForm,
                         const Array1<std::string>& Winner, const Array2<int32_t>& WinnerViolations,
                         const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& Rival,
                         const Array3<int32_t>& RivalViolations) {
  const int32_t N = NumberOfConstraints;
  OriginalErc.assign(1, "");
  ErcPairs.assign(1, {});
  ErcIsAPriori.assign(1, false);
  NumberOfOriginalErcs = 0;
  // Each ERC is found again by its two masks, side by side.
  const ranking::Comparisons pairs(NumberOfForms, NumberOfRivals, WinnerViolations, RivalViolations, N);
  const int32_t words = pairs.Words();
  const std::size_t bytes = static_cast<std::size_t>(words) * 2 * sizeof(uint64_t);
  auto keyOf = [&](const uint64_t* masks) { return std::string_view(reinterpret_cast<const char*>(masks), bytes); };
  // The keys are views of masks that stay put while the set is built: the pairs' own, and the a
  // priori rankings' in a store sized for all of them at once.
  // The keys are whole words of bits, so a word-by-word mix hashes them far faster than bytes.
  struct MaskHash {
    std::size_t operator()(std::string_view key) const {
      uint64_t h = 0;
      for (std::size_t at = 0; at + sizeof(uint64_t) <= key.size(); at += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, key.data() + at, sizeof word);
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
      }
      return static_cast<std::size_t>(h);
    }
  };
  std::unordered_map<std::string_view, int32_t, MaskHash> index;
  index.reserve(static_cast<std::size_t>(pairs.Pairs()) + 16);
  auto append = [&](std::string erc, std::string_view key, bool apriori) {
    OriginalErc.push_back(std::move(erc));
    ErcPairs.emplace_back();
    ErcIsAPriori.push_back(apriori);
    ++NumberOfOriginalErcs;
    return index.emplace(key, NumberOfOriginalErcs).first;
  };

  std::vector<uint64_t> aprioriMasks;
  if (Form1::APrioriRankingsInUse()) {
    const auto& apriori = Module1::APrioriRanking;
    std::size_t count = 0;
    for (int32_t i = 1; i <= N && i <= apriori.UBound(1); ++i)
      for (int32_t j = 1; j <= N && j <= apriori.UBound(2); ++j) count += apriori(i, j) && i != j;
    aprioriMasks.reserve(count * 2 * static_cast<std::size_t>(words));
    for (int32_t i = 1; i <= N && i <= apriori.UBound(1); ++i)
      for (int32_t j = 1; j <= N && j <= apriori.UBound(2); ++j) {
        if (!apriori(i, j) || i == j) continue;
        std::string erc(static_cast<std::size_t>(N), 'e');
        erc[static_cast<std::size_t>(i) - 1] = 'W';
        erc[static_cast<std::size_t>(j) - 1] = 'L';
        const std::size_t at = aprioriMasks.size();
        aprioriMasks.resize(at + 2 * static_cast<std::size_t>(words), 0);
        aprioriMasks[at + static_cast<std::size_t>(i >> 6)] |= uint64_t{1} << (i & 63);
        aprioriMasks[at + static_cast<std::size_t>(words + (j >> 6))] |= uint64_t{1} << (j & 63);
        append(std::move(erc), keyOf(&aprioriMasks[at]), true);
      }
  }
  for (int32_t p = 0; p < pairs.Pairs(); ++p) {
    const int32_t f = pairs.Form(p), r = pairs.Rival(p);
    const uint64_t *w = pairs.PrefersWinner(p), *l = pairs.PrefersRival(p);
    const bool anyW = ranking::Count(w, pairs.Words()) > 0, anyL = ranking::Count(l, pairs.Words()) > 0;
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
    const std::string_view key = keyOf(w);  // the two masks lie side by side
    auto found = index.find(key);
    if (found == index.end()) {
      std::string erc(static_cast<std::size_t>(N), 'e');
      for (int32_t k = 1; k <= N; ++k)
        erc[static_cast<std::size_t>(k) - 1] = (w[k >> 6] >> (k & 63) & 1) ? 'W' : (l[k >> 6] >> (k & 63) & 1) ? 'L' : 'e';
      found = append(std::move(erc), key, false);
    }
    ErcPairs[static_cast<std::size_t>(found->second)].push_back({f, r});
  }

  if (NumberOfOriginalErcs == 0) {
    ParagraphAll("None of the constraints prefers a loser, so no ranking is possible or necessary.");
    return false;
  }

  if (ShowArgumentDetails) {
    ParagraphAll("Original set of ERCs");
    platform::Array2<std::string> table(3, NumberOfOriginalErcs + 1);
    table(1, 1) = "Index";
    table(2, 1) = "ERC";
    table(3, 1) = "Reason";
    for (int32_t n = 1; n <= NumberOfOriginalErcs; ++n) {
      table(1, n + 1) = Num(n);
      table(2, n + 1) = OriginalErc[static_cast<std::size_t>(n)];
      table(3, n + 1) = ReasonText(n, InputForm, Winner, Rival);
    }
    s::PrintTable(DocFile, TmpFile, HTMFile, table, true, false, false);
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
  VisitedErcSets.clear();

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
  DetailStart[0] = Written(TmpFile);
  DetailStart[1] = Written(DocFile);
  DetailStart[2] = Written(HTMFile);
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
