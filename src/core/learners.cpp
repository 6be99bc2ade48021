/*
 * Passes the loaded tableaux from the main window to the two learner windows without depending on
 * either. Each window installs a function through InstallMain; HasMain tells whether it is there,
 * and Main hands its arguments on to it or raises a fault. HandedFileIsCurrent lets a learner
 * window check, before it learns, that its tableaux still come from the current file.
 */
#include "core/learners.h"

#include "core/state.h"
#include "platform/fault.h"
#include "platform/msgbox.h"

using platform::Array1;
using platform::Array2;
using platform::Array3;

namespace {
// The static is built at the first call, so a window may be installed even from another file's
// global initializer, whichever runs first.
std::function<learners::HandOver>& GLAWindow() {
  static std::function<learners::HandOver> w;
  return w;
}
std::function<learners::HandOver>& MaxEntWindow() {
  static std::function<learners::HandOver> w;
  return w;
}
}  // namespace

namespace GLA {
void InstallMain(std::function<learners::HandOver> window) { GLAWindow() = std::move(window); }
bool HasMain() { return static_cast<bool>(GLAWindow()); }

namespace {
std::function<std::string()>& ValueBox() {
  static std::function<std::string()> box;
  return box;
}
}  // namespace

// The box is asked anew at each call, so its present text counts. With no box installed the answer
// is the text 20.
std::string ValueThatImplementsAPrioriRankingsText() { return ValueBox() ? ValueBox()() : "20"; }
void InstallValueThatImplementsAPrioriRankingsText(std::function<std::string()> box) {
  ValueBox() = std::move(box);
}

void Main(int32_t& NumberOfForms, Array1<std::string>& InputForm, Array1<std::string>& Winner,
          Array1<double>& WinnerFrequency, Array2<int32_t>& WinnerViolations, Array1<int32_t>& NumberOfRivals,
          Array2<std::string>& Rival, Array2<double>& RivalFrequency, Array3<int32_t>& RivalViolations,
          int32_t& NumberOfConstraints, Array1<std::string>& ConstraintName, Array1<std::string>& Abbrev,
          int& TmpFile, int& DocFile, int& HTMFile) {
  // Tested first because calling an empty std::function throws std::bad_function_call, which would
  // say nothing about the missing window.
  if (!GLAWindow()) platform::Raise(platform::err::InvalidProcedureCall, "the GLA window is not available");
  GLAWindow()(NumberOfForms, InputForm, Winner, WinnerFrequency, WinnerViolations, NumberOfRivals, Rival,
              RivalFrequency, RivalViolations, NumberOfConstraints, ConstraintName, Abbrev, TmpFile, DocFile,
              HTMFile);
}
}  // namespace GLA

namespace MyMaxEnt {
void InstallMain(std::function<learners::HandOver> window) { MaxEntWindow() = std::move(window); }
bool HasMain() { return static_cast<bool>(MaxEntWindow()); }

void Main(int32_t& NumberOfForms, Array1<std::string>& InputForm, Array1<std::string>& Winner,
          Array1<double>& WinnerFrequency, Array2<int32_t>& WinnerViolations, Array1<int32_t>& NumberOfRivals,
          Array2<std::string>& Rival, Array2<double>& RivalFrequency, Array3<int32_t>& RivalViolations,
          int32_t& NumberOfConstraints, Array1<std::string>& ConstraintName, Array1<std::string>& Abbrev,
          int& TmpFile, int& DocFile, int& HTMFile) {
  if (!MaxEntWindow())
    platform::Raise(platform::err::InvalidProcedureCall, "the Maximum Entropy window is not available");
  MaxEntWindow()(NumberOfForms, InputForm, Winner, WinnerFrequency, WinnerViolations, NumberOfRivals, Rival,
                 RivalFrequency, RivalViolations, NumberOfConstraints, ConstraintName, Abbrev, TmpFile, DocFile,
                 HTMFile);
}
}  // namespace MyMaxEnt

namespace learners {

// The paths are compared as plain text, so two spellings of one file count as different. On a
// mismatch the user gets the message from here and the caller has only to stop on false.
bool HandedFileIsCurrent(const std::string& handedFile, const std::string& windowName) {
  const std::string current = Module1::CurrentFilePath();
  if (current == handedFile) return true;
  platform::MsgBox("Sorry, this " + windowName + " window holds the tableaux of " + handedFile +
                       ", but the current file is now " + current +
                       ".  To learn from the current file, click the ranking button of the main window again.",
                   platform::Buttons::OK, platform::Icon::Exclamation);
  return false;
}

}  // namespace learners
