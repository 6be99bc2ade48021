// The tableau printer: the three files of unswitched and switched tableaux, the orderings,
// the switch decision, the marks; and the minimal-pair tableau.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/form1_controls.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "report/mini_tableaux.h"
#include "report/print_tableaux.h"
#include "support/fixture.h"

namespace {

using Lines = std::vector<std::string>;
namespace files = platform::files;

const std::string kBar = vb::Chr(166);  // the broken bar between columns of one stratum

// One candidate: violations holds one count per constraint, in the same order as
// Constraints::abbrevs. Arrays reads exactly that many without a check, so a shorter list would be
// read past its end.
struct Candidate {
  std::string name;
  std::vector<int32_t> violations;
  double frequency = 0;
};
struct Input {
  std::string form;
  Candidate winner;
  std::vector<Candidate> rivals;
};
// Two parallel lists, one stratum number per abbreviation. Stratum 1 ranks highest, and equal
// numbers mean that the constraints share a stratum.
struct Constraints {
  std::vector<std::string> abbrevs;
  std::vector<int32_t> strata;
};

// The data in the arrays the printer takes, with a spare rival slot as the readers leave one.
struct Arrays {
  int32_t forms = 0, constraints = 0, maxRivals = 0;
  platform::Array1<std::string> name, abbrev, input, winner;
  platform::Array1<int32_t> stratum, rivals;
  platform::Array1<double> winnerFrequency;
  platform::Array2<int32_t> winnerViolations;
  platform::Array2<std::string> rival;
  platform::Array2<double> rivalFrequency;
  platform::Array3<int32_t> rivalViolations;

  // Copies the 0-based vectors into arrays counted from 1, so slot k takes element k - 1. The
  // dimensions must be known first, as each ReDim depends on them.
  Arrays(const Constraints& c, const std::vector<Input>& in) {
    forms = static_cast<int32_t>(in.size());
    constraints = static_cast<int32_t>(c.abbrevs.size());
    for (const Input& i : in) maxRivals = std::max(maxRivals, static_cast<int32_t>(i.rivals.size()));
    // The bound is one more than the longest rival list: lists of 0 and 2 rivals give 3. Even an
    // input set without rivals thus gets a dimension of 1 rather than 0.
    ++maxRivals;
    name.ReDim(constraints);
    abbrev.ReDim(constraints);
    stratum.ReDim(constraints);
    for (int32_t k = 1; k <= constraints; ++k) {
      name(k) = c.abbrevs[k - 1] + "Full";
      abbrev(k) = c.abbrevs[k - 1];
      stratum(k) = c.strata[k - 1];
    }
    input.ReDim(forms);
    winner.ReDim(forms);
    rivals.ReDim(forms);
    winnerFrequency.ReDim(forms);
    winnerViolations.ReDim(forms, constraints);
    rival.ReDim(forms, maxRivals);
    rivalFrequency.ReDim(forms, maxRivals);
    rivalViolations.ReDim(forms, maxRivals, constraints);
    for (int32_t f = 1; f <= forms; ++f) {
      const Input& i = in[f - 1];
      input(f) = i.form;
      winner(f) = i.winner.name;
      winnerFrequency(f) = i.winner.frequency;
      for (int32_t k = 1; k <= constraints; ++k) winnerViolations(f, k) = i.winner.violations[k - 1];
      rivals(f) = static_cast<int32_t>(i.rivals.size());
      for (int32_t r = 1; r <= rivals(f); ++r) {
        rival(f, r) = i.rivals[r - 1].name;
        rivalFrequency(f, r) = i.rivals[r - 1].frequency;
        for (int32_t k = 1; k <= constraints; ++k) rivalViolations(f, r, k) = i.rivals[r - 1].violations[k - 1];
      }
    }
  }
};

// The worked example: input pat, winner pa, rival pat; NoCoda >> Max.
Constraints PatConstraints() { return {{"NoCoda", "Max"}, {1, 2}}; }
// The winner pa breaks only Max and the rival pat only NoCoda, so pat loses at the first column.
std::vector<Input> PatInputs() { return {{"pat", {"pa", {0, 1}}, {{"pat", {1, 0}}}}}; }

// Fixture around one run of the printer: Print leaves the lines of the three files in plain, word
// and html. The switch mode and the algorithm name are globals, so a test sets them before it
// calls Print.
class TableauxTest : public testing_support::MarlixTest {
 protected:
  void SetUp() override {
    MarlixTest::SetUp();
    Module1::HtmlTableTag = "<TABLE BORDER>";
    Module1::HtmlShadingColor = "C0C0C0";
    Module1::SmallCapsStart = "\\cs";
    Module1::SmallCapsEnd = "\\ce";
    Module1::AlgorithmName = "Recursive Constraint Demotion";
    // Tests that want another mode only set that option and leave this one alone, so they count on
    // the group to hold a single choice.
    Form1::optNeverSwitchAxes.SetValue(true);
  }

  void Open() {
    tmp = files::FreeFile();
    files::OpenForOutput(tmp, Path("tmp.txt"));
    doc = files::FreeFile();
    files::OpenForOutput(doc, Path("doc.txt"));
    htm = files::FreeFile();
    files::OpenForOutput(htm, Path("htm.htm"));
  }
  void Close() { files::Close({tmp, doc, htm}); }

