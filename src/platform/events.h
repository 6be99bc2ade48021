// The event loop as long loops see it, and the ways the process ends.
#pragma once
#include <functional>
#include <stdexcept>

namespace platform {

// Lets pending window events run (the program's version runs Qt's; tests may install their own).
void DoEvents();
void SetYieldHandler(std::function<void()> handler);

// Ends the process at once, saving nothing.
[[noreturn]] void EndAtOnce();
// Ends the process after the regular exit sequence has done its work.
[[noreturn]] void EndProgram();

// In tests both ends throw this instead, so a test can expect them.
struct ProgramEnded : std::runtime_error {
  explicit ProgramEnded(bool atOnce)
      : std::runtime_error(atOnce ? "program ended at once" : "program ended"), AtOnce(atOnce) {}
  bool AtOnce;
};
void SetEndingThrows(bool throws);

}  // namespace platform
