// The learner windows, the about box, the Hasse window and the printing window as a keyboard and a
// screen reader meet them: every control shown whole, reached by Tab and named.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <vector>

#include "core/form1_controls.h"
#include "core/state.h"
#include "gla/window.h"
#include "maxent/maxent_window.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/twips.h"
#include "qt/qt_fixture.h"
#include "startup/current_file.h"
#include "gla/initial_rankings.h"
#include "ui/about_box.h"
#include "ui/draft_printing.h"
#include "ui/hasse_window.h"

namespace {

class QtNewWindows : public qt_test::QtWindowTest {
 protected:
  void TearDown() override {
    GLA::Reset();
    MyMaxEnt::Reset();
    frmAboutMarlix::Reset();
    frmPrinting::Reset();
    frmInitialRankings::Reset();
    frmHasse::Reset();
    QtWindowTest::TearDown();
  }
  QMainWindow* Open(platform::Window& w) {
    QApplication::processEvents();
    return qobject_cast<QMainWindow*>(platform::qt::WidgetOfWindow(w));
  }
  void Rank(platform::OptionButton& algorithm) {
    WriteFile("Tiny.txt", "\t\t\tNoCoda\tMax-IO\r\n\t\t\tNoCoda\tMax\r\npat\tpat\t3\t1\t0\r\n\tpa\t1\t0\t1\r\n");
    Form1::LetWindowsDictateTheFile(Path("Tiny.txt"));
    Module1::InputFileDigested = false;
    algorithm.SetValue(true);
    Form1::cmdRank.DoClick();
  }
  // The names a screen reader gives the window's text boxes, in the order Tab reaches them, and the
  // controls that are cut off by the window's edge.
  static std::vector<std::string> BoxNames(QMainWindow* window) {
    std::vector<std::string> names;
    for (QLineEdit* e : window->centralWidget()->findChildren<QLineEdit*>())
      if (e->isVisible()) names.push_back(QAccessible::queryAccessibleInterface(e)->text(QAccessible::Name).toStdString());
    return names;
  }
  static std::vector<std::string> CutOff(QMainWindow* window) {
    QWidget* central = window->centralWidget();
    std::vector<std::string> cut;
    for (QWidget* w : central->findChildren<QWidget*>())
      // The rules under the menu bar run the window's whole width by design.
      if (w->isVisible() && !w->objectName().startsWith("Line") &&
          !central->rect().contains(QRect(w->mapTo(central, QPoint(0, 0)), w->size())))
        cut.push_back(w->objectName().toStdString());
    return cut;
  }
  // The labels whose text does not fit in them as they are drawn.
  static std::vector<std::string> ClippedLabels(QMainWindow* window) {
    std::vector<std::string> clipped;
    for (QLabel* l : window->centralWidget()->findChildren<QLabel*>()) {
      if (!l->isVisible() || l->text().isEmpty()) continue;
      const QRect room = l->contentsRect();
      const QRect needed = l->fontMetrics().boundingRect(room.left(), room.top(), room.width(), 100000,
                                                         l->wordWrap() ? Qt::TextWordWrap : 0, l->text());
      if (needed.width() > room.width() || needed.height() > room.height())
        clipped.push_back(l->objectName().toStdString());
    }
    return clipped;
  }
  // The menu bar's items that are not on the bar itself (behind its overflow arrow).
  static std::vector<std::string> OffTheBar(QMainWindow* window) {
    std::vector<std::string> off;
    QMenuBar* bar = window->menuBar();
    for (QAction* a : bar->actions()) {
      const QRect r = bar->actionGeometry(a);
      if (a->isVisible() && (r.isEmpty() || !bar->rect().contains(r))) off.push_back(a->text().toStdString());
    }
    return off;
  }
  // The controls Tab reaches, from the window's first one round to it again.
  static std::vector<std::string> TabOrder(QMainWindow* window) {
    std::vector<std::string> order;
    QWidget* first = nullptr;
    for (QWidget* w = window->centralWidget()->nextInFocusChain(); w != first && order.size() < 40;
         w = w->nextInFocusChain()) {
      if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->window() != window) continue;
      if (!first) first = w;
      order.push_back(w->objectName().toStdString());
    }
    return order;
  }
};

using Names = std::vector<std::string>;

