// The dialog that sets the shading colour of HTML tableaux, as a darkness from 1 to 100 or as a
// colour code typed in directly.
#pragma once
#include <string>

#include "platform/controls.h"

namespace frmHTMLOptions {

extern platform::Window Form;
extern platform::Label lblGrayness, lblColorCode;
extern platform::TextBox txtGrayness, txtHTMLColorCode;
extern platform::CommandButton cmdSaveAndExit, cmdExitOnly;

inline constexpr long kWhite = 0xFFFFFF, kGray = 0xE0E0E0;

// Shows the dialog without blocking the main window, loading it first when it is not loaded.
void Main();

void Form_Load();
void txtGrayness_Change();
void txtHTMLColorCode_Change();
void cmdSaveAndExit_Click();
void cmdExitOnly_Click();

// True, after its own message, when the darkness text is not a whole number from 1 to 100.
bool BadPercentage(std::string& text);
// True when the text is not six characters 0-9 or A-F (blanks after it allowed, none before).
bool BadColorCode(std::string& text);
// The grey for a darkness from 1 (white, FFFFFF) to 100 (020202).
std::string ColorCodeForGrayness(std::string& text);

// Unloads the dialog and puts its controls back to their design state.
void Reset();

}  // namespace frmHTMLOptions
