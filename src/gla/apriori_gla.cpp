/*
 * Moves ranking values until the a priori pairs keep their distance, and handles the menu items
 * that switch this on and off. The two adjusting functions share one loop over the pair table and
 * differ in which side of a pair they move, changing RankingValue in place. The click handlers set
 * this window's tick and the main window's together, and leave both alone while a run is going.
 */
#include "gla/apriori_gla.h"

#include <initializer_list>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "gla/gla_state.h"
#include "gla/progress.h"
#include "gla/window.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "ranking/apriori.h"

namespace GLA {

namespace {
// Slack for rounding: a difference just set to MustDifferBy may come out a hair smaller, and would
// otherwise be moved again pass after pass.
constexpr double kTolerance = 0.0001;

// Whole passes repeat because a move can break a pair already checked: if j is raised after i, i
// may be too close again. The pairs must form no cycle, or with a positive MustDifferBy no pass
// would be free of moves.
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
    // Taken before the assignment alters the difference: with MustDifferBy 20 and values 100 and
    // 95, raise is 15 and i goes to 115.
    const double raise = MustDifferBy - (RankingValue(i) - RankingValue(j));
    RankingValue(i) = RankingValue(j) + MustDifferBy;
    if (Recording()) WriteFullHistoryAPrioriRow(i, j, true, raise);
  });
}

void AdjustAPrioriRankings_Down() {
  Adjust([](int32_t i, int32_t j) {
    // Negative for a lowering: with 20, 100 and 95 the change is -15 and j goes to 80.
    const double change = (RankingValue(i) - RankingValue(j)) - MustDifferBy;
    RankingValue(j) = RankingValue(i) - MustDifferBy;
    if (Recording()) WriteFullHistoryAPrioriRow(i, j, false, change);
  });
}

}  // namespace GLA

namespace GLA {

namespace {
void ShowTheBox(bool shown) {
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &lblAPrioriRankings, &txtValueThatImplementsAPrioriRankings, &lblConstraintsRankedAPrioriMustDifferBy})
    c->SetVisible(shown);
}
}  // namespace

// Both items change what the main window's a priori item holds; the second may read the input file.
void mnuDoGLAWithAPrioriRankings_Click() {
  if (Form1::ARunIsGoing()) return;
  if (mnuDoGLAWithAPrioriRankings.Checked()) {
    mnuDoGLAWithAPrioriRankings.SetChecked(false);
    Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(false);
    ShowTheBox(false);
    return;
  }
  // The file matters only for switching on; switching off has already returned.
  if (!platform::files::FileExists(Module1::OutputFolder + Module1::FileName + "APriori.txt")) {
    platform::MsgBox("I can't use a priori rankings until you make a file that specifies them.  You can do this by "
                     "selecting \"Make or edit a file containing a priori rankings\" from the \"A Priori Rankings\" "
                     "menu.",
                     platform::Buttons::OK, platform::Icon::Exclamation);
    return;
  }
  mnuDoGLAWithAPrioriRankings.SetChecked(true);
  Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(true);
  ShowTheBox(true);
}

void mnuEditAprioriRankings_Click() {
  if (Form1::ARunIsGoing()) return;
  APrioriRankings::MakeOrEditAPrioriRankingsFile(NumberOfConstraints, Abbrev);
  mnuDoGLAWithAPrioriRankings.SetChecked(true);
  Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(true);
  lblAPrioriRankings.SetVisible(true);
}

}  // namespace GLA
