// A priori rankings in the GLA: every a priori pair (i over j) keeps RankingValue(i) at least
// MustDifferBy above RankingValue(j), within 0.0001, after the starting values and after every
// change that learning makes.
#pragma once

namespace GLA {

// Raises each dominating constraint that is too close to one it dominates, pass after pass until a
// pass changes nothing; an "Apriori" row of the full history for every move.
void AdjustAPrioriRankings_Up();
// Lowers each dominated constraint in the same way.
void AdjustAPrioriRankings_Down();

}  // namespace GLA

namespace GLA {

// The A Priori Rankings menu: switching needs <name>APriori.txt; the main window's item follows.
void mnuDoGLAWithAPrioriRankings_Click();
void mnuEditAprioriRankings_Click();

}  // namespace GLA
