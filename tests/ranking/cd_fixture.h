// Small tableaux for the Low-Faithfulness and Biased rankers and the a priori rankings: put
// straight into the main window's data, with the current file pointed into the test's folder.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/form1_controls.h"
#include "core/state.h"
#include "platform/files.h"
#include "ranking/ranking_fixture.h"

namespace cd_test {

using ranking_test::Constraint;
using ranking_test::Lines;

// One input: its winner's violations first, then each rival's; rival j is named input & "x" & j.
struct Input {
  std::string input;
  std::vector<std::vector<int>> candidates;
};

class CdTest : public ranking_test::RankingTest {
 public:
  // Fills Form1::Data as a read of these tableaux would.
  static void Load(const std::vector<Constraint>& constraints, const std::vector<Input>& inputs) {
    std::vector<ranking_test::Tableau> tableaux;
    for (const Input& t : inputs) {
      ranking_test::Tableau tableau{t.input, {t.input + "w", t.candidates.at(0)}, {}};
      for (std::size_t j = 1; j < t.candidates.size(); ++j)
        tableau.rivals.push_back({t.input + "x" + std::string(j, 'x').substr(1), t.candidates[j]});
      tableaux.push_back(tableau);
    }
    RankingTest::Load(constraints, tableaux, 2, 2);
    Form1::Data.APrioriRankingList.ReDim(0, 1);
  }

  void WriteAPrioriFile(const std::string& bytes) const {
    std::filesystem::create_directories(Module1::OutputFolder);
    WriteFile(Output("TinyAPriori.txt"), bytes);
  }
  static void TickAPriori(bool ticked) { Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(ticked); }
};

// Joins line lists: a trace is written as its parts.
inline Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The "Results so far" block: the short names of strata 1.. (the last one newly ranked), then the
// markedness and faithfulness constraints still unranked.
inline Lines SoFar(const std::vector<Lines>& strata, const Lines& markedness, const Lines& faithfulness) {
  Lines block = {"", "Results so far:", ""};
  const int current = static_cast<int>(strata.size());
  for (int s = 1; s <= current; ++s) {
    const std::string label =
        "  Stratum " + std::to_string(s) + (s < current ? " (already ranked):  " : " (newly ranked):    ");
    for (std::size_t k = 0; k < strata[s - 1].size(); ++k)
      block.push_back((k == 0 ? label : std::string(31, ' ')) + strata[s - 1][k]);
  }
  block.push_back("");
  block.push_back("  Markedness constraints still unranked:");
  for (const auto& m : markedness) block.push_back("    " + m);
  if (markedness.empty()) block.push_back("    (none)");
  block.push_back("  Faithfulness constraints still unranked:");
  for (const auto& f : faithfulness) block.push_back("    " + f);
  if (faithfulness.empty()) block.push_back("    (none)");
  return block;
}

// Two markedness constraints and three faithfulness ones on which Recursive, Low-Faithfulness and
// Biased Constraint Demotion find three different rankings: in /a/ Max-IO and NoCoda prefer the
// winner and NoLabial the rival; in /b/ Dep-IO the winner and Ident(voice) the rival; in /c/
// Ident(voice) the winner and NoCoda the rival.
inline void LoadFiveConstraints() {
  CdTest::Load({{"NoLabial", "*Lab"},
                {"NoCoda", "*Cod"},
                {"Max-IO", "Max"},
                {"Dep-IO", "Dep"},
                {"Ident(voice)", "Ident"}},
               {{"a", {{1, 0, 0, 0, 0}, {0, 1, 1, 0, 0}}},
                {"b", {{0, 0, 0, 0, 1}, {0, 0, 0, 1, 0}}},
                {"c", {{0, 1, 0, 0, 0}, {0, 0, 0, 0, 1}}}});
}

inline Lines Stratum(int n) { return {"", "******Now doing Stratum #" + std::to_string(n) + "******", ""}; }

}  // namespace cd_test
