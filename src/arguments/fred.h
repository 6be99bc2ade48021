// Ranking arguments by Fusional Reduction (FRed): every winner-rival comparison (and every a priori
// ranking in force) becomes an elementary ranking condition (ERC), a text of one letter per
// constraint: "W" prefers the winner, "L" the rival, "e" neither. The search keeps in a basis the
// fusions that carry ranking information; the report turns the basis into rankings A >> B.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/tableau_data.h"

namespace Fred {

// Module state, read by the report after a search (arrays from index 1, slot 0 empty).
extern bool ShowArgumentDetails;
// Once one result file's detailed argumentation passes this many bytes (100 MB), the rest of the
// detail is left out; the search and its result are not. Tests lower it.
extern long long DetailLimitBytes;
extern bool UseSkeletalBasis;
extern int32_t NumberOfConstraints;
extern Array1<std::string> Abbrev;
extern int32_t TmpFile, DocFile, HTMFile;
extern std::vector<std::string> OriginalErc;  // [0] unused
extern int32_t NumberOfOriginalErcs;
extern std::vector<std::string> BasisErc;  // [0] unused; in the order retained
extern int32_t NumberOfBasisErcs;
extern bool FRedStopped;
extern int32_t ChildSetsSinceProgress;  // kept from one search to the next

// The entry: the data are not changed. WinnerFrequency, RivalFrequency, MaximumNumberOfRivals,
// ConstraintName, Stratum, RunningFactorialTypology and PatternNumber only travel on to the
// mini-tableaux.
void FindRankingArguments(int32_t NumberOfForms, const Array1<std::string>& InputForm,
                          const Array1<std::string>& Winner, const Array1<double>& WinnerFrequency,
                          const Array2<std::string>& Rival, const Array2<double>& RivalFrequency,
                          int32_t MaximumNumberOfRivals, const Array1<int32_t>& NumberOfRivals,
                          int32_t NumberOfConstraints, const Array1<std::string>& ConstraintName,
                          const Array1<std::string>& Abbrev, const Array1<int32_t>& Stratum,
                          const Array2<int32_t>& WinnerViolations, const Array3<int32_t>& RivalViolations,
                          bool RunningFactorialTypology, int32_t PatternNumber, int32_t TmpFile,
                          int32_t DocFile, int32_t HTMFile);

// Fills OriginalErc and NumberOfOriginalErcs, and keeps the pairs behind each for its reason; False (after writing why) when
// the search must not run.
bool BuildOriginalErcSet(int32_t NumberOfForms, const Array1<std::string>& InputForm,
                         const Array1<std::string>& Winner, const Array2<int32_t>& WinnerViolations,
                         const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& Rival,
                         const Array3<int32_t>& RivalViolations);

// The search from its root node; ErcSet from index 1, each ERC NumberOfConstraints letters.
void FusionalReduction(const std::vector<std::string>& ErcSet, int32_t NumberOfErcs,
                       const std::string& TreeLocation, int32_t ConstraintNumber);

std::string FuseErcs(const std::vector<std::string>& ErcSet, int32_t NumberOfErcs);
// True when the fusion F is not to be retained, given the residue's fusion R.
bool FusionIsEntailedByResidue(const std::string& R, const std::string& F);
std::string SkeletalBasisOf(const std::string& F, const std::string& R);
bool ErcEntails(const std::string& A, const std::string& B);
// 1: W and no L; 2: L and no W; 3: both; 4: neither.
int ClassifyErc(const std::string& erc);
int32_t CountWs(const std::string& erc);
int32_t CountLs(const std::string& erc);
// The names of the constraints with the letter: one name when count is 1, else
// "{ A, B }" for "L" and "At least one of { A, B }" for any other letter.
std::string ConstraintsWithValue(const std::string& erc, char letter, int32_t count);
std::string BasisName();
std::string ErcForQualityFile(const std::string& erc);

void Reset();

}  // namespace Fred
