// The search for output patterns: against a brute force over every ranking, and the cases a user
// meets (opposite rankings, a bounded candidate, ties kept apart, many patterns).
#include <gtest/gtest.h>

#include <map>

#include "typology_fixture.h"

namespace typology_test {
namespace {

using FactorialTypology::PatternTable;

// From the definition alone: the union, over every total order of the constraints that puts each
// a priori dominating constraint above the one it dominates, of the products of each input's
// optimal candidates (every candidate whose violations, read in ranking order, are least).
std::set<NamedPattern> BruteForce(const RandomCase& c) {
  const int n = static_cast<int>(c.constraints.size());
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::set<NamedPattern> patterns;
  do {
    std::vector<int> place(n);
    for (int k = 0; k < n; ++k) place[order[k]] = k;
    bool respects = true;
    for (auto [m, x] : c.aPriori) respects = respects && place[m - 1] < place[x - 1];
    if (!respects) continue;
    std::vector<std::vector<std::string>> optimal;
    for (const Tableau& t : c.tableaux) optimal.push_back(OptimalCandidates(t, order));
    std::vector<NamedPattern> product{{}};
    for (const auto& names : optimal) {
      std::vector<NamedPattern> longer;
      for (const NamedPattern& p : product)
        for (const std::string& name : names) {
          NamedPattern q = p;
          q.push_back(name);
          longer.push_back(q);
        }
      product = longer;
    }
    patterns.insert(product.begin(), product.end());
  } while (std::next_permutation(order.begin(), order.end()));
  return patterns;
}

TEST_F(TypologyTest, ThePatternsAreThoseOfSomeRankingOnRandomTableaux) {
  std::mt19937 random(20261226);
  int withTies = 0, withAPriori = 0;
  for (int run = 0; run < 400; ++run) {
    const RandomCase c = MakeRandomCase(random);
    LoadCase(c);
    const std::vector<NamedPattern> found = Named(Search(!c.aPriori.empty()));
    const std::set<NamedPattern> distinct(found.begin(), found.end());
    ASSERT_EQ(distinct.size(), found.size()) << "case " << run << ": a pattern found twice";
    ASSERT_EQ(distinct, BruteForce(c)) << "case " << run;
    withAPriori += !c.aPriori.empty();
    for (const Tableau& t : c.tableaux)
      for (const Candidate& r : t.rivals) withTies += r.violations == t.winner.violations;
  }
  // The corpus reaches the cases that matter: candidates kept apart with one profile, a priori rankings.
  EXPECT_GT(withTies, 20);
  EXPECT_GT(withAPriori, 50);
}

TEST_F(TypologyTest, WinnersNeedingOppositeRankingsGiveTwoPatternsNotFour) {
  Load({{"A", "A"}, {"B", "B"}}, {{"i1", {"x1", {0, 1}}, {{"y1", {1, 0}}}},  // x1 needs B >> A
                                  {"i2", {"x2", {1, 0}}, {{"y2", {0, 1}}}}}); // x2 needs A >> B
  EXPECT_EQ(Named(Search()), (std::vector<NamedPattern>{{"x1", "y2"}, {"y1", "x2"}}));
}

TEST_F(TypologyTest, AHarmonicallyBoundedCandidateIsInNoPatternAndListedLast) {
  // "worse" is as bad as "b" everywhere and worse on A.
  Load({{"A", "A"}, {"B", "B"}},
       {{"i", {"worse", {2, 1}}, {{"a", {0, 1}}, {"b", {1, 0}}}}});
  EXPECT_EQ(Named(Search()), (std::vector<NamedPattern>{{"a"}, {"b"}}));
  EXPECT_EQ(CandidatesOf(1), (std::vector<std::string>{"a", "b", "worse"}));
}

TEST_F(TypologyTest, CandidatesWithOneProfileKeptApartAreChosenTogether) {
  Load({{"A", "A"}}, {{"i", {"p", {0}}, {{"q", {0}}, {"r", {1}}}}});
  EXPECT_EQ(Named(Search()), (std::vector<NamedPattern>{{"p"}, {"q"}}));
  EXPECT_EQ(CandidatesOf(1), (std::vector<std::string>{"p", "q", "r"}));
}

TEST_F(TypologyTest, APrioriRankingsTakeOutTheCandidatesOnlyTheOtherRankingDerives) {
  Load({{"A", "A"}, {"B", "B"}}, {{"i", {"x", {0, 1}}, {{"y", {1, 0}}}}});
  Module1::APrioriRanking(2, 1) = true;  // B >> A: only y can win
  EXPECT_EQ(Named(Search(true)), (std::vector<NamedPattern>{{"y"}}));
  EXPECT_EQ(CandidatesOf(1), (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(Named(Search(false)), (std::vector<NamedPattern>{{"x"}, {"y"}}));
}

TEST_F(TypologyTest, IndependentPairsGiveEveryCombinationInAStableOrder) {
  LoadIndependentPairs(8);
  const std::vector<NamedPattern> first = Named(Search());
  ASSERT_EQ(first.size(), 256u);
  // Ordered by the earlier inputs first: the last input alternates fastest.
  EXPECT_EQ(first[0], (NamedPattern{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}));
  EXPECT_EQ(first[1], (NamedPattern{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "b8"}));
  EXPECT_EQ(first[255], (NamedPattern{"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8"}));
  EXPECT_EQ(Named(Search()), first);
}

}  // namespace
}  // namespace typology_test

namespace typology_test {
namespace {

TEST_F(TypologyTest, MergingKeepsNamesFrequenciesAndProfilesTogether) {
  // The winner ties with " c " and "e"; "b" ties with "d"; an appended name stays as written.
  Load({{"A", "A"}, {"B", "B"}},
       {{"i", {"a", {0, 1}}, {{"b", {1, 0}}, {" c ", {0, 1}}, {"d", {1, 0}}, {"e", {0, 1}}, {"f", {2, 2}}}}});
  // Frequencies: a 10, then b to f 1 to 5.
  for (int r = 1; r <= 5; ++r) Form1::Data.RivalFrequency(1, r) = r;
  Form1::Data.WinnerFrequency(1) = 10;
  const TableauData& d = Form1::Data;
  namespace ft = FactorialTypology;
  ft::CopyTheData(d.NumberOfForms, d.NumberOfConstraints, d.InputForm, d.Winner, d.WinnerFrequency,
                  d.WinnerViolations, d.NumberOfRivals, d.Rival, d.RivalFrequency, d.RivalViolations, d.ConstraintName, d.Abbrev, 0, 0, 0);
  ft::PutWinnersAmongCandidates();
  ft::MergeDuplicateCandidates(ft::NumberOfForms, ft::MaximumNumberOfCandidates, ft::NumberOfCandidates, ft::Candidate,
                               ft::CandidateViolations, ft::NumberOfConstraints);
  ASSERT_EQ(ft::NumberOfCandidates(1), 3);
  struct Expected {
    std::string name;
    double frequency;
    int a, b;
  };
  const Expected expected[] = {{"a &  c  & e", 10 + 2 + 4, 0, 1}, {"b & d", 1 + 3, 1, 0}, {"f", 5, 2, 2}};
  for (int k = 1; k <= 3; ++k) {
    const Expected& e = expected[k - 1];
    EXPECT_EQ(ft::Candidate(1, k), e.name);
    EXPECT_EQ(ft::CandidateFrequency(1, k), e.frequency) << e.name;
    EXPECT_EQ(ft::CandidateViolations(1, k, 1), e.a) << e.name;
    EXPECT_EQ(ft::CandidateViolations(1, k, 2), e.b) << e.name;
  }
  // The merged data give the patterns of their profiles.
  ft::TakeAPrioriRankings(false);
  EXPECT_EQ(Named(ft::FindOutputPatterns()), (std::vector<NamedPattern>{{"a &  c  & e"}, {"b & d"}}));
}

}  // namespace
}  // namespace typology_test
