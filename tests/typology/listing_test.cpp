// The T-orders and the listing of every pattern with its grammar, as the user reads them, and the
// listing over the random corpus: every pattern gets a grammar that derives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/form1_controls.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/files.h"
#include "typology/typology_report.h"
#include "typology_fixture.h"
#include "ui/form1_layout.h"

namespace typology_test {
namespace {

using namespace Form1;

using ListingTest = TypologyRunTest;

// x violates nothing and wins under either ranking, while y violates B and z violates A. So y and
// z each imply x, but x goes with both of them and therefore implies neither.
TEST_F(ListingTest, AnInputWithOneOutputIsImpliedButImpliesNothing) {
  // Patterns (x, y) and (x, z).
  Use("\t\t\tA\tB\r\n\t\t\tA\tB\r\none\tx\t1\t0\t0\r\ntwo\ty\t1\t0\t1\r\n\tz\t\t1\t0\r\n");
  cmdFacType.DoClick();
  EXPECT_EQ(Between(Draft(), "If this input  has this output  then this input  has this output", ""),
            (Lines{"If this input  has this output  then this input  has this output",
                   "/two/          [y]              /one/            [x]            ",
                   "/two/          [z]              /one/            [x]            "}));
  EXPECT_EQ(Between(Draft(), "Nothing is implicated by these input-output pairs:", "For a tabbed listing of the "
                                                                                    "t-order found here, see the file "),
            (Lines{"Nothing is implicated by these input-output pairs:", "", "one --> x", "", "Input  Candidate",
                   "one    x        ", ""}));
  // The tabbed file holds the same two implications and the same leftover pair as the draft, one
  // pair per line and without padding.
  EXPECT_EQ(ReadFile(Output("TinyTOrder.txt")),
            "If this input\tyields this output\tthen this input\tyields this output\r\n"
            "two\ty\tone\tx\r\ntwo\tz\tone\tx\r\n"
            "\r\nNothing is implicated by these input-output pairs:\r\nInput\tCandidate\r\none\tx\r\n");
}

// An implication needs a second input to point at, so with "i" alone all three candidates end up
// in the list of pairs that imply nothing. c violates both constraints, so a beats it under A >> B
// and b under B >> A, yet it is still listed, last although it stands first in the input.
TEST_F(ListingTest, WithOneInputEveryCandidateImpliesNothing) {
  // "c" cannot win: it comes after the derivable candidates.
  Use("\t\t\tA\tB\r\n\t\t\tA\tB\r\ni\tc\t1\t1\t1\r\n\ta\t\t0\t1\r\n\tb\t\t1\t0\r\n");
  cmdFacType.DoClick();
  EXPECT_EQ(ReadFile(Output("TinyTOrder.txt")),
            "If this input\tyields this output\tthen this input\tyields this output\r\n"
            "\r\nNothing is implicated by these input-output pairs:\r\nInput\tCandidate\r\ni\ta\r\ni\tb\r\ni\tc\r\n");
  const Lines quality = Quality();
  EXPECT_EQ(Between(quality, "\\h1T-orders", "For a tabbed listing of the t-order found here, see the file " +
                                                 Output("TinyTOrder.txt.")),
            (Lines{"\\h1T-orders", "The t-order is the set of implications in a factorical typology.", "\\ks", "\\ts4",
                   "\\ntIf this input\thas this output\tthen this input\thas this output", "\\te\\ke",
                   "Nothing is implicated by these input-output pairs:", "i --> a", "i --> b", "i --> c", "\\ks",
                   "\\ts2", "\\ntInput\tCandidate", "i\ta", "i\tb", "i\tc", "\\te\\ke"}));
}

// a1 and b2 violate only C2, a2 and b1 only C1. Ranking C1 first therefore gives a1 with b2, and
// ranking C2 first gives a2 with b1: two patterns, each containing just one of the marked winners.
TEST_F(ListingTest, TheListingShowsEachPatternsOutputsAndGrammar) {
  // Inputs of different lengths; a1 and b1 are the marked winners.
  Use("\t\t\tConOne\tConTwo\r\n\t\t\tC1\tC2\r\n"
      "a\ta1\t1\t0\t1\r\n\ta2\t\t1\t0\r\nbbb\tb1\t1\t1\t0\r\n\tb2\t\t0\t1\r\n");
  mnuIncludeRankingInFTResults.DoClick();
  chkArguerOn.SetValue(1);  // without tableaux, no ranking arguments either
  Lines captions;
  platform::SetYieldHandler([&] { captions.push_back(lblProgressWindow.Caption); });
  cmdFacType.DoClick();
  // gtest evaluates the streamed message only when the check fails, so front() is not called on an
  // empty list of texts.
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  const Lines draft = Draft();
  const auto listing = std::find(draft.begin(), draft.end(), "5. Complete Listing of Output Patterns");
  ASSERT_NE(listing, draft.end());
  // Compares up to the end of the draft, so anything written after the last grammar fails the test
  // too.
  EXPECT_EQ(Lines(listing, draft.end()),
            (Lines{"5. Complete Listing of Output Patterns",
                   "",
                   "OUTPUT SET #1:",
                   "",
                   "These are the winning outputs.  ",
                   "> specifies outputs marked as winning candidates in the input file.",
                   "",
                   "   /a/     -->  >a1  (actual)",
                   "   /bbb/   -->  b2 ",
                   "",
                   "Grammar:",
                   "",
                   "   Stratum #1",
                   "      ConOne                              [= C1]",
                   "   Stratum #2",
                   "      ConTwo                              [= C2]",
                   "",
                   "",
                   std::string(78, '-'),
                   "OUTPUT SET #2:",
                   "",
                   "These are the winning outputs.  ",
                   "> specifies outputs marked as winning candidates in the input file.",
                   "",
                   "   /a/     -->  a2 ",
                   "   /bbb/   -->  >b1  (actual)",
                   "",
                   "Grammar:",
                   "",
                   "   Stratum #1",
                   "      ConTwo                              [= C2]",
                   "   Stratum #2",
                   "      ConOne                              [= C1]"}));
  // In this output the marked winner carries the \wsF\we code in front of its brackets, where the
  // draft uses ">" and "(actual)".
  EXPECT_EQ(Between(Quality(), "OUTPUT SET #2:", "Grammar:"),
            (Lines{"OUTPUT SET #2:", "",
                   "These are the winning outputs.  \\wsF\\we specifies candidates specified as winning candidates "
                   "in the input file.",
                   "\\ks", "\\ts2", "\\ntInput\tOutput", "/a/\t[a2]", "/bbb/\t\\wsF\\we[b1]", "\\te\\ke"}));
  EXPECT_EQ(captions.back(), "Listing output patterns...\n\nFinished 2/2");
  EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
}

// Past its limit in one result file the listing stops, saying so in all three; the summary before it
// and the summary file stay whole.
TEST_F(ListingTest, TheListingStopsAtItsLimitAndTheSummaryStaysWhole) {
  // Same input as the test above, run twice: once in full as the reference, then with the limit
  // lowered. Whatever comes before the listing has to be identical in both runs.
  Use("\t\t\tConOne\tConTwo\r\n\t\t\tC1\tC2\r\n"
      "a\ta1\t1\t0\t1\r\n\ta2\t\t1\t0\r\nbbb\tb1\t1\t1\t0\r\n\tb2\t\t0\t1\r\n");
  mnuIncludeRankingInFTResults.DoClick();
  mnuFTSumFile.SetChecked(true);
  const std::string heading = "5. Complete Listing of Output Patterns";
  cmdFacType.DoClick();
  const Lines full = Draft();
  const std::string sumFile = ReadFile(Output("TinyFTSum.txt"));
  // Must come after the reference run has been read, as the second click writes its results to the
  // same places.
  FactorialTypology::ListingLimitBytes = 1;  // passed by the first pattern
  cmdFacType.DoClick();
  const Lines draft = Draft();
  // The message speaks of 100 MB even though the limit is 1 byte here; its wording does not follow
  // ListingLimitBytes.
  const std::string stop =
      "The listing of output patterns stops here, after output set #1 of 2: it would pass 100 MB. Every pattern is "
      "in the summary above.";
  const auto listing = std::find(draft.begin(), draft.end(), heading);
  ASSERT_NE(listing, draft.end());
  // Both ranges stop just before the heading, so this compares the sections ahead of the listing
  // and leaves the listing itself out.
  EXPECT_EQ(Lines(draft.begin(), listing), Lines(full.begin(), std::find(full.begin(), full.end(), heading)));
  EXPECT_EQ(ReadFile(Output("TinyFTSum.txt")), sumFile);
  // The first pattern is written to its end, including the rule of dashes, before the stop line
  // takes the place of output set #2. The limit thus never cuts a grammar in half.
  EXPECT_EQ(Lines(draft.end() - 6, draft.end()),
            (Lines{"      ConTwo                              [= C2]", "", "", std::string(78, '-'), stop, ""}));
  EXPECT_FALSE(Has(draft, "OUTPUT SET #2:"));
  EXPECT_TRUE(Has(Quality(), stop));
  EXPECT_TRUE(Has(Html(), "<p><p>" + stop));
  EXPECT_EQ(lblProgressWindow.Caption, "I'm done.");
}

// The only candidate has no violations and no rival, so nothing forces one constraint above
// another and all three share stratum 1.
TEST_F(ListingTest, OneStratumHoldingEveryConstraint) {
  const std::string longName = "AConstraintNameOfThirtySixCharacters";
  // 36 is the width of the name column in the draft: "Short" is padded with 31 blanks, while this
  // name runs straight into "[= L]". Another length would no longer test that edge.
  ASSERT_EQ(longName.size(), 36u);
  Use("\t\t\tShort\t" + longName + "\tThird\r\n\t\t\tS\tL\tT\r\ni\to\t1\t0\t0\t0\r\n");
  mnuIncludeTableaux.DoClick();  // ticks the rankings as well
  chkArguerOn.SetValue(0);
  cmdFacType.DoClick();
  EXPECT_EQ(Between(Draft(), "   Stratum #1", ""),
            (Lines{"   Stratum #1", "      Short                               [= S]", "      " + longName + "[= L]",
                   "      Third                               [= T]"}));
  // Only the first row of a stratum names it; the rows after it begin with \hd instead.
  EXPECT_EQ(Between(Quality(), "\\ntStratum\tConstraint Name\tAbbr.", "\\te"),
            (Lines{"\\ntStratum\tConstraint Name\tAbbr.", "Stratum #1\tShort\tS", "\\hd\t" + longName + "\tL",
                   "\\hd\tThird\tT"}));
  const Lines draft = Draft();
  EXPECT_TRUE(Has(draft, "Tableaux:"));
  EXPECT_FALSE(Has(draft, "7. Ranking Arguments"));
}

// Uses the two-pattern input again, so whatever belongs to a pattern has to appear twice, once
// under each grammar.
TEST_F(ListingTest, TableauxAndRankingArgumentsComeWithEachPatternAndNoHasseSource) {
  Use("\t\t\tConOne\tConTwo\r\n\t\t\tC1\tC2\r\n"
      "a\ta1\t1\t0\t1\r\n\ta2\t\t1\t0\r\nb\tb1\t1\t1\t0\r\n\tb2\t\t0\t1\r\n");
  mnuIncludeTableaux.DoClick();
  chkArguerOn.SetValue(1);
  cmdFacType.DoClick();
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  const Lines draft = Draft();
  EXPECT_EQ(std::count(draft.begin(), draft.end(), "Tableaux:"), 2);
  // Each pattern's tableaux point at its own outputs, and its ranking arguments follow.
  EXPECT_EQ(Between(draft, "/b/: ", ""), (Lines{"/b/: ", "   |>b2| b1", "C1 |   |1! ", "---|---|---", "C2 |1  |   "}));
  EXPECT_TRUE(Has(draft, "6. Ranking Arguments, based on the Fusional Reduction Algorithm"));
  EXPECT_TRUE(Has(draft, "9. Ranking Arguments, based on the Fusional Reduction Algorithm"));
  // Comes from the second pattern, in which a2 beats a1 only if C2 outranks C1.
  EXPECT_TRUE(Has(draft, "      C2 >> C1"));
  EXPECT_FALSE(platform::files::FileExists(Output("TinyHasse.txt")));
}

// The frequencies 1 and 2 under "a" set MoreThanOneWinner. The summary then drops its winner marks
// and the line explaining them, but the listing keeps its own.
TEST_F(ListingTest, WithMoreThanOneWinnerOnlyTheListingMarksTheFilesWinner) {
  // Both candidates of "a" have a frequency.
  Use("\t\t\tConOne\tConTwo\r\n\t\t\tC1\tC2\r\n"
      "a\ta1\t1\t0\t1\r\n\ta2\t2\t1\t0\r\nb\tb1\t1\t1\t0\r\n\tb2\t\t0\t1\r\n");
  mnuIncludeRankingInFTResults.DoClick();
  cmdFacType.DoClick();
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
  ASSERT_TRUE(MoreThanOneWinner);
  const Lines draft = Draft();
  EXPECT_FALSE(Has(draft, "Forms marked as winners in the input file are marked with"));
  EXPECT_EQ(Between(draft, "       Output #1   Output #2", ""),
            (Lines{"       Output #1   Output #2", "/a/    a1          a2 ", "/b/    b2          b1 "}));
  // a1 has the mark although a2 is the more frequent, 2 against 1.
  EXPECT_TRUE(Has(draft, "   /a/   -->  >a1  (actual)"));
  EXPECT_TRUE(Has(draft, "These are the winning outputs.  "));
}

// The grammar of each listed pattern, read back from the plain listing: the outputs, and the
// stratum of each constraint (named C1, C2 ... by its short name).
struct ListedPattern {
  // One output per input, in the order of the inputs; the corpus test relies on this when it pairs
  // outputs[i] with tableau i.
  NamedPattern outputs;
  // Keys are constraint numbers counted from 1; a lower stratum number means a higher rank.
  std::map<int, int> stratum;
};

// Reads line by line and remembers the latest stratum heading, which applies to the constraint
// lines below it until the next heading. Lines before the first "OUTPUT SET #" are skipped, so
// nothing from the summary is taken for a pattern.
std::vector<ListedPattern> ReadListing(const Lines& draft) {
  std::vector<ListedPattern> listed;
  int stratum = 0;
  for (const std::string& line : draft) {
    if (line.rfind("OUTPUT SET #", 0) == 0) listed.emplace_back();
    if (listed.empty()) continue;
    const std::size_t arrow = line.find(" -->  ");
    if (line.rfind("   /", 0) == 0 && arrow != std::string::npos) {
      // The arrow with its blanks is 6 characters long. From "   /a/     -->  >a1  (actual)" this
      // leaves ">a1  (actual)", the next steps cut it to "a1  (actual)" and "a1 ", and pop_back
      // gives "a1".
      std::string output = line.substr(arrow + 6);
      if (output.rfind(">", 0) == 0) output.erase(0, 1);
      // The size test comes first because size() - 9 is unsigned and would wrap round for a short
      // output such as "a2 ".
      if (output.size() > 9 && output.compare(output.size() - 9, 9, " (actual)") == 0) output.resize(output.size() - 9);
      output.pop_back();  // the blank after every output
      listed.back().outputs.push_back(output);
    } else if (line.rfind("   Stratum #", 0) == 0) {
      // "   Stratum #" is 12 characters long, so stoi starts at the number.
      stratum = std::stoi(line.substr(12));
    } else if (const std::size_t abbrev = line.find("[= C"); abbrev != std::string::npos) {
      // stoi stops at the closing bracket, so "[= C12]" gives 12. A short name without a number
      // after the C would make it throw.
      listed.back().stratum[std::stoi(line.substr(abbrev + 4))] = stratum;
    }
  }
  return listed;
}

// The candidates that the ranking (constraints by stratum, ties broken by number, upwards or
// downwards) makes optimal for a tableau.
std::vector<std::string> Optimal(const Tableau& t, const std::map<int, int>& stratum, bool upwards) {
  // Turns the strata into one total order. With C1 in stratum 2 and C2 and C3 in stratum 1,
  // upwards gives 2, 3, 1 and downwards 3, 2, 1.
  std::vector<int> order;
  for (auto [c, s] : stratum) order.push_back(c);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return stratum.at(a) != stratum.at(b) ? stratum.at(a) < stratum.at(b) : (upwards ? a < b : a > b);
  });
  // Shifts the numbers to count from 0 for OptimalCandidates. This has to wait until after the
  // sort, whose comparison looks up stratum by the numbers from 1.
  for (int& c : order) c -= 1;
  return OptimalCandidates(t, order);
}

