// The tab-delimited input format (".txt").
#pragma once
#include <string>

#include "core/tableau_data.h"

namespace Form1 {

// Fills TableauData from InputFilePath & FileName & FileSuffix; False after a message.
bool DigestTabDelimitedTextFile(std::string& FileName, std::string& FileSuffix);
// True when cells 1 and 2 of the file's second line are both non-empty: then there is no row of
// short names and that line is data.
bool SecondRowIsViolations(const Array1<std::string>& SecondRow);

}  // namespace Form1
