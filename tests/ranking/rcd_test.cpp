// Recursive Constraint Demotion: the RankerResult, the strata and the trace file.
#include <filesystem>

#include "core/form1_controls.h"
#include "platform/events.h"
#include "ranking/rcd.h"
#include "ranking/unnecessary.h"
#include "ranking_fixture.h"

namespace ranking_test {
namespace {

// Puts small tableaux straight into Form1::Data and runs the traced Recursive Constraint Demotion
// on them, checking its returned string and its trace file. Load has to come before Rank, which
// takes its arguments from that shared data. The string holds True or False, the number of strata
// and then the stratum of each constraint in the order loaded, separated by tabs; it is empty when
// the run met a fault. The last test gives the silent rankers contradictory and solvable data and
// checks their plain yes or no, with and without an a priori ranking.
class RcdTest : public RankingTest {
 protected:
  std::string Rank() {
    const TableauData& d = Form1::Data;
    return RecursiveConstraintDemotion::RankByRecursiveConstraintDemotion(
        d.NumberOfForms, d.InputForm, d.NumberOfRivals, d.WinnerViolations, d.Rival, d.RivalViolations,
        d.NumberOfConstraints, d.Abbrev, d.ConstraintName);
  }
  Lines Head() const { return TraceHead("Constraint Demotion"); }
  static Lines Join(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(RcdTest, OnePassThatPlacesEveryConstraint) {
  Load({{"Ident(F)", "Id"}, {"*X", "*X"}}, {{"a", {"a", {0, 0}}, {{"b", {1, 1}}}}});
  // The winner has 0 violations and the rival 1 on both constraints, so neither prefers the loser
  // and both join stratum 1 in a single pass. The count of strata carries a leading space here,
  // which the exact comparison requires.
  EXPECT_EQ(Rank(), "True\t 1\t1\t1");
  EXPECT_EQ(Trace(), Join(Head(), {"",
                                   "******Now doing Stratum #1******",
                                   "",
                                   "  Search found no unranked constraints that prefer losers.",
                                   "",
                                   "  Id favors no losers, joins new stratum.",
                                   "  *X favors no losers, joins new stratum.",
                                   "",
                                   "Results so far:",
                                   "",
                                   "  Stratum 1 (newly ranked):    Id",
                                   "                               *X",
                                   "",
                                   "  Markedness constraints still unranked:",
                                   "    (none)",
                                   "  Faithfulness constraints still unranked:",
                                   "    (none)",
                                   "",
                                   "Ranking is complete and yields successful grammar."}));
}

TEST_F(RcdTest, ThreeStrataWithExclusionsAndTheBlocksBetween) {
  // NoCoda prefers two losers of /pat/ (only the first is named); Onset waits for NoCoda.
  Load({{"Max-IO", "Max"}, {"NoCoda", "NoCoda"}, {"Onset", "Onset"}},
       {{"pat", {"pat", {0, 1, 0}}, {{"pa", {1, 0, 0}}, {"p", {2, 0, 0}}}},
        {"a", {"a", {0, 0, 1}}, {{"at", {0, 1, 0}}}}});
  // Max prefers no loser and takes stratum 1, which settles both rivals of /pat/ (0 against 1 and
  // 2). It ties on /a/ at 0 to 0, so [at] still holds Onset back in pass 2. NoCoda, now free,
  // takes stratum 2 and settles [at], and Onset follows in stratum 3.
  EXPECT_EQ(Rank(), "True\t 3\t1\t2\t3");
  // Exclusions are named in the order of the input forms. Two spaces after "already ranked" and
  // four after "newly ranked" keep the constraint names in one column.
  EXPECT_EQ(Trace(), Join(Head(), {"",
                                   "******Now doing Stratum #1******",
                                   "",
                                   "  NoCoda is excluded from stratum; prefers loser *[pa] for /pat/.",
                                   "  Onset is excluded from stratum; prefers loser *[at] for /a/.",
                                   "",
                                   "  Max favors no losers, joins new stratum.",
                                   "",
                                   "Results so far:",
                                   "",
                                   "  Stratum 1 (newly ranked):    Max",
                                   "",
                                   "  Markedness constraints still unranked:",
                                   "    NoCoda",
                                   "    Onset",
                                   "  Faithfulness constraints still unranked:",
                                   "    (none)",
                                   "",
                                   "******Now doing Stratum #2******",
                                   "",
                                   "  Onset is excluded from stratum; prefers loser *[at] for /a/.",
                                   "",
                                   "  NoCoda favors no losers, joins new stratum.",
                                   "",
                                   "Results so far:",
                                   "",
                                   "  Stratum 1 (already ranked):  Max",
                                   "  Stratum 2 (newly ranked):    NoCoda",
                                   "",
                                   "  Markedness constraints still unranked:",
                                   "    Onset",
                                   "  Faithfulness constraints still unranked:",
                                   "    (none)",
                                   "",
                                   "******Now doing Stratum #3******",
                                   "",
                                   "  Search found no unranked constraints that prefer losers.",
                                   "",
                                   "  Onset favors no losers, joins new stratum.",
                                   "",
                                   "Results so far:",
                                   "",
                                   "  Stratum 1 (already ranked):  Max",
                                   "  Stratum 2 (already ranked):  NoCoda",
                                   "  Stratum 3 (newly ranked):    Onset",
                                   "",
                                   "  Markedness constraints still unranked:",
                                   "    (none)",
                                   "  Faithfulness constraints still unranked:",
                                   "    (none)",
                                   "",
                                   "Ranking is complete and yields successful grammar."}));
}

TEST_F(RcdTest, FailureInTheSecondPass) {
  // A and B contradict each other; C prefers nothing and is placed first.
  Load({{"Dep-V", "A"}, {"B", "B"}, {"C", "C"}},
       {{"i1", {"w1", {0, 1, 0}}, {{"r1", {1, 0, 0}}}}, {"i2", {"w2", {1, 0, 0}}, {{"r2", {0, 1, 0}}}}});
  // C has no violations, so it joins stratum 1 but separates no winner from its rival. In pass 2 B
  // prefers r1 and A prefers r2, so nothing can join. Both are reported with stratum 2, the one
  // being built when the ranking failed, and the result reads A 2, B 2, C 1.
  EXPECT_EQ(Rank(), "False\t2\t2\t2\t1");
  const Lines pass2 = {"",
                       "******Now doing Stratum #2******",
                       "",
                       "  B is excluded from stratum; prefers loser *[r1] for /i1/.",
                       "  A is excluded from stratum; prefers loser *[r2] for /i2/.",
                       "",
                       "",
                       "Ranking has failed.  ",
                       "This constraint set cannot derive only winners."};
  const Lines trace = Trace();
  ASSERT_GE(trace.size(), pass2.size());
  EXPECT_EQ(Lines(trace.end() - pass2.size(), trace.end()), pass2);
  // The first pass's block lists A under faithfulness; the failing pass has none.
  const Lines firstBlockEnd = {"  Markedness constraints still unranked:", "    B",
                               "  Faithfulness constraints still unranked:", "    A"};
  // Load only sizes IsFaithfulness and sets none of its entries, so listing A, whose full name is
  // Dep-V, under faithfulness comes from the ranking call itself. The block is searched for as
  // consecutive lines, because its place in the trace does not matter here.
  EXPECT_NE(std::search(trace.begin(), trace.end(), firstBlockEnd.begin(), firstBlockEnd.end()), trace.end());
  // A pass writes this heading only after it has placed something: pass 1 does, the failing pass 2
  // does not.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "Results so far:"), 1);
}

TEST_F(RcdTest, ARivalThatTiesItsWinnerNeverBlocksTheRanking) {
  Load({{"A", "A"}, {"B", "B"}}, {{"i", {"w", {1, 0}}, {{"same", {1, 0}}, {"r", {0, 1}}}}});
  // The rival called "same" matches the winner on both constraints, so no constraint could ever
  // rule it out, and it must not be held as an unsettled pair. Only r counts: A prefers it (1
  // against 0), so B goes to stratum 1 and A to stratum 2.
  EXPECT_EQ(Rank(), "True\t 2\t2\t1");
}

TEST_F(RcdTest, ATraceFileThatCannotBeWrittenIsAFaultNotAFailedRanking) {
  Load({{"A", "A"}}, {{"i", {"w", {0}}, {{"r", {1}}}}});
  // A regular file where the output folder should be: the trace cannot be opened (error 76).
  WriteFile("FilesForTiny", "");
  // An empty string marks a fault, so it can be told from a result that begins with False.
  EXPECT_EQ(Rank(), "");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Critical);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Program error.  You can ask for help at " + Module1::SupportContactText +
                ".  Please send a copy of your input file with your message, specifying error number 72078.");
}

TEST_F(RcdTest, AFullDiskIsNamedWithTheTraceFile) {
  Load({{"A", "A"}}, {{"i", {"w", {0}}, {{"r", {1}}}}});
  platform::files::SimulateFullDisk(0);
  EXPECT_EQ(Rank(), "");
  platform::files::SimulateFullDisk(-1);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Program error, which the software calls Cannot write " + Output("HowIRankedTiny.txt") +
                                       ": No space left on device.  You can ask for help at " +
                                       Module1::SupportContactText +
                                       ".  Please send a copy of your input file with your message, specifying error "
                                       "number 72078.");
}

TEST_F(RcdTest, AReadOnlyTraceFileEndsTheProgram) {
  Load({{"A", "A"}}, {{"i", {"w", {0}}, {{"r", {1}}}}});
  // A directory under the trace file's name cannot be opened for writing by any user, so the
  // failure comes about without depending on file permissions, even for root.
  std::filesystem::create_directories(Output("HowIRankedTiny.txt"));
  EXPECT_THROW(Rank(), platform::ProgramEnded);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Error.  I conjecture that the file called HowIRankedTiny.txt already exists in " +
                                       Output("") +
                                       " as a Read-Only file.  Try deleting this file (or right click, Properties, "
                                       "decheck Read-Only) and rerunning Marlix.");
}

