#include "gla/apriori_gla.h"

#include "core/state.h"
#include "gla/gla_state.h"
#include "gla/progress.h"

namespace GLA {

namespace {
constexpr double kTolerance = 0.0001;

template <class Move>
void Adjust(Move move) {
  const int32_t n = NumberOfConstraints;
  for (bool changed = true; changed;) {
    changed = false;
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t j = 1; j <= n; ++j)
        if (Module1::APrioriRanking(i, j) && RankingValue(i) - RankingValue(j) < MustDifferBy - kTolerance) {
          move(i, j);
          changed = true;
        }
  }
}
bool Recording() { return Ticks.FullHistory && FullHistoryFile > 0; }
}  // namespace

void AdjustAPrioriRankings_Up() {
  Adjust([](int32_t i, int32_t j) {
    const double raise = MustDifferBy - (RankingValue(i) - RankingValue(j));
    RankingValue(i) = RankingValue(j) + MustDifferBy;
    if (Recording()) WriteFullHistoryAPrioriRow(i, j, true, raise);
  });
}

void AdjustAPrioriRankings_Down() {
  Adjust([](int32_t i, int32_t j) {
    const double change = (RankingValue(i) - RankingValue(j)) - MustDifferBy;
    RankingValue(j) = RankingValue(i) - MustDifferBy;
    if (Recording()) WriteFullHistoryAPrioriRow(i, j, false, change);
  });
}

}  // namespace GLA
