// The ranking-argument search and the mini-tableaux against the plain procedures they stand for,
// kept here as they were written first (ERCs as texts of letters, child sets keyed by the root
// ERCs they hold, one line written at a time, the ERC lists through the table writer): over
// generated ERC sets and data sets, the same basis, the same nodes in the same order and the same
// bytes in all three files, with details on and off, for both bases.
#include <random>
#include <unordered_set>

#include "arguments/mini_tableaux.h"
#include "core/form1_state.h"
#include "core/vbstring.h"
#include "report/print_tableaux.h"
#include "report/result_files.h"
#include "report/table.h"
#include "arguments_support.h"

namespace arguments_test {
namespace {

namespace files = platform::files;

// The search as it was first written.
namespace plain {

using namespace Fred;

// Keys of the child sets already explored in the current search, as KeyOf makes them. The root set
// is not entered: a child is smaller than its parent, so it can never equal the root.
std::unordered_set<std::string> Visited;
// The ERCs of the current search. Entry 0 is an unused placeholder, so the sets below hold indexes
// from 1, and pointers into it stay valid because only Search replaces it.
std::vector<std::string> Root(1);
const std::string kTab = "\t";

void ParagraphAll(const std::string& text) { Module1::PrintParagraph(DocFile, TmpFile, HTMFile, text); }
// For text that the doc file words or spells differently: it gets -1 here, and the caller writes
// its version with DocLine.
void ParagraphPlainAndHtml(const std::string& text) { Module1::PrintParagraph(-1, TmpFile, HTMFile, text); }
void PlainLine(const std::string& line = {}) { Module1::WriteLine(TmpFile, line); }
void DocLine(const std::string& line = {}) { Module1::WriteLine(DocFile, line); }
std::string Q(const std::string& erc) { return ErcForQualityFile(erc); }

// Plain and doc files get one line per ERC, the HTML file one table with a row for each. An empty
// list writes no lines in the first two.
void WriteErcList(const std::vector<const std::string*>& ercs) {
  for (const std::string* e : ercs) PlainLine("      " + *e);
  for (const std::string* e : ercs) DocLine(kTab + kTab + Q(*e));
  if (HTMFile > 0) {
    platform::Array2<std::string> table(1, static_cast<int>(ercs.size()));
    for (std::size_t i = 0; i < ercs.size(); ++i) table(1, static_cast<long>(i) + 1) = *ercs[i];
    s::PrintTableAsHtml(table, HTMFile, false, false, false);
  }
}

// Past the end it gives a null character, which is neither W, L nor e, so a short ERC takes no
// part in that column.
char LetterAt(const std::string& erc, std::size_t p) { return p < erc.size() ? erc[p] : '\0'; }

// Column by column, L beats W and W beats e: WLe and eWL give WLL. An empty set gives all e.
std::string Fuse(const std::vector<int32_t>& set) {
  std::string f(static_cast<std::size_t>(NumberOfConstraints), 'e');
  for (int32_t i : set)
    for (std::size_t p = 0; p < f.size() && p < Root[i].size(); ++p) {
      char c = Root[i][p];
      // An e takes whatever letter comes, a W gives way only to L, and an L is never overwritten,
      // so the order of the set does not matter.
      if (f[p] == 'e') f[p] = c;
      else if (f[p] == 'W' && c == 'L') f[p] = 'L';
    }
  return f;
}

// A column splits when it holds both W and e and no L. With WLe and eWL only the first does. Since
// a W and an e are both present, the ERCs with e form a child that is neither empty nor the whole
// set.
bool ColumnSplits(const std::vector<int32_t>& set, std::size_t p) {
  bool anyW = false, anyE = false;
  for (int32_t i : set) {
    char c = LetterAt(Root[i], p);
    if (c == 'L') return false;
    if (c == 'W') anyW = true;
    else if (c == 'e') anyE = true;
  }
  return anyW && anyE;
}

// Collects the ERCs that hold e in at least one splitting column and returns their fusion. For WLe
// and eWL the first column splits, eWL is marked and the result is eWL. An empty text means that
// no ERC was marked, which callers tell apart from a fusion of e's.
std::string Residue(const std::vector<int32_t>& set) {
  // Marked by position in the set, so an ERC reached from several columns is listed once and the
  // order of the set is kept.
  std::vector<bool> marked(set.size(), false);
  bool any = false;
  for (std::size_t p = 0; p < static_cast<std::size_t>(NumberOfConstraints); ++p) {
    if (!ColumnSplits(set, p)) continue;
    for (std::size_t k = 0; k < set.size(); ++k)
      if (LetterAt(Root[set[k]], p) == 'e') marked[k] = any = true;
  }
  std::vector<int32_t> residue;
  for (std::size_t k = 0; k < set.size(); ++k)
    if (marked[k]) residue.push_back(set[k]);
  // The heading is written even when the residue is empty, and it comes out before the caller
  // prints the fusion of the residue.
  if (ShowArgumentDetails) {
    ParagraphAll("   The following ERCs form the total information-loss residue:");
    std::vector<const std::string*> list;
    for (int32_t i : residue) list.push_back(&Root[i]);
    WriteErcList(list);
  }
  return any ? Fuse(residue) : std::string();
}

// One bit per root index, so the key does not depend on order: indexes 1 and 3 set bits 2 and 8 of
// byte 0, giving 10. Equal ERC texts at different indexes still count as different members.
std::string KeyOf(const std::vector<int32_t>& set) {
  std::string key((Root.size() + 7) / 8, '\0');
  for (int32_t i : set) key[static_cast<std::size_t>(i) / 8] |= static_cast<char>(1 << (i % 8));
  return key;
}

// Decides whether the fusion F adds nothing beyond the residue fusion R, by the test of the basis
// in use. An empty R entails nothing, so the result is then false for both bases.
bool EntailedByResidue(const std::string& R, const std::string& F) {
  bool result = false;
  if (UseSkeletalBasis) {
    if (!R.empty()) {
      std::string S = F;
      // An L that the residue also has is dropped. With F = WLL and R = eWL this leaves WLe, whose
      // remaining L makes F worth keeping; had no L remained, F would count as entailed.
      for (std::size_t i = 0; i < R.size() && i < S.size(); ++i)
        if (R[i] == 'L') S[i] = 'e';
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
  if (!R.empty()) {
    result = true;
    // A W in R needs a W in F, an e in R needs W or e, and an L in R allows any letter. R = eWL
    // does not entail WLL, because the second column goes from W to L.
    for (std::size_t i = 0; i < R.size(); ++i) {
      // A letter missing from F fails against both W and e.
      char b = i < F.size() ? F[i] : '\0';
      if ((R[i] == 'W' && b != 'W') || (R[i] == 'e' && b != 'W' && b != 'e')) result = false;
    }
  }
  if (ShowArgumentDetails) {
    PlainLine();
    DocLine();
    if (!R.empty()) {
      if (result) {
        ParagraphPlainAndHtml("   " + F + "  is entailed by " + R + " and thus is not a valid conclusion.");
        // Only R goes through Q here, and in the other branch only F does. The files are compared
        // byte for byte, so this difference has to stay.
        DocLine(kTab + F + "  is entailed by " + Q(R) + " and thus is not a valid conclusion.");
      } else {
        ParagraphPlainAndHtml("   " + F + " is not entailed by " + R + ".");
        DocLine(kTab + Q(F) + " is not entailed by " + R + ".");
      }
    }
  }
  return result;
}

// Handles one set depth first: fuse, stop on failure, form the residue, keep the fusion if it is
// not entailed, then visit the children. Basis order and report order both follow from this
// sequence. constraintNumber is 0 for the root and otherwise the column that formed the set.
void Node(const std::vector<int32_t>& set, const std::string& treeLocation, int32_t constraintNumber) {
  if (ShowArgumentDetails) {
    DocLine();
    ParagraphAll("Recursive search has now reached this location in the search tree:  " + treeLocation);
    if (constraintNumber > 0) {
      const std::string& name = Abbrev(constraintNumber);
      ParagraphPlainAndHtml("Current set of ERCs is based on constraint #" + std::to_string(constraintNumber) +
                            ", " + Module1::KeptWhole(name));
      DocLine("Current set of ERCs is based on constraint #" + Module1::SmallCapsStart +
              std::to_string(constraintNumber) + ", " + name + Module1::SmallCapsEnd);
    }
    // The root works with all the ERCs, so its list is left out.
    if (treeLocation != "1") {
      ParagraphAll("Working with the following ERC set:");
      std::vector<const std::string*> list;
      for (int32_t i : set) list.push_back(&Root[i]);
      WriteErcList(list);
    }
  }
  std::string F = Fuse(set);
  if (ShowArgumentDetails) {
    PlainLine();
    ParagraphPlainAndHtml("   Fusion of this ERC set is:  " + F);
    DocLine();
    DocLine(kTab + "Fusion of this ERC set is:  ");
    DocLine(kTab + kTab + Q(F));
  }
  // Without a W in the fusion no constraint can favour the winners, as when WL and LW fuse to LL.
  // The failing fusion becomes the last basis entry, without a check for duplicates, and the flag
  // ends the search at every level.
  if (CountWs(F) == 0) {
    if (ShowArgumentDetails)
      ParagraphAll("   The fused ERC set has at least one L and no W.  PARA   This means that the constraints "
                   "cannot be ranked to derive the outputs specified.");
    BasisErc.push_back(F);
    ++NumberOfBasisErcs;
    FRedStopped = true;
    return;
  }
  // Residue writes its own list when details are on, so it must run before the lines about its
  // fusion.
  std::string R = Residue(set);
  if (ShowArgumentDetails) {
    PlainLine();
    if (!R.empty()) ParagraphPlainAndHtml("   Fusion of total residue:  " + R);
    DocLine();
    if (!R.empty()) {
      DocLine(kTab + "Fusion of total residue:");
      DocLine(kTab + kTab + Q(R));
    }
  }
  if (!EntailedByResidue(R, F)) {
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
    // EntailedByResidue returns only its verdict, so the skeletal form is worked out again here
    // with the same rule. For the other basis, or without a residue, the fusion is kept whole.
    std::string kept = F;
    if (UseSkeletalBasis && !R.empty())
      for (std::size_t i = 0; i < R.size() && i < kept.size(); ++i)
        if (R[i] == 'L') kept[i] = 'e';
    // Different sets can yield the same ERC, and the basis holds each retained one once. Entry 0
    // is the placeholder, so the scan runs from 1 to NumberOfBasisErcs.
    bool present = false;
    for (int32_t b = 1; b <= NumberOfBasisErcs && !present; ++b) present = BasisErc[b] == kept;
    if (!present) {
      BasisErc.push_back(kept);
      ++NumberOfBasisErcs;
    }
  }
  for (int32_t p = 1; p <= NumberOfConstraints; ++p) {
    // Skipping columns that do not split also guarantees that the recursion ends, since each child
    // is smaller than its parent.
    if (!ColumnSplits(set, static_cast<std::size_t>(p) - 1)) continue;
    std::string childLocation = treeLocation + ", " + std::to_string(p);
    // Counted before the novelty check, so repeated child sets count too. From 199 the next child
    // brings it back to 0.
    if (++ChildSetsSinceProgress >= 200) ChildSetsSinceProgress = 0;
    std::vector<int32_t> child;
    for (int32_t i : set)
      if (LetterAt(Root[i], static_cast<std::size_t>(p) - 1) == 'e') child.push_back(i);
    // insert reports true only for a new key. A repeated set is not explored again, and it leaves
    // a trace only when details are on.
    if (Visited.insert(KeyOf(child)).second) Node(child, childLocation, p);
    else if (ShowArgumentDetails) ParagraphAll("   ([" + childLocation + "] not novel so not checked)");
    // After a failure below, the remaining columns are skipped, here and in each caller on the way
    // up.
    if (FRedStopped) return;
  }
}

// Prepares Root and Visited and starts at the root. The basis, its count and the stop flag are not
// cleared here, so the caller has to reset them first.
void Search(const std::vector<std::string>& ercs) {
  Root = ercs;
  Visited.clear();
  std::vector<int32_t> set;
  for (int32_t n = 1; n < static_cast<int32_t>(ercs.size()); ++n) set.push_back(n);
  Node(set, "1", 0);
}

// The mini-tableaux as first written: every pair's counts through the arrays' own accessors.
void MiniTableaux(const TableauData& d, const Array1<int32_t>& Stratum, int32_t TmpFile, int32_t DocFile,
                  int32_t HTMFile) {
  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Mini-Tableaux");
  Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                          "The following small tableaux may be useful in presenting ranking arguments. PARAThey "
                          "include all winner-rival comparisons in which there is just one PARAwinner-preferring "
                          "constraint and at least one loser-preferring constraint.  PARAConstraints not violated "
                          "by either candidate are omitted.");
  bool anyChosen = false;
  for (int32_t f = 1; f <= d.NumberOfForms; ++f) {
    for (int32_t r = 1; r <= d.NumberOfRivals(f); ++r) {
      // Fewer violations for the winner count as winner-preferring, more as rival-preferring.
      // Winner 0,1,1,0 against rival 1,0,1,0 gives one of each, and the fourth constraint is not
      // kept because neither violates it.
      int32_t winnerPreferring = 0, rivalPreferring = 0;
      std::vector<int32_t> kept;
      for (int32_t k = 1; k <= d.NumberOfConstraints; ++k) {
        int32_t w = d.WinnerViolations(f, k), v = d.RivalViolations(f, r, k);
        if (w < v) ++winnerPreferring;
        if (w > v) ++rivalPreferring;
        // A tie with violations on both sides is kept, although it favours neither.
        if (w > 0 || v > 0) kept.push_back(k);
      }
      // A pair that gets past this line has at least two kept constraints, so the arrays below are
      // never empty.
      if (winnerPreferring != 1 || rivalPreferring < 1) continue;
      anyChosen = true;
      const int32_t n = static_cast<int32_t>(kept.size());
      // A data set of one form and one rival, cut down to the kept constraints, so that the
      // ordinary tableau printer can be used.
      Array1<std::string> input(1), winner(1), name(n), abbrev(n);
      Array1<double> winnerFrequency(1);
      Array1<int32_t> rivalCount(1), stratum(n);
      Array2<std::string> rival(1, 1);
      Array2<double> rivalFrequency(1, 1);
      Array2<int32_t> winnerViolations(1, n);
      Array3<int32_t> rivalViolations(1, 1, n);
      input(1) = d.InputForm(f);
      winner(1) = d.Winner(f);
      // The frequency array may be shorter than the list of forms; a form past its end counts as
      // 0.
      winnerFrequency(1) = f <= d.WinnerFrequency.UBound() ? d.WinnerFrequency(f) : 0;
      rivalCount(1) = 1;
      rival(1, 1) = d.Rival(f, r);
      rivalFrequency(1, 1) = d.RivalFrequency(f, r);
      for (int32_t i = 1; i <= n; ++i) {
        // i is the number within the small tableau, k the number in the full data. kept counts
        // from 0, the arrays from 1.
        int32_t k = kept[static_cast<std::size_t>(i) - 1];
        name(i) = d.ConstraintName(k);
        abbrev(i) = d.Abbrev(k);
        // Strata are copied, not renumbered, so those in a small tableau may have gaps.
        stratum(i) = Stratum(k);
        winnerViolations(1, i) = d.WinnerViolations(f, k);
        rivalViolations(1, 1, i) = d.RivalViolations(f, r, k);
      }
      std::string algorithmName = Module1::AlgorithmName;
      PrintTableaux::PrintRankedTableaux(1, n, name, abbrev, stratum, input, winner, winnerFrequency,
                                         winnerViolations, 1, rivalCount, rival, rivalFrequency, rivalViolations,
                                         TmpFile, DocFile, HTMFile, algorithmName, false, 0, false, false);
    }
  }
  // Written once at the end, and only if no pair of any form qualified.
  if (!anyChosen)
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                            "No such tableaux could be created.  You may wish to remedy this PARAby adding more "
                            "candidates to your input file.");
}

}  // namespace plain

class FredReferenceTest : public ArgumentsTest {
 protected:
  void Open(const std::string& prefix) {
    for (auto [file, name] : {std::pair{&Fred::TmpFile, ".txt"}, std::pair{&Fred::DocFile, ".doc.txt"},
                              std::pair{&Fred::HTMFile, ".htm"}}) {
      *file = files::FreeFile();
      files::OpenForOutput(*file, Path(prefix + name));
    }
  }
  // The files are closed first so that everything written is on disk. The separator marks where
  // each file ends, so text that moved from one file to the next would show as a difference.
  std::string CloseAndRead(const std::string& prefix) {
    files::Close({Fred::TmpFile, Fred::DocFile, Fred::HTMFile});
    std::string all;
    for (const char* name : {".txt", ".doc.txt", ".htm"}) all += ReadFile(Path(prefix + name)) + "\n--\n";
    return all;
  }
};

// What one search leaves behind. Four searches share the same files, so only the last outcome of a
// group carries bytes, and these cover all four.
struct Outcome {
  std::vector<std::string> basis;
  bool stopped;
  int32_t childSets;
  std::string bytes;
  bool operator==(const Outcome&) const = default;
};

// The seed is fixed, so a failure comes back with the same set number.
TEST_F(FredReferenceTest, TheSearchGivesThePlainProcedureBasisAndReport) {
  std::mt19937 random(27);
  int deep = 0, stopped = 0, notNovel = 0;
  for (int run = 0; run < 300; ++run) {
    // Mostly few constraints, now and then more than one word of them.
    const int n = run % 12 == 0 ? 62 + static_cast<int>(random() % 8) : 1 + static_cast<int>(random() % 7);
    const int count = 1 + static_cast<int>(random() % (n > 8 ? 8 : run % 5 == 0 ? 20 : 10));
    // Half the sets follow one ranking (the first column that is not e holds a W), so that the
    // search goes deep; the others may fail.
    const bool consistent = run % 2 == 0;
    // A random ranking of the columns, highest first, which the consistent sets obey.
    std::vector<int> order(n);
    for (int k = 0; k < n; ++k) order[k] = k;
    std::shuffle(order.begin(), order.end(), random);
    std::vector<std::string> ercs{""};
    for (int e = 0; e < count; ++e) {
      std::string erc(n, 'e');
      for (char& c : erc) {
        const unsigned draw = random() % 10;
        c = draw < 5 ? 'e' : draw < 8 ? 'W' : 'L';
      }
      erc[random() % n] = 'L';
      if (consistent) {
        // The W goes into one of the three highest columns, and each column ranked above it
        // becomes e or W. With the order 2, 0, 1 and top 0, column 2 can no longer hold L, so the
        // ranking satisfies the ERC.
        const int top = order[random() % std::min(n, 3)];
        erc[top] = 'W';
        for (int k : order) {
          if (k == top) break;
          erc[k] = random() % 2 ? 'e' : 'W';
        }
        // The W or the clearing above it may have removed the only L. It is put back in the lowest
        // column unless that holds a W, in which case the ERC stays without L.
        if (erc.find('L') == std::string::npos && erc[order.back()] != 'W') erc[order.back()] = 'L';
      }
      if (e > 0 && random() % 10 == 0) erc = ercs[1 + random() % e];  // a repeated ERC
      ercs.push_back(erc);
    }
    std::vector<std::string> abbrevs;
    // Every seventh name carries characters that HTML must escape.
    for (int k = 1; k <= n; ++k) abbrevs.push_back("C" + std::to_string(k) + (k % 7 == 0 ? "<&>" : ""));

    // The four searches of each procedure one after another in the same three files.
    auto searches = [&](bool reference) {
      std::vector<Outcome> outcomes;
      Open(reference ? "plain" : "fast");
      for (bool details : {true, false})
        for (bool skeletal : {true, false}) {
          // The file numbers are saved and put back around Reset, so that all four searches go on
          // writing to the open files.
          const int32_t files[3] = {Fred::TmpFile, Fred::DocFile, Fred::HTMFile};
          Fred::Reset();
          Fred::TmpFile = files[0], Fred::DocFile = files[1], Fred::HTMFile = files[2];
          Fred::NumberOfConstraints = n;
          Fred::Abbrev.ReDim(n);
          for (int k = 1; k <= n; ++k) Fred::Abbrev(k) = abbrevs[k - 1];
          Fred::ShowArgumentDetails = details;
          Fred::UseSkeletalBasis = skeletal;
          // Both procedures start from the same count, anywhere from 0 to 199, so some runs pass
          // the wrap to 0.
          Fred::ChildSetsSinceProgress = run % 200;
          if (reference) plain::Search(ercs);
          else Fred::FusionalReduction(ercs, count, "1", 0);
          outcomes.push_back({{Fred::BasisErc.begin() + 1, Fred::BasisErc.end()}, Fred::FRedStopped,
                              Fred::ChildSetsSinceProgress, ""});
        }
      outcomes.back().bytes = CloseAndRead(reference ? "plain" : "fast");
      return outcomes;
    };
    const std::vector<Outcome> fast = searches(false), expected = searches(true);
    ASSERT_EQ(fast, expected) << "set " << run;
    // A location beginning with 1 and a comma is printed only when a child was explored with
    // details on.
    deep += expected.back().bytes.find("search tree:  1, ") != std::string::npos;
    notNovel += expected.back().bytes.find("not novel") != std::string::npos;
    stopped += expected.back().stopped;
  }
  // The sets reach children, repeated child sets and failures, in numbers.
  EXPECT_GT(deep, 100);
  // Lower bounds on coverage: agreement would mean little if the generated sets seldom got this
  // far.
  EXPECT_GT(notNovel, 30);
  EXPECT_GT(stopped, 50);
}

TEST_F(FredReferenceTest, MiniTableauxAsThePlainProcedure) {
  std::mt19937 random(2027);
  int chosen = 0;
  for (int run = 0; run < 200; ++run) {
    const int n = 1 + static_cast<int>(random() % 6);
    std::vector<std::string> abbrevs;
    // Every third name is X, so with six constraints two share a name and cannot be told apart by
    // it.
    for (int k = 1; k <= n; ++k) abbrevs.push_back(k % 3 ? "C" + std::to_string(k) : "X");
    std::vector<Form> forms;
    const int count = 1 + static_cast<int>(random() % 5);
    for (int i = 1; i <= count; ++i) {
      Form form{"in" + std::to_string(i), {"w" + std::to_string(i), std::vector<int>(n)}, {}};
      for (int& v : form.winner.violations) v = random() % 3 == 0;
      const int rivals = static_cast<int>(random() % 6);
      for (int r = 1; r <= rivals; ++r) {
        Candidate c{"r" + std::to_string(i) + "." + std::to_string(r), std::vector<int>(n)};
        // A rival may equal or beat the winner everywhere; such a pair just does not qualify.
        for (int& v : c.violations) v = static_cast<int>(random() % 3);
        form.rivals.push_back(c);
      }
      forms.push_back(form);
    }
    const TableauData d = MakeData(abbrevs, forms);
    Array1<int32_t> stratum(n);
    for (int k = 1; k <= n; ++k) stratum(k) = 1 + static_cast<int>(random() % 3);
    std::string outputs[2];
    for (int reference = 0; reference < 2; ++reference) {
      // Both procedures number their heading from the same start; otherwise the second would
      // differ in its number alone.
      Module1::SectionNumber = 0;
      Open(reference ? "plain" : "fast");
      // The order of the file numbers differs: the plain procedure takes the plain text file
      // first, the other one the doc file.
      if (reference) plain::MiniTableaux(d, stratum, Fred::TmpFile, Fred::DocFile, Fred::HTMFile);
      else
        Fred::PrintIllustrativeMiniTableaux(d.NumberOfForms, d.InputForm, d.Winner, d.WinnerFrequency,
                                            d.WinnerViolations, d.MaximumNumberOfRivals, d.NumberOfRivals, d.Rival,
                                            d.RivalFrequency, d.RivalViolations, n, d.Abbrev, d.ConstraintName,
                                            stratum, false, 0, Fred::DocFile, Fred::TmpFile, Fred::HTMFile);
      outputs[reference] = CloseAndRead(reference ? "plain" : "fast");
    }
    ASSERT_EQ(outputs[0], outputs[1]) << "data set " << run;
    chosen += outputs[1].find("No such tableaux") == std::string::npos;
  }
  EXPECT_GT(chosen, 50);
}

}  // namespace
}  // namespace arguments_test