// Checks each listed grammar against the tableaux themselves instead of against expected text: the
// strata are read back from the plain listing and must make the pattern's own outputs optimal.
TEST_F(ListingTest, EveryPatternOfTheRandomCorpusGetsAGrammarThatDerivesIt) {
  // One generator feeds all 400 cases, so a failing case can only be repeated by drawing the ones
  // before it as well.
  std::mt19937 random(20261226);  // the corpus of the search's property test
  std::filesystem::create_directories(Module1::OutputFolder);
  for (int run = 0; run < 400; ++run) {
    const RandomCase c = MakeRandomCase(random);
    LoadCase(c);
    const FactorialTypology::PatternTable patterns = Search(!c.aPriori.empty());
    const std::vector<NamedPattern> found = Named(patterns);
    // The listing is called directly here, not through cmdFacType, so the test opens the result
    // files itself and hands their numbers to FactorialTypology first.
    OpenResultFiles();
    FactorialTypology::TmpFile = TmpFile;
    FactorialTypology::DocFile = DocFile;
    FactorialTypology::HTMFile = HTMFile;
    FactorialTypology::ListOutputPatternsWithGrammars(FactorialTypology::NumberOfConstraints, patterns);
    const std::vector<ListedPattern> listed = ReadListing(CloseResultFiles().tmp);
    ASSERT_TRUE(boxes.Calls().empty()) << "case " << run << ": " << boxes.Texts().front();
    // Ends the test on a mismatch, since found[k] below is indexed by the position in listed.
    ASSERT_EQ(listed.size(), found.size()) << "case " << run;
    for (std::size_t k = 0; k < listed.size(); ++k) {
      const ListedPattern& p = listed[k];
      ASSERT_EQ(p.outputs, found[k]) << "case " << run << ", pattern " << k + 1;
      ASSERT_EQ(p.stratum.size(), c.constraints.size()) << "case " << run;
      // Each a priori pair demands that m outrank x, so sharing a stratum is not enough: the
      // stratum number has to be strictly lower.
      for (auto [m, x] : c.aPriori) EXPECT_LT(p.stratum.at(m), p.stratum.at(x)) << "case " << run;
      // Constraints within a stratum are not ranked against each other, so the output must win
      // however such ties are resolved. Upwards and downwards try two opposite ways.
      for (std::size_t i = 0; i < c.tableaux.size(); ++i)
        for (bool upwards : {true, false}) {
          const std::vector<std::string> optimal = Optimal(c.tableaux[i], p.stratum, upwards);
          // Looks for the output among the optimal candidates instead of expecting it alone, as
          // candidates with equal violations can win together.
          EXPECT_NE(std::find(optimal.begin(), optimal.end(), p.outputs[i]), optimal.end())
              << "case " << run << ", pattern " << k + 1 << ", input " << i + 1;
        }
    }
  }
}

}  // namespace
}  // namespace typology_test
