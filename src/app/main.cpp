#include <QApplication>
#include <QDir>
#include <cstdlib>

#include "core/form1_controls.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/folders.h"
#include "platform/qt/qt_platform.h"
#include "startup/current_file.h"
#include "startup/startup.h"
#include "ui/form1_layout.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::qt::InstallQtPlatform();
#ifdef MARLIX_BUILD_DATA_DIR
  // Run from the build tree: the build's data folder, which holds the manuals too. A copy of the
  // program installed elsewhere keeps its own.
  const char* env = std::getenv("MARLIX_DATA_DIR");
  if ((!env || !*env) && QDir(QCoreApplication::applicationDirPath()) == QDir(MARLIX_BUILD_DIR))
    platform::folders::SetProgramFolder(MARLIX_BUILD_DATA_DIR);
#endif

  Form1::ResetControls();
  Form1::ConnectHandlers();
  Form1::Form_Load(Form1::CommandLineFromArguments(argc, argv));
  platform::DisableUnconnected(Form1::Form);

  Form1::Form.Show();
  return app.exec();
}
