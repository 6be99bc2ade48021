// Feeds arbitrary bytes to the whole workbook road as the program runs it: the file as the current
// .xls input file, read by DigestTheInputFile (records, cells, tableaux, structural descriptions).
#include "harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReadAsCurrentFile(data, size, ".xls");
  return 0;
}
