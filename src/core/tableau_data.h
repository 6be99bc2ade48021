// The digested input file: constraints, and for each input its candidates with frequencies and
// violation counts. Index 0 of every dimension is present and holds no data.
#pragma once
#include <cstdint>
#include <string>

#include "platform/array.h"

using platform::Array1;
using platform::Array2;
using platform::Array3;

struct TableauData {
  int32_t MaximumNumberOfForms = 0;
  int32_t NumberOfForms = 0;
  Array1<std::string> InputForm;
  Array1<std::string> Winner;
  Array1<double> WinnerFrequency;
  Array2<int32_t> WinnerViolations;  // (form, constraint)
  Array1<int32_t> NumberOfRivals;
  int32_t MaximumNumberOfRivals = 0;
  Array2<std::string> Rival;          // (form, rival)
  Array2<double> RivalFrequency;      // (form, rival)
  Array3<int32_t> RivalViolations;    // (form, rival, constraint)
  int32_t NumberOfConstraints = 0;
  Array1<std::string> ConstraintName;
  Array1<std::string> Abbrev;
  Array1<bool> IsFaithfulness;
  Array2<int32_t> APrioriRankingList;  // (k, 0) must outrank (k, 1)
  int32_t NumberOfAPrioriRankings = 0;
  int32_t MaximumNumberOfAPrioriRankings = 0;
  std::string UserName;
};
