// The rankers' fast paths against the plain procedures they stand for, kept here as references:
// Recursive Constraint Demotion with its trace, the unnecessary-constraint check and the
// minimal-pair search, each over a few hundred generated data sets (some past 64 constraints).
#include <algorithm>
#include <numeric>
#include <random>

#include "core/form1_controls.h"
#include "core/numbers.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "ranking/minimal_pairs.h"
#include "ranking/rcd.h"
#include "ranking/unnecessary.h"
#include "ranking_fixture.h"
#include "report/transliteration.h"

namespace ranking_test {
namespace {

namespace files = platform::files;

// One data set in the form the fixture's Load takes it. A test draws it, loads it into
// Form1::Data, runs the program's procedure and the plain one on those same data, and compares
// what they write or return.
struct Generated {
  std::vector<Constraint> constraints;
  std::vector<Tableau> tableaux;
};

// Small random tableaux; with `consistent` each winner is the best candidate under a random order.
Generated Generate(std::mt19937& random, int n, bool consistent, int maxViolation) {
  Generated g;
  for (int k = 1; k <= n; ++k) {
    // The names mix two shapes, C1, C2, Max-3, C4, C5, Max-6 and so on. The same text serves as
    // name and abbreviation, so the two can be exchanged in expected lines.
    const std::string name = (k % 3 == 0 ? "Max-" : "C") + std::to_string(k);
    g.constraints.push_back({name, name});
  }
  std::vector<int> order(n);
  // The order is a permutation of zero-based indices. It is shuffled even when `consistent` is
  // false, though it is then not used.
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random);
  const int forms = 1 + static_cast<int>(random() % 8);
  for (int i = 1; i <= forms; ++i) {
    // A form may have a single candidate, which becomes the winner and leaves the form without
    // rivals.
    const int candidates = 1 + static_cast<int>(random() % 6);
    std::vector<std::vector<int>> c(candidates, std::vector<int>(n));
    for (auto& row : c)
      for (int& v : row) v = static_cast<int>(random() % (maxViolation + 1));
    // Without `consistent` this stays 0, so the first row wins whatever its violations and the
    // data may well have no ranking.
    int best = 0;
    if (consistent) {
      // The first constraint in the order on which the two rows differ decides, and fewer
      // violations win. With order {2, 0, 1}, {1, 0, 0} beats {0, 0, 1}, because constraint 2
      // compares 0 with 1 before constraint 0 is looked at. Equal rows give false.
      auto better = [&](const std::vector<int>& a, const std::vector<int>& b) {
        for (int k : order)
          if (a[k] != b[k]) return a[k] < b[k];
        return false;
      };
      // Of equal rows the earliest stays the winner, so a rival can have exactly the winner's
      // violations even in a consistent set. The procedures below have to cope with such twins.
      for (int j = 1; j < candidates; ++j)
        if (better(c[j], c[best])) best = j;
    }
    Tableau t{"in" + std::to_string(i), {"w" + std::to_string(i), c[best]}, {}};
    // Rivals keep their zero-based candidate number. With three candidates and best equal to 1,
    // form 1 gets r1.0 and r1.2.
    for (int j = 0; j < candidates; ++j)
      if (j != best) t.rivals.push_back({"r" + std::to_string(i) + "." + std::to_string(j), c[j]});
    g.tableaux.push_back(t);
  }
  return g;
}

// One draw in ten gives 60 to 69 constraints, which falls on both sides of 64. The others give 1
// to 6, where exclusions and failures are frequent and a differing trace is short enough to read.
int Constraints(std::mt19937& random) { return random() % 10 == 0 ? 60 + static_cast<int>(random() % 10) : 1 + static_cast<int>(random() % 6); }

// --- the plain procedures -------------------------------------------------------------------

bool PlainRanking(const Array2<int32_t>& winner, const Array3<int32_t>& rival, bool withAPriori) {
  // Winner and rival violations come in as arguments, so that a caller can pass altered copies,
  // while the numbers of forms, rivals and constraints are still taken from the loaded data.
  const TableauData& d = Form1::Data;
  const int32_t n = d.NumberOfConstraints;
  // Stratum 0 means not yet ranked, so the procedure relies on a new array starting at 0.
  Array1<int32_t> strata(n);
  Array2<bool> unexplained(d.NumberOfForms, rival.UBound(2));
  for (int32_t i = 1; i <= d.NumberOfForms; ++i)
    for (int32_t j = 1; j <= d.NumberOfRivals(i); ++j) unexplained(i, j) = true;
  Array1<bool> excluded(n);
  // Each pass that does not return places at least one constraint, so the loop ends after at most
  // n passes. For winner {1, 0} and rival {0, 1}, pass 1 excludes constraint 1 and places
  // constraint 2, which explains the rival. Pass 2 then places constraint 1 and returns true.
  for (int32_t stratum = 1;; ++stratum) {
    // Exclusion holds for one stratum. A constraint kept out now may join as soon as the rivals it
    // prefers have been explained.
    for (int32_t k = 1; k <= n; ++k) excluded(k) = false;
    for (int32_t i = 1; i <= d.NumberOfForms; ++i)
      for (int32_t j = 1; j <= d.NumberOfRivals(i); ++j) {
        if (!unexplained(i, j)) continue;
        for (int32_t k = 1; k <= n; ++k)
          if (strata(k) == 0 && rival(i, j, k) < winner(i, k)) excluded(k) = true;
      }
    if (withAPriori)
      for (int32_t l = 1; l <= n; ++l) {
        // A constraint still unranked when the pass starts keeps out those it dominates. The
        // dominated one therefore lands in a later stratum, not in the same one.
        if (strata(l) != 0) continue;
        for (int32_t m = 1; m <= n; ++m)
          if (Module1::APrioriRanking(l, m)) excluded(m) = true;
      }
    bool someExcluded = false, somePlaced = false;
    for (int32_t k = 1; k <= n; ++k) {
      if (strata(k) != 0) continue;
      if (excluded(k)) {
        someExcluded = true;
      } else {
        strata(k) = stratum;
        somePlaced = true;
      }
    }
    // Nobody was kept out, so all constraints are ranked. A rival equal to the winner on every
    // constraint excludes nobody and does not prevent this true, so a caller that minds such twins
    // has to look for them first.
    if (!someExcluded) return true;
    // Constraints remain but none could be placed. Another pass would see the same rivals and the
    // same exclusions, so no ranking exists.
    if (!somePlaced) return false;
    for (int32_t k = 1; k <= n; ++k) {
      // Rivals are marked as explained after the whole stratum is filled. Doing it while placing
      // would let a constraint in on the strength of a stratum mate.
      if (strata(k) != stratum) continue;
      for (int32_t i = 1; i <= d.NumberOfForms; ++i)
        for (int32_t j = 1; j <= d.NumberOfRivals(i); ++j)
          if (winner(i, k) < rival(i, j, k)) unexplained(i, j) = false;
    }
  }
}

// Which constraints are necessary (removing one alone breaks the grammar), and whether the
// unnecessary ones can go all together: a copy of the data with their violations at 0, re-ranked.
struct Necessity {
  // Indexed from 1 like the constraints, with element 0 as padding.
  std::vector<bool> necessary;
  // Stays false when fewer than two constraints are unnecessary, so read it together with their
  // number.
  bool enMasse = false;
};
Necessity PlainNecessity(bool withAPriori) {
  const TableauData& d = Form1::Data;
  const int32_t n = d.NumberOfConstraints;
  // Removal is done by setting the constraint's violations to 0 for winner and rivals alike, so it
  // can neither prefer nor explain anything. It still takes a place in the ranking, and its a
  // priori rankings stay in force.
  auto works = [&](const std::vector<bool>& removed) {
    Array2<int32_t> winner(d.NumberOfForms, n);
    Array3<int32_t> rival(d.NumberOfForms, d.MaximumNumberOfRivals, n);
    for (int32_t i = 1; i <= d.NumberOfForms; ++i) {
      for (int32_t k = 1; k <= n; ++k) winner(i, k) = removed[k] ? 0 : d.WinnerViolations(i, k);
      for (int32_t j = 1; j <= d.NumberOfRivals(i); ++j)
        for (int32_t k = 1; k <= n; ++k) rival(i, j, k) = removed[k] ? 0 : d.RivalViolations(i, j, k);
    }
    // PlainRanking would accept a rival that can no longer be told from the winner, so it is
    // rejected here. With winner {1, 0} and rival {1, 1}, removing constraint 2 leaves {1, 0}
    // against {1, 0}, which makes constraint 2 necessary.
    for (int32_t i = 1; i <= d.NumberOfForms; ++i)
      for (int32_t j = 1; j <= d.NumberOfRivals(i); ++j) {
        bool same = true;
        for (int32_t k = 1; k <= n && same; ++k) same = rival(i, j, k) == winner(i, k);
        if (same) return false;
      }
    return PlainRanking(winner, rival, withAPriori);
  };
  Necessity r;
  r.necessary.assign(n + 1, false);
  std::vector<bool> removed(n + 1, false);
  int unnecessary = 0;
  for (int32_t c = 1; c <= n; ++c) {
    removed.assign(n + 1, false);
    removed[c] = true;
    // Without a priori rankings, data that no ranking fits make every constraint necessary. If a
    // ranking worked without c, it would work as well with c placed at the bottom.
    r.necessary[c] = !works(removed);
    unnecessary += !r.necessary[c];
  }
  for (int32_t k = 1; k <= n; ++k) removed[k] = !r.necessary[k];
  // Constraints that can each be spared alone may not be spared together. With winner {0, 0} and
  // rival {1, 1} either constraint suffices, but with both at 0 the candidates are the same. For a
  // single unnecessary constraint the answer is already known.
  r.enMasse = unnecessary >= 2 && works(removed);
  return r;
}

// The derivation lines of the minimal-pair contradictions, as the draft file shows them.
Lines PlainContradictions() {
  const TableauData& d = Form1::Data;
  const int32_t n = d.NumberOfConstraints;
  // True if this one pair shows that a must dominate b: the winner is better on a, the rival is
  // better on b, and every other constraint is indifferent. Winner {0, 1, 2} against rival {1, 0,
  // 2} needs constraint 1 over constraint 2.
  auto needs = [&](int32_t f, int32_t r, int32_t a, int32_t b) {
    if (d.RivalViolations(f, r, a) <= d.WinnerViolations(f, a)) return false;
    if (d.RivalViolations(f, r, b) >= d.WinnerViolations(f, b)) return false;
    for (int32_t c = 1; c <= n; ++c)
      if (c != a && c != b && d.RivalViolations(f, r, c) != d.WinnerViolations(f, c)) return false;
    return true;
  };
  auto examples = [&](int32_t a, int32_t b) {
    std::vector<std::pair<int32_t, int32_t>> found;
    for (int32_t f = 1; f <= d.NumberOfForms; ++f)
      for (int32_t r = 1; r <= d.NumberOfRivals(f); ++r)
        if (needs(f, r, a, b)) found.push_back({f, r});
    return found;
  };
  Lines lines;
  for (int32_t a = 1; a < n; ++a)
    for (int32_t b = a + 1; b <= n; ++b) {
      // Evidence for one direction is an ordinary ranking argument. It becomes a contradiction
      // when some pair demands the opposite order too.
      if (examples(a, b).empty() || examples(b, a).empty()) continue;
      // Both directions are reported, the one with the lower-numbered constraint on top first. The
      // lists are later compared line by line, so this order counts.
      for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        auto found = examples(x, y);
        // At most four examples are shown per direction, the earliest by form and then by rival.
        if (found.size() > 4) found.resize(4);
        bool first = true;
        for (auto [f, r] : found) {
          // The condition covers just the opening words. Examples after the first start directly
          // with the input between slashes.
          lines.push_back((first ? "The ranking " + d.ConstraintName(x) + " >> " + d.ConstraintName(y) +
                                       " is needed, because "
                                 : std::string()) +
                          "/" + d.InputForm(f) + "/  -->  [" + d.Winner(f) + "], not *[" + d.Rival(f, r) + "]");
          first = false;
        }
      }
    }
  return lines;
}

