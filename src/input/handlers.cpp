/*
 * Assigns the functions for editing and saving the input file to the Click members of their menu
 * items.
 */
#include "input/handlers.h"

#include "core/form1_controls.h"
#include "input/edit_current_file.h"
#include "input/keyword.h"
#include "input/praat.h"
#include "input/tab_copies.h"

namespace Form1 {

void ConnectInputHandlers() {
  mnuEditCurrentFile.Click = mnuEditCurrentFile_Click;
  mnuSaveAsTxt.Click = mnuSaveAsTxt_Click;
  mnuSaveAsIn.Click = mnuSaveAsIn_Click;
  mnuSaveAsPraat.Click = mnuSaveAsPraat_Click;
}

}  // namespace Form1
