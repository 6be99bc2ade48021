// Workbooks as users make them: saved by LibreOffice Calc (scripts/make-calc-workbooks.py), which
// stores the result of every formula, also an empty text.
#include <gtest/gtest.h>

#include "core/state.h"
#include "input/workbook_test_support.h"

namespace input_tests {
namespace {

class CalcWorkbookTest : public WorkbookTest {
 protected:
  std::vector<std::string> Backup() { return ReadLines(Module1::OutputFolder + Module1::FileName + "Backup.txt"); }
  std::string Refusal(const std::string& reason) {
    return "I can't read the workbook " + CurrentPath() + ". " + reason +
           " Please save it as tab-delimited text and open that file instead.";
  }
};

const std::string kHeader = "\t\t\t*Coda\tMax(C)\tDep(V)\t*ʃ\tIdent(aspiration)";
const std::string kShort = "\t\t\t*Cod\tMax\tDep\t*Sh\tId(asp)";

TEST_F(CalcWorkbookTest, TheTableauxOfTheActiveSecondSheetAreRead) {
  // The frequency of "pa" is =1+1; the first sheet holds notes.
  UseWorkbook("CalcTwoSheets.xls");
  ASSERT_TRUE(Read());
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Backup(), (std::vector<std::string>{kHeader, kShort, "ʃat\tʃa\t 1 \t\t 1 \t\t 1 \t",
                                                "\tʃat\t\t 1 \t\t\t 1 \t", "\tʃata\t\t\t\t 1 \t 1 \t",
                                                "tʰa\ttʰa\t 3 \t\t\t\t\t", "\tta\t .5 \t\t\t\t\t 1 ",
                                                "pak\tpa\t 2 \t\t 1 \t\t\t", "\tpak\t\t 1 \t\t\t\t"}));
}

TEST_F(CalcWorkbookTest, FormulasWithEmptyTextResultsReadAsEmptyCells) {
  // B3 is ="ʃ"&"a"; D3 and E4 are =IF(1>2;1;"") and A4 is ="", so row 4 is a rival of /ʃat/;
  // C5 to C7 are =1/2 filled down.
  UseWorkbook("CalcFormulas.xls");
  ASSERT_TRUE(Read());
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Backup(), (std::vector<std::string>{kHeader, kShort, "ʃat\tʃa\t 2 \t\t 1 \t\t 1 \t",
                                                "\tʃat\t\t 1 \t\t\t 1 \t", "\tʃata\t .5 \t\t\t 1 \t 1 \t",
                                                "tʰa\ttʰa\t .5 \t\t\t\t\t", "\tta\t .5 \t\t\t\t\t 1 "}));
}

TEST_F(CalcWorkbookTest, AFormulaWhoseResultIsAnErrorIsNamed) {
  UseWorkbook("CalcFormulaError.xls");
  EXPECT_FALSE(Read());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, Refusal("Cell C4 holds a formula whose result is the error #DIV/0!."));
}

TEST_F(CalcWorkbookTest, OtherSpreadsheetFilesNamedXlsAreRefusedWithTheirReason) {
  for (const auto& [fixture, reason] :
       {std::pair{"CalcXlsx.xls", "It is a newer .xlsx file, not an .xls workbook."},
        std::pair{"CalcOpenDocument.xls", "It is not an Excel workbook."}}) {
    boxes.Clear();
    UseWorkbook(fixture);
    EXPECT_FALSE(Read()) << fixture;
    ASSERT_EQ(boxes.Calls().size(), 1u) << fixture;
    EXPECT_EQ(boxes.Calls()[0].text, Refusal(reason));
  }
}

}  // namespace
}  // namespace input_tests