// Recursive Constraint Demotion's stratum passes, trace lines included, into `showMe`.
void PlainRcdTrace(int showMe, const Array1<bool>& faithfulness) {
  const TableauData& d = Form1::Data;
  const int32_t n = d.NumberOfConstraints;
  Array1<int32_t> strata(n);
  Array2<bool> unexplained(d.NumberOfForms, d.MaximumNumberOfRivals);
  // Slots past a form's own number of rivals are set too, which does no harm because the loops
  // below stop at NumberOfRivals(i).
  for (int32_t i = 1; i <= d.NumberOfForms; ++i)
    for (int32_t j = 1; j <= d.MaximumNumberOfRivals; ++j) unexplained(i, j) = true;
  Array1<bool> excluded(n);
  for (int32_t pass = 1;; ++pass) {
    files::WriteLine(showMe);
    files::WriteLine(showMe, "******Now doing Stratum #" + num::NumText(pass) + "******");
    files::WriteLine(showMe);
    for (int32_t k = 1; k <= n; ++k) excluded(k) = false;
    bool anyLoserFound = false;
    for (int32_t i = 1; i <= d.NumberOfForms; ++i)
      for (int32_t j = 1; j <= d.NumberOfRivals(i); ++j) {
        if (!unexplained(i, j)) continue;
        for (int32_t k = 1; k <= n; ++k) {
          if (strata(k) != 0 || d.RivalViolations(i, j, k) >= d.WinnerViolations(i, k)) continue;
          // Each constraint gets one line per pass, naming the first unexplained rival it prefers.
          // Later rivals find `excluded` already set and write nothing.
          if (!excluded(k))
            files::WriteLine(showMe, "  " + d.Abbrev(k) + " is excluded from stratum; prefers loser *[" +
                                         d.Rival(i, j) + "] for /" + d.InputForm(i) + "/.");
          excluded(k) = true;
          anyLoserFound = true;
        }
      }
    if (!anyLoserFound) files::WriteLine(showMe, "  Search found no unranked constraints that prefer losers.");
    files::WriteLine(showMe);
    bool someStayedOut = false, someJoined = false;
    for (int32_t k = 1; k <= n; ++k) {
      if (strata(k) != 0) continue;
      if (excluded(k)) {
        someStayedOut = true;
      } else {
        strata(k) = pass;
        files::WriteLine(showMe, "  " + d.Abbrev(k) + " favors no losers, joins new stratum.");
        someJoined = true;
      }
    }
    if (!someStayedOut) {
      // The summary of the strata is written by the program's own printer from the strata worked
      // out here. On success it comes before the closing sentence.
      Form1::PrintResultsOfRankingSoFar(pass, strata, showMe, faithfulness);
      files::WriteLine(showMe);
      files::WriteLine(showMe, "Ranking is complete and yields successful grammar.");
      return;
    }
    // A failed pass gets no summary. Together with the blank line after the search, the one
    // written here makes two before the verdict.
    if (!someJoined) {
      files::WriteLine(showMe);
      files::WriteLine(showMe, "Ranking has failed.  ");
      files::WriteLine(showMe, "This constraint set cannot derive only winners.");
      return;
    }
    for (int32_t k = 1; k <= n; ++k) {
      if (strata(k) != pass) continue;
      for (int32_t i = 1; i <= d.NumberOfForms; ++i)
        for (int32_t j = 1; j <= d.NumberOfRivals(i); ++j)
          if (d.WinnerViolations(i, k) < d.RivalViolations(i, j, k)) unexplained(i, j) = false;
    }
    // Reached when the pass placed some constraints and left others, so this summary stands
    // between one stratum and the heading of the next.
    Form1::PrintResultsOfRankingSoFar(pass, strata, showMe, faithfulness);
  }
}

