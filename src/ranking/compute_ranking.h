// The ranking run behind the main window's ranking button.
#pragma once

namespace Form1 {

// The whole run: result files, the read, the learner hand-over or a Constraint Demotion ranker
// with its report, and the main window's final state. Never lets a fault escape.
void ComputeRanking();
// The question asked when a Constraint Demotion ranker meets data with more than one winner:
// True to go on ranking.
bool CheckChoiceOfAlgorithm();

void cmdRank_Click();
// Binds cmdRank's click to cmdRank_Click.
void BindRankingHandlers();

}  // namespace Form1
