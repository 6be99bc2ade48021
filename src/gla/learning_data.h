// The run's learning data: the winner as candidate 0, relative frequencies with their sampling
// intervals, and the exact-proportions token list with its shuffle.
#pragma once

namespace GLA {

// Candidate slot 0 of each input from its winner; CandidateFrequency from the copy of the data.
void InstallWinnerAsRival();
// RelativeFrequency and FrequencyInterval from CandidateFrequency; candidates of frequency 0 get none.
void FrequencyThresholds();
// The token list, input by input and candidate by candidate, each repeated as often as its
// frequency; NumberOfDataTokens -1 after the "Caution" box when a frequency is not whole.
void FormDataPresentationArray();
// Exchanges every position, in order, with one drawn from the whole list.
void ShuffleDataPresentationArray();

}  // namespace GLA
