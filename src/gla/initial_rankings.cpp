#include "gla/initial_rankings.h"

#include "core/numbers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/vbstring.h"
#include "gla/gla_state.h"
#include "platform/files.h"
#include "platform/msgbox.h"

namespace files = platform::files;

namespace GLA {

namespace {

bool ReadValues(const std::string& name, const std::string& missing) {
  const std::string path = Module1::OutputFolder + Module1::FileName + name;
  if (!files::FileExists(path)) {
    platform::MsgBox(missing + path + ".  Click OK to continue.", platform::Buttons::OK, platform::Icon::Exclamation);
    return false;
  }
  files::ClosesFile file{files::FreeFile()};
  files::OpenForInput(file.number, path);
  std::vector<double> values;
  while (static_cast<int32_t>(values.size()) < NumberOfConstraints && !files::Eof(file.number))
    values.push_back(InitialValueOfLine(files::LineInput(file.number)));
  file.Close();
  const auto lines = static_cast<int32_t>(values.size());
  if (lines < NumberOfConstraints) {
    platform::MsgBox("Sorry, the file " + path + " has " + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
                         " of initial ranking values, but there are " + std::to_string(NumberOfConstraints) +
                         " constraints: it needs one line for each constraint, in the order of the input file.  "
                         "Click OK to continue.",
                     platform::Buttons::OK, platform::Icon::Exclamation);
    return false;
  }
  for (int32_t k = 1; k <= NumberOfConstraints; ++k) RankingValue(k) = values[k - 1];
  return true;
}

}  // namespace

double InitialValueOfLine(const std::string& line) {
  return num::Val(vb::Trim(s::TextAfterFirstTab(vb::Trim(line))));
}

bool SetInitialRankingValues() {
  switch (InitialRankingChoice) {
    case 1:
      for (int32_t c = 1; c <= NumberOfConstraints; ++c) RankingValue(c) = 100;
      return true;
    case 2:
      for (int32_t c = 1; c <= NumberOfConstraints; ++c)
        RankingValue(c) = IsFaithfulness(c) ? InitialFaithfulnessValue : InitialMarkednessValue;
      return true;
    case 3:
      return ReadValues("InitialRankings.txt",
                        "Sorry, I can't find the file containing your initial rankings.  It is supposed to be at ");
    case 4:
      return ReadValues("MostRecentRankingValues.txt",
                        "Sorry, I can't find the file containing your most recent rankings.  It is supposed to be "
                        "at ");
    default:
      return true;  // every value stays 0
  }
}

}  // namespace GLA
