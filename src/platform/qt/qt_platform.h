// The Qt platform: windows of the control model drawn as Qt widgets, message boxes, file dialogs,
// the yield and the screen's size. Install once, after the QApplication exists.
#pragma once
#include <QWidget>

#include "platform/controls.h"

namespace platform::qt {

void InstallQtPlatform();

// The Qt window that draws a model window (created when first shown), or nullptr.
QWidget* WidgetOfWindow(const Window& window);
// The widget that draws a control (or a menu item's QAction as a QObject), or nullptr.
QObject* ObjectOfControl(const Control& control);

// Brings every drawn widget in step with the model (after handlers and at every yield).
void SyncAllWindows();

}  // namespace platform::qt