  // Prints into three fresh files and reads them back.
  void Print(const Constraints& c, const std::vector<Input>& in, bool shading = true, bool exclamation = true,
             bool typology = false, bool sortedCopy = false) {
    Arrays a(c, in);
    Open();
    PrintTableaux::PrintRankedTableaux(a.forms, a.constraints, a.name, a.abbrev, a.stratum, a.input, a.winner,
                                       a.winnerFrequency, a.winnerViolations, a.maxRivals, a.rivals, a.rival,
                                       a.rivalFrequency, a.rivalViolations, tmp, doc, htm, "ignored", typology,
                                       0, shading, exclamation, sortedCopy);
    // The files are closed before they are read back, so that buffered output has reached them.
    Close();
    plain = ReadLines("tmp.txt");
    word = ReadLines("doc.txt");
    html = ReadLines("htm.htm");
  }

  int tmp = 0, doc = 0, htm = 0;
  Lines plain, word, html;
};

// Lines of a file from the first line equal to `from`, `count` of them.
Lines Slice(const Lines& lines, const std::string& from, std::size_t count) {
  auto it = std::find(lines.begin(), lines.end(), from);
  // A missing line gives an empty result, and a count that runs past the end is cut to what is
  // there, so a comparison fails instead of reading outside the list.
  if (it == lines.end()) return {};
  std::size_t start = static_cast<std::size_t>(it - lines.begin());
  return Lines(lines.begin() + start, lines.begin() + std::min(lines.size(), start + count));
}

TEST_F(TableauxTest, WorkedExampleUnswitchedInAllThreeFiles) {
  Print(PatConstraints(), PatInputs());
  // A count and its mark form a cell of two characters, centred under the constraint's name. For
  // NoCoda, 1! in a width of 6 gets two blanks on each side; for Max, 1 and a blank in a width of
  // 3 get the one spare blank on the right.
  EXPECT_EQ(plain, (Lines{"", "/pat/: ", "     NoCoda|Max", ">pa        |1  ", " pat   1!  |   ", ""}));
  // Cells after the rival's fatal column are shaded with \sh. The only rival falls on NoCoda, so
  // Max is shaded in both rows, the winner's included.
  EXPECT_EQ(word, (Lines{"\\ts3\\ks", "/pat/\t\\csNoCoda\\ce\t\\csMax\\ce", "\\wsF\\we pa\t\t*\\sh", "pat\t*!\t\\sh",
                         "\\te\\ke"}));
  EXPECT_EQ(html, (Lines{"<TABLE BORDER>",
                         "<TR>",
                         "<TD>",
                         "/pat/: ",
                         "</TD>",
                         "<TD ALIGN=Center>",
                         "<p class=\"test cl8\">NoCoda",
                         "</TD>",
                         "<TD ALIGN=Center>",
                         "Max",
                         "</TD>",
                         "</TR>",
                         "<TR>",
                         "<TD>",
                         "&#9758; &nbsp; pa<TD ALIGN=Center>",
                         "<p class=\"test cl8\">&nbsp;",
                         "</TD>",
                         "<TD ALIGN=Center>",
                         "<p class=\"test cl9\">*</TD>",
                         "</TR>",
                         "<TR>",
                         "<TD>",
                         "&nbsp; &nbsp; &nbsp;pat<TD ALIGN=Center>",
                         "<p class=\"test cl8\">*!</TD>",
                         "<TD ALIGN=Center>",
                         "<p class=\"test cl9\">&nbsp;",
                         "</TD>",
                         "</TR>",
                         "</TABLE>",
                         "<P>"}));
}

TEST_F(TableauxTest, OneStratumGetsDottedBordersAndNoShadingOrMarksWhenOff) {
  // NoCoda and Max in one stratum; no shading, a blank in place of "!".
  Print({{"NoCoda", "Max"}, {1, 1}}, PatInputs(), false, false);
  // Inside a stratum the broken bar replaces the plain one, and the blank mark still takes its
  // place in the cell: 1 and a blank centred in 6 give two blanks before and three after.
  EXPECT_EQ(plain, (Lines{"", "/pat/: ", "     NoCoda" + kBar + "Max", ">pa        " + kBar + "1  ",
                          " pat   1   " + kBar + "   ", ""}));
  EXPECT_EQ(word[1], "/pat/\t\\csNoCoda\\ce\\dl\t\\csMax\\ce");
  EXPECT_EQ(word[2], "\\wsF\\we pa\t\t*");
  EXPECT_EQ(word[3], "pat\t* \t");
  for (const std::string& line : html) {
    EXPECT_EQ(line.find("cl9"), std::string::npos) << line;
    EXPECT_EQ(line.find("cl4"), std::string::npos) << line;
    EXPECT_EQ(line.find("cl8"), std::string::npos) << line;  // no stratum boundary either
  }
  EXPECT_NE(std::find(html.begin(), html.end(), "<p class=\"test cl10\">* </TD>"), html.end());
}

TEST_F(TableauxTest, WorkedExampleSwitched) {
  Form1::optSwitchAll.SetValue(true);
  Print(PatConstraints(), PatInputs());
  // Switched, the constraints run down and the candidates across. The label column is the longest
  // name plus a blank (7), a candidate's column is its name plus one character for the pointer or
  // a blank, and a rule of dashes marks the stratum boundary.
  EXPECT_EQ(plain, (Lines{"", "/pat/: ", "       |>pa| pat", "NoCoda |   | 1! ", "-------|---|----", "Max    |1  |    "}));
  EXPECT_EQ(word, (Lines{"\\ts3\\ks", "/pat/\t\\wsF\\wepa\tpat", "\\csNoCoda\\ce\t\t*!", "\\csMax\\ce\t*\\sh\t\\sh",
                         "\\ke\\te"}));
  // The grid, through the table writer: the last two cells of the Max row shaded.
  EXPECT_EQ(html, (Lines{"<p>", "<TABLE BORDER>",
                         "<tr>", "<td>", "pat", "</td>", "<td align=\"center\"", ">", "&#9758; &nbsp;pa", "</td>",
                         "<td align=\"center\"", ">", "pat", "</td>", "</tr>",
                         "<tr>", "<td>", "NoCoda", "</td>", "<td align=\"center\"", ">", "&nbsp;", "</td>",
                         "<td align=\"center\"", ">", "*!", "</td>", "</tr>",
                         "<tr>", "<td>", "Max", "</td>", "<td align=\"center\"", " bgcolor=#C0C0C0", ">", "*", "</td>",
                         "<td align=\"center\"", " bgcolor=#C0C0C0", ">", "&nbsp;", "</td>", "</tr>",
                         "</table>", "<p>"}));
}

TEST_F(TableauxTest, SwitchedWithinOneStratumMarksTheRowDotted) {
  Form1::optSwitchAll.SetValue(true);
  Print({{"NoCoda", "Max"}, {1, 1}}, PatInputs());
  // Within a stratum no rule of dashes is drawn; the word-processor file opens the lower row with
  // \hd instead. Shading still starts right after the fatal constraint, although Max shares its
  // stratum.
  EXPECT_EQ(plain, (Lines{"", "/pat/: ", "       |>pa| pat", "NoCoda |   | 1! ", "Max    |1  |    "}));
  EXPECT_EQ(word[3], "\\hd\\csMax\\ce\t*\\sh\t\\sh");
}

TEST_F(TableauxTest, SwitchedEdgeCases) {
  Form1::optSwitchAll.SetValue(true);
  // No rivals; a rival that never falls; a two-digit count that is not fatal; a fatal 12.
  // In the second input "long" never falls; its 12 fills its column exactly.
  Form1::mnuSortCandidatesByHarmony.SetChecked(false);
  Print({{"A", "B"}, {1, 2}},
        {{"in", {"w", {0, 1}}, {}},
         {"x", {"ww", {1, 12}}, {{"r1", {12, 0}}, {"long", {0, 12}}}}});
  EXPECT_EQ(plain, (Lines{"", "/in/: ", "  |>w|", "A |  |", "--|--|", "B |1 |",
                          "", "/x/: ", "  |>ww| r1| long", "A |1  |12! |     ", "--|---|---|-----",
                          "B |12  |   |12   "}));
  EXPECT_EQ(word, (Lines{"\\ts2\\ks", "/in/\t\\wsF\\wew\t", "\\csA\\ce\t\t", "\\csB\\ce\t*\\sh\t", "\\ke\\te",
                         "\\ts4\\ks", "/x/\t\\wsF\\weww\tr1\tlong", "\\csA\\ce\t*\t12!\t", "\\csB\\ce\t12\t\\sh\t12",
                         "\\ke\\te"}));
}

TEST_F(TableauxTest, SwitchedRuleRepeatsBetweenEveryTwoStrata) {
  Form1::optSwitchAll.SetValue(true);
  Form1::mnuSortCandidatesByHarmony.SetChecked(false);
  Print({{"A", "B", "C"}, {1, 2, 3}}, {{"x", {"w", {0, 1, 0}}, {{"r1", {1, 0, 0}}}}});
  EXPECT_EQ(plain, (Lines{"", "/x/: ", "  |>w| r1", "A |  |1! ", "--|--|---", "B |1 |   ", "--|--|---",
                          "C |  |   "}));
}

TEST_F(TableauxTest, SwitchedInTheGlaStyle) {
  Module1::AlgorithmName = "GLA";
  Form1::optSwitchAll.SetValue(true);
  Print(PatConstraints(), PatInputs(), false, false);
  // In this style the table is cut out of the file by its first line. The names lose the pointer
  // and the leading blank, so each candidate's column is exactly as wide as its name: 2 for pa, 3
  // for pat.
  Lines table = Slice(plain, "/pat/: ", 4);
  EXPECT_EQ(table, (Lines{"/pat/: ", "       |pa|pat", "NoCoda |  |1  ", "Max    |1 |   "}));
  EXPECT_EQ(Slice(word, "\\ts3\\ks", 5),
            (Lines{"\\ts3\\ks", "/pat/\tpa\tpat", "\\csNoCoda\\ce\t\t* ", "\\csMax\\ce\t*\t", "\\ke\\te"}));
}

TEST_F(TableauxTest, GlaStyleUnswitchedWithHeadingBlock) {
  Module1::AlgorithmName = "GLA";
  Print(PatConstraints(), PatInputs(), false, false);
  ASSERT_FALSE(word.empty());
  // The heading block comes before the tableau, so the first line is the block's own \ks and the
  // table must be searched for, not read by position.
  EXPECT_EQ(word[0], "\\ks");
  EXPECT_NE(std::find(plain.begin(), plain.end(), "1. Tableaux"), plain.end());
  EXPECT_NE(std::find(plain.begin(), plain.end(), "The following are approximate tableaux for this ranking.  "),
            plain.end());
  EXPECT_NE(std::find(word.begin(), word.end(),
                      "--The probability that each constraint outranks the next one down, given directly after the "
                      "constraint labels."),
            word.end());
  // No pointer, no blank before the rival, one blank fewer before the names.
  EXPECT_EQ(Slice(plain, "/pat/: ", 4), (Lines{"/pat/: ", "    NoCoda|Max", "pa        |1  ", "pat   1   |   "}));
  EXPECT_NE(std::find(word.begin(), word.end(), " pa\t\t*"), word.end());
  EXPECT_NE(std::find(html.begin(), html.end(), " pa<TD ALIGN=Center>"), html.end());
}

TEST_F(TableauxTest, TypologyAfterGlaPrintsOrdinaryTableaux) {
  Module1::AlgorithmName = "GLA";
  // The typology flag outweighs the algorithm name: although that still says GLA, the pointer and
  // the fatal mark come out and the heading block is absent.
  Print(PatConstraints(), PatInputs(), true, true, /*typology=*/true);
  EXPECT_EQ(plain, (Lines{"", "/pat/: ", "     NoCoda|Max", ">pa        |1  ", " pat   1!  |   ", ""}));
  EXPECT_EQ(word[0], "\\ts3\\ks");
}

TEST_F(TableauxTest, ConstraintsOfOneStratumComeOutByExchange) {
  // Strata 2, 2, 1 for A, B, C give C, B, A; the winner's and rival's counts travel along.
  Print({{"A", "B", "C"}, {2, 2, 1}}, {{"i", {"w", {1, 2, 3}}, {{"r", {4, 5, 6}}}}});
  // C changes places with A, the first constraint, which leaves A behind B. Constraints of equal
  // stratum therefore need not keep the order they were given in.
  EXPECT_EQ(word[1], "/i/\t\\csC\\ce\t\\csB\\ce\\dl\t\\csA\\ce");
  EXPECT_EQ(word[2], "\\wsF\\we w\t***\t**\\sh\t*\\sh");
  EXPECT_EQ(word[3], "r\t****!**\t*****\\sh\t****\\sh");
}

TEST_F(TableauxTest, HarmonySortAndItsTieOrder) {
  std::vector<std::string> captions;
  platform::SetYieldHandler([&] { captions.push_back(Form1::lblProgressWindow.Caption); });
  // Rivals P (1, 0), Q (1, 0), R (0, 5) come out as R, Q, P.
  std::vector<Input> in = {{"i", {"w", {0, 0}}, {{"P", {1, 0}}, {"Q", {1, 0}}, {"R", {0, 5}}}}};
  ASSERT_TRUE(Form1::mnuSortCandidatesByHarmony.Checked());
  Print({{"A", "B"}, {1, 2}}, in);
  EXPECT_EQ(captions, (Lines{"Sorting candidate for tableaux ..."}));
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "Sorting candidate for tableaux ...");
  EXPECT_EQ(Lines(word.begin() + 3, word.begin() + 6), (Lines{"R\t\t*!****", "Q\t*!\t\\sh", "P\t*!\t\\sh"}));