class ReferenceTest : public RankingTest {
 protected:
  // Closes the result files and hands back the draft. Each call needs an OpenResultFiles before
  // it, and the closing lets the next data set open them again.
  Lines DraftResult() {
    Results r = CloseResultFiles();
    return r.tmp;
  }
};

TEST_F(ReferenceTest, RecursiveConstraintDemotionAndItsTrace) {
  // The seed is fixed, so a data set number in a failure message leads back to the same data on
  // the next run of the same build.
  std::mt19937 random(1);
  for (int run = 0; run < 300; ++run) {
    // Even runs have a ranking by construction. Odd ones take the first candidate as winner and so
    // also reach the failure lines.
    const Generated g = Generate(random, Constraints(random), run % 2 == 0, 2);
    Load(g.constraints, g.tableaux, 0, 0);
    const TableauData& d = Form1::Data;
    RecursiveConstraintDemotion::RankByRecursiveConstraintDemotion(d.NumberOfForms, d.InputForm, d.NumberOfRivals,
                                                                   d.WinnerViolations, d.Rival, d.RivalViolations,
                                                                   d.NumberOfConstraints, d.Abbrev,
                                                                   d.ConstraintName);
    Lines expected = TraceHead("Constraint Demotion");
    {
      Array1<bool> faithfulness(d.NumberOfConstraints);
      for (int k = 1; k <= d.NumberOfConstraints; ++k)
        faithfulness(k) = Form1::FaithfulnessConstraint(d.ConstraintName(k));
      const int f = files::FreeFile();
      files::OpenForOutput(f, Path("plain.txt"));
      PlainRcdTrace(f, faithfulness);
      // Closed before it is read back, so that all its lines are on disk.
      files::Close(f);
      for (const std::string& line : ReadLines(Path("plain.txt"))) expected.push_back(line);
    }
    ASSERT_EQ(Trace(), expected) << "data set " << run;
  }
}

