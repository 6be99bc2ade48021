// The Excel workbook input format (".xls").
#pragma once
#include <string>

namespace Form1 {

// Fills TableauData, StructuralDescriptionCells and the phonetic-font markup from the workbook
// InputFilePath & FileName & ".xls"; False after a message.
bool DigestTrueExcelFile(std::string& InputFilePath, std::string& FileName, std::string& FileSuffix);

// After the winner choice: the counts computed from the workbook's structural descriptions replace
// those read, for the winners and the remaining rivals.
void TakeViolationsFromStructuralDescriptions();

}  // namespace Form1
