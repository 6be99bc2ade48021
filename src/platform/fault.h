// Run-time faults: one exception type carrying the error number a handler branches on.
#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// The error numbers the program's handlers look at.
namespace err {
inline constexpr int OutOfMemory = 7;
inline constexpr int Overflow = 6;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIO = 57;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEndOfFile = 62;
inline constexpr int TooManyFiles = 67;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int InvalidProcedureCall = 5;
}  // namespace err

class Fault : public std::runtime_error {
 public:
  Fault(int number, const std::string& description);
  int Number() const { return number_; }

 private:
  int number_;
};

[[noreturn]] void Raise(int number, const std::string& description = "");

// The one errno table: every file, folder and process call reports through it.
// `path` decides ENOENT: 53 when the file's folder exists, 76 when it does not.
int ErrorNumberFromErrno(int errnum, const std::string& path);
[[noreturn]] void RaiseFromErrno(int errnum, const std::string& path, const std::string& what);

// The number of any exception a handler catches: a Fault's own, 7 for bad_alloc, else 5.
int ErrorNumberOf(const std::exception& e);

}  // namespace platform