  // With the sort off the rivals keep their order and nothing yields.
  captions.clear();
  Form1::mnuSortCandidatesByHarmony.SetChecked(false);
  Form1::lblProgressWindow.SetCaption("before");
  Print({{"A", "B"}, {1, 2}}, in);
  EXPECT_TRUE(captions.empty());
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "before");
  EXPECT_EQ(Lines(word.begin() + 3, word.begin() + 6), (Lines{"P\t*!\t\\sh", "Q\t*!\t\\sh", "R\t\t*!****"}));
}

TEST_F(TableauxTest, HarmonySortComparesSingleColumnsNotSums) {
  // In one stratum, X (0, 9) still comes before Y (1, 0).
  Print({{"A", "B"}, {1, 1}}, {{"i", {"w", {0, 0}}, {{"Y", {1, 0}}, {"X", {0, 9}}}}});
  // The first column where two rivals differ decides: X has 0 against 1 on A, so its 9 on B is
  // never weighed.
  EXPECT_EQ(word[3].substr(0, 2), "X\t");
  EXPECT_EQ(word[4].substr(0, 2), "Y\t");
}

// Four inputs; short names whose (length + 1) add up to `width`.
Constraints CrowdedConstraints(int width) {
  Constraints c;
  // Each name takes its length plus one, at most 10. For 76 that is seven names of 9 characters, 6
  // left, and a last name of 5. A remainder of 1 would still add a name of one character and
  // overshoot the width by one.
  int remaining = width;
  while (remaining > 0) {
    int len = std::min(remaining, 10) - 1;
    if (len < 1) len = 1;
    c.abbrevs.push_back(std::string(static_cast<std::size_t>(len - 1), 'C') + std::to_string(c.abbrevs.size() % 10));
    c.strata.push_back(1);
    remaining -= len + 1;
  }
  return c;
}

