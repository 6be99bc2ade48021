// Tests with Qt running (offscreen) as the platform, and the main window shown with it.
#pragma once
#include <QApplication>
#include <optional>
#include <string>

#include "core/form1_controls.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_platform.h"
#include "support/fixture.h"
#include "ui/form1_layout.h"

namespace qt_test {

// A GIF picture two pixels wide and one high.
inline std::string TinyGif() {
  static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x01, 0x00, 0x80, 0x00,
                                      0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04, 0x00, 0x00,
                                      0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00,
                                      0x00, 0x02, 0x02, 0x44, 0x0a, 0x00, 0x3b};
  return std::string(reinterpret_cast<const char*>(gif), sizeof gif);
}

class QtTest : public testing_support::MarlixTest {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
  void SetUp() override {
    MarlixTest::SetUp();
    platform::qt::InstallQtPlatform();
  }
};

// The main window at its design size on a large screen: the first display lays it out.
class QtWindowTest : public QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    scripted.emplace();  // scripted message boxes stand in for Qt's
    platform::Screen() = {28800, 16200};
    Form1::ConnectHandlers();
    Form1::Form.Show();
  }
  void TearDown() override {
    if (Form1::Form.Loaded) Form1::Form.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MarlixTest::TearDown();
  }
  std::optional<platform::ScriptedMessageBoxes> scripted;
};

}  // namespace qt_test
