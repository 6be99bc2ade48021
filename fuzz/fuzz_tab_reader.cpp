// Feeds arbitrary bytes to the tab-delimited reader as the current input file.
#include "harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReadAsCurrentFile(data, size, ".txt");
  return 0;
}
