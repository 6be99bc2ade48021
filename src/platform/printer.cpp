/*
 * Keeps a pointer to the installed printer without owning it; the printer must outlive its use
 * here.
 */
#include "platform/printer.h"

#include "platform/fault.h"

namespace platform {

namespace {
Printer* installed = nullptr;
}  // namespace

Printer& SystemPrinter() {
  if (!installed) Raise(err::DeviceIO, "No printer");
  return *installed;
}

void SetPrinter(Printer* printer) { installed = printer; }

}  // namespace platform
