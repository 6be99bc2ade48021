// The Help menu: the two manuals, opened by outside programs, and the about box. The procedures
// themselves are declared in core/form1_services.h, where the learner windows find them.
#pragma once
#include <string>

#include "core/form1_services.h"

namespace Form1 {

// The full paths of the two manuals in ProgramFolder.
std::string PdfManualPath();
std::string WordManualPath();

void ConnectHelpHandlers();

}  // namespace Form1
