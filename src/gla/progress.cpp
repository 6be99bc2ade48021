/*
 * Composes the text of the progress window and the rows of the two history files from the current
 * ranking values. Window updates change the stored lines first and then notify the window. The
 * history writers read RankingValue at the moment of the call, so a row shows the state after a
 * change only if the caller has already applied it. Full-history rows give each constraint a pair
 * of cells, one for the change and one for the value.
 */
#include "gla/progress.h"

#include <vector>

#include "core/number_checks.h"
#include "core/numbers.h"
#include "gla/gla_state.h"
#include "gla/window.h"
#include "platform/files.h"

namespace files = platform::files;

namespace GLA {

namespace {
constexpr char kTab = '\t';
std::string Item(double x) { return num::PrintItem(x); }
}  // namespace

void ClearProgressBox() {
  pctProgressWindow.PrintedLines.clear();
  pctProgressWindow.Notify();
}

void PrintInProgressBox(const std::string& line) {
  pctProgressWindow.PrintedLines.push_back(line);
  pctProgressWindow.Notify();
}

void GLAReportProgress(int32_t CycleIndex, double PlastMark, double PlastFaith, double NoiseMark, double NoiseFaith) {
  const int32_t n = NumberOfConstraints;
  std::vector<double> value(n + 1);
  std::vector<int32_t> order(n + 1);
  for (int32_t c = 1; c <= n; ++c) {
    value[c] = RankingValue(c);
    order[c] = c;
  }
  // Sorting works on copies, because the learner goes on using RankingValue by constraint index.
  // Values and indices must be exchanged together, or the names printed below would no longer
  // match their figures. After pass i the first i entries are in descending order.
  for (int32_t i = 2; i <= n; ++i)
    for (int32_t j = 1; j < i; ++j)
      if (value[j] < value[i]) {
        std::swap(value[j], value[i]);
        std::swap(order[j], order[i]);
      }
  std::vector<std::string>& lines = pctProgressWindow.PrintedLines;
  lines.clear();
  lines.push_back("Completed learning cycle #" + Item(CycleIndex) + "/" + Item(TotalLearningTrials));
  if (UseCustomLearningSchedule) {
    lines.push_back("");
    lines.push_back("Plasticity for faithfulness is currently:  " + num::ThreeDecPlaces(PlastFaith));
    lines.push_back("Plasticity for markedness is currently:    " + num::ThreeDecPlaces(PlastMark));
    lines.push_back("Noise for faithfulness is currently:       " + num::ThreeDecPlaces(NoiseFaith));
    lines.push_back("Noise for markedness is currently:         " + num::ThreeDecPlaces(NoiseMark));
    lines.push_back("");
  } else {
    // Without a custom schedule one figure is shown for each setting, taken from the faithfulness
    // arguments; the markedness ones are not printed.
    lines.push_back("Plasticity is currently " + num::ThreeDecPlaces(PlastFaith) + ".");
    lines.push_back("Noise is currently " + num::ThreeDecPlaces(NoiseFaith) + ".");
  }
  lines.push_back("Current ranking values:");
  for (int32_t i = 1; i <= n; ++i)
    lines.push_back(Module1::PadWithBlanks(num::ThreeDecPlaces(value[i]), 11) + "   " + ConstraintName(order[i]));
  pctProgressWindow.Notify();
}

void WriteHistoryHeader() {
  std::string line;
  for (int32_t c = 1; c <= NumberOfConstraints; ++c) line += (c > 1 ? "\t" : "") + Abbrev(c);
  files::WriteLine(HistoryFile, line);
}

void WriteFullHistoryHeader() {
  std::string line = "Generated\tHeard\t";
  if (APrioriRankingsInEffect) line += "Adj. Num\t";
  for (int32_t c = 1; c <= NumberOfConstraints; ++c) line += Abbrev(c) + "\tnow\t";
  files::WriteLine(FullHistoryFile, line);
}

void WriteHistoryRow() {
  std::string line;
  for (int32_t c = 1; c <= NumberOfConstraints; ++c) line += num::ThreeDecPlaces(RankingValue(c)) + kTab;
  files::WriteLine(HistoryFile, line);
}

void RecordInitialRankingValues() {
  // Callers need not check whether the full history is wanted: with the tick off or no open file,
  // nothing is written.
  if (!Ticks.FullHistory || FullHistoryFile <= 0) return;
  std::string line = "(Initial)\t\t";
  // Each value has an empty cell before it, so without a priori rankings it falls in the "now"
  // column and the change column stays blank.
  for (int32_t c = 1; c <= NumberOfConstraints; ++c) line += kTab + Item(RankingValue(c)) + kTab;
  files::WriteLine(FullHistoryFile, line);
}

// Both arrays are read from index 1 to NumberOfConstraints, so they need one element more than
// there are constraints. The plasticity is passed unsigned, and the minus of a demotion is added
// here: changed values 1, 0 and -1 with plasticity 0.1 give a pair with 0.1, two empty cells, and
// a pair with -0.1.
void WriteFullHistoryErrorRow(int32_t form, int32_t output, int32_t heard, const int8_t* changed,
                              const double* plasticity) {
  std::string line = Rival(form, output) + kTab + Rival(form, heard);
  for (int32_t c = 1; c <= NumberOfConstraints; ++c) {
    if (changed[c] > 0) line += kTab + Item(plasticity[c]) + kTab + Item(RankingValue(c));
    else if (changed[c] < 0) line += "\t-" + num::NumText(plasticity[c]) + kTab + Item(RankingValue(c));
    else line += "\t\t";
  }
  files::WriteLine(FullHistoryFile, line);
}

void WriteFullHistoryChangeRow(int32_t form, int32_t output, int32_t heard, int32_t constraint, double amount) {
  std::string line = Rival(form, output) + kTab + Rival(form, heard);
  // Unlike the error row, this one adds no sign, so a demotion has to arrive as a negative amount.
  // Every other constraint still gets its two tabs, which keep the later columns in place.
  for (int32_t c = 1; c <= NumberOfConstraints; ++c)
    line += c == constraint ? kTab + Item(amount) + kTab + Item(RankingValue(c)) : std::string("\t\t");
  files::WriteLine(FullHistoryFile, line);
}

void WriteFullHistoryAPrioriRow(int32_t higher, int32_t lower, bool raised, double change) {
  // The label takes the first two columns, and the extra tab leaves the "Adj. Num" column of the
  // header empty.
  std::string line = "Apriori\t" + Abbrev(higher) + " >> " + Abbrev(lower) + kTab;
  // Only one constraint of the pair moves, so the row has a single filled pair of cells; the
  // change is printed with the sign it was given.
  const int32_t moved = raised ? higher : lower;
  for (int32_t c = 1; c <= NumberOfConstraints; ++c) {
    if (c != moved) line += "\t\t";
    else if (raised) line += kTab + Item(change) + kTab + Item(RankingValue(c));
    else line += kTab + num::ThreeDecPlaces(change) + kTab + num::ThreeDecPlaces(RankingValue(c));
  }
  files::WriteLine(FullHistoryFile, line);
}

}  // namespace GLA
