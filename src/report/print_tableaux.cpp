#include "report/print_tableaux.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <numeric>
#include <utility>
#include <vector>

#include "core/form1_controls.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/parallel.h"
#include "report/print_tableaux_cells.h"
#include "report/result_files.h"
#include "report/sorted_copy.h"

namespace PrintTableaux {

Array1<std::string> TableauConstraintName;
Array1<std::string> TableauAbbrev;
Array1<int32_t> TableauStratum;
Array2<int32_t> TableauWinnerViolations;
Array2<std::string> TableauRival;
Array3<int32_t> TableauRivalViolations;
Array2<double> TableauRivalFrequency;
int32_t ConstraintRowWidth = 0;
Array1<int32_t> CandidateWidth;
Array1<bool> SwitchAxesForForm;
bool ShadingOn = false, ExclamationOn = false;
std::string ShadingCode;
std::string FatalMark = " ";
bool GLAStyle = false;

void Reset() {
  TableauConstraintName = {};
  TableauAbbrev = {};
  TableauStratum = {};
  TableauWinnerViolations = {};
  TableauRival = {};
  TableauRivalViolations = {};
  TableauRivalFrequency = {};
  ConstraintRowWidth = 0;
  CandidateWidth = {};
  SwitchAxesForForm = {};
  ShadingOn = ExclamationOn = false;
  ShadingCode.clear();
  FatalMark = " ";
  GLAStyle = false;
}

void PrintRankedTableaux(int32_t NumberOfForms, int32_t NumberOfConstraints,
                         const Array1<std::string>& ConstraintName, const Array1<std::string>& Abbrev,
                         const Array1<int32_t>& Stratum, const Array1<std::string>& InputForm,
                         const Array1<std::string>& Winner, const Array1<double>& WinnerFrequency,
                         const Array2<int32_t>& WinnerViolations, int32_t MaximumNumberOfRivals,
                         const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& Rival,
                         const Array2<double>& RivalFrequency, const Array3<int32_t>& RivalViolations,
                         int TmpFile, int DocFile, int HTMFile, const std::string& /*AlgorithmName*/,
                         bool RunningFactorialTypology, int32_t /*PatternNumber*/, bool ShadingFlag,
                         bool ExclamationFlag, bool SaveSortedCopy) {
  // A typology run after a GLA run prints ordinary tableaux.
  GLAStyle = Module1::AlgorithmName == "GLA" && !RunningFactorialTypology;

  CopyTableauData(NumberOfForms, NumberOfConstraints, ConstraintName, Abbrev, Stratum,
                  MaximumNumberOfRivals, NumberOfRivals, Rival, WinnerViolations, RivalViolations);
  // The frequencies travel with their rivals only for the sorted copy; other callers' frequency
  // arrays need not match their rivals.
  bool sortedCopy = SaveSortedCopy && Form1::mnuSaveAsTxtSortedByRank.Checked();
  TableauRivalFrequency.ReDim(NumberOfForms, MaximumNumberOfRivals);
  if (sortedCopy)
    for (int32_t f = 1; f <= NumberOfForms; ++f)
      for (int32_t r = 1; r <= NumberOfRivals(f); ++r) TableauRivalFrequency(f, r) = RivalFrequency(f, r);

  SortConstraintsByStratum(NumberOfForms, NumberOfRivals, NumberOfConstraints);
  SortRivalsByHarmony(NumberOfForms, NumberOfRivals, NumberOfConstraints);
  DecideWhereToSwitchAxes(NumberOfForms, Winner, NumberOfRivals, NumberOfConstraints);
  ShadingOn = ShadingFlag;
  ExclamationOn = ExclamationFlag;
  SetShadingAndFatalMarkCodes();
  PrintEachTableau(NumberOfConstraints, NumberOfForms, InputForm, Winner, MaximumNumberOfRivals,
                   NumberOfRivals, RunningFactorialTypology, TmpFile, DocFile, HTMFile);

  if (sortedCopy)
    SaveSortedInputFile(NumberOfConstraints, TableauConstraintName, TableauAbbrev, TableauStratum,
                        NumberOfForms, InputForm, Winner, TableauWinnerViolations, NumberOfRivals,
                        TableauRival, TableauRivalViolations, WinnerFrequency, TableauRivalFrequency);
}

void CopyTableauData(int32_t NumberOfForms, int32_t NumberOfConstraints,
                     const Array1<std::string>& ConstraintName, const Array1<std::string>& Abbrev,
                     const Array1<int32_t>& Stratum, int32_t MaximumNumberOfRivals,
                     const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& Rival,
                     const Array2<int32_t>& WinnerViolations, const Array3<int32_t>& RivalViolations) {
  TableauConstraintName.ReDim(NumberOfConstraints);
  TableauAbbrev.ReDim(NumberOfConstraints);
  TableauStratum.ReDim(NumberOfConstraints);
  TableauWinnerViolations.ReDim(NumberOfForms, NumberOfConstraints);
  TableauRival.ReDim(NumberOfForms, MaximumNumberOfRivals);
  TableauRivalViolations.ReDim(NumberOfForms, MaximumNumberOfRivals, NumberOfConstraints);

  for (int32_t c = 1; c <= NumberOfConstraints; ++c) {
    TableauConstraintName(c) = ConstraintName(c);
    TableauAbbrev(c) = Abbrev(c);
    TableauStratum(c) = Stratum(c);
  }
  for (int32_t f = 1; f <= NumberOfForms; ++f) {
    for (int32_t c = 1; c <= NumberOfConstraints; ++c) TableauWinnerViolations(f, c) = WinnerViolations(f, c);
    // A rival count beyond the copy's bound is a subscript fault here, never a write past it.
    for (int32_t r = 1; r <= NumberOfRivals(f); ++r) {
      TableauRival(f, r) = Rival(f, r);
      if (NumberOfConstraints < 1) continue;
      // Both rows are held to their bounds at their last element, then copied whole.
      RivalViolations(f, r, NumberOfConstraints);
      TableauRivalViolations(f, r, NumberOfConstraints);
      std::copy_n(RivalViolations.Row(f, r) + 1, NumberOfConstraints, TableauRivalViolations.Row(f, r) + 1);
    }
  }
}

namespace {

// The exchange sort of positions 1..n by integer keys: at each position j, every later position k
// whose key is smaller than j's changes places with j. It is not stable, so equal keys end in the
// order its exchanges leave them in; the result is that order, as order[new position] = old position.
//
// The order is found without the exchanges, which are about n * n / 4. The keys come out ascending,
// so what is left is the order within each group of equal keys x. Pass j looks at the keys from j
// on: each one smaller than all before it moves into the place of the next such key, and the last
// (the smallest) to j. Keys above x never change how those at or below x move, and the ones below
// x move among their own places: each pass takes the first place at or below x off the front, and
// when an x stood there, that x moves into the first place below x. So the group's order comes
// from a walk over the places at or below x, marked "x" or "below x", one step per pass.
std::vector<int32_t> ExchangeSortOrder(const std::vector<int32_t>& key) {
  const int32_t n = static_cast<int32_t>(key.size()) - 1;
  std::vector<std::pair<int32_t, int32_t>> keyed(std::max(n, 0));  // (key, position), sorted
  for (int32_t p = 1; p <= n; ++p) keyed[p - 1] = {key[p], p};
  std::sort(keyed.begin(), keyed.end());
  std::vector<int32_t> byKey(keyed.size());  // positions by key, equal keys in position order
  for (std::size_t i = 0; i < keyed.size(); ++i) byKey[i] = keyed[i].second;
  std::vector<int32_t> order(key.size(), 0);
  std::vector<int32_t> place;  // the places at or below x in position order: an x's position, or 0
  for (int32_t i = 0; i < n;) {
    const int32_t x = key[byKey[i]];
    int32_t end = i + 1;
    while (end < n && key[byKey[end]] == x) ++end;
    if (end - i == 1) {
      order[i + 1] = byKey[i];
      i = end;
      continue;
    }
    place.clear();
    for (int32_t p = 1; p <= n; ++p)
      if (key[p] <= x) place.push_back(key[p] == x ? p : 0);
    // The i keys below x take i passes; `below` is the first place below x from the front on.
    std::size_t front = 0, below = 0;
    auto findBelow = [&] {
      while (below < place.size() && place[below] != 0) ++below;
    };
    findBelow();
    for (int32_t pass = 0; pass < i; ++pass) {
      const int32_t first = place[front++];
      if (first != 0) place[below] = first;
      below = std::max(below, front);
      findBelow();
    }
    for (int32_t k = i; k < end; ++k) order[k + 1] = place[front++];
    i = end;
  }
  return order;
}

// Rivals 1..count by their profiles (each `width` counts from profile(r) + 1), rivals of one profile
// in their own order. Where the counts fit, each profile is packed into one number that orders as
// the profile does, first column highest, and the numbers are sorted.
template <class ProfileOf, class Less>
std::vector<int32_t> RivalsByProfile(int32_t count, int32_t width, ProfileOf profile, Less less) {
  std::vector<int32_t> byProfile(count);
  std::iota(byProfile.begin(), byProfile.end(), 1);
  if (width < 1) return byProfile;
  int32_t lowest = profile(1)[1], highest = lowest;
  for (int32_t r = 1; r <= count; ++r) {
    const int32_t* counts = profile(r) + 1;
    const auto [low, high] = std::minmax_element(counts, counts + width);
    lowest = std::min(lowest, *low);
    highest = std::max(highest, *high);
  }
  const int bits = std::bit_width(static_cast<uint32_t>(static_cast<int64_t>(highest) - lowest));
  if (static_cast<int64_t>(bits) * width > 64) {
    std::stable_sort(byProfile.begin(), byProfile.end(), less);
    return byProfile;
  }
  std::vector<std::pair<uint64_t, int32_t>> packed(count);
  for (int32_t r = 1; r <= count; ++r) {
    uint64_t number = 0;
    const int32_t* counts = profile(r) + 1;
    for (int32_t c = 0; c < width; ++c)
      number = number << bits | static_cast<uint64_t>(static_cast<int64_t>(counts[c]) - lowest);
    packed[r - 1] = {number, r};
  }
  std::sort(packed.begin(), packed.end());
  for (int32_t i = 0; i < count; ++i) byProfile[i] = packed[i].second;
  return byProfile;
}

// Puts row order[r] of `row(r)` at r for r = 1..n, rows of `width` elements.
template <class T, class RowOf>
void Permute(const std::vector<int32_t>& order, int32_t width, RowOf row) {
  const int32_t n = static_cast<int32_t>(order.size()) - 1;
  std::vector<T> copy(static_cast<std::size_t>(n + 1) * width);
  for (int32_t r = 1; r <= n; ++r) std::copy(row(r), row(r) + width, copy.begin() + static_cast<std::size_t>(r) * width);
  for (int32_t r = 1; r <= n; ++r)
    std::copy(copy.begin() + static_cast<std::size_t>(order[r]) * width,
              copy.begin() + static_cast<std::size_t>(order[r] + 1) * width, row(r));
}

}  // namespace

void SortConstraintsByStratum(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                              int32_t NumberOfConstraints) {
  // An exchange sort over positions: constraints of one stratum do not keep their input order. Its
  // exchanges depend on the strata alone, so the order is found on them and the columns moved once.
  const int32_t n = NumberOfConstraints;
  std::vector<int32_t> stratum(n + 1);
  for (int32_t c = 1; c <= n; ++c) stratum[c] = TableauStratum(c);
  const std::vector<int32_t> order = ExchangeSortOrder(stratum);
  bool moved = false;
  for (int32_t c = 1; c <= n; ++c) moved = moved || order[c] != c;
  if (!moved) return;
  auto permute = [&](auto& array) {
    std::vector<std::remove_reference_t<decltype(array(1))>> copy(n + 1);
    for (int32_t c = 1; c <= n; ++c) copy[c] = std::move(array(c));
    for (int32_t c = 1; c <= n; ++c) array(c) = std::move(copy[order[c]]);
  };
  permute(TableauConstraintName);
  permute(TableauAbbrev);
  permute(TableauStratum);
  std::vector<int32_t> row(n + 1);
  auto permuteColumns = [&](int32_t* violations) {
    for (int32_t c = 1; c <= n; ++c) row[c] = violations[order[c]];
    std::copy(row.begin() + 1, row.end(), violations + 1);
  };
  for (int32_t f = 1; f <= NumberOfForms; ++f) {
    for (int32_t c = 1; c <= n; ++c) row[c] = TableauWinnerViolations(f, order[c]);
    for (int32_t c = 1; c <= n; ++c) TableauWinnerViolations(f, c) = row[c];
    for (int32_t r = 1; r <= NumberOfRivals(f); ++r) {
      TableauRivalViolations(f, r, n);
      permuteColumns(TableauRivalViolations.Row(f, r));
    }
  }
}

void SortRivalsByHarmony(int32_t NumberOfForms, const Array1<int32_t>& NumberOfRivals,
                         int32_t NumberOfConstraints) {
  if (!Form1::mnuSortCandidatesByHarmony.Checked()) return;
  Form1::lblProgressWindow.SetCaption("Sorting candidate for tableaux ...");
  platform::DoEvents();

  // An exchange sort: rival k moves before rival j when, at the first column where they differ,
  // it has fewer violations. Not stable: rivals with equal counts may change places. Its exchanges
  // depend only on how the profiles compare, so each rival's profile becomes its rank among them;
  // where no two rivals share a profile the ranks are the order, else the exchange sort runs on them.
  const int32_t n = NumberOfConstraints;
  for (int32_t f = 1; f <= NumberOfForms; ++f) {
    const int32_t rivals = NumberOfRivals(f);
    if (rivals < 2) continue;
    if (n >= 1) TableauRivalViolations(f, rivals, n);  // every row read below is there
    std::vector<int32_t*> rows(rivals + 1);
    for (int32_t r = 1; r <= rivals; ++r) rows[r] = TableauRivalViolations.Row(f, r);
    auto profile = [&](int32_t r) { return rows[r]; };
    auto less = [&](int32_t a, int32_t b) {
      if (n < 1) return false;
      const int32_t *x = profile(a) + 1, *y = profile(b) + 1;
      return std::lexicographical_compare(x, x + n, y, y + n);
    };
    const std::vector<int32_t> byProfile = RivalsByProfile(rivals, n, profile, less);
    std::vector<int32_t> key(rivals + 1);
    bool shared = false;
    for (int32_t i = 0; i < rivals; ++i) {
      const bool same = i > 0 && !less(byProfile[i - 1], byProfile[i]);
      shared = shared || same;
      key[byProfile[i]] = same ? key[byProfile[i - 1]] : i;
    }
    std::vector<int32_t> order(rivals + 1);
    if (shared) {
      order = ExchangeSortOrder(key);
    } else {
      for (int32_t i = 0; i < rivals; ++i) order[i + 1] = byProfile[i];
    }
    bool moved = false;
    for (int32_t r = 1; r <= rivals; ++r) moved = moved || order[r] != r;
    if (!moved) continue;
    TableauRival(f, rivals);
    TableauRivalFrequency(f, rivals);
    std::vector<std::string> names(rivals + 1);
    std::vector<double> frequencies(rivals + 1);
    for (int32_t r = 1; r <= rivals; ++r) {
      names[r] = std::move(TableauRival(f, r));
      frequencies[r] = TableauRivalFrequency(f, r);
    }
    for (int32_t r = 1; r <= rivals; ++r) {
      TableauRival(f, r) = std::move(names[order[r]]);
      TableauRivalFrequency(f, r) = frequencies[order[r]];
    }
    if (n >= 1) Permute<int32_t>(order, n, [&](int32_t r) { return profile(r) + 1; });
  }
}

void DecideWhereToSwitchAxes(int32_t NumberOfForms, const Array1<std::string>& Winner,
                             const Array1<int32_t>& NumberOfRivals, int32_t NumberOfConstraints) {
  ConstraintRowWidth = 0;
  for (int32_t c = 1; c <= NumberOfConstraints; ++c)
    ConstraintRowWidth += static_cast<int32_t>(vb::Len(TableauAbbrev(c))) + 1;

  CandidateWidth.ReDim(NumberOfForms);
  for (int32_t f = 1; f <= NumberOfForms; ++f) {
    int32_t width = static_cast<int32_t>(vb::Len(Winner(f))) + 2;
    for (int32_t r = 1; r <= NumberOfRivals(f); ++r)
      width += static_cast<int32_t>(vb::Len(TableauRival(f, r))) + 2;
    CandidateWidth(f) = width;
  }

  SwitchAxesForForm.ReDim(NumberOfForms);
  if (ConstraintRowWidth < 76) return;
  if (!Form1::optSwitchSomeAxes.Value()) return;
  for (int32_t f = 1; f <= NumberOfForms; ++f)
    if (CandidateWidth(f) < ConstraintRowWidth + 5) SwitchAxesForForm(f) = true;
}

void SetShadingAndFatalMarkCodes() {
  ShadingCode = ShadingOn ? "\\sh" : "";
  FatalMark = ExclamationOn ? "!" : " ";
}

void PrintEachTableau(int32_t NumberOfConstraints, int32_t NumberOfForms,
                      const Array1<std::string>& InputForm, const Array1<std::string>& Winner,
                      int32_t MaximumNumberOfRivals, const Array1<int32_t>& NumberOfRivals,
                      bool RunningFactorialTypology, int TmpFile, int DocFile, int HTMFile) {
  namespace files = platform::files;
  if (Module1::AlgorithmName == "GLA" && !RunningFactorialTypology) {
    files::WriteLine(DocFile, "\\ks");
    Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Tableaux");
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                            "The following are approximate tableaux for this ranking.  PARAOutputs are "
                            "derived simply by sorting the constraints by PARAtheir ranking value, with "
                            "no stochastic variation.");
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile, "To diagnose variation, consult two things:");
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                            "--The candidate frequencies (which are the generated frequencies, not the "
                            "input frequencies).");
    Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                            "--The probability that each constraint outranks the next one down, given "
                            "directly after the constraint labels.");
  }

  auto print = [&](int32_t f, bool switched) {
    if (switched)
      PrintSwitchedTableau(f, InputForm, Winner, TableauWinnerViolations, MaximumNumberOfRivals,
                           NumberOfRivals, TableauRival, TableauRivalViolations, NumberOfConstraints,
                           TableauAbbrev, TableauStratum, Module1::SymbolTag1, Module1::SymbolTag2,
                           Module1::SmallCapsStart, Module1::SmallCapsEnd, DocFile, TmpFile, HTMFile);
    else
      PrintUnswitchedTableau(f, InputForm, Winner, TableauWinnerViolations, NumberOfRivals, TableauRival,
                             TableauRivalViolations, NumberOfConstraints, TableauAbbrev, TableauStratum,
                             Module1::SymbolTag1, Module1::SymbolTag2, Module1::SmallCapsStart,
                             Module1::SmallCapsEnd, DocFile, TmpFile, HTMFile, MaximumNumberOfRivals);
  };
  // The tableaux of a batch of inputs are made on several threads, then written in order. A batch
  // holds a bounded number of cells, so the text waiting to be written stays small.
  constexpr long kCellsInABatch = 1L << 17;
  struct Made {
    std::string doc, tmp, htm;
  };
  for (int32_t first = 1; first <= NumberOfForms;) {
    // A tableau larger than a batch is a batch of its own.
    auto cellsOf = [&](int32_t f) { return (NumberOfRivals(f) + 2L) * (NumberOfConstraints + 1L); };
    int32_t end = first + 1;
    for (long cells = cellsOf(first); end <= NumberOfForms && cells + cellsOf(end) <= kCellsInABatch; ++end)
      cells += cellsOf(end);
    // The options are read afresh for each input.
    std::vector<char> switched;
    for (int32_t f = first; f < end; ++f)
      switched.push_back(Form1::optSwitchAll.Value() || (Form1::optSwitchSomeAxes.Value() && SwitchAxesForForm(f)));
    if (end - first == 1) {  // one large tableau: its text need not wait
      print(first, switched[0] != 0);
      first = end;
      continue;
    }
    std::vector<Made> made(static_cast<std::size_t>(end - first));
    platform::ForEachInParallel(end - first, [&](int i) {
      files::CapturesOutput captured;
      print(first + i, switched[i] != 0);
      made[i] = {captured.Take(DocFile), captured.Take(TmpFile), captured.Take(HTMFile)};
    });
    for (const Made& m : made) {
      files::Write(DocFile, m.doc);
      files::Write(TmpFile, m.tmp);
      files::Write(HTMFile, m.htm);
    }
    first = end;
  }
}

