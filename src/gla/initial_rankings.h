// The starting values of a run, by InitialRankingChoice: all 100; separate values for markedness
// and faithfulness constraints; <name>InitialRankings.txt; or the previous run's
// <name>MostRecentRankingValues.txt. The two files give constraint k the number after the first
// tab of line k, whatever name the line begins with.
#pragma once
#include <string>

namespace GLA {

// Sets RankingValue; False after a message when a file is missing or too short.
bool SetInitialRankingValues();
// The value of one line of an initial-values file: the leading number after its first tab, 0
// when there is none.
double InitialValueOfLine(const std::string& line);

}  // namespace GLA