// The silent rankers agree with the traced one, and the a priori variant honours the matrix.
TEST_F(RcdTest, SilentRankers) {
  // The reference and the two lambdas are made once, before the data. They stay good because Load
  // assigns into the same Form1::Data object, so each call sees the latest tableaux.
  const TableauData& d = Form1::Data;
  auto fast = [&] { return Form1::FastRCD(d.NumberOfForms, d.NumberOfRivals, d.WinnerViolations, d.RivalViolations); };
  auto fastAPriori = [&] {
    return Form1::FastRCDWithAPrioriRankings(d.NumberOfForms, d.NumberOfRivals, d.WinnerViolations,
                                             d.RivalViolations);
  };
  Load({{"Dep-V", "A"}, {"B", "B"}, {"C", "C"}},
       {{"i1", {"w1", {0, 1, 0}}, {{"r1", {1, 0, 0}}}}, {"i2", {"w2", {1, 0, 0}}, {{"r2", {0, 1, 0}}}}});
  EXPECT_FALSE(fast());
  EXPECT_FALSE(fastAPriori());

  // B must be ranked above A: fine with the data alone, impossible once A must dominate B.
  Load({{"A", "A"}, {"B", "B"}}, {{"i", {"w", {1, 0}}, {{"r", {0, 1}}}}});
  EXPECT_TRUE(fast());
  EXPECT_TRUE(fastAPriori());
  // Constraint 1, A, must now dominate constraint 2, B, while the data need B above A because the
  // winner violates A and the rival violates B. The entry has to be set after Load, which sizes
  // the matrix anew; the plain ranker ignores it and still succeeds.
  Module1::APrioriRanking(1, 2) = true;
  EXPECT_TRUE(fast());
  EXPECT_FALSE(fastAPriori());
}

}  // namespace
}  // namespace ranking_test