TEST_F(ReferenceTest, NecessaryConstraintsWithAndWithoutAPrioriRankings) {
  std::mt19937 random(2);
  for (int run = 0; run < 300; ++run) {
    // Every fifth set is drawn without a guaranteed ranking, and the violations alternate between
    // 0 to 1 and 0 to 2.
    const Generated g = Generate(random, Constraints(random), run % 5 != 0, 1 + run % 2);
    Load(g.constraints, g.tableaux, 0, 0);
    const TableauData& d = Form1::Data;
    const int n = d.NumberOfConstraints;
    const bool apriori = run % 3 == 0;
    Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(apriori);
    // Just the entries with l below m are set, so the a priori rankings cannot form a circle. Each
    // of these is written anew, true about one time in six.
    if (apriori)
      for (int l = 1; l <= n; ++l)
        for (int m = l + 1; m <= n; ++m) Module1::APrioriRanking(l, m) = random() % 6 == 0;
    const Necessity plain = PlainNecessity(apriori);
    OpenResultFiles();
    Form1::FindUnnecessaryConstraints(d.ConstraintName, d.Abbrev, d.WinnerViolations, d.NumberOfRivals,
                                      d.RivalViolations);
    const Lines draft = DraftResult();
    int unnecessary = 0;
    for (int k = 1; k <= n; ++k) {
      unnecessary += !plain.necessary[k];
      // The space after the abbreviation keeps C1 from matching the line of C10.
      const std::string start = "   " + d.Abbrev(k) + " ";
      auto line = std::find_if(draft.begin(), draft.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
      ASSERT_NE(line, draft.end()) << "data set " << run;
      EXPECT_EQ(line->find("Not necessary") == std::string::npos, plain.necessary[k]) << "data set " << run << ": " << *line;
    }
    const bool saysEnMasse =
        std::any_of(draft.begin(), draft.end(), [](const std::string& l) { return l.find("still work even if") != std::string::npos; });
    const bool saysNotEnMasse =
        std::any_of(draft.begin(), draft.end(), [](const std::string& l) { return l.find("NOT work") != std::string::npos; });
    // With fewer than two unnecessary constraints neither sentence may appear. The second check
    // needs the count itself, because `enMasse` is false in that case too.
    EXPECT_EQ(saysEnMasse, unnecessary >= 2 && plain.enMasse) << "data set " << run;
    EXPECT_EQ(saysNotEnMasse, unnecessary >= 2 && !plain.enMasse) << "data set " << run;
  }
}

TEST_F(ReferenceTest, MinimalPairContradictions) {
  std::mt19937 random(3);
  int contradictions = 0;
  for (int run = 0; run < 300; ++run) {
    // Few constraints and 0/1 violations, so that minimal pairs are common.
    const Generated g = Generate(random, run % 10 == 0 ? 66 : 2 + run % 3, false, 1);
    Load(g.constraints, g.tableaux, 0, 0);
    const Lines expected = PlainContradictions();
    OpenResultFiles();
    const bool found = Form1::LookForMinimalPairs();
    Lines derivations;
    // The arrow with its bracket picks out the derivation lines, and the rest of the report is
    // left out of the comparison.
    for (const std::string& line : DraftResult())
      if (line.find("  -->  [") != std::string::npos) derivations.push_back(line);
    EXPECT_EQ(found, !expected.empty()) << "data set " << run;
    ASSERT_EQ(derivations, expected) << "data set " << run;
    contradictions += found;
  }
  EXPECT_GT(contradictions, 20);  // the data sets really reach the contradictions
}

}  // namespace
}  // namespace ranking_test
