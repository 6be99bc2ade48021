// A part of a report that could grow without bound (the detail of a search, a listing of every
// case) stops once one of the three result files has taken more than a limit since it began.
#pragma once
#include <cstdint>

namespace Module1 {

class SizeLimit {
 public:
  SizeLimit() = default;
  // Counts from what the files hold now; numbers of 0 or less and closed files count as empty.
  SizeLimit(int32_t TmpFile, int32_t DocFile, int32_t HTMFile, long long limitBytes);
  // True once some file has taken more than the limit since the start.
  bool Passed() const;

 private:
  int32_t files_[3] = {0, 0, 0};
  long long start_[3] = {0, 0, 0};
  long long limit_ = 0;
};

}  // namespace Module1
