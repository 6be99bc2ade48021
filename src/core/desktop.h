// Opening documents and web pages with the desktop's associated program (xdg-open).
#pragma once
#include <cstdint>
#include <string>

namespace UseWindowsPrograms {

// The result when the desktop started the document; never one of the desktop's codes (<= 32).
inline constexpr int32_t ShellOpenSucceeded = 55946;
// The desktop's codes that callers test.
inline constexpr int32_t kFileNotFound = 2;
inline constexpr int32_t kAccessDenied = 5;
inline constexpr int32_t kNoAssociation = 31;

// Opens a file or web address with its associated program and yields until that program has
// ended or 20 seconds have passed; then ShellOpenSucceeded. For a file that is missing or
// unreadable, or a document kind nothing opens, the desktop's code at once.
// Fault 5 when there is no xdg-open to ask.
int32_t OpenWithWindowsProgram(const std::string& path);
// Opens a web page and ignores the result; a fault gives a message.
void OpenWebAddress(const std::string& address);

// Tests shorten the wait; 0 or less restores the 20 seconds.
void SetWaitLimitForTests(double seconds);
void Reset();

}  // namespace UseWindowsPrograms
