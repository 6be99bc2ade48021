// Where the outside programs are: read once at start-up from the file beside the program.
#pragma once

namespace Form1 {

inline constexpr const char* kSoftwareLocationsName = "MarlixAuxiliarySoftwareLocations.txt";

// Fills WordProcessorLocation, SpreadsheetLocation, GraphicsProgramLocation and DotLocation;
// DotLocation falls back to the dot found on the PATH.
void ReadSoftwareLocations();

}  // namespace Form1
