// The Qt save dialog: a name typed without its suffix is asked about as the file it will replace.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/qt/qt_platform.h"
#include "qt/qt_fixture.h"

namespace {

using ReviewSaveDialog = qt_test::QtTest;

TEST_F(ReviewSaveDialog, ANameWithoutSuffixAsksBeforeReplacingTheFileOfThatSuffix) {
  WriteFile("French2.txt", "the user's own data\r\n");
  bool asked = false;
  // Type the bare name and accept; answer No to a replace question; then give up the dialog.
  QTimer::singleShot(200, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QTimer::singleShot(200, dialog, [&, dialog] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        asked = true;
        box->button(QMessageBox::No)->click();
      }
      QTimer::singleShot(100, dialog, [dialog] { dialog->reject(); });
    });
    // Typed into the name box, as the user would.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText("French2");
    static_cast<QDialog*>(dialog)->accept();
  });
  platform::FileDialog d;
  d.Filter = "Ranker files (*.in)|*.in|Backup files (*.bak)|*.bak";
  d.InitDir = Dir();
  d.FileName = "French.txt";
  d.DefaultExt = ".txt";
  EXPECT_FALSE(platform::ShowSave(d));
  EXPECT_TRUE(asked);
  EXPECT_EQ(ReadFile(Path("French2.txt")), "the user's own data\r\n");
}

}  // namespace
