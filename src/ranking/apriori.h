// A priori rankings: the file <name>APriori.txt in the output folder, in which the user marks the
// rankings fixed in advance (a non-empty cell: the row's constraint must outrank the column's),
// its template, its opening for editing, the writer from a ranking's strata, the reader that fills
// Module1::APrioriRanking, its loop report, and the "A Priori Rankings" section of a report.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"

namespace APrioriRankings {

// Opens the existing file for editing, or writes an empty template (reading the input first when
// nothing is loaded) and offers to edit it; either way ticks the a priori item.
void MakeOrEditAPrioriRankingsFile(const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev);
// Opens the file in the configured spreadsheet program, else with the desktop's associated one.
void EditAPrioriRankingsFile(const std::string& path);
// Replaces the file with the rankings of these strata ("1" where the row's stratum is higher),
// rows and columns in constraint order, so that the reader takes it back as it stands.
void WriteAPrioriRankingsFromStrata(const int32_t& NumberOfStrata, const Array1<int32_t>& Stratum,
                                    const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev);
// Puts APrioriRanking back to the input file's own rankings, then adds the file's. True when the
// file was read and passed every check; False after a message that says why. A loop in the
// rankings writes BadLoopIn<name>APriori.txt and ends the program. `Abbrev`: the short names in
// constraint order.
bool ReadAPrioriRankings(const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev);
// Constraint Demotion on the a priori rankings alone; True, after writing the loop report, when
// they contain a loop.
bool CheckAPrioriRankingsForLoops(const Array2<bool>& APrioriRanking, const int32_t& NumberOfConstraints,
                                  const Array1<std::string>& Abbrev);

// The instruction paragraph of the template question.
extern const char* const kTemplateInstructions;

void Reset();

}  // namespace APrioriRankings

namespace Form1 {

// The numbered section "A Priori Rankings": a table of the main window's short names with "yes"
// where the row's constraint must outrank the column's.
void PrintOutTheAprioriRankings(int& TmpFile, int& DocFile, int& HTMFile);

void mnuTemplateForAprioriRankings_Click();
// Binds the A Priori Rankings menu's template item.
void BindAPrioriRankingsHandlers();

}  // namespace Form1
