/*
 * Runs Biased Constraint Demotion on small tableaux and checks three things: the result text, the
 * trace file line by line, and the message boxes. Rank reads the tableau that Load put into
 * Form1::Data, and Trace then reads what that run wrote. Expected traces are assembled with Join
 * from the shared text blocks below and the fixture's helpers for stratum headings and "Results so
 * far" blocks. The tests cover ties, subsets that free nothing, blocking by specificity,
 * contradictory data, and the question asked when a priori rankings are ticked.
 */
#include <gtest/gtest.h>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "platform/events.h"
#include "ranking/bcd.h"
#include "ranking/cd_fixture.h"

namespace cd_test {
namespace {

class BcdTest : public CdTest {
 protected:
  // The result is tab-separated: whether ranking succeeded, the number of strata, then the stratum
  // of each constraint in input order. "True 3 2 1 3" thus means three strata, with the first
  // constraint in the second, the second in the first and the third in the third.
  std::string Rank() {
    const TableauData& d = Form1::Data;
    return BCD::RankByBiasedConstraintDemotion(d.NumberOfForms, d.NumberOfRivals, d.WinnerViolations,
                                               d.RivalViolations, d.NumberOfConstraints, d.Abbrev,
                                               d.ConstraintName);
  }
  Lines Head() const { return TraceHead("Biased Constraint Demotion"); }
};

// The closing empty text is a line of the trace. Joined blocks add no separators of their own, so
// each blank line has to belong to exactly one block, and moving one here shifts the expected
// traces that use it.
const Lines kNoMarkedness = {"Faithfulness Delay:",
                             "  No rankable markedness constraints are available for this stratum.", ""};
const Lines kActive = {"Avoid The Inactive:",
                       "  Here are the active, as-yet-unranked Faithfulness constraints available for this stratum:"};
// Opens with the blank line that ends the list of candidates, because that list varies in length
// and is written out in each test.
const Lines kSearch = {"", "Smallest Effective Faithfulness Sets", "  Evaluating subsets of increasing size:"};
const Lines kSuccess = {"", "Ranking is complete and yields successful grammar."};
const Lines kFailure = {"", "Ranking has failed.  This constraint set cannot derive only winners."};
const std::string kTieNote = "  Note:  This is an arbitrary choice, arising from the tie noted above.";

// Covers a stratum joined by a single markedness constraint. Such a stratum has no candidate list
// and no subset search, since faithfulness constraints are kept out of it once a markedness
// constraint can join.
Lines MarkednessJoins(const std::string& name, int stratum) {
  return {"Faithfulness Delay:",
          "  Markedness constraint " + name + " prefers no losers, joins stratum #" + std::to_string(stratum) + ".",
          "  Faithfulness constraints are excluded from stratum."};
}

// The faithfulness constraint that frees a markedness constraint goes first; the trace names
// short names; the last stratum, of markedness constraints, has no "Results so far" block.
TEST_F(BcdTest, FiveConstraintsTraceEverySubsetSearch) {
  LoadFiveConstraints();
  // In input order the strata are *Lab 2, *Cod 5, Max 1, Dep 3 and Ident 4.
  EXPECT_EQ(Rank(), "True\t5\t2\t5\t1\t3\t4");
  EXPECT_TRUE(boxes.Calls().empty());
  // Max wins the first search because it frees *Lab, which then fills stratum 2 alone. In stratum
  // 3 Dep frees nothing but still joins, being the only candidate. Ident is listed as a candidate
  // only in stratum 4, after Dep is ranked, and there it frees *Cod for the last stratum.
  const Lines expected = Join({
      Head(),
      Stratum(1), kNoMarkedness, kActive, {"  Max", "  Dep"}, kSearch,
      {"    Subset size = 1",
       "    Subset under consideration:  Max",
       "        Markedness constraint freed up:  *Lab",
       "      Number of markedness constraints freed up:  1",
       "      This subset is an improvement.",
       "    Subset under consideration:  Dep",
       "      Number of markedness constraints freed up:  0",
       "",
       "  Faithfulness constraint Max joins stratum #1 as member of best subset."},
      SoFar({{"Max"}}, {"*Lab", "*Cod"}, {"Dep", "Ident"}),
      Stratum(2), MarkednessJoins("*Lab", 2),
      SoFar({{"Max"}, {"*Lab"}}, {"*Cod"}, {"Dep", "Ident"}),
      Stratum(3), kNoMarkedness, kActive, {"  Dep"}, kSearch,
      {"    Subset size = 1",
       "    Subset under consideration:  Dep",
       "      Number of markedness constraints freed up:  0",
       "  No subset released any markedness constraints.",
       "",
       "  Faithfulness constraint Dep joins stratum #3 as member of best subset."},
      SoFar({{"Max"}, {"*Lab"}, {"Dep"}}, {"*Cod"}, {"Ident"}),
      Stratum(4), kNoMarkedness, kActive, {"  Ident"}, kSearch,
      {"    Subset size = 1",
       "    Subset under consideration:  Ident",
       "        Markedness constraint freed up:  *Cod",
       "      Number of markedness constraints freed up:  1",
       "      This subset is an improvement.",
       "",
       "  Faithfulness constraint Ident joins stratum #4 as member of best subset."},
      SoFar({{"Max"}, {"*Lab"}, {"Dep"}, {"Ident"}}, {"*Cod"}, {}),
      Stratum(5), MarkednessJoins("*Cod", 5),
      kSuccess,
  });
  EXPECT_EQ(Trace(), expected);
}

// Two faithfulness constraints that free the same markedness constraint: the first is kept, with
// the note, and the caution box follows the ranking. The other joins last, by default.
TEST_F(BcdTest, TiedSubsetsKeepTheFirstAndWarn) {
  // The winner violates *Cod and the rival violates both MaxV and MaxC, so *Cod prefers the loser
  // and ranking either faithfulness constraint above it is enough. Once MaxV has dealt with the
  // only rival, MaxC has nothing left to decide, which is why it is no longer active and joins by
  // default.
  Load({{"NoCoda", "*Cod"}, {"Max-V", "MaxV"}, {"Max-C", "MaxC"}}, {{"a", {{1, 0, 0}, {0, 1, 1}}}});
  EXPECT_EQ(Rank(), "True\t3\t2\t1\t3");
  const Lines expected = Join({
      Head(),
      Stratum(1), kNoMarkedness, kActive, {"  MaxV", "  MaxC"}, kSearch,
      {"    Subset size = 1",
       "    Subset under consideration:  MaxV",
       "        Markedness constraint freed up:  *Cod",
       "      Number of markedness constraints freed up:  1",
       "      This subset is an improvement.",
       "    Subset under consideration:  MaxC",
       "        Markedness constraint freed up:  *Cod",
       "      Number of markedness constraints freed up:  1",
       "      This subset is in a tie with the previous best, which is retained.",
       "",
       "  Faithfulness constraint MaxV joins stratum #1 as member of best subset.",
       kTieNote},
      SoFar({{"MaxV"}}, {"*Cod"}, {"MaxC"}),
      Stratum(2), MarkednessJoins("*Cod", 2),
      SoFar({{"MaxV"}, {"*Cod"}}, {}, {"MaxC"}),
      Stratum(3),
      {"Faithfulness Delay:",
       "  No rankable markedness constraints are available for this stratum.", "",
       "  No active Faithfulness constraints are available for this stratum.",
       "Faithfulness constraint MaxC joins stratum #3 by default."},
      SoFar({{"MaxV"}, {"*Cod"}, {"MaxC"}}, {}, {}),
      kSuccess,
  });
  EXPECT_EQ(Trace(), expected);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Caution:  The BCD algorithm has selected arbitrarily among tied Faithfulness constraint subsets.\n\n"
            "You may wish to try changing the order of the Faithfulness constraints in the input file, to see whether "
            "this results in a different ranking.\n\n"
            "For diagnosis, click OK, then select Show How Ranking Was Done from the View menu.");
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Exclamation);
  EXPECT_EQ(boxes.Calls()[0].buttons, platform::Buttons::OK);
}

