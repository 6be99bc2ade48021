// What the ranking-argument search reports: the section's opening, the final result (the basis
// and the final rankings) and the Hasse diagram of the final rankings.
#pragma once

namespace Fred {

// Heading and basis sentence; opens the dot source with its first line (not in a typology run).
void StartRankingArgumentReport(int TmpFile, int DocFile, int HTMFile);
void PrintFRedFinalResult();
// Completes and closes the dot source, has dot draw it and puts the picture into the result files.
void WriteHasseDiagramOfArguments();
// Closes the dot source when it is still open (an early end of the search).
void CloseHasseFile();

}  // namespace Fred
