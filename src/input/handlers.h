// Binds the main window's handlers that this folder owns (after Form1::ResetControls).
#pragma once

namespace Form1 {

void ConnectInputHandlers();

}  // namespace Form1
