// The tableau printer's two sorts against the plain exchange sorts they stand for, on generated
// tableaux with and without shared violation profiles and strata.
#include <random>

#include "core/form1_controls.h"
#include "report/print_tableaux.h"
#include "support/fixture.h"

namespace {

using namespace PrintTableaux;

// Fills the printer's tableau arrays with seeded random data, sorts them by plain exchange, writes
// the result down as text lines, puts the unsorted arrays back and then lets the printer's two
// sorts work on them. The two sets of lines must agree. An exchange sort is not stable, so the
// order it leaves among equal strata or equal profiles is part of what is compared, and much of
// the generated data is made to tie. The arrays live outside the fixture, so each step works on
// what the step before left there.
class ExchangeSortsTest : public testing_support::MarlixTest {
 protected:
  // Forms of up to `most` rivals, violations 0..top (a small top makes shared profiles common).
  void Generate(std::mt19937& random, int forms, int constraints, int top, int most = 12) {
    rivals.ReDim(forms);
    TableauConstraintName.ReDim(constraints);
    TableauAbbrev.ReDim(constraints);
    TableauStratum.ReDim(constraints);
    TableauWinnerViolations.ReDim(forms, constraints);
    TableauRival.ReDim(forms, most);
    TableauRivalFrequency.ReDim(forms, most);
    TableauRivalViolations.ReDim(forms, most, constraints);
    for (int c = 1; c <= constraints; ++c) {
      TableauConstraintName(c) = "Constraint" + std::to_string(c);
      TableauAbbrev(c) = "C" + std::to_string(c);
      TableauStratum(c) = 1 + static_cast<int>(random() % 4);
    }
    for (int f = 1; f <= forms; ++f) {
      // A form may get no rivals at all; the loops bounded by rivals(f) then do nothing for it.
      rivals(f) = static_cast<int>(random() % (most + 1));
      for (int c = 1; c <= constraints; ++c) TableauWinnerViolations(f, c) = static_cast<int>(random() % 3);
      for (int r = 1; r <= rivals(f); ++r) {
        TableauRival(f, r) = "r" + std::to_string(r);
        // The frequency is the rival's starting position, so a name that moved without its
        // frequency, or the reverse, shows up in State.
        TableauRivalFrequency(f, r) = r;
        for (int c = 1; c <= constraints; ++c)
          TableauRivalViolations(f, r, c) = static_cast<int>(random() % (top + 1));
      }
    }
  }
  // Every form's rivals as "name:frequency:violations" in their order, and the constraints'.
  std::vector<std::string> State(int forms, int constraints) const {
    std::vector<std::string> lines;
    for (int c = 1; c <= constraints; ++c)
      lines.push_back(TableauConstraintName(c) + " " + TableauAbbrev(c) + " " + std::to_string(TableauStratum(c)));
    for (int f = 1; f <= forms; ++f) {
      std::string w;
      // The counts are joined without a separator. That stays unambiguous because generated counts
      // have one digit, at most with a minus sign before it.
      for (int c = 1; c <= constraints; ++c) w += std::to_string(TableauWinnerViolations(f, c));
      lines.push_back(w);
      for (int r = 1; r <= rivals(f); ++r) {
        std::string line = TableauRival(f, r) + ":" + std::to_string(TableauRivalFrequency(f, r)) + ":";
        for (int c = 1; c <= constraints; ++c) line += std::to_string(TableauRivalViolations(f, r, c));
        lines.push_back(line);
      }
    }
    return lines;
  }
  void PlainSorts(int forms, int constraints) {
    for (int i = 1; i <= constraints; ++i)
      for (int j = i + 1; j <= constraints; ++j) {
        // Equal strata are not exchanged with each other, yet an exchange with a later column can
        // reverse them: strata 2, 2, 1 on columns A, B, C swap A with C and end as C, B, A.
        if (TableauStratum(j) >= TableauStratum(i)) continue;
        std::swap(TableauConstraintName(i), TableauConstraintName(j));
        std::swap(TableauAbbrev(i), TableauAbbrev(j));
        std::swap(TableauStratum(i), TableauStratum(j));
        // The violation columns have to move with their constraint, for the winners and for each
        // rival, or the counts would belong to another name.
        for (int f = 1; f <= forms; ++f) {
          std::swap(TableauWinnerViolations(f, i), TableauWinnerViolations(f, j));
          for (int r = 1; r <= rivals(f); ++r) std::swap(TableauRivalViolations(f, r, i), TableauRivalViolations(f, r, j));
        }
      }
    // This sort comes second because it compares counts from the first column on, and the
    // constraint sort decides which column is first.
    for (int f = 1; f <= forms; ++f)
      for (int j = 1; j <= rivals(f); ++j)
        for (int k = j + 1; k <= rivals(f); ++k) {
          bool kFirst = false;
          // The first column that differs decides, so a rival with counts 0, 5 goes before one
          // with 1, 0. Equal profiles leave kFirst false and are not exchanged.
          for (int c = 1; c <= constraints; ++c) {
            const int vk = TableauRivalViolations(f, k, c), vj = TableauRivalViolations(f, j, c);
            if (vk != vj) {
              kFirst = vk < vj;
              break;
            }
          }
          if (!kFirst) continue;
          std::swap(TableauRival(f, j), TableauRival(f, k));
          std::swap(TableauRivalFrequency(f, j), TableauRivalFrequency(f, k));
          for (int c = 1; c <= constraints; ++c) std::swap(TableauRivalViolations(f, j, c), TableauRivalViolations(f, k, c));
        }
  }
  // Pairs of rivals of one form that share a profile.
  int SharedProfiles(int forms, int constraints) const {
    int shared = 0;
    for (int f = 1; f <= forms; ++f)
      for (int j = 1; j <= rivals(f); ++j)
        for (int k = j + 1; k <= rivals(f); ++k) {
          bool same = true;
          for (int c = 1; c <= constraints; ++c) same = same && TableauRivalViolations(f, j, c) == TableauRivalViolations(f, k, c);
          shared += same;
        }
    return shared;
  }
  // The printer's two sorts leave the data as the plain exchange sorts do.
  void ExpectPlainOrders(int forms, int constraints, int run) {
    // Copies of the seven arrays that the sorts rearrange. The rival counts in rivals are only
    // read by the plain sorts, so they need no copy.
    const auto names = TableauConstraintName;
    const auto abbrevs = TableauAbbrev;
    const auto strata = TableauStratum;
    const auto winners = TableauWinnerViolations;
    const auto rivalNames = TableauRival;
    const auto frequencies = TableauRivalFrequency;
    const auto violations = TableauRivalViolations;
    PlainSorts(forms, constraints);
    const auto expected = State(forms, constraints);
    TableauConstraintName = names;
    TableauAbbrev = abbrevs;
    TableauStratum = strata;
    TableauWinnerViolations = winners;
    TableauRival = rivalNames;
    TableauRivalFrequency = frequencies;
    TableauRivalViolations = violations;
    // The same order as in PlainSorts: constraints first, then rivals on the rearranged columns.
    SortConstraintsByStratum(forms, rivals, constraints);
    SortRivalsByHarmony(forms, rivals, constraints);
    ASSERT_EQ(State(forms, constraints), expected) << "data set " << run;
  }
  Array1<int32_t> rivals;
};

TEST_F(ExchangeSortsTest, SameOrdersAsThePlainExchangeSorts) {
  Form1::mnuSortCandidatesByHarmony.SetChecked(true);
  std::mt19937 random(7);
  int shared = 0;
  for (int run = 0; run < 400; ++run) {
    // 0..1 violations on 1..3 constraints share profiles often; 0..9 on 8 or 20 rarely.
    const int forms = 1 + run % 5, constraints = run % 2 ? (run % 4 == 1 ? 8 : 20) : 1 + run % 3;
    const int top = run % 2 ? 9 : 1;
    Generate(random, forms, constraints, top);
    shared += SharedProfiles(forms, constraints);
    ExpectPlainOrders(forms, constraints, run);
  }
  EXPECT_GT(shared, 100);  // ties really happen
}

TEST_F(ExchangeSortsTest, SameOrdersOnLargeFormsWithManySharedProfiles) {
  // Hundreds of rivals, a few profiles shared by many of them or many profiles shared by pairs.
  Form1::mnuSortCandidatesByHarmony.SetChecked(true);
  std::mt19937 random(11);
  int shared = 0;
  for (int run = 0; run < 300; ++run) {
    const int constraints = 1 + run % 4, top = run % 3 == 0 ? 1 : 3;
    Generate(random, 2, constraints, top, 20 + run % 280);
    // Each rival of a form loses the same 2 in column 1, so their relative order and shared
    // profiles stay as they were while the compared values go down to -2.
    if (run % 5 == 0)  // counts below zero too
      for (int f = 1; f <= 2; ++f)
        for (int r = 1; r <= rivals(f); ++r) TableauRivalViolations(f, r, 1) -= 2;
    shared += SharedProfiles(2, constraints);
    ExpectPlainOrders(2, constraints, run);
  }
  // Pairs are counted, not rivals: 100 rivals split evenly over two profiles already give 2450.
  EXPECT_GT(shared, 100000);
}

TEST_F(ExchangeSortsTest, StrataOfEveryOrderAndTie) {
  // Many constraints in few strata: the column order depends on the exchanges among equal strata.
  std::mt19937 random(5);
  for (int run = 0; run < 300; ++run) {
    const int constraints = 1 + run % 60;
    Generate(random, 1, constraints, 2, 3);
    // Replaces the strata that Generate drew. There are at most 1 + run % 7 levels, so in runs
    // divisible by 7 the constraints share one stratum and no column may move.
    for (int c = 1; c <= constraints; ++c) TableauStratum(c) = 1 + static_cast<int>(random() % (1 + run % 7));
    ExpectPlainOrders(1, constraints, run);
  }
}

}  // namespace
