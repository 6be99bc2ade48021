// Reading .xls workbooks from files: layouts, the font of A3, the active sheet, formulas, and
// files that are no workbook of ours.
#include <gtest/gtest.h>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "input/workbook_test_support.h"
#include "platform/msgbox.h"

namespace input_tests {
namespace {

using platform::Icon;

class WorkbookFileTest : public WorkbookTest {
 protected:
  std::vector<std::string> Backup() { return ReadLines(Module1::OutputFolder + Module1::FileName + "Backup.txt"); }
};

const std::vector<std::string> kShortNamesBackup = {
    "\t\t\t*Coda\tMax(C)\tDep(V)",
    "\t\t\t*Cod\tMax\tDep",
    "pat\tpata\t 1 \t\t\t 1 ",
    "\tpat\t\t 1 \t\t",
    "\tpa\t .5 \t\t 1 \t",
    "tak\tta\t 1 \t\t 1 \t",
    "\ttak\t\t 1 \t\t",
};

TEST_F(WorkbookFileTest, ReadsTheTableauxWithAndWithoutAShortNamesRow) {
  UseWorkbook("ShortNames.xls");
  ASSERT_TRUE(Read());
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Backup(), kShortNamesBackup);
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "Ready");

  UseWorkbook("NoShortNames.xls");
  ASSERT_TRUE(Read());
  std::vector<std::string> expected = kShortNamesBackup;
  expected[1] = "\t\t\t*Coda\tMax(C)\tDep(V)";
  EXPECT_EQ(Backup(), expected);
}

TEST_F(WorkbookFileTest, ThePhoneticFontOfCellA3ChoosesTheMarkup) {
  struct Case {
    const char* workbook;
    const char* tag1;
    const char* tag2;
  };
  // A3 a cell in the font; no cell A3 but its row in the font; neither, but its column; plain.
  for (const Case& c : {Case{"PhoneticCell.xls", "\\ss", "\\se"}, Case{"PhoneticRow.xls", "\\ss", "\\se"},
                        Case{"PhoneticColumn.xls", "\\ss", "\\se"}, Case{"ShortNames.xls", "", ""},
                        Case{"NoShortNames.xls", "", ""}}) {
    UseWorkbook(c.workbook);
    ASSERT_TRUE(Read()) << c.workbook;
    EXPECT_EQ(Module1::SymbolTag1, c.tag1) << c.workbook;
    EXPECT_EQ(Module1::SymbolTag2, c.tag2) << c.workbook;
  }
}

TEST_F(WorkbookFileTest, TheActiveSheetIsRead) {
  // The first sheet holds other tableaux and has its A3 in the phonetic font.
  UseWorkbook("TwoSheets.xls");
  ASSERT_TRUE(Read());
  EXPECT_EQ(Backup(), kShortNamesBackup);
  EXPECT_EQ(Module1::SymbolTag1, "");

  // The same file with a record of the first sheet cut to one byte: that sheet is never read.
  UseWorkbook("ShortRecord.xls");
  ASSERT_TRUE(Read());
  EXPECT_EQ(Backup(), kShortNamesBackup);
}

TEST_F(WorkbookFileTest, FormulasGiveTheirStoredResults) {
  // The frequency of "pa" is =1/2 and the candidate "tak" is ="t"&"ak".
  UseWorkbook("Formulas.xls");
  ASSERT_TRUE(Read());
  EXPECT_EQ(Backup(), kShortNamesBackup);
}

TEST_F(WorkbookFileTest, AFormulaWithoutAStoredResultStopsTheRead) {
  // The first formula the reader meets is the candidate of row 6.
  UseWorkbook("FormulasWithoutResults.xls");
  Module1::InputFileDigested = true;
  EXPECT_FALSE(Read());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "I can't read the workbook " + CurrentPath() +
                                       ". Cell B6 holds a formula whose result was never stored. Please save it as "
                                       "tab-delimited text and open that file instead.");
  EXPECT_EQ(boxes.Calls()[0].icon, Icon::Exclamation);
  EXPECT_FALSE(Module1::InputFileDigested);
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "");
}

TEST_F(WorkbookFileTest, FilesThatAreNoWorkbookOfOursAreRefusedWithTheReason) {
  struct Case {
    std::string name, bytes, reason;
  };
  const std::string fixtures = std::string(MARLIX_FIXTURES) + "/workbooks/";
  for (const Case& c : {
           Case{"Truncated.xls", ReadFile(fixtures + "Truncated.xls"), "It is damaged."},
           Case{"BadRecord.xls", ReadFile(fixtures + "BadRecord.xls"), "It is damaged."},
           // Formulas.xls with the name of its first directory entry 15,126 bytes long.
           Case{"LongEntryName.xls", ReadFile(fixtures + "LongEntryName.xls"), "It is damaged."},
           Case{"Newer.xls", ReadFile(fixtures + "Newer.xls"), "It is a newer .xlsx file, not an .xls workbook."},
           Case{"Tabbed.xls", "\t\t\tMax\r\n\t\t\tM\r\nka\tka\t1\t0\r\n", "It is not an Excel workbook."},
       }) {
    boxes.Clear();
    UseFile(c.name, c.bytes);
    EXPECT_FALSE(Read()) << c.name;
    ASSERT_EQ(boxes.Calls().size(), 1u) << c.name;
    EXPECT_EQ(boxes.Calls()[0].text, "I can't read the workbook " + CurrentPath() + ". " + c.reason +
                                         " Please save it as tab-delimited text and open that file instead.");
  }
}

TEST_F(WorkbookFileTest, StructuralDescriptionsComputeTheCounts) {
  // *FinalObstruent "\obs]", *Aspirated "ʰ", Ident(anterior) Input s Output ʃ, *Sibilant with eight
  // patterns (two rows longer than the data rows), Max as counts.
  UseWorkbook("Descriptions.xls");
  ASSERT_TRUE(Read());
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(Backup(), (std::vector<std::string>{
                          "\t\t\t*FinalObstruent\t*Aspirated\tIdent(anterior)\t*Sibilant\tMax",
                          "\t\t\t*FinObs\t*Asp\tId(ant)\t*Sib\tMax",
                          "sas\tsas\t 1 \t 1 \t\t\t 2 \t",
                          "\tʃas\t\t 1 \t\t 1 \t 2 \t",
                          "\tsaʃ\t\t 1 \t\t 1 \t 2 \t",
                          "\tsa<\t\t\t\t\t 1 \t 1 ",
                          "tʰa\ttʰa\t 1 \t\t 1 \t\t\t",
                          "\tt<a\t\t\t\t\t\t 1 ",
                      }));
  EXPECT_EQ(Module1::SymbolTag1, "\\ss");
}

}  // namespace
}  // namespace input_tests
