#include <QApplication>

#include "core/form1_controls.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/qt/qt_platform.h"
#include "startup/current_file.h"
#include "startup/startup.h"
#include "ui/form1_layout.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::qt::InstallQtPlatform();

  Form1::ResetControls();
  Form1::ConnectHandlers();
  Form1::Form_Load(Form1::CommandLineFromArguments(argc, argv));
  platform::DisableUnconnected(Form1::Form);

  Form1::Form.Show();
  return app.exec();
}
