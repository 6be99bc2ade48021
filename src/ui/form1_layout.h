// The main window's layout as a function of its size, its two arrangements (the main screen and the
// internal viewer), its close request, and the binding of the handlers this folder owns.
#pragma once
#include <exception>
#include <functional>

namespace Form1 {

// Lays every control out for the window's outer size (the window's resize event).
void Form_Resize();
// The viewer arrangement: the viewer box fills the window, the run controls are hidden.
void PrepareTheScreenToShowAFile();
// The main arrangement, back at the reference size and centred.
void mnuReturnToMainMenu_Click();
// The close request: runs the exit sequence and does not cancel the request.
bool Form_QueryUnload();

// Closes the Hasse window when it is open; bound by the Hasse window's folder.
extern std::function<void()> UnloadHasseWindow;

// What an event handler's unhandled fault comes to: a "Program error" message, then the run
// buttons enabled and the run's result files closed.
void HandlerFault(const std::exception& e);

// Binds the window's events and the handlers of this folder (after ResetControls).
void ConnectHandlers();

}  // namespace Form1
