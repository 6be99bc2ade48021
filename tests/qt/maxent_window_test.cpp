// The Maximum Entropy window drawn with Qt (offscreen) and used as a user uses it: Maximum Entropy
// chosen, the ranking button clicked, the iteration box typed into, Run clicked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/form1_controls.h"
#include "core/state.h"
#include "maxent/maxent_window.h"
#include "platform/files.h"
#include "platform/qt/qt_platform.h"
#include "qt/qt_fixture.h"
#include "startup/current_file.h"

namespace {

// Runs a whole Maximum Entropy session through the widgets, from a small input file to the files
// written to the output folder. The clicks go to the Qt widgets, and the results are read from the
// model, the labels and the files. TearDown resets the MaxEnt window before the base fixture
// unloads the main one.
class QtMaxEntWindow : public qt_test::QtWindowTest {
 protected:
  void TearDown() override {
    MyMaxEnt::Reset();
    QtWindowTest::TearDown();
  }
  template <class W>
  W* Widget(const platform::Control& c) {
    return qobject_cast<W*>(platform::qt::ObjectOfControl(c));
  }
};

TEST_F(QtMaxEntWindow, RankingButtonThenRunWritesTheReport) {
  // One input with two candidates: pa, seen 3 times with no violation, and pat, seen once with one
  // violation of NoCoda.
  WriteFile("Tiny.txt", "\t\t\tNoCoda\r\n\t\t\tNoCoda\r\npat\tpa\t3\t\r\n\tpat\t1\t1\r\n");
  Form1::LetWindowsDictateTheFile(Path("Tiny.txt"));
  Widget<QRadioButton>(Form1::optMaximumEntropy)->click();
  Widget<QPushButton>(Form1::cmdRank)->click();
  ASSERT_NE(platform::qt::WidgetOfWindow(MyMaxEnt::Form), nullptr);
  EXPECT_EQ(platform::qt::WidgetOfWindow(MyMaxEnt::Form)->windowTitle(), "Marlix 2.3.2 - MaxEnt - Tiny.txt");
  auto* cycles = Widget<QLineEdit>(MyMaxEnt::txtPrecision);
  ASSERT_NE(cycles, nullptr);
  // Qt sends no textEdited signal for setText, so the box is emptied this way and filled by
  // insert.
  cycles->setText("");
  cycles->insert("400");  // as typed
  EXPECT_EQ(MyMaxEnt::txtPrecision.Text, "400");
  Widget<QPushButton>(MyMaxEnt::cmdRun)->click();
  EXPECT_EQ(platform::qt::WidgetOfWindow(MyMaxEnt::Form), nullptr);  // closed after the run
  EXPECT_EQ(Widget<QLabel>(Form1::lblProgressWindow)->text(), "I'm done.");
  EXPECT_TRUE(Widget<QPushButton>(Form1::cmdRank)->isEnabled());
  const std::string draft = ReadFile(Module1::OutputFolder + "TinyDraftOutput.txt");
  // The candidates stand 3 to 1 and differ by one violation, so e to the weight is 3 and the
  // weight is ln 3 = 1.0986, shown as 1.099.
  EXPECT_NE(draft.find("   1.099\tNoCoda"), std::string::npos);
  EXPECT_NE(draft.find("4. Tableaux"), std::string::npos);
  // Twelve characters are the name (6), the tab and " 1.09" (5); the later digits are left open.
  EXPECT_EQ(ReadFile(Module1::OutputFolder + "TinyMostRecentWeights.txt").substr(0, 12), "NoCoda\t 1.09");
}

}  // namespace