std::vector<Input> CrowdedInputs(std::size_t constraints, std::size_t wideLength) {
  std::vector<int32_t> zeros(constraints, 0), one(constraints, 0);
  one[0] = 1;
  return {{"a", {"a", zeros}, {{"ab", one}}},
          {"b", {std::string(wideLength, 'w'), zeros}, {{"bb", one}}},
          {"c", {"c", zeros}, {{"cb", one}}}};
}

// The kind of each tableau in the word-processor file: 'S' switched, 'U' unswitched.
std::string Kinds(const Lines& word) {
  std::string kinds;
  for (const std::string& line : word) {
    // The closing codes come in opposite order in the two layouts, so this line alone tells them
    // apart, and the result has one letter per tableau in input order.
    if (line == "\\ke\\te") kinds += 'S';
    if (line == "\\te\\ke") kinds += 'U';
  }
  return kinds;
}

TEST_F(TableauxTest, CrowdedTableauxUnderTheThreeSwitchOptions) {
  Constraints wide = CrowdedConstraints(76);
  int row = 0;
  for (const std::string& a : wide.abbrevs) row += static_cast<int>(vb::Len(a)) + 1;
  ASSERT_EQ(row, 76);
  // The second input's candidates are as wide as the row + 5: it is not switched.
  std::size_t wideWinner = static_cast<std::size_t>(row + 5 - 2 - 4);
  std::vector<Input> in = CrowdedInputs(wide.abbrevs.size(), wideWinner);

  Form1::optSwitchSomeAxes.SetValue(true);
  Print(wide, in);
  // The choice is made for each input separately: inputs 1 and 3 have short candidates and are
  // switched, while the wide winner keeps input 2 unswitched. The other two options give one
  // layout for all three inputs.
  EXPECT_EQ(Kinds(word), "SUS");
  Form1::optSwitchAll.SetValue(true);
  Print(wide, in);
  EXPECT_EQ(Kinds(word), "SSS");
  Form1::optNeverSwitchAxes.SetValue(true);
  Print(wide, in);
  EXPECT_EQ(Kinds(word), "UUU");

  // A row of 75 never switches where needed; a later call decides afresh.
  Constraints narrow = CrowdedConstraints(75);
  Form1::optSwitchSomeAxes.SetValue(true);
  Print(narrow, CrowdedInputs(narrow.abbrevs.size(), 1));
  // The limit lies between the two data sets: a row of 75 stays unswitched even though the
  // candidates are short, and one of 76 can switch.
  EXPECT_EQ(Kinds(word), "UUU");
  Print(wide, in);
  EXPECT_EQ(Kinds(word), "SUS");
}

