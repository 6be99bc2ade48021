#include "platform/events.h"

#include <cstdio>
#include <cstdlib>

#include "platform/files.h"

namespace platform {

namespace {
std::function<void()>& YieldHandler() {
  static std::function<void()> h;
  return h;
}
bool& EndingThrows() {
  static bool t = false;
  return t;
}
}  // namespace

void DoEvents() {
  if (YieldHandler()) YieldHandler()();
}

void SetYieldHandler(std::function<void()> handler) { YieldHandler() = std::move(handler); }

void EndAtOnce() {
  // Nothing is saved: output still being written goes, and the files it would replace stay.
  files::CloseAll();
  if (EndingThrows()) throw ProgramEnded(true);
  std::fflush(nullptr);
  std::_Exit(0);
}

void EndProgram() {
  if (EndingThrows()) throw ProgramEnded(false);
  files::CloseAll();
  std::fflush(nullptr);
  std::_Exit(0);
}

void SetEndingThrows(bool throws) { EndingThrows() = throws; }

}  // namespace platform
