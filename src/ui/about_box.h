// The about box: what the program is, how to cite it, and on request whom it thanks.
#pragma once
#include <string>

#include "platform/controls.h"

namespace frmAboutMarlix {

extern platform::Window Form;
extern platform::Label Label1;
extern platform::CommandButton cmdAcknowledgements, cmdOK;
extern platform::PictureBox Picture1;

// The text of Label1.
std::string Description();
// The program's icon in ProgramFolder, shown in Picture1.
std::string IconPath();
// The text of the acknowledgements box.
std::string Acknowledgements();

// Shows the box without blocking any window; a box already shown only comes to the front.
void Main();

void Form_Load();
void cmdAcknowledgements_Click();
void cmdOK_Click();
void Picture1_Click();

// Unloads the box and puts its controls back to their design state.
void Reset();

}  // namespace frmAboutMarlix