TEST_F(TableauxTest, InputWithoutRivalsShadesEveryWinnerCellAfterTheFirst) {
  Print({{"A", "B", "C"}, {1, 2, 3}}, {{"i", {"w", {1, 1, 0}}, {}}});
  EXPECT_EQ(word, (Lines{"\\ts4\\ks", "/i/\t\\csA\\ce\t\\csB\\ce\t\\csC\\ce", "\\wsF\\we w\t*\t*\\sh\t\\sh", "\\te\\ke"}));
  // A one-letter name has width 1, but a count with its mark needs two characters, so the row runs
  // wider than the heading. A zero takes just one blank.
  EXPECT_EQ(plain, (Lines{"", "/i/: ", "   A|B|C", ">w 1 |1 | ", ""}));
}

TEST_F(TableauxTest, RivalThatNeverFallsLeavesEverythingUnshaded) {
  Print(PatConstraints(), {{"pat", {"pa", {0, 1}}, {{"pat", {0, 1}}}}});
  EXPECT_EQ(word[2], "\\wsF\\we pa\t\t*");
  EXPECT_EQ(word[3], "pat\t\t*");
}

TEST_F(TableauxTest, MarksOfCounts) {
  struct Case {
    int32_t count;
    std::string marks;
  };
  // Stars stand for 1 to 9; from 10 on, and for negative numbers, the count is written in digits.
  // Zero gives an empty text.
  for (const Case& c : std::vector<Case>{{0, ""}, {1, "*"}, {9, "*********"}, {10, "10"}, {-1, "-1"}, {-12, "-12"}})
    EXPECT_EQ(PrintTableaux::ViolationMarks(c.count), c.marks) << c.count;

  // FatalMark is a shared setting that FatalViolationMarks reads, so it must be set before the
  // calls.
  PrintTableaux::FatalMark = "!";
  // The arguments are the rival's count and the winner's. The mark goes after star number winner +
  // 1: 3 against 1 gives two stars, the mark, one star.
  EXPECT_EQ(PrintTableaux::FatalViolationMarks(3, 1), "**!*");
  EXPECT_EQ(PrintTableaux::FatalViolationMarks(1, 0), "*!");
  // Digits cannot be split, so the mark goes at the end.
  EXPECT_EQ(PrintTableaux::FatalViolationMarks(12, 0), "12!");
  EXPECT_EQ(PrintTableaux::FatalViolationMarks(-1, -3), "-1!");
  // The place worked out is winner + 1 = -2, before the first star, so the mark leads.
  EXPECT_EQ(PrintTableaux::FatalViolationMarks(2, -3), "!**");
  PrintTableaux::FatalMark = " ";
  EXPECT_EQ(PrintTableaux::FatalViolationMarks(3, 1), "** *");
}

