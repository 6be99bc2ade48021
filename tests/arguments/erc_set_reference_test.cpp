// The original ERC set against the plain procedure it stands for (one ERC text per winner-rival
// pair, found again by its text), over generated data sets with and without a priori rankings:
// the same ERCs in the same order, and the same table of ERCs and reasons in all three files as
// the table writer makes of them, also for names the writer escapes, shades or pads by character.
#include <random>
#include <unordered_map>

#include "core/form1_state.h"
#include "report/result_files.h"
#include "report/table.h"
#include "arguments_support.h"

namespace arguments_test {
namespace {

namespace files = platform::files;

struct PlainSet {
  std::vector<std::string> erc{""}, reason{""};
  bool ranked = true;
};

PlainSet PlainErcSet(const TableauData& d, bool apriori) {
  PlainSet p;
  const int n = d.NumberOfConstraints;
  std::unordered_map<std::string, int> index;
  auto append = [&](const std::string& erc, const std::string& reason) {
    p.erc.push_back(erc);
    p.reason.push_back(reason);
    index.emplace(erc, static_cast<int>(p.erc.size()) - 1);
  };
  if (apriori)
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        if (!Module1::APrioriRanking(i, j) || i == j) continue;
        std::string erc(n, 'e');
        erc[i - 1] = 'W';
        erc[j - 1] = 'L';
        append(erc, "(a priori ranking)");
      }
  for (int f = 1; f <= d.NumberOfForms; ++f)
    for (int r = 1; r <= d.NumberOfRivals(f); ++r) {
      std::string erc(n, 'e');
      for (int k = 1; k <= n; ++k) {
        const int diff = d.WinnerViolations(f, k) - d.RivalViolations(f, r, k);
        erc[k - 1] = diff > 0 ? 'L' : diff < 0 ? 'W' : 'e';
      }
      const bool w = erc.find('W') != std::string::npos, l = erc.find('L') != std::string::npos;
      if (!w) {
        p.ranked = false;
        return p;
      }
      if (!l) continue;
      if (auto found = index.find(erc); found != index.end())
        p.reason[found->second] += ", " + d.Winner(f) + " >> " + d.Rival(f, r);
      else
        append(erc, "for /" + d.InputForm(f) + "/, " + d.Winner(f) + " >> " + d.Rival(f, r));
    }
  return p;
}

class ErcSetReferenceTest : public ArgumentsTest {
 protected:
  void Open(const std::string& prefix) {
    for (auto [file, name] : {std::pair{&Fred::TmpFile, ".txt"}, std::pair{&Fred::DocFile, ".doc.txt"},
                              std::pair{&Fred::HTMFile, ".htm"}}) {
      *file = files::FreeFile();
      files::OpenForOutput(*file, Path(prefix + name));
    }
  }
  std::vector<std::string> CloseAndRead(const std::string& prefix) {
    files::Close({Fred::TmpFile, Fred::DocFile, Fred::HTMFile});
    std::vector<std::string> all;
    for (const char* name : {".txt", ".doc.txt", ".htm"})
      for (const std::string& line : ReadLines(Path(prefix + name))) all.push_back(line);
    return all;
  }
};

TEST_F(ErcSetReferenceTest, SameErcsAndReasonsAsThePlainProcedure) {
  std::mt19937 random(11);
  int merged = 0;
  for (int run = 0; run < 300; ++run) {
    const int n = run % 10 == 0 ? 65 + static_cast<int>(random() % 5) : 1 + static_cast<int>(random() % 4);
    std::vector<std::string> abbrevs;
    for (int k = 1; k <= n; ++k) abbrevs.push_back("C" + std::to_string(k));
    std::vector<Form> forms;
    const int count = 1 + static_cast<int>(random() % 6);
    // Now and then names with what the table writer changes: marks to escape, a shading mark
    // (trailing or inside), a character reference, letters of more than one byte.
    const char* const marked[] = {"<&>", "\\sh", "&nbsp;", "\xC5\x95", "\\s\\shh"};
    auto name = [&](const std::string& base) {
      if (run % 4 != 1 || random() % 3 != 0) return base;
      const std::string mark = marked[random() % std::size(marked)];
      return random() % 2 ? base + mark : mark + base;
    };
    for (int i = 1; i <= count; ++i) {
      // The winner violates nothing now and then, so that most data sets can be ranked.
      Form form{name("in" + std::to_string(i)), {name("w" + std::to_string(i)), std::vector<int>(n)}, {}};
      for (int& v : form.winner.violations) v = random() % 3 == 0;
      const int rivals = static_cast<int>(random() % 5);
      for (int r = 1; r <= rivals; ++r) {
        Candidate c{name("r" + std::to_string(i) + "." + std::to_string(r)), std::vector<int>(n)};
        for (int& v : c.violations) v = static_cast<int>(random() % 3);
        c.violations[random() % n] = 3;  // never below the winner everywhere
        form.rivals.push_back(c);
      }
      forms.push_back(form);
    }
    const TableauData d = MakeData(abbrevs, forms);
    const bool apriori = run % 3 == 0;
    Module1::MaximumNumberOfConstraints = n;
    Module1::APrioriRanking.ReDim(n, n);
    Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(apriori);
    if (apriori)
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) Module1::APrioriRanking(i, j) = i != j && random() % (n > 10 ? 200 : 4) == 0;
    Fred::NumberOfConstraints = n;
    Fred::Abbrev = d.Abbrev;
    Fred::ShowArgumentDetails = true;

    const PlainSet plain = PlainErcSet(d, apriori);
    Open("fast");
    const bool built = Fred::BuildOriginalErcSet(d.NumberOfForms, d.InputForm, d.Winner, d.WinnerViolations,
                                                 d.NumberOfRivals, d.Rival, d.RivalViolations);
    const auto fast = CloseAndRead("fast");
    if (!plain.ranked || plain.erc.size() == 1) {
      EXPECT_FALSE(built) << "data set " << run;
      continue;
    }
    ASSERT_TRUE(built) << "data set " << run;
    ASSERT_EQ(Fred::NumberOfOriginalErcs + 1, static_cast<int>(plain.erc.size())) << "data set " << run;
    for (std::size_t e = 1; e < plain.erc.size(); ++e) {
      EXPECT_EQ(Fred::OriginalErc[e], plain.erc[e]) << "data set " << run;
      merged += plain.reason[e].find(" >> ") != plain.reason[e].rfind(" >> ");
    }
    Open("plain");
    Module1::PrintParagraph(Fred::DocFile, Fred::TmpFile, Fred::HTMFile, "Original set of ERCs");
    platform::Array2<std::string> table(3, static_cast<int>(plain.erc.size()));
    table(1, 1) = "Index";
    table(2, 1) = "ERC";
    table(3, 1) = "Reason";
    for (std::size_t e = 1; e < plain.erc.size(); ++e) {
      table(1, static_cast<long>(e) + 1) = std::to_string(e);
      table(2, static_cast<long>(e) + 1) = plain.erc[e];
      table(3, static_cast<long>(e) + 1) = plain.reason[e];
    }
    s::PrintTable(Fred::DocFile, Fred::TmpFile, Fred::HTMFile, table, true, false, false);
    ASSERT_EQ(fast, CloseAndRead("plain")) << "data set " << run;
  }
  EXPECT_GT(merged, 20);  // reasons of several pairs, a priori ones among them
}

}  // namespace
}  // namespace arguments_test
