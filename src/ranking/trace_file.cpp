/*
 * Opens the ranking trace on construction and, on destruction, closes it or discards it, depending
 * on whether a fault is ending its scope.
 */
#include "ranking/trace_file.h"

#include <exception>

#include "core/state.h"
#include "platform/fault.h"
#include "platform/files.h"

namespace files = platform::files;

namespace ranking {

TraceFile::TraceFile() : unwinding_(std::uncaught_exceptions()) {
  const int number = files::FreeFile();
  files::OpenForOutput(number, Module1::OutputFolder + "HowIRanked" + Module1::FileName + ".txt");
  number_ = number;
}

TraceFile::~TraceFile() {
  // A fault is ending the ranker: its trace is unfinished.
  if (std::uncaught_exceptions() > unwinding_) {
    if (number_ > 0) files::Discard(number_);
    return;
  }
  // A fault leaving a destructor would end the program, so one raised by closing is dropped here.
  try {
    Close();
  } catch (const platform::Fault&) {
  }
}

void TraceFile::Line(std::string_view text) { files::WriteLine(number_, text); }

void TraceFile::Close() {
  if (number_ > 0 && files::IsOpen(number_)) files::Close(number_);
  number_ = 0;
}

}  // namespace ranking