TEST_F(TableauxTest, CountsOfTenAndNegativeCountsInTheTableau) {
  // A one-letter name gives two-character cells; 10 and -1 take the layout of any other count.
  Print({{"A", "Bb", "Ccc"}, {1, 2, 3}}, {{"i", {"w", {10, -1, 0}}, {{"r", {12, -1, 1}}}}});
  EXPECT_EQ(plain, (Lines{"", "/i/: ", "   A|Bb|Ccc", ">w 10 |-1 |   ", " r 12!|-1 |1  ", ""}));
  EXPECT_EQ(word[2], "\\wsF\\we w\t10\t-1\\sh\t\\sh");
  EXPECT_EQ(word[3], "r\t12!\t-1\\sh\t*\\sh");
  EXPECT_NE(std::find(html.begin(), html.end(), "<p class=\"test cl8\">10</TD>"), html.end());
  EXPECT_NE(std::find(html.begin(), html.end(), "<p class=\"test cl4\">-1</TD>"), html.end());
  EXPECT_NE(std::find(html.begin(), html.end(), "<p class=\"test cl8\">12!</TD>"), html.end());

  Form1::optSwitchAll.SetValue(true);
  Print({{"A", "Bb"}, {1, 2}}, {{"i", {"w", {-1, 0}}, {{"r", {-1, 2}}}}});
  // -1 against -1 is a tie, so the rival falls only on Bb, and nothing is shaded on A.
  EXPECT_EQ(plain, (Lines{"", "/i/: ", "   |>w| r", "A  |-1 |-1 ", "---|--|--", "Bb |  |2!"}));
  EXPECT_EQ(word[2], "\\csA\\ce\t-1\t-1");
}

TEST_F(TableauxTest, InputTextsAreEscapedInTheHtmlFile) {
  Print({{"A<B"}, {1}}, {{"a&b", {"<w>", {0}}, {{"\"r\"", {1}}}}});
  // Texts from the input are escaped, while the entities the printer adds for the pointer and the
  // blanks are left as they are. The word-processor file takes the same texts unescaped.
  EXPECT_EQ(html[3], "/a&amp;b/: ");
  EXPECT_NE(std::find(html.begin(), html.end(), "A&lt;B"), html.end());
  EXPECT_NE(std::find(html.begin(), html.end(), "&#9758; &nbsp; &lt;w&gt;<TD ALIGN=Center>"), html.end());
  EXPECT_NE(std::find(html.begin(), html.end(), "&nbsp; &nbsp; &nbsp;&quot;r&quot;<TD ALIGN=Center>"), html.end());
  EXPECT_EQ(word[1], "/a&b/\t\\csA<B\\ce");
}

TEST_F(TableauxTest, PhoneticFontIsTransliteratedInThePlainFileOnly) {
  Module1::SymbolTag1 = "\\ss";
  Module1::SymbolTag2 = "\\se";
  Print({{"A"}, {1}}, {{"pA:", {"pA", {0}}, {{"pA:", {1}}}}});
  EXPECT_EQ(plain[1], "/pal?/: ");
  // Widths count the text as typed: pA: is 3 wide, so pa is padded by one. The transliterated pal?
  // has 4 characters and pushes its cell one place to the right.
  EXPECT_EQ(plain[3], ">pa   ");
  EXPECT_EQ(plain[4], " pal? 1!");
  EXPECT_EQ(word[1], "/\\sspA:\\se/\t\\csA\\ce");
  EXPECT_EQ(word[2], "\\wsF\\we \\sspA\\se\t");
}

TEST_F(TableauxTest, RivalCountBeyondTheArrayBoundIsAFault) {
  Arrays a(PatConstraints(), PatInputs());
  a.rivals(1) = a.maxRivals + 1;
  Open();
  try {
    PrintTableaux::PrintRankedTableaux(a.forms, a.constraints, a.name, a.abbrev, a.stratum, a.input, a.winner,
                                       a.winnerFrequency, a.winnerViolations, a.maxRivals, a.rivals, a.rival,
                                       a.rivalFrequency, a.rivalViolations, tmp, doc, htm, "", false, 0, true,
                                       true);
    // Without this line a call that returns normally would pass the test. The catch checks the
    // number, and the files are closed after it on both paths.
    ADD_FAILURE() << "no fault";
  } catch (const platform::Fault& e) {
    EXPECT_EQ(e.Number(), platform::err::SubscriptOutOfRange);
  }
  Close();
}

TEST_F(TableauxTest, CallersArraysAreLeftAsTheyWere) {
  Arrays a({{"A", "B", "C"}, {2, 2, 1}}, {{"i", {"w", {0, 0, 0}}, {{"P", {1, 0, 0}}, {"R", {0, 0, 5}}}}});
  Open();
  PrintTableaux::PrintRankedTableaux(a.forms, a.constraints, a.name, a.abbrev, a.stratum, a.input, a.winner,
                                     a.winnerFrequency, a.winnerViolations, a.maxRivals, a.rivals, a.rival,
                                     a.rivalFrequency, a.rivalViolations, tmp, doc, htm, "", false, 0, true, true);
  Close();
  EXPECT_EQ(a.abbrev(1), "A");
  EXPECT_EQ(a.stratum(3), 1);
  EXPECT_EQ(a.rival(1, 1), "P");
  EXPECT_EQ(a.rivalViolations(1, 2, 3), 5);
}