TEST_F(QtNewWindows, TheGLAWindowShowsItsButtonsWholeAndNamesItsBoxes) {
  Rank(Form1::optGLA);
  QMainWindow* window = Open(GLA::Form);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CutOff(window), Names{});
  // The extra parentheses are needed: the preprocessor would take the commas inside the braces as
  // separators between macro arguments.
  EXPECT_EQ(BoxNames(window), (Names{"Number of times to go through forms", "Initial  plasticity", "Final  plasticity",
                                     "Number of times to test grammar"}));
  EXPECT_EQ(TabOrder(window), (Names{"txtNumberOfCycles", "txtUpperPlasticity", "txtLowerPlasticity",
                                     "txtTimesToTestGrammar", "cmdExit", "cmdRun"}));
}

TEST_F(QtNewWindows, TheMaxEntWindowNamesEachBoxByItsOwnLabel) {
  Rank(Form1::optMaximumEntropy);
  QMainWindow* window = Open(MyMaxEnt::Form);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CutOff(window), Names{});
  EXPECT_EQ(BoxNames(window),
            (Names{"Number of iteration: more is more accurate",
                   "Report results to this many decimal places (blank = full report)", "Minimum", "Maximum"}));
  // Here the two buttons come before the boxes, while in the GLA window they come after them.
  EXPECT_EQ(TabOrder(window), (Names{"cmdRun", "cmdExit", "txtPrecision", "txtDecimalPlaces", "txtWeightMinimum",
                                     "txtWeightMaximum"}));
}

TEST_F(QtNewWindows, TheAboutBoxAndThePrintingWindowShowEveryControlWhole) {
  Form1::mnuAboutMarlix.DoClick();
  QMainWindow* about = Open(frmAboutMarlix::Form);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(CutOff(about), Names{});
  Form1::mnuDraftPrint.DoClick();
  QMainWindow* printing = Open(frmPrinting::Form);
  ASSERT_NE(printing, nullptr);
  EXPECT_EQ(CutOff(printing), Names{});
  // The expected name is read from the label itself, so a new caption needs no change here. The
  // list also says that the window shows just one text box.
  EXPECT_EQ(BoxNames(printing), Names{frmPrinting::lblReduction.Caption});
}

TEST_F(QtNewWindows, EscapeClosesTheAboutBoxAndThePrintingWindow) {
  // The key goes straight to the window given, so the test does not depend on which widget has the
  // focus.
  auto escape = [](QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  };
  Form1::mnuAboutMarlix.DoClick();
  ASSERT_NE(Open(frmAboutMarlix::Form), nullptr);
  escape(Open(frmAboutMarlix::Form));
  // The model's flag is asked instead of the widget, which may be gone once the window has closed.
  EXPECT_FALSE(frmAboutMarlix::Form.Loaded);
  Form1::mnuDraftPrint.DoClick();
  ASSERT_NE(Open(frmPrinting::Form), nullptr);
  escape(Open(frmPrinting::Form));
  EXPECT_FALSE(frmPrinting::Form.Loaded);
}

TEST_F(QtNewWindows, WindowsGrowToHoldTheirTextsAndMenus) {
  Rank(Form1::optGLA);
  ASSERT_NE(Open(GLA::Form), nullptr);
  GLA::mnuSpecifySeparateMarkFaithInitialRankings.DoClick();
  QMainWindow* rankings = Open(frmInitialRankings::Form);
  ASSERT_NE(rankings, nullptr);
  EXPECT_EQ(ClippedLabels(rankings), Names{});
  EXPECT_EQ(CutOff(rankings), Names{});
  frmInitialRankings::cmdCancel.DoClick();
  GLA::cmdExit.DoClick();

  // A picture narrower than the window's menus, as a small grammar's diagram is.
  WriteFile(Module1::OutputFolder + "TinyHasse.gif", qt_test::TinyGif());
  WriteFile("dot", "");
  Module1::DotLocation = Path("dot");
  Module1::HasseDiagramMade = true;
  Form1::mnuViewHasseDiagram.DoClick();
  QMainWindow* hasse = Open(frmHasse::Form);
  ASSERT_NE(hasse, nullptr);
  EXPECT_EQ(OffTheBar(hasse), Names{});
  // The window is placed against the screen's right edge, and stays on the screen as it grows.
  EXPECT_LE(hasse->x() + hasse->width(), platform::qt::ToPixels(platform::Screen().Width));
}

}  // namespace
