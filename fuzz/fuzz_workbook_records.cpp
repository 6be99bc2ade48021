// Feeds arbitrary bytes to the workbook record reader: as a whole .xls file and as a bare
// workbook stream.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "input/biff_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  biff::WorkbookFacts facts;
  biff::ReadWorkbookFile(bytes, facts);
  biff::ReadWorkbookStream(bytes, facts);
  return 0;
}
