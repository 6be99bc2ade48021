#include "gla/duplicates.h"

namespace GLA {

bool HuntForDuplicateViolations(int32_t&, platform::Array1<std::string>&, platform::Array1<int32_t>&,
                                platform::Array2<std::string>&, platform::Array3<int32_t>&, int&, int&, int&) {
  return false;
}

void AmalgamateCandidates(int32_t&, int32_t&, platform::Array1<int32_t>&, platform::Array2<std::string>&,
                          platform::Array3<int32_t>&, platform::Array2<double>&, int32_t&) {}

}  // namespace GLA