// No subset of any size frees a markedness constraint: every candidate joins, without notes.
TEST_F(BcdTest, NoSubsetFreesAnything) {
  // There is no markedness constraint at all, so the number freed is 0 for MaxV, for MaxC and for
  // both together. Dep prefers the loser and has to wait until the other two have accounted for
  // the rival.
  Load({{"Max-V", "MaxV"}, {"Max-C", "MaxC"}, {"Dep", "Dep"}}, {{"a", {{0, 0, 1}, {1, 1, 0}}}});
  EXPECT_EQ(Rank(), "True\t2\t1\t1\t2");
  EXPECT_TRUE(boxes.Calls().empty());
  // A subset of one is named on the heading line, while a larger one lists its members below it.
  // Equal counts of zero are not treated as a tie: there is no tie note, and no caution box.
  const Lines expected = Join({
      Head(),
      Stratum(1), kNoMarkedness, kActive, {"  MaxV", "  MaxC"}, kSearch,
      {"    Subset size = 1",
       "    Subset under consideration:  MaxV",
       "      Number of markedness constraints freed up:  0",
       "    Subset under consideration:  MaxC",
       "      Number of markedness constraints freed up:  0",
       "    Subset size = 2",
       "    Subset under consideration:",
       "      MaxV",
       "      MaxC",
       "      Number of markedness constraints freed up:  0",
       "  No subset released any markedness constraints.",
       "",
       "  Faithfulness constraint MaxV joins stratum #1 as member of best subset.",
       "  Faithfulness constraint MaxC joins stratum #1 as member of best subset."},
      SoFar({{"MaxV", "MaxC"}}, {}, {"Dep"}),
      Stratum(2),
      {"Faithfulness Delay:",
       "  No rankable markedness constraints are available for this stratum.", "",
       "  No active Faithfulness constraints are available for this stratum.",
       "Faithfulness constraint Dep joins stratum #2 by default."},
      SoFar({{"MaxV", "MaxC"}, {"Dep"}}, {}, {}),
      kSuccess,
  });
  EXPECT_EQ(Trace(), expected);
}