std::string ViolationMarks(int32_t Count) {
  std::string marks;
  cells::AppendMarks(marks, Count);
  return marks;
}

std::string FatalViolationMarks(int32_t RivalCount, int32_t WinnerCount) {
  return cells::FatalMarks(RivalCount, WinnerCount, FatalMark);
}

std::string PointingFinger(const std::string& FileKind) {
  std::string kind = vb::LCase(FileKind);
  if (kind == "doc file" || kind == "docfile" || kind == "mdocfile") return "\\wsF\\we";
  if (kind == "tmp file" || kind == "tmpfile" || kind == "mtmpfile" || kind == "temp file" ||
      kind == "tempfile" || kind == "mtempfile" || kind == "text file" || kind == "text")
    return ">";
  if (kind == "htm file" || kind == "htmfile" || kind == "mhtmfile") return "&#9758; &nbsp;";
  platform::MsgBox("Programming error:  bad file description for the pointing finger function.  "
                   "Please report this problem to " + Module1::SupportContactText + ".",
                   platform::Buttons::OK, platform::Icon::Critical);
  return "";
}

namespace cells {

std::string CountText(int32_t count) { return num::NumText(count); }

void AppendMarks(std::string& out, int32_t count) {
  if (count >= 0 && count <= 9) {
    out.append(static_cast<std::size_t>(count), '*');
  } else {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, count).ptr);
  }
}

