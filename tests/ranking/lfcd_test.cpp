/*
 * Runs Low Faithfulness Constraint Demotion on small tableaux and compares both the result string
 * and the written trace with exact expectations. A test first fills Form1::Data, adds an a priori
 * file and the tick where it needs them, then calls Rank() and reads Trace() last, since the trace
 * is a by-product of the run. Expected traces are joined from blocks in the order in which the
 * algorithm tries its steps: losers, a priori rankings, markedness, activeness, specificity,
 * autonomy. Blocks that recur are shared constants, so a changed wording in one of them shows up
 * in several tests at once.
 */
#include <gtest/gtest.h>

#include "core/form1_controls.h"
#include "core/state.h"
#include "ranking/cd_fixture.h"
#include "ranking/lfcd.h"

namespace cd_test {
namespace {

// Holds no tableaux of its own: they live in the global Form1::Data, so a test has to load its
// data before it ranks.
class LfcdTest : public CdTest {
 protected:
  // The result is tab-separated: success, the number of strata, then one stratum number per
  // constraint in input order. For example True, 3, 2, 3, 1 means three strata, with the first
  // constraint in stratum 2, the second in 3 and the third in 1.
  std::string Rank() {
    const TableauData& d = Form1::Data;
    return LowFaithfulnessConstraintDemotion::RankByLowFaithfulnessConstraintDemotion(
        d.NumberOfForms, d.InputForm, d.NumberOfRivals, d.WinnerViolations, d.Rival, d.RivalViolations,
        d.NumberOfConstraints, d.Abbrev, d.ConstraintName);
  }
  Lines Head() const { return TraceHead("Low Faithfulness Constraint Demotion"); }
};

// Traces are compared line by line, so blank lines and double spaces count. The closing blank
// belongs to this step and separates it from the next one; a following block must not add its own.
const Lines kNoLosers = {"Avoid Preference For Losers:",
                         "  Search found no unranked constraints that prefer losers.", ""};
const Lines kNoMarkedness = {"Favor Markedness:", "  There are no rankable Markedness constraints.", ""};
const Lines kSuccess = {"", "Ranking is complete and yields successful grammar."};
// The opening blank belongs to the outcome. After a step that already ended in a blank line, as
// when a priori rankings stop the pass, the trace therefore shows two in a row.
const Lines kFailure = {"", "Ranking has failed.  This constraint set is unable to derive only winners."};

// Activeness, autonomy and markedness each decide a stratum; the trace names full names, the
// "Results so far" block short names.
TEST_F(LfcdTest, FiveConstraintsTraceEveryDecision) {
  LoadFiveConstraints();
  // Strata by constraint: NoLabial 4, NoCoda 3, Max-IO 5, Dep-IO 1, Ident(voice) 2.
  EXPECT_EQ(Rank(), "True\t5\t4\t3\t5\t1\t2");
  // Each stratum frees the next by ruling out a rival. Dep-IO removes *[bx], so Ident(voice) no
  // longer prefers a live loser and becomes active through *[cx]. Ident(voice) removes *[cx],
  // which frees NoCoda; NoCoda removes *[ax], which frees NoLabial and leaves Max-IO with nothing
  // to rule out. NoCoda counts as a helper of Max-IO in strata 1 and 2 although it is itself
  // excluded there, so a helper need not be rankable. Losers are listed in the order of the forms,
  // which is why Ident(voice) comes before NoCoda.
  const Lines expected = Join({
      Head(),
      Stratum(1),
      {"Avoid Preference For Losers:",
       "  NoLabial is excluded from stratum; prefers loser *[ax] for /a/.",
       "  Ident(voice) is excluded from stratum; prefers loser *[bx] for /b/.",
       "  NoCoda is excluded from stratum; prefers loser *[cx] for /c/.", ""},
      kNoMarkedness,
      {"Favor Activeness:",
       "  Max-IO is shown to be active by ruling out *[ax] for /a/.",
       "  Dep-IO is shown to be active by ruling out *[bx] for /b/.",
       "  Ident(voice) is excluded from stratum because it is inactive.", "",
       "Favor Specificity:", "  (no cases found)", "",
       "Favor Autonomy:",
       "  Max-IO is assigned 1 helper, based on /a/ -/-> *[ax].  The helper is:",
       "    NoCoda",
       "  Dep-IO is assigned 0 helpers, based on /b/ -/-> *[bx].",
       "",
       "  Lowest number of helpers:   0 ",
       "  Constraint Dep-IO joins the current stratum, having 0 helpers.",
       "  Constraint Max-IO is excluded from stratum because it has 1 helper."},
      SoFar({{"Dep"}}, {"*Lab", "*Cod"}, {"Max", "Ident"}),
      Stratum(2),
      {"Avoid Preference For Losers:",
       "  NoLabial is excluded from stratum; prefers loser *[ax] for /a/.",
       "  NoCoda is excluded from stratum; prefers loser *[cx] for /c/.", ""},
      kNoMarkedness,
      {"Favor Activeness:",
       "  Max-IO is shown to be active by ruling out *[ax] for /a/.",
       "  Ident(voice) is shown to be active by ruling out *[cx] for /c/.",
       "  All unranked Faithfulness constraints are active.", "",
       "Favor Specificity:", "  (no cases found)", "",
       "Favor Autonomy:",
       "  Max-IO is assigned 1 helper, based on /a/ -/-> *[ax].  The helper is:",
       "    NoCoda",
       "  Ident(voice) is assigned 0 helpers, based on /c/ -/-> *[cx].",
       "",
       "  Lowest number of helpers:   0 ",
       "  Constraint Ident(voice) joins the current stratum, having 0 helpers.",
       "  Constraint Max-IO is excluded from stratum because it has 1 helper."},
      SoFar({{"Dep"}, {"Ident"}}, {"*Lab", "*Cod"}, {"Max"}),
      Stratum(3),
      {"Avoid Preference For Losers:",
       "  NoLabial is excluded from stratum; prefers loser *[ax] for /a/.", "",
       "Favor Markedness:",
       "  NoCoda is a Markedness constraint that favors no losers, joins new stratum.",
       "  Faithfulness constraints are excluded from stratum."},
      SoFar({{"Dep"}, {"Ident"}, {"*Cod"}}, {"*Lab"}, {"Max"}),
      Stratum(4),
      kNoLosers,
      {"Favor Markedness:",
       "  NoLabial is a Markedness constraint that favors no losers, joins new stratum.",
       "  Faithfulness constraints are excluded from stratum."},
      SoFar({{"Dep"}, {"Ident"}, {"*Cod"}, {"*Lab"}}, {}, {"Max"}),
      Stratum(5),
      kNoLosers,
      kNoMarkedness,
      {"Favor Activeness:",
       "  Only remaining rankable constraints are inactive Faithfulness constraints.  ",
       "  All of them join the current stratum:",
       "    Max-IO"},
      SoFar({{"Dep"}, {"Ident"}, {"*Cod"}, {"*Lab"}, {"Max"}}, {}, {}),
      kSuccess,
  });
  EXPECT_EQ(Trace(), expected);
}

// Of two faithfulness constraints with the same violations the first gives way to the second, and
// it is no helper of the second either, being violated wherever that one is.
TEST_F(LfcdTest, IdenticalFaithfulnessConstraintsTheLaterOneJoins) {
  // The first row of a form is the winner, the second its rival. NoCoda has 1 against 0 and
  // prefers the loser; both faithfulness constraints have 0 against 1 and prefer the winner.
  Load({{"NoCoda", "*Cod"}, {"Max-V", "MaxV"}, {"Max-C", "MaxC"}},
       {{"a", {{1, 0, 0}, {0, 1, 1}}}});
  EXPECT_EQ(Rank(), "True\t3\t2\t3\t1");
  // Specificity drops Max-V before autonomy runs, so only Max-C gets a helper count. Max-C then
  // rules out *[ax], the one rival, which frees NoCoda for stratum 2 and makes Max-V inactive, so
  // it is placed last.
  const Lines expected = Join({
      Head(), Stratum(1),
      {"Avoid Preference For Losers:", "  NoCoda is excluded from stratum; prefers loser *[ax] for /a/.", ""},
      kNoMarkedness,
      {"Favor Activeness:",
       "  Max-V is shown to be active by ruling out *[ax] for /a/.",
       "  Max-C is shown to be active by ruling out *[ax] for /a/.",
       "  All unranked Faithfulness constraints are active.", "",
       "Favor Specificity:",
       "  Max-V is excluded from stratum because Max-C is more specific.", "",
       "Favor Autonomy:",
       "  Max-C is assigned 0 helpers, based on /a/ -/-> *[ax].",
       "",
       "  Lowest number of helpers:   0 ",
       "  Constraint Max-C joins the current stratum, having 0 helpers."},
      SoFar({{"MaxC"}}, {"*Cod"}, {"MaxV"}),
      Stratum(2), kNoLosers,
      {"Favor Markedness:",
       "  NoCoda is a Markedness constraint that favors no losers, joins new stratum.",
       "  Faithfulness constraints are excluded from stratum."},
      SoFar({{"MaxC"}, {"*Cod"}}, {}, {"MaxV"}),
      Stratum(3), kNoLosers, kNoMarkedness,
      {"Favor Activeness:",
       "  Only remaining rankable constraints are inactive Faithfulness constraints.  ",
       "  All of them join the current stratum:",
       "    Max-V"},
      SoFar({{"MaxC"}, {"*Cod"}, {"MaxV"}}, {}, {}),
      kSuccess,
  });
  EXPECT_EQ(Trace(), expected);
}

// The lowest helper count lets every constraint that has it join, "helpers." even for one; a
// constraint with more stays out. Each faithfulness constraint has a violation of its own (in
// /c/, /d/, /e/, where NoCoda prefers the winner), so none is more specific than another.
TEST_F(LfcdTest, AllConstraintsWithTheLowestHelperCountJoin) {
  Load({{"NoCoda", "*Cod"}, {"Max-V", "MaxV"}, {"Max-C", "MaxC"}, {"Dep-V", "DepV"}},
       {{"a", {{1, 0, 0, 0}, {0, 1, 1, 0}}},
        {"b", {{1, 0, 0, 0}, {0, 1, 1, 1}}},
        {"c", {{0, 1, 0, 0}, {1, 1, 0, 0}}},
        {"d", {{0, 0, 1, 0}, {1, 0, 1, 0}}},
        {"e", {{0, 0, 0, 1}, {1, 0, 0, 1}}}});
  EXPECT_EQ(Rank(), "True\t3\t2\t1\t1\t3");
  // Max-V has one helper at /a/ (Max-C) but would have two at /b/ (Max-C and Dep-V); the trace
  // reports the 1. Dep-V separates winner and rival only at /b/, where both Max constraints help
  // it, so it gets 2 and stays out. Once Max-V and Max-C are ranked, *[ax] and *[bx] are gone, so
  // NoCoda is free and Dep-V is inactive.
  const Lines expected = Join({
      Head(), Stratum(1),
      {"Avoid Preference For Losers:", "  NoCoda is excluded from stratum; prefers loser *[ax] for /a/.", ""},
      kNoMarkedness,
      {"Favor Activeness:",
       "  Max-V is shown to be active by ruling out *[ax] for /a/.",
       "  Max-C is shown to be active by ruling out *[ax] for /a/.",
       "  Dep-V is shown to be active by ruling out *[bx] for /b/.",
       "  All unranked Faithfulness constraints are active.", "",
       "Favor Specificity:", "  (no cases found)", "",
       "Favor Autonomy:",
       "  Max-V is assigned 1 helper, based on /a/ -/-> *[ax].  The helper is:",
       "    Max-C",
       "  Max-C is assigned 1 helper, based on /a/ -/-> *[ax].  The helper is:",
       "    Max-V",
       "  Dep-V is assigned 2 helpers, based on /b/ -/-> *[bx].  The helpers are:",
       "    Max-V",
       "    Max-C",
       "",
       "  Lowest number of helpers:   1 ",
       "  Constraint Max-V joins the current stratum, having 1 helpers.",
       "  Constraint Max-C joins the current stratum, having 1 helpers.",
       "  Constraint Dep-V is excluded from stratum because it has 2 helpers."},
      SoFar({{"MaxV", "MaxC"}}, {"*Cod"}, {"DepV"}),
      Stratum(2), kNoLosers,
      {"Favor Markedness:",
       "  NoCoda is a Markedness constraint that favors no losers, joins new stratum.",
       "  Faithfulness constraints are excluded from stratum."},
      SoFar({{"MaxV", "MaxC"}, {"*Cod"}}, {}, {"DepV"}),
      Stratum(3), kNoLosers, kNoMarkedness,
      {"Favor Activeness:",
       "  Only remaining rankable constraints are inactive Faithfulness constraints.  ",
       "  All of them join the current stratum:",
       "    Dep-V"},
      SoFar({{"MaxV", "MaxC"}, {"*Cod"}, {"DepV"}}, {}, {}),
      kSuccess,
  });
  EXPECT_EQ(Trace(), expected);
}

// Every unranked constraint prefers a loser: the steps still run, and the ranking fails with all
// constraints in the stratum that could not be formed.
TEST_F(LfcdTest, EveryConstraintPrefersALoser) {
  // Max has 1 against 0 in /a/ and NoCoda has 1 against 0 in /b/, so each form blocks one of the
  // two constraints.
  Load({{"Max", "Max"}, {"NoCoda", "*Cod"}}, {{"a", {{1, 0}, {0, 1}}}, {"b", {{0, 1}, {1, 0}}}});
  EXPECT_EQ(Rank(), "False\t1\t1\t1");
  // The list under "All of them join" is empty, because both constraints were already excluded for
  // preferring losers. No "Results so far" block follows; the failure message comes straight
  // after.
  EXPECT_EQ(Trace(), Join({Head(), Stratum(1),
                           {"Avoid Preference For Losers:",
                            "  Max is excluded from stratum; prefers loser *[ax] for /a/.",
                            "  NoCoda is excluded from stratum; prefers loser *[bx] for /b/.", ""},
                           kNoMarkedness,
                           {"Favor Activeness:",
                            "  Only remaining rankable constraints are inactive Faithfulness constraints.  ",
                            "  All of them join the current stratum:"},
                           kFailure}));
}

// The faithfulness test is asked of the short name: a full name that looks like faithfulness
// behind a short one that does not makes a markedness constraint.
TEST_F(LfcdTest, FaithfulnessIsJudgedByTheShortName) {
  // Both constraints are violated by the rival alone, so neither prefers a loser and only their
  // class can put them in different strata.
  Load({{"Ident(voice)", "Voi"}, {"NoCoda", "Max"}}, {{"a", {{0, 0}, {1, 1}}}});
  EXPECT_EQ(Rank(), "True\t2\t1\t2");
  const Lines trace = Trace();
  EXPECT_NE(std::find(trace.begin(), trace.end(),
                      "  Ident(voice) is a Markedness constraint that favors no losers, joins new stratum."),
            trace.end());
  // The match is on a whole line. The results block would show this constraint by its short name,
  // Max, so a line with the full name comes from the list of inactive faithfulness constraints
  // that join the last stratum.
  EXPECT_NE(std::find(trace.begin(), trace.end(), "    NoCoda"), trace.end());
}

// Y over X a priori keeps X out of the first stratum, where it would otherwise join.
TEST_F(LfcdTest, APrioriRankingsForceALowerStratum) {
  Load({{"NoX", "*X"}, {"NoY", "*Y"}}, {{"a", {{0, 0}, {1, 1}}}});
  // A 1 ranks the constraint of its row above that of its column, here *Y over *X. This file ends
  // its lines with CR and LF, the one in the next test with LF alone; both are read.
  WriteAPrioriFile("\t*X\t*Y\r\n*X\t\t\r\n*Y\t1\t\r\n");
  TickAPriori(true);
  EXPECT_EQ(Rank(), "True\t2\t2\t1");
  // No message box may appear: a complaint from the reader would mean that the matrix was not in
  // force.
  EXPECT_TRUE(boxes.Calls().empty());
  // The a priori step is traced in the second stratum too, where it finds nothing because NoY is
  // already ranked.
  EXPECT_EQ(Trace(), Join({Head(), Stratum(1), kNoLosers,
                           {"Enforce a priori rankings:", "  NoX is excluded from stratum.",
                            "    It is dominated a priori by NoY, which has yet to be ranked.", "",
                            "Favor Markedness:",
                            "  NoY is a Markedness constraint that favors no losers, joins new stratum.",
                            "  Faithfulness constraints are excluded from stratum."},
                           SoFar({{"*Y"}}, {"*X"}, {}),
                           Stratum(2), kNoLosers,
                           {"Enforce a priori rankings:",
                            "  Search found no constraints that must be demoted due to an a priori ranking.", "",
                            "Favor Markedness:",
                            "  NoX is a Markedness constraint that favors no losers, joins new stratum.",
                            "  Faithfulness constraints are excluded from stratum."},
                           SoFar({{"*Y"}, {"*X"}}, {}, {}), kSuccess}));
}

// X prefers a loser, and X over Y a priori keeps out the only other constraint: the stratum
// cannot be formed and the trace ends at once.
TEST_F(LfcdTest, APrioriRankingsThatLeaveNothingToRankFailTheRanking) {
  // The winner has 1 against 0 on NoX, so NoX can't join, while NoY on its own would be free to.
  Load({{"NoX", "*X"}, {"NoY", "*Y"}}, {{"a", {{1, 0}, {0, 1}}}});
  WriteAPrioriFile("\t*X\t*Y\n*X\t\t1\n*Y\t\t\n");
  TickAPriori(true);
  EXPECT_EQ(Rank(), "False\t1\t1\t1");
  // Unlike the failure without a priori rankings, this one shows no markedness or activeness step,
  // because the pass stops once the a priori step has emptied the stratum.
  EXPECT_EQ(Trace(), Join({Head(), Stratum(1),
                           {"Avoid Preference For Losers:",
                            "  NoX is excluded from stratum; prefers loser *[ax] for /a/.", "",
                            "Enforce a priori rankings:", "  NoY is excluded from stratum.",
                            "    It is dominated a priori by NoX, which has yet to be ranked.", ""},
                           kFailure}));
}

// Without a file the reader says so, the item loses its tick and the trace has no a priori step.
TEST_F(LfcdTest, AMissingAPrioriFileUnticksTheItem) {
  Load({{"NoX", "*X"}, {"NoY", "*Y"}}, {{"a", {{0, 0}, {1, 1}}}});
  TickAPriori(true);
  // With no ranking between them both constraints join stratum 1, which shows that the run went on
  // without the matrix.
  EXPECT_EQ(Rank(), "True\t1\t1\t1");
  // An assertion rather than an expectation, because the next line indexes the first call.
  ASSERT_EQ(boxes.Calls().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this compares the
  // beginning of the message and leaves its remainder open.
  EXPECT_EQ(boxes.Calls()[0].text.rfind("Error:  you're trying to do ranking or factorial typology without", 0), 0u);
  EXPECT_FALSE(Form1::mnuConstrainAlgorithmsByAPrioriRankings.Checked());
  const Lines trace = Trace();
  EXPECT_EQ(std::find(trace.begin(), trace.end(), "Enforce a priori rankings:"), trace.end());
}

}  // namespace
}  // namespace cd_test