TEST_F(TableauxTest, SortedCopyOnlyWhenAskedForAndTicked) {
  Module1::FileName = "pat";
  Module1::OutputFolder = Dir();
  // The numbers after the counts are the frequencies, and they differ for each candidate, so a
  // mix-up in the sort would show.
  std::vector<Input> in = {{"i", {"w", {0, 0}, 3}, {{"P", {1, 0}, 0.5}, {"R", {0, 5}, 2}}}};
  Form1::mnuSaveAsTxtSortedByRank.SetChecked(true);
  Print({{"A", "B"}, {1, 2}}, in);  // not asked for
  EXPECT_FALSE(files::FileExists(Path("patSorted.txt")));

  Form1::mnuSaveAsTxtSortedByRank.SetChecked(false);
  Print({{"A", "B"}, {1, 2}}, in, true, true, false, /*sortedCopy=*/true);
  EXPECT_FALSE(files::FileExists(Path("patSorted.txt")));

  // The run that does write the file comes last: once it exists, a check that it is absent would
  // say nothing.
  Form1::mnuSaveAsTxtSortedByRank.SetChecked(true);
  Print({{"A", "B"}, {1, 2}}, in, true, true, false, /*sortedCopy=*/true);
  // R moved before P and kept its own frequency.
  EXPECT_EQ(ReadLines(Path("patSorted.txt")),
            (Lines{"\t\t\tAFull\tBFull", "\t\t\tA\tB", "i\tw\t 3 \t\t", "\tR\t 2 \t\t 5 ", "\tP\t .5 \t 1 \t"}));
}

TEST_F(TableauxTest, PointingFingerForEachKindOfFile) {
  // The kind is matched without regard to case, and the forms with an m in front or a blank inside
  // are accepted too.
  for (const char* kind : {"doc file", "docfile", "mdocfile", "mDocFile"})
    EXPECT_EQ(PrintTableaux::PointingFinger(kind), "\\wsF\\we") << kind;
  for (const char* kind : {"tmp file", "tmpfile", "mTmpFile", "temp file", "tempfile", "mtempfile", "text file", "Text"})
    EXPECT_EQ(PrintTableaux::PointingFinger(kind), ">") << kind;
  for (const char* kind : {"htm file", "htmfile", "mHTMFile"})
    EXPECT_EQ(PrintTableaux::PointingFinger(kind), "&#9758; &nbsp;") << kind;
  EXPECT_TRUE(boxes.Calls().empty());

  // A kind that is not known, such as html in place of htm file, gives an empty text and one
  // critical message box; nothing is thrown.
  EXPECT_EQ(PrintTableaux::PointingFinger("html"), "");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text.rfind("Programming error:  bad file description for the pointing finger function.  ", 0),
            0u);
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Critical);
  EXPECT_EQ(boxes.Calls()[0].buttons, platform::Buttons::OK);
}

// The texts of the cells of an HTML table written by the table writer, in order.
Lines HtmlCells(const Lines& html) {
  Lines cells;
  // Comparing i + 1 with the size keeps an empty list from underflowing. The writer puts a cell's
  // text on the line just before its closing tag; a bold cell closes with a different line and
  // would not be picked up.
  for (std::size_t i = 0; i + 1 < html.size(); ++i)
    if (html[i + 1] == "</td>") cells.push_back(html[i]);
  return cells;
}

// The minimal-pair tableau.
// Many inputs are made a batch at a time on several threads; every file must read as if each input
// had been printed alone, in order. One input of many rivals makes the arrays large enough to be
// stored row by row.
TEST_F(TableauxTest, ManyInputsComeOutAsEachAlone) {
  Constraints c{{"A", "B", "C", "D", "E", "F", "G", "H"}, {1, 1, 2, 2, 3, 3, 4, 4}};
  std::vector<Input> in;
  // A fixed seed gives the same data in each run. Unsigned arithmetic wraps by definition, and the
  // shift drops the low 16 bits before the modulo is taken.
  unsigned seed = 7;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int f = 0; f < 300; ++f) {
    Input i{"in" + std::to_string(f), {"w" + std::to_string(f), {}}, {}};
    for (int k = 0; k < 8; ++k) i.winner.violations.push_back(static_cast<int32_t>(next() % 2));
    const int rivals = f == 5 ? 2000 : static_cast<int>(next() % 6);
    for (int r = 0; r < rivals; ++r) {
      Candidate rival{"r" + std::to_string(f) + "_" + std::to_string(r), {}};
      for (int k = 0; k < 8; ++k) rival.violations.push_back(static_cast<int32_t>(next() % 12));
      i.rivals.push_back(rival);
    }
    in.push_back(i);
  }
  for (bool switchAll : {false, true}) {
    (switchAll ? Form1::optSwitchAll : Form1::optNeverSwitchAxes).SetValue(true);
    Print(c, in);
    // Print overwrites plain, word and html, so the result of the joint run is copied before the
    // inputs are printed singly.
    const Lines allPlain = plain, allWord = word, allHtml = html;
    Lines onePlain, oneWord, oneHtml;
    for (const Input& i : in) {
      // Alone, an input gets arrays sized for its own rivals; in the joint run the bound is 2001
      // for all. The text must not depend on that.
      Print(c, {i});
      onePlain.insert(onePlain.end(), plain.begin(), plain.end());
      oneWord.insert(oneWord.end(), word.begin(), word.end());
      oneHtml.insert(oneHtml.end(), html.begin(), html.end());
    }
    EXPECT_EQ(allPlain, onePlain);
    EXPECT_EQ(allWord, oneWord);
    EXPECT_EQ(allHtml, oneHtml);
  }
}

