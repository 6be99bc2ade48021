// The settings file: the user's choices kept from one run of the program to the next.
#pragma once
#include <string>

namespace Module1 {
// "yes" or "no".
std::string YesOrNo(const bool& value);
}  // namespace Module1

namespace Form1 {

inline constexpr const char* kSettingsName = "MarlixRememberUserChoices.txt";
inline constexpr const char* kDefaultSettingsName = "DefaultSettings.ini";

// Applies SafePlace's settings file (copied from ProgramFolder when missing) to the main window's
// controls and the program-wide settings; a key the file lacks leaves its setting as it was.
void ReadMarlixIni();
// Writes the settings file from the controls and settings as they stand.
void SaveUserChoices();

}  // namespace Form1
