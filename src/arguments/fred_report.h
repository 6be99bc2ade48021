// What the ranking-argument search reports: the section's opening, the final result (the basis
// and the final rankings) and the Hasse diagram of the final rankings.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Fred {

// The table of the original ERCs (Index, ERC, Reason; ercs from index 1) in the three files, byte
// for byte as s::PrintTable writes it with its first row bold, but row by row into large pieces
// rather than through a grid of cells. ERC n's reason is reasons[reasonEnd[n - 1], reasonEnd[n]).
void PrintOriginalErcTable(const std::vector<std::string>& ercs, const std::string& reasons,
                           const std::vector<std::size_t>& reasonEnd);
// The ERCs ercs[i] for i in the list, in the plain file (six blanks before each), the
// word-processor file (two tabs and the quality form) and the HTML file (a one-column table as
// s::PrintTableAsHtml writes one: ERC letters need no escaping and carry no shading).
void PrintErcList(const std::vector<std::string>& ercs, const std::vector<int32_t>& list);

// Heading and basis sentence; opens the dot source with its first line (not in a typology run).
void StartRankingArgumentReport(int TmpFile, int DocFile, int HTMFile);
void PrintFRedFinalResult();
// Completes and closes the dot source, has dot draw it and puts the picture into the result files.
void WriteHasseDiagramOfArguments();
// Closes the dot source when it is still open (an early end of the search).
void CloseHasseFile();

}  // namespace Fred
