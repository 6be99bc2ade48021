// The ranking trace HowIRanked<name>.txt of the Low-Faithfulness and Biased rankers, open for
// the length of one ranking; closed when the ranking ends, discarded when a fault ends it.
#pragma once
#include <string_view>

namespace ranking {

class TraceFile {
 public:
  // Opens OutputFolder & "HowIRanked" & FileName & ".txt" for output, replacing an old one.
  TraceFile();
  ~TraceFile();
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  void Line(std::string_view text = {});
  int Number() const { return number_; }
  void Close();

 private:
  int number_ = 0;
  int unwinding_ = 0;  // faults already under way when it was opened
};

}  // namespace ranking
