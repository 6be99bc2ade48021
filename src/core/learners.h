// The hand-over from the ranking run to the two learner windows. The ranking run calls GLA::Main or
// MyMaxEnt::Main with the main window's data and its three open result files; the learner window
// copies the data, shows itself without blocking and returns at once. A learner's folder installs
// its window's Main here; a hand-over with none installed raises a fault.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/array.h"

namespace learners {

using HandOver = void(int32_t& NumberOfForms, platform::Array1<std::string>& InputForm,
                      platform::Array1<std::string>& Winner, platform::Array1<double>& WinnerFrequency,
                      platform::Array2<int32_t>& WinnerViolations, platform::Array1<int32_t>& NumberOfRivals,
                      platform::Array2<std::string>& Rival, platform::Array2<double>& RivalFrequency,
                      platform::Array3<int32_t>& RivalViolations, int32_t& NumberOfConstraints,
                      platform::Array1<std::string>& ConstraintName, platform::Array1<std::string>& Abbrev,
                      int& TmpFile, int& DocFile, int& HTMFile);

// Whether a learner window's tableaux, those of `handedFile`, still belong to the current file; when
// not, says so under the window's name ("GLA", "Maximum Entropy"). Both windows name every file a
// run writes after the current file, so neither may learn from another file's tableaux.
bool HandedFileIsCurrent(const std::string& handedFile, const std::string& windowName);

}  // namespace learners

namespace GLA {
void Main(int32_t& NumberOfForms, platform::Array1<std::string>& InputForm, platform::Array1<std::string>& Winner,
          platform::Array1<double>& WinnerFrequency, platform::Array2<int32_t>& WinnerViolations,
          platform::Array1<int32_t>& NumberOfRivals, platform::Array2<std::string>& Rival,
          platform::Array2<double>& RivalFrequency, platform::Array3<int32_t>& RivalViolations,
          int32_t& NumberOfConstraints, platform::Array1<std::string>& ConstraintName,
          platform::Array1<std::string>& Abbrev, int& TmpFile, int& DocFile, int& HTMFile);
void InstallMain(std::function<learners::HandOver> window);
bool HasMain();  // a window has been installed
// The text of the GLA window's box txtValueThatImplementsAPrioriRankings; until the window installs
// its box, that of a freshly loaded window, "20".
std::string ValueThatImplementsAPrioriRankingsText();
void InstallValueThatImplementsAPrioriRankingsText(std::function<std::string()> box);
}  // namespace GLA

namespace MyMaxEnt {
void Main(int32_t& NumberOfForms, platform::Array1<std::string>& InputForm, platform::Array1<std::string>& Winner,
          platform::Array1<double>& WinnerFrequency, platform::Array2<int32_t>& WinnerViolations,
          platform::Array1<int32_t>& NumberOfRivals, platform::Array2<std::string>& Rival,
          platform::Array2<double>& RivalFrequency, platform::Array3<int32_t>& RivalViolations,
          int32_t& NumberOfConstraints, platform::Array1<std::string>& ConstraintName,
          platform::Array1<std::string>& Abbrev, int& TmpFile, int& DocFile, int& HTMFile);
void InstallMain(std::function<learners::HandOver> window);
bool HasMain();  // a window has been installed
}  // namespace MyMaxEnt
