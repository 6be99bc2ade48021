// Small tableau sets put straight into the main window's data, the typology's search run on them as
// a run prepares it, and the random corpus that the search and the listing are checked on.
#pragma once
#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "ranking/ranking_fixture.h"
#include "ui/form1_layout.h"
#include "typology/typology.h"

namespace typology_test {

using ranking_test::Candidate;
using ranking_test::Constraint;
using ranking_test::Lines;
using ranking_test::Tableau;
using NamedPattern = std::vector<std::string>;

// One random tableau set: up to 6 constraints, 4 inputs, 4 candidates, counts 0 to 2, and in some
// an acyclic set of a priori rankings (pairs (m, x): m must outrank x).
struct RandomCase {
  std::vector<Constraint> constraints;
  std::vector<Tableau> tableaux;
  std::vector<std::pair<int, int>> aPriori;
};

inline RandomCase MakeRandomCase(std::mt19937& random) {
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  RandomCase c;
  const int n = between(1, 6);
  for (int k = 1; k <= n; ++k) c.constraints.push_back({"Con" + std::to_string(k), "C" + std::to_string(k)});
  const int inputs = between(1, 4);
  for (int i = 1; i <= inputs; ++i) {
    auto candidate = [&](const std::string& name) {
      std::vector<int> v(n);
      for (int& x : v) x = between(0, 2);
      return Candidate{name, v};
    };
    Tableau t{"in" + std::to_string(i), candidate("w" + std::to_string(i)), {}};
    const int rivals = between(0, 3);
    for (int r = 1; r <= rivals; ++r) t.rivals.push_back(candidate("r" + std::to_string(i) + "_" + std::to_string(r)));
    c.tableaux.push_back(t);
  }
  if (between(0, 2) == 0) {
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), random);
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b)
        if (between(0, 3) == 0) c.aPriori.emplace_back(order[a], order[b]);
  }
  return c;
}

// The candidates of a tableau that a total order of the constraints (0-based constraint numbers,
// highest first) makes optimal: all those whose violations, read in that order, are least.
inline std::vector<std::string> OptimalCandidates(const Tableau& t, const std::vector<int>& order) {
  std::vector<Candidate> all = t.rivals;
  all.insert(all.begin(), t.winner);
  auto ranked = [&](const Candidate& k) {
    std::vector<int> v;
    for (int c : order) v.push_back(k.violations[c]);
    return v;
  };
  std::vector<int> best = ranked(all[0]);
  for (const Candidate& k : all) best = std::min(best, ranked(k));
  std::vector<std::string> names;
  for (const Candidate& k : all)
    if (ranked(k) == best) names.push_back(k.name);
  return names;
}

class TypologyTest : public ranking_test::RankingTest {
 protected:
  // The search on Form1::Data: the data copied, the winners among the candidates, the a priori
  // rankings of Module1::APrioriRanking in force when asked.
  static FactorialTypology::PatternTable Search(bool aPriori = false) {
    const TableauData& d = Form1::Data;
    FactorialTypology::CopyTheData(d.NumberOfForms, d.NumberOfConstraints, d.InputForm, d.Winner, d.WinnerFrequency,
                                   d.WinnerViolations, d.NumberOfRivals, d.Rival, d.RivalFrequency,
                                   d.RivalViolations, d.ConstraintName, d.Abbrev, 0, 0, 0);
    FactorialTypology::PutWinnersAmongCandidates();
    FactorialTypology::TakeAPrioriRankings(aPriori);
    return FactorialTypology::FindOutputPatterns();
  }
  // Each pattern as the names of the candidates it chooses.
  static std::vector<NamedPattern> Named(const FactorialTypology::PatternTable& patterns) {
    std::vector<NamedPattern> named;
    for (int32_t p = 1; p <= patterns.NumberOfPatterns(); ++p) {
      NamedPattern one;
      for (int32_t i = 1; i <= FactorialTypology::NumberOfForms; ++i)
        one.push_back(FactorialTypology::Candidate(i, patterns(i, p)));
      named.push_back(one);
    }
    return named;
  }
  // Input i's candidates in the module's order after the search.
  static std::vector<std::string> CandidatesOf(int32_t i) {
    std::vector<std::string> names;
    for (int32_t k = 1; k <= FactorialTypology::NumberOfCandidates(i); ++k)
      names.push_back(FactorialTypology::Candidate(i, k));
    return names;
  }
  // Input i has two candidates, violating only constraint 2i-1 or only 2i: every choice is derivable.
  static void LoadIndependentPairs(int inputs) {
    std::vector<Constraint> constraints;
    for (int c = 1; c <= 2 * inputs; ++c) constraints.push_back({"C" + std::to_string(c), "C" + std::to_string(c)});
    std::vector<Tableau> tableaux;
    for (int i = 1; i <= inputs; ++i) {
      std::vector<int> a(2 * inputs, 0), b(2 * inputs, 0);
      a[2 * i - 2] = 1;
      b[2 * i - 1] = 1;
      tableaux.push_back({"i" + std::to_string(i), {"a" + std::to_string(i), a}, {{"b" + std::to_string(i), b}}});
    }
    Load(constraints, tableaux);
  }

  // Loads the case into Form1::Data and Module1::APrioriRanking.
  static void LoadCase(const RandomCase& c) {
    Load(c.constraints, c.tableaux);
    for (auto [m, x] : c.aPriori) Module1::APrioriRanking(m, x) = true;
  }

};

// A run from the typology button: the handlers bound and the clock fixed.
class TypologyRunTest : public TypologyTest {
 protected:
  void SetUp() override {
    TypologyTest::SetUp();
    platform::clock::SetWallClock([] { return platform::clock::WallTime{2013, 1, 10, 15, 7, 0}; });
    Form1::ConnectHandlers();
  }
  Lines Quality() const { return ReadLines(Output("TinyQualityOutput.txt")); }
  Lines Html() const { return ReadLines(Output("ResultsForTiny.htm")); }
  // The lines from the one that is `from` up to, not including, the first after it that is `to`.
  static Lines Between(const Lines& lines, const std::string& from, const std::string& to) {
    auto a = std::find(lines.begin(), lines.end(), from);
    auto b = a == lines.end() ? a : std::find(a + 1, lines.end(), to);
    return Lines(a, b);
  }
  // A line begins with the text.
  static bool Has(const Lines& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
};

}  // namespace typology_test
