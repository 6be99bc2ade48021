/*
 * Takes the bytes written to three result files as a baseline and tells when one has since grown
 * by more than the limit.
 */
#include "report/size_limit.h"

#include "platform/files.h"

namespace Module1 {

namespace {
long long Written(int32_t file) {
  return file > 0 && platform::files::IsOpen(file) ? platform::files::BytesWritten(file) : 0;
}
}  // namespace

SizeLimit::SizeLimit(int32_t TmpFile, int32_t DocFile, int32_t HTMFile, long long limitBytes)
    : files_{TmpFile, DocFile, HTMFile}, limit_(limitBytes) {
  for (int i = 0; i < 3; ++i) start_[i] = Written(files_[i]);
}

bool SizeLimit::Passed() const {
  // With a limit of 1000, growth from 500 to 1500 is still allowed; 1501 passes it.
  for (int i = 0; i < 3; ++i)
    if (Written(files_[i]) - start_[i] > limit_) return true;
  return false;
}

}  // namespace Module1