// With specific faithfulness first, two constraints with the same violations block each other:
// with no candidate left, the blocking is set aside for that stratum and the data are ranked.
TEST_F(BcdTest, SpecificVersionSetsAsideBlockingThatLeavesNoCandidate) {
  // The tableau is the one from the tie test, and so is the result; only the specificity option
  // differs. MaxV and MaxC have identical violations, so each passes as more specific than the
  // other and both are shut out at first.
  Form1::mnuSpecificBCD.SetChecked(true);
  Load({{"NoCoda", "*Cod"}, {"Max-V", "MaxV"}, {"Max-C", "MaxC"}}, {{"a", {{1, 0, 0}, {0, 1, 1}}}});
  EXPECT_EQ(Rank(), "True\t3\t2\t1\t3");
  const Lines expected = Join({
      Head(),
      {"Version of BCD used:  modified, gives priority to more specific Faithfulness constraints", ""},
      Stratum(1), kNoMarkedness,
      {"Favor Specificity:",
       "  MaxV cannot be installed in this stratum, because MaxC is more specific.",
       "  MaxC cannot be installed in this stratum, because MaxV is more specific.", ""},
      kActive,
      {"  (Every one is blocked by a more specific one, so the blocking is set aside for this stratum.)", "  MaxV",
       "  MaxC"},
      kSearch,
  });
  const Lines trace = Trace();
  // The range taken below would run past the end of a shorter trace, so this has to stop the test.
  // Only the opening, up to the start of the subset search, and the final success line are
  // compared.
  ASSERT_GT(trace.size(), expected.size());
  EXPECT_EQ(Lines(trace.begin(), trace.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(trace.back(), kSuccess.back());
}

// A stratum formed by default that leaves constraints preferring losers: its block comes twice,
// and the next stratum, which nothing can join, still writes one before the failure.
TEST_F(BcdTest, DefaultStratumBlockComesTwice) {
  // The two forms contradict each other: in the first *Cod prefers the loser and Max the winner,
  // in the second it is the other way round. Dep is violated by no candidate, so it is the one
  // constraint that can be placed.
  Load({{"NoCoda", "*Cod"}, {"Max", "Max"}, {"Dep", "Dep"}},
       {{"a", {{1, 0, 0}, {0, 1, 0}}}, {"b", {{0, 1, 0}, {1, 0, 0}}}});
  // *Cod and Max are not ranked, yet both are given 2, the number of the stratum that could not be
  // filled, and that empty stratum is counted in the total.
  EXPECT_EQ(Rank(), "False\t2\t2\t2\t1");
  const Lines defaultStratum = {"Faithfulness Delay:",
                                "  No rankable markedness constraints are available for this stratum.", "",
                                "  No active Faithfulness constraints are available for this stratum."};
  // The second stratum appears as an empty list in the last block, with *Cod and Max still listed
  // as unranked.
  const Lines expected = Join({
      Head(),
      Stratum(1), defaultStratum, {"Faithfulness constraint Dep joins stratum #1 by default."},
      SoFar({{"Dep"}}, {"*Cod"}, {"Max"}),
      SoFar({{"Dep"}}, {"*Cod"}, {"Max"}),
      Stratum(2), defaultStratum,
      SoFar({{"Dep"}, {}}, {"*Cod"}, {"Max"}),
      kFailure,
  });
  EXPECT_EQ(Trace(), expected);
}

// The faithfulness test is asked of the full name; the trace shows the short one.
TEST_F(BcdTest, FaithfulnessIsJudgedByTheFullName) {
  // The short names are chosen to mislead: "Max" belongs to the markedness constraint NoCoda, and
  // "Voi" to the faithfulness constraint Ident(voice). Judged by short names, Max would not be
  // taken as markedness and placed in stratum 1 as expected here.
  Load({{"Ident(voice)", "Voi"}, {"NoCoda", "Max"}}, {{"a", {{0, 0}, {1, 1}}}});
  EXPECT_EQ(Rank(), "True\t2\t2\t1");
  const Lines trace = Trace();
  EXPECT_NE(std::find(trace.begin(), trace.end(), "  Markedness constraint Max prefers no losers, joins stratum #1."),
            trace.end());
}

// Ticked a priori rankings: the question; Yes ranks as without them and sets them aside for the
// rest of the run, the item keeping its tick; No ends the program.
TEST_F(BcdTest, APrioriQuestion) {
  LoadFiveConstraints();
  // The result and trace without a priori rankings serve as the yardstick. Both must be taken
  // before the next Rank, which writes the trace anew.
  const std::string unticked = Rank();
  const Lines uncheckedTrace = Trace();

  TickAPriori(true);
  boxes.Answer(platform::Answer::Yes);
  EXPECT_EQ(Rank(), unticked);
  EXPECT_EQ(Trace(), uncheckedTrace);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Sorry, you've selected the use of a priori rankings, but Marlix doesn't implement a priori rankings "
            "for Biased Constraint Demotion.  If you need them, you can ask for them at " +
                Module1::SupportContactText +
                ".\n\nClick Yes to continue without the use of a priori rankings, No to exit Marlix.");
  EXPECT_EQ(boxes.Calls()[0].buttons, platform::Buttons::YesNo);
  EXPECT_TRUE(Form1::mnuConstrainAlgorithmsByAPrioriRankings.Checked());
  // The tick and the use of the rankings are separate: the menu item stays checked, while this
  // flag makes APrioriRankingsInUse answer false.
  EXPECT_TRUE(Form1::APrioriRankingsSetAside);
  EXPECT_FALSE(Form1::APrioriRankingsInUse());

  // The earlier Yes does not silence the question. The item is still ticked, so this Rank has to
  // ask again for the No to take effect, and it ends by throwing instead of returning a result.
  boxes.Answer(platform::Answer::No);
  try {
    Rank();
    FAIL() << "No must end the program";
  } catch (const platform::ProgramEnded& e) {
    EXPECT_TRUE(e.AtOnce);
  }
}

}  // namespace
}  // namespace cd_test
