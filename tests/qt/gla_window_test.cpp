// The GLA window drawn with Qt (offscreen): opened by the ranking button, its Run button learning
// and the window closing when the run is done.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <tuple>

#include "core/form1_controls.h"
#include "core/state.h"
#include "gla/window.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/twips.h"
#include "qt/qt_fixture.h"
#include "startup/current_file.h"

namespace {

class QtGLAWindow : public qt_test::QtWindowTest {
 protected:
  void TearDown() override {
    GLA::Reset();
    QtWindowTest::TearDown();
  }
  template <class W>
  W* Widget(const platform::Control& c) {
    return qobject_cast<W*>(platform::qt::ObjectOfControl(c));
  }
};

TEST_F(QtGLAWindow, TheRankingButtonOpensItAndRunLearns) {
  WriteFile("Tiny.txt",
            "\t\t\tNoCoda\tMax-IO\r\n\t\t\tNoCoda\tMax\r\npat\tpat\t3\t1\t0\r\n\tpa\t1\t0\t1\r\n");
  Form1::LetWindowsDictateTheFile(Path("Tiny.txt"));
  Module1::InputFileDigested = false;
  Module1::NumberOfCycles = 1000;
  Module1::CyclesToTest = 100;
  Module1::InitialPlasticity = 2;
  Module1::FinalPlasticity = 0.002;
  Form1::optGLA.SetValue(true);
  Widget<QPushButton>(Form1::cmdRank)->click();

  auto* window = qobject_cast<QMainWindow*>(platform::qt::WidgetOfWindow(GLA::Form));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Marlix 2.3.2 - GLA - Tiny.txt");
  EXPECT_EQ(Widget<QLineEdit>(GLA::txtNumberOfCycles)->text(), "1000");
  EXPECT_EQ(Widget<QLabel>(GLA::Label1)->text(), "Number of times to go through forms");
  // The two rules under the menu bar, across the window: grey over white.
  for (auto [line, y, shade] : {std::tuple{&GLA::Line1, 50L, QPalette::Mid}, std::tuple{&GLA::Line2, 55L, QPalette::Base}}) {
    auto* rule = Widget<QWidget>(*line);
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(rule->isVisible());
    EXPECT_EQ(rule->geometry(), QRect(0, platform::qt::ToPixels(y), platform::qt::ToPixels(9000), 1));
    EXPECT_EQ(rule->palette().color(QPalette::Window), window->palette().color(shade));
  }
  // What a run prints into the progress box starts at its top left, as printed text does.
  ASSERT_NE(Widget<QLabel>(GLA::pctProgressWindow), nullptr);
  EXPECT_EQ(Widget<QLabel>(GLA::pctProgressWindow)->alignment(), Qt::AlignLeft | Qt::AlignTop);
  auto* run = Widget<QPushButton>(GLA::cmdRun);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->text(), "&Run GLA");
  run->click();
  EXPECT_EQ(platform::qt::WidgetOfWindow(GLA::Form), nullptr);
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "I'm done.");
}

}  // namespace
