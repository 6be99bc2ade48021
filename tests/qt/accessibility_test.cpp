// The learner windows and the smaller windows as an assistive tool meets them: each control reports
// its role, and its toggle or press reaches the model as a click does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QRadioButton>
#include <chrono>
#include <thread>

#include "gla/initial_rankings.h"
#include "gla/window.h"
#include "maxent/maxent_window.h"
#include "platform/qt/qt_platform.h"
#include "qt/qt_fixture.h"
#include "ui/about_box.h"
#include "ui/draft_printing.h"

namespace {

// Drives controls through Qt's accessibility interfaces and checks that the platform model
// follows. A model control is first turned into its Qt object, whose interface gives the role and
// the actions. A press is delivered later, so Press keeps the event loop running until the
// caller's condition holds, while a toggle is checked straight after the call. The forms are
// objects shared with the rest of the program, so a test shows a form before it touches the
// controls and unloads it at the end.
class QtAssistiveTools : public qt_test::QtWindowTest {
 protected:
  static QAccessibleInterface* Accessible(const platform::Control& c) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(platform::qt::ObjectOfControl(c));
    EXPECT_NE(i, nullptr) << c.Name;
    if (i) EXPECT_NE(i->actionInterface(), nullptr) << c.Name;
    return i;
  }
  // Press animates the click first; the model hears it once that has run.
  static void Press(const platform::Control& c, const std::function<bool()>& heard) {
    Accessible(c)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Waits at most 50 rounds of 10 ms and stops as soon as the click is heard. A click that never
    // comes ends the loop too, so the caller's own expectation fails instead of the test hanging.
    for (int i = 0; i < 50 && !heard(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      QApplication::processEvents();
    }
  }
};

TEST_F(QtAssistiveTools, EveryButtonOfTheSmallerWindowsIsPressedThroughItsInterface) {
  struct Shown {
    platform::Window* form;
    void (*show)();
  };
  const std::vector<Shown> windows = {{&GLA::Form, [] { GLA::Form.Show(); }},
                                      {&MyMaxEnt::Form, [] { MyMaxEnt::Form.Show(); }},
                                      {&frmAboutMarlix::Form, frmAboutMarlix::Main},
                                      {&frmPrinting::Form, frmPrinting::Main},
                                      {&frmInitialRankings::Form, frmInitialRankings::Show}};
  for (const Shown& w : windows) {
    w.show();
    ASSERT_TRUE(w.form->Loaded) << w.form->Name;
    int buttons = 0;
    for (platform::Control* c : w.form->Controls) {
      auto* b = dynamic_cast<platform::CommandButton*>(c);
      // Controls holds every kind of control; the cast yields null for those that are not command
      // buttons.
      if (!b || !b->Visible) continue;
      ++buttons;
      EXPECT_EQ(Accessible(*b)->role(), QAccessible::Button) << b->Name;
      int clicks = 0;
      // The counter takes the place of the button's own handler, so pressing a Run or Exit button
      // neither starts work nor closes the form while its controls are being walked.
      b->Click = [&] { ++clicks; };
      Press(*b, [&] { return clicks > 0; });
      EXPECT_EQ(clicks, 1) << w.form->Name << " " << b->Name;
    }
    // Without this a form with no visible button would pass, as the loop would have checked
    // nothing.
    EXPECT_GT(buttons, 0) << w.form->Name;
    w.form->Unload();
  }
}

TEST_F(QtAssistiveTools, ThePrintingWindowsOrientationButtonsAreRadioButtonsThatReachTheModel) {
  frmPrinting::Main();
  for (platform::OptionButton* o : {&frmPrinting::optPortrait, &frmPrinting::optLandscape})
    EXPECT_EQ(Accessible(*o)->role(), QAccessible::RadioButton) << o->Name;
  // Portrait has to be selected first, or the change to landscape below would prove nothing.
  ASSERT_TRUE(frmPrinting::optPortrait.Value());
  Accessible(frmPrinting::optLandscape)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(frmPrinting::optLandscape.Value());
  EXPECT_FALSE(frmPrinting::optPortrait.Value());
  auto* portrait = qobject_cast<QRadioButton*>(platform::qt::ObjectOfControl(frmPrinting::optPortrait));
  ASSERT_NE(portrait, nullptr);
  // The model has already been checked; this looks at the widget, which has to lose its mark as
  // well.
  EXPECT_FALSE(portrait->isChecked());
  Press(frmPrinting::optPortrait, [] { return frmPrinting::optPortrait.Value(); });
  EXPECT_TRUE(frmPrinting::optPortrait.Value());
  EXPECT_FALSE(frmPrinting::optLandscape.Value());
  frmPrinting::Form.Unload();
}

}  // namespace
