/*
 * Checks the tab-separated copy of the input that SaveSortedInputFile writes from constraints,
 * winners and rivals. The fixture fills a small problem, Save passes it on, and the tests read
 * TinySorted.txt back, once after a full run and once after a fault midway.
 */
#include "report/sorted_copy.h"

#include "core/state.h"
#include "platform/fault.h"
#include "report/report_fixture.h"

namespace report_test {
namespace {

using platform::Array1;
using platform::Array2;
using platform::Array3;

class SortedCopyTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    Module1::OutputFolder = Dir();
    Module1::FileName = "Tiny";
    // Two inputs; the second has no rivals. Constraints already in ranked order.
    names.ReDim(2); abbrevs.ReDim(2); strata.ReDim(2);
    names(1) = "*Coda"; abbrevs(1) = "NoCoda"; strata(1) = 1;
    names(2) = "Max(C)"; abbrevs(2) = "Max"; strata(2) = 2;
    input.ReDim(2); winner.ReDim(2); winnerFreq.ReDim(2); winnerViol.ReDim(2, 2);
    rivals.ReDim(2); rival.ReDim(2, 2); rivalFreq.ReDim(2, 2); rivalViol.ReDim(2, 2, 2);
    // Elements left unset, such as winnerViol(1, 1), count as zero and come out as empty cells.
    input(1) = "/pat/"; winner(1) = "pa"; winnerFreq(1) = 2; winnerViol(1, 2) = 1;
    rivals(1) = 2;
    rival(1, 1) = "pat"; rivalFreq(1, 1) = 0.5; rivalViol(1, 1, 1) = 1;
    rival(1, 2) = "ta"; rivalViol(1, 2, 1) = 0; rivalViol(1, 2, 2) = -2;
    input(2) = "/ta/"; winner(2) = "ta"; rivals(2) = 0;
  }
  void Save() {
    PrintTableaux::SaveSortedInputFile(2, names, abbrevs, strata, 2, input, winner, winnerViol, rivals, rival,
                                       rivalViol, winnerFreq, rivalFreq);
  }
  Array1<std::string> names, abbrevs, input, winner;
  Array1<int32_t> strata, rivals;
  Array1<double> winnerFreq;
  Array2<int32_t> winnerViol;
  Array2<std::string> rival;
  Array2<double> rivalFreq;
  Array3<int32_t> rivalViol;
};

// The input stands only on its winner's row. Positive numbers carry a space on both sides, a minus
// sign takes the leading one, and .5 has no zero before the point. The old contents must be gone.
TEST_F(SortedCopyTest, ExactLines) {
  WriteFile("TinySorted.txt", "old contents\r\nmore\r\n");
  Save();
  EXPECT_EQ(ReadLines(Path("TinySorted.txt")), (Lines{
                                                  "\t\t\t*Coda\tMax(C)",
                                                  "\t\t\tNoCoda\tMax",
                                                  "/pat/\tpa\t 2 \t\t 1 ",
                                                  "\tpat\t .5 \t 1 \t",
                                                  "\tta\t\t\t-2 ",
                                                  "/ta/\tta\t\t\t",
                                              }));
}

TEST_F(SortedCopyTest, AFaultWhileWritingFreesTheFileNumber) {
  rivals(2) = 3;  // its third rival lies beyond the arrays' bounds
  EXPECT_THROW(Save(), platform::Fault);
  EXPECT_FALSE(platform::files::IsOpen(1));
  // Two header rows, three for the first input, then the second input's winner and its two rivals
  // within bounds, which are blank.
  EXPECT_EQ(ReadLines(Path("TinySorted.txt")).size(), 8u);  // the rows written before the fault stay
}

}  // namespace
}  // namespace report_test