// Fixture for the tableau of one winner and one rival. PrintPair fills the inherited plain, word
// and html in the way Print does, but takes the order of the columns from positions.
class MinimalPairTest : public TableauxTest {
 protected:
  // Winner and rival of input 1; constraints with their positions.
  void PrintPair(const std::vector<std::string>& abbrevs, const std::vector<int32_t>& positions,
                 const Candidate& winner, const Candidate& rival, const std::string& form = "in") {
    // The strata only satisfy Arrays and are not passed on; the column order comes from position,
    // which needs one entry per constraint.
    Constraints c{abbrevs, std::vector<int32_t>(abbrevs.size(), 1)};
    Arrays a(c, {{form, winner, {rival}}});
    platform::Array1<int32_t> position(a.constraints);
    for (int32_t k = 1; k <= a.constraints; ++k) position(k) = positions[k - 1];
    Open();
    PrintMiniTableaux::PrintMinimalPairTableau(a.constraints, a.abbrev, 1, 1, 2, position, a.input, a.winner,
                                               a.winnerViolations, a.rival, a.rivalViolations, tmp, doc, htm);
    Close();
    plain = ReadLines("tmp.txt");
    word = ReadLines("doc.txt");
    html = ReadLines("htm.htm");
  }
};

TEST_F(MinimalPairTest, TheExamplePair) {
  Module1::SmallCapsStart = Module1::SmallCapsEnd = "";
  // The constraint that must dominate is listed second; an equal constraint stays out.
  PrintPair({"Eq", "Yy", "Xx"}, {0, 2, 1}, {"a", {3, 1, 0}}, {"b", {3, 0, 1}});
  // Eq has 3 on both sides and is dropped. Xx, at position 1, comes before Yy, so the rival falls
  // in the first column. The plain file leaves out the input, while the other two files name it.
  EXPECT_EQ(plain, (Lines{"", "   Xx|Yy", ">a   |1 ", "*b 1!|  "}));
  EXPECT_EQ(word, (Lines{"\\ts3", "/in/\tXx\tYy", "\\wsF\\we a\t\t*\\sh", "*b\t*!\t\\sh", "\\te"}));
  // The HTML grid, row by row; it is not shaded.
  EXPECT_EQ(HtmlCells(html), (Lines{"in", "Xx", "Yy", "&#9758; &nbsp;a", "&nbsp;", "*", "b", "*!", "&nbsp;"}));
  EXPECT_EQ(std::count(html.begin(), html.end(), "<tr>"), 3);
  for (const std::string& line : html) EXPECT_EQ(line.find("bgcolor"), std::string::npos);
  EXPECT_FALSE(PrintMiniTableaux::MiniTableauShading);
}

TEST_F(MinimalPairTest, TwoDigitCountsOneLetterNamesAndOnePosition) {
  // Both at position 1: a dotted border; the count 12 and the fatal 12 as digits.
  PrintPair({"X", "Y"}, {1, 1}, {"ww", {12, 0}}, {"r", {0, 12}});
  EXPECT_EQ(word, (Lines{"\\ts3", "/in/\t\\csX\\ce\\dl\t\\csY\\ce", "\\wsF\\we ww\t12\t", "*r\t\t12!", "\\te"}));
  // Columns are at least 2 wide here, so X and Y are padded by one blank; 12 with its mark still
  // takes 3 and overruns.
  EXPECT_EQ(plain, (Lines{"", "    X " + kBar + "Y ", ">ww 12 " + kBar + "  ", "*r    " + kBar + "12!"}));
  EXPECT_EQ(HtmlCells(html), (Lines{"in", "X", "Y", "&#9758; &nbsp;ww", "12", "&nbsp;", "r", "&nbsp;", "12!"}));
}

TEST_F(MinimalPairTest, GlaDropsTheRivalMarkAndPhoneticTextsPushTheRow) {
  Module1::AlgorithmName = "GLA";
  Module1::SymbolTag1 = "\\ss";
  Module1::SymbolTag2 = "\\se";
  PrintPair({"Xx", "Yy"}, {1, 2}, {"a:", {0, 1}}, {"bb", {1, 0}});
  // The rival's star is gone, but the winner keeps its pointer, unlike in the ranked tableaux of
  // this style. The width comes from a: as typed, 2, so al? pushes the row by one.
  EXPECT_EQ(plain, (Lines{"", "    Xx|Yy", ">al?   |1 ", "bb 1!|  "}));
  EXPECT_EQ(word[3], "\\ssbb\\se\t*!\t\\sh");
}

}  // namespace
