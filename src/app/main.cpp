#include <QApplication>

#include "core/form1_controls.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/qt/qt_platform.h"
#include "ui/form1_layout.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::qt::InstallQtPlatform();

  Form1::ResetControls();
  Form1::ConnectHandlers();
  // Until the exit sequence is bound, Exit and the close box end the program.
  if (!Form1::cmdExit.Click) Form1::cmdExit.Click = [] { platform::EndProgram(); };
  platform::DisableUnconnected(Form1::Form);

  Form1::Form.CenterOnScreen();
  Form1::Form.Show();
  return app.exec();
}
