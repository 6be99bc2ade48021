/*
 * Maps system error codes and C++ exceptions to the numbers that a Fault carries, so that callers
 * can deal with one set of error numbers whatever the source.
 */
#include "platform/fault.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

namespace platform {

namespace {
std::string FolderOf(const std::string& path) {
  // "/a/b.in" gives "/a", "/b.in" gives "/", and "b.in" gives the current folder.
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}
}  // namespace

Fault::Fault(int number, const std::string& description)
    : std::runtime_error(description.empty() ? "Run-time error " + std::to_string(number) : description),
      number_(number) {}

void Raise(int number, const std::string& description) { throw Fault(number, description); }

int ErrorNumberFromErrno(int errnum, const std::string& path) {
  switch (errnum) {
    case ENOENT: {
      // ENOENT does not tell a missing file from a missing folder, so the folder is looked up.
      // With the error code argument a failed lookup returns false instead of throwing, and counts
      // as PathNotFound.
      std::error_code ec;
      return std::filesystem::is_directory(FolderOf(path), ec) ? err::FileNotFound : err::PathNotFound;
    }
    case ENOTDIR: return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST: return err::PathFileAccess;
    case EBUSY: return err::PermissionDenied;
    case ENOSPC:
    case EDQUOT: return err::DiskFull;
    case EMFILE:
    case ENFILE: return err::TooManyFiles;
    case ENOMEM: return err::OutOfMemory;
    case EIO:
    default: return err::DeviceIO;
  }
}

void RaiseFromErrno(int errnum, const std::string& path, const std::string& what) {
  throw Fault(ErrorNumberFromErrno(errnum, path), what + " " + path + ": " + std::strerror(errnum));
}

int ErrorNumberOf(const std::exception& e) {
  if (auto* f = dynamic_cast<const Fault*>(&e)) return f->Number();
  if (dynamic_cast<const std::bad_alloc*>(&e)) return err::OutOfMemory;
  if (dynamic_cast<const std::out_of_range*>(&e)) return err::SubscriptOutOfRange;
  // Any other exception type ends up here, so every exception gets some number.
  return err::InvalidProcedureCall;
}

}  // namespace platform
