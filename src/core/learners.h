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

// The names of the file a learner window's data were read from. A run of the window writes its
// report and side files under these names, even when another file has been made current since the
// hand-over: a report must never name one file and hold another's data.
struct DataFile {
  std::string InputFilePath, FileName, FileSuffix, OutputFolder;
  static DataFile Current();
};

// Makes a data file's names the current ones while it lives; the names before come back after.
class DataFileInUse {
 public:
  explicit DataFileInUse(const DataFile& file);
  ~DataFileInUse();
  DataFileInUse(const DataFileInUse&) = delete;
  DataFileInUse& operator=(const DataFileInUse&) = delete;

 private:
  DataFile before_;
};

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
