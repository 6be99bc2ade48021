// What the ranking-argument search reports: the section's opening, the final result (the basis
// and the final rankings) and the Hasse diagram of the final rankings.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Fred {

// The table of the original ERCs (Index, ERC, Reason; ercs from index 1) in the three files, byte
// for byte as s::PrintTable writes it with its first row bold, but row by row into large pieces
// rather than through a grid of cells. ERC n's reason is reasons[reasonEnd[n - 1], reasonEnd[n]).
void PrintOriginalErcTable(const std::vector<std::string>& ercs, const std::string& reasons,
                           const std::vector<std::size_t>& reasonEnd);

// Heading and basis sentence; opens the dot source with its first line (not in a typology run).
void StartRankingArgumentReport(int TmpFile, int DocFile, int HTMFile);
void PrintFRedFinalResult();
// Completes and closes the dot source, has dot draw it and puts the picture into the result files.
void WriteHasseDiagramOfArguments();
// Closes the dot source when it is still open (an early end of the search).
void CloseHasseFile();

}  // namespace Fred