std::string Blanks(long n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

std::string PlainCount(int32_t count, long width) {
  std::string cell;
  AppendPlainCount(cell, count, width);
  return cell;
}

void AppendPlainCount(std::string& out, int32_t count, long width) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
  const long length = static_cast<long>(end - digits);  // the count's text, all ASCII
  const long half = width / 2;
  if (half - length > 0) out.append(static_cast<std::size_t>(half - length), ' ');
  out.append(digits, end);
  if (width - half > 0) out.append(static_cast<std::size_t>(width - half), ' ');
}

void AppendPlainCell(std::string& out, int32_t count, long width) {
  if (count != 0)
    AppendPlainCount(out, count, width);
  else if (width > 0)
    out.append(static_cast<std::size_t>(width), ' ');
}

std::string PlainFatalCount(int32_t count, long width, std::string_view mark) {
  std::string cell;
  AppendPlainFatalCount(cell, count, width, mark);
  return cell;
}

void AppendPlainFatalCount(std::string& out, int32_t count, long width, std::string_view mark) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
  const long length = static_cast<long>(end - digits);  // the count's text, all ASCII
  const long half = width / 2;
  if (half - length > 0) out.append(static_cast<std::size_t>(half - length), ' ');
  out.append(digits, end).append(mark);
  if (width - half - 1 > 0) out.append(static_cast<std::size_t>(width - half - 1), ' ');
}

std::string FatalMarks(int32_t rivalCount, int32_t winnerCount, std::string_view mark) {
  if (rivalCount > 9 || rivalCount < 0) return CountText(rivalCount) + std::string(mark);
  // The mark follows the asterisk that first exceeds the winner's count; a negative winner
  // count still leaves exactly rivalCount asterisks.
  long before = winnerCount + 1L;
  if (before < 0) before = 0;
  if (before > rivalCount) before = rivalCount;
  return std::string(static_cast<std::size_t>(before), '*') + std::string(mark) +
         std::string(static_cast<std::size_t>(rivalCount - before), '*');
}

std::string Html(std::string_view text) { return Module1::HtmlEscape(text); }

}  // namespace cells

}  // namespace PrintTableaux
