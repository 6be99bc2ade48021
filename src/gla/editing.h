// Handing one of the GLA's own files (the initial values, the custom schedule) to the configured
// spreadsheet program.
#pragma once
#include <string>

namespace GLA {

// Starts the spreadsheet program of the software locations on the file, without waiting; False
// when none is configured or present.
bool OpenInSpreadsheet(const std::string& path);

}  // namespace GLA
