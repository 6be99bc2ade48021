// The main window drawn with Qt (offscreen): its captions after the first layout, clicks reaching
// the model's handlers, and model changes reaching the widgets.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <chrono>
#include <optional>
#include <thread>

#include "core/form1_controls.h"
#include "core/state.h"
#include "platform/events.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/twips.h"
#include "qt/qt_fixture.h"
#include "ui/form1_layout.h"
#include "ui/about_box.h"
#include "ui/hasse_window.h"
#include "ui/html_options.h"

namespace {

using namespace Form1;

// A key pressed on a widget, as the keyboard would send it.
void Key(QWidget* w, int key, const QString& text = {}) {
  // The events live on the stack and sendEvent delivers them before it returns, so a test can
  // check the result on its next line. The text argument carries the character to insert: a line
  // edit needs it for typing, while Enter and Escape work from the key code with the text left
  // empty.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// The controls are namespace-level objects of the model and not members here, so tests change them
// directly and look up their Qt counterparts through Widget and Action. The base class has already
// connected the handlers and shown the main window when a test body starts.
class QtMainWindow : public qt_test::QtWindowTest {
 protected:
  void TearDown() override {
    // The main window goes first, then the windows a test may have opened. The base TearDown
    // checks Loaded again, so unloading here does not unload twice, and it then delivers the
    // deferred deletions of the widgets.
    if (Form.Loaded) Form.Unload();
    frmHTMLOptions::Reset();
    frmAboutMarlix::Reset();
    frmHasse::Reset();
    QtWindowTest::TearDown();
  }
  template <class W>
  W* Widget(const platform::Control& c) {
    // The cast gives null when the control is drawn as some other class, so the type named in each
    // call is part of what is tested.
    return qobject_cast<W*>(platform::qt::ObjectOfControl(c));
  }
  // Menu items are drawn as actions, which are QObjects but not widgets, so they get a lookup of
  // their own beside Widget.
  QAction* Action(const platform::MenuItem& m) { return qobject_cast<QAction*>(platform::qt::ObjectOfControl(m)); }
};

TEST_F(QtMainWindow, FirstLayoutShowsTheLongCaptions) {
  auto* window = qobject_cast<QMainWindow*>(platform::qt::WidgetOfWindow(Form));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Marlix 2.3");
  EXPECT_EQ(Widget<QGroupBox>(frmArguments)->title(), "Ranking Argumentation");
  EXPECT_EQ(Widget<QGroupBox>(Frame2)->title(), "Options for crowded tableaux");
  EXPECT_EQ(Widget<QGroupBox>(Frame3)->title(), "Choose Ranking Algorithm");
  // The table holds pointers, so each row reads the live control and not a copy of it.
  const std::vector<std::pair<platform::Control*, QString>> checks{
      {&chkMiniTableaux, "Include Illustrative Minitableaux"},
      {&chkDetailedArguments, "Show details of argumentation"},
      {&chkMostInformativeBasis, "Prefer few, bundled arguments"},
      {&chkArguerOn, "Include ranking arguments"},
      {&chkDiagnosticTableaux, "Diagnostics if ranking fails"}};
  for (const auto& [c, text] : checks) EXPECT_EQ(Widget<QCheckBox>(*c)->text(), text);
  const std::vector<std::pair<platform::Control*, QString>> options{
      {&optNeverSwitchAxes, "Never switch axes"}, {&optSwitchSomeAxes, "Switch axes where needed"},
      {&optSwitchAll, "Switch axes for all tableaux"}, {&optBiasedConstraintDemotion, "Biased Constraint Demotion"},
      {&optFaithfulnessLow, "Low Faithfulness CD"}, {&optGLA, "Gradual Learning Algorithm"},
      {&optConstraintDemotion, "Constraint Demotion"}, {&optMaximumEntropy, "Maximum Entropy"}};
  for (const auto& [c, text] : options) EXPECT_EQ(Widget<QRadioButton>(*c)->text(), text);
  EXPECT_TRUE(Widget<QRadioButton>(optMaximumEntropy)->isChecked());
  EXPECT_EQ(Widget<QLabel>(lblProgressWindow)->text(), "(This window will show progress while the program runs.)");
  EXPECT_EQ(Widget<QPushButton>(cmdRank)->text(), "Compute ranking");
  EXPECT_EQ(Widget<QPushButton>(cmdRank)->font().pointSizeF(), 9);
  // isHidden tells whether this widget itself was hidden, whatever its parents do. At the design
  // width the button is present; the narrow layout in ResizingTheQtWindowLaysOutAgain takes it
  // away.
  EXPECT_FALSE(Widget<QPushButton>(cmdIdentifyGLA)->isHidden());
  // Position and size are converted one by one, as the drawing must do. Converting the right edge
  // and subtracting the left could differ by a pixel through rounding.
  EXPECT_EQ(Widget<QPushButton>(cmdRank)->geometry(),
            QRect(platform::qt::ToPixels(cmdRank.Left), platform::qt::ToPixels(cmdRank.Top),
                  platform::qt::ToPixels(cmdRank.Width), platform::qt::ToPixels(cmdRank.Height)));
  // The menu bar, its menus and a hidden item.
  QStringList menus;
  // Menus hidden in the model still have an action on the bar, so they are skipped; the comparison
  // then covers both the captions and their order.
  for (QAction* a : window->menuBar()->actions())
    if (a->isVisible()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&View", "&Print", "&Factorial Typology", "&A Priori Rankings",
                                "&Hasse", "&Options", "&HTML", "Hel&p"}));
  // This item belongs to Biased Constraint Demotion, and Maximum Entropy is selected at the start.
  // ClicksRunTheModelsHandlers sees it appear once that algorithm is chosen.
  EXPECT_FALSE(Action(mnuSpecificBCD)->isVisible());
  EXPECT_TRUE(Action(mnuSortCandidatesByHarmony)->isChecked());
  EXPECT_EQ(Action(mnuExitWithoutSaving)->shortcut(), QKeySequence("Ctrl+X"));
  EXPECT_TRUE(Action(mnuSepFile)->isSeparator());
}

TEST_F(QtMainWindow, ClicksRunTheModelsHandlers) {
  int ranks = 0;
  // Assigning Click replaces the handler the control had, so the button counts here and no ranking
  // is run.
  cmdRank.Click = [&] { ++ranks; };
  Widget<QPushButton>(cmdRank)->click();
  EXPECT_EQ(ranks, 1);

  // Enter answers the default button, Escape the cancel button.
  int exits = 0;
  cmdExit.Click = [&] { ++exits; };
  auto* window = platform::qt::WidgetOfWindow(Form);
  auto* check = Widget<QCheckBox>(chkDiagnosticTableaux);
  Key(check, Qt::Key_Return);  // a check box passes Enter on to its window
  // The count carries on from the click above: one for the button, one for Enter.
  EXPECT_EQ(ranks, 2);
  Key(window, Qt::Key_Escape);
  EXPECT_EQ(exits, 1);

  // The box starts ticked, so one click takes the model's value from 1 to 0. Its handler then
  // hides the minitableaux option, which has no use without ranking arguments.
  Widget<QCheckBox>(chkArguerOn)->click();
  EXPECT_EQ(chkArguerOn.Value(), 0);
  EXPECT_TRUE(Widget<QCheckBox>(chkMiniTableaux)->isHidden());
  EXPECT_FALSE(Widget<QCheckBox>(chkArguerOn)->isChecked());

  // One click has to travel both ways: the widget tells the model, the model deselects the other
  // algorithm, and that change comes back to the other widget. Both sides are checked because
  // either could lag behind.
  Widget<QRadioButton>(optBiasedConstraintDemotion)->click();
  EXPECT_TRUE(optBiasedConstraintDemotion.Value());
  EXPECT_FALSE(optMaximumEntropy.Value());
  EXPECT_FALSE(Widget<QRadioButton>(optMaximumEntropy)->isChecked());
  EXPECT_TRUE(Action(mnuSpecificBCD)->isVisible());
  // A click on the selected button keeps it selected.
  Widget<QRadioButton>(optBiasedConstraintDemotion)->click();
  EXPECT_TRUE(Widget<QRadioButton>(optBiasedConstraintDemotion)->isChecked());

  Action(mnuSmallCaps)->trigger();
  EXPECT_TRUE(mnuSmallCaps.Checked());
  EXPECT_TRUE(Action(mnuSmallCaps)->isChecked());
  EXPECT_EQ(Module1::SmallCapsStart, "\\cs");
}

// Assistive tools act through the accessibility interface, not the mouse. Qt's toggle action
// changes the checked state without emitting clicked, so a model that listened for clicks alone
// would miss it; the press action does go through a click.
TEST_F(QtMainWindow, AssistiveToolsChangeTheModelAndHearTheRightRoles) {
  auto accessible = [&](const platform::Control& c) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(platform::qt::ObjectOfControl(c));
    // ASSERT_NE cannot be used here, since it returns void and this lambda returns a pointer.
    EXPECT_NE(i, nullptr);
    EXPECT_NE(i->actionInterface(), nullptr);
    return i;
  };
  // The five algorithms and the three axis options are separate groups: choosing an algorithm
  // further down leaves optSwitchAll selected.
  for (platform::OptionButton* o : {&optConstraintDemotion, &optGLA, &optFaithfulnessLow,
                                    &optBiasedConstraintDemotion, &optMaximumEntropy, &optSwitchAll,
                                    &optSwitchSomeAxes, &optNeverSwitchAxes})
    EXPECT_EQ(accessible(*o)->role(), QAccessible::RadioButton) << o->Name;
  EXPECT_EQ(accessible(chkDiagnosticTableaux)->role(), QAccessible::CheckBox);

  // A switch device's toggle, as AT-SPI sends it.
  ASSERT_EQ(chkDiagnosticTableaux.Value(), 1);
  accessible(chkDiagnosticTableaux)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(chkDiagnosticTableaux.Value(), 0);
  EXPECT_FALSE(Widget<QCheckBox>(chkDiagnosticTableaux)->isChecked());

  int lowFaithfulness = 0;
  optFaithfulnessLow.Click = [&] { ++lowFaithfulness; };
  accessible(optFaithfulnessLow)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(optFaithfulnessLow.Value());
  EXPECT_FALSE(optConstraintDemotion.Value());
  // Exactly one: the toggle must run the handler, and the deselecting and redrawing that follow
  // must not run it again.
  EXPECT_EQ(lowFaithfulness, 1);
  EXPECT_TRUE(Widget<QRadioButton>(optFaithfulnessLow)->isChecked());
  EXPECT_FALSE(Widget<QRadioButton>(optConstraintDemotion)->isChecked());
  // Toggling the selected button leaves it selected, on the screen as in the model.
  accessible(optFaithfulnessLow)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(optFaithfulnessLow.Value());
  EXPECT_TRUE(Widget<QRadioButton>(optFaithfulnessLow)->isChecked());
  // The model can still select none of a group; the screen follows.
  optFaithfulnessLow.SetValue(false);
  // Qt by itself ignores setChecked(false) on the checked button of an exclusive group, so the
  // drawing code needs special handling to show a group with nothing selected.
  EXPECT_FALSE(Widget<QRadioButton>(optFaithfulnessLow)->isChecked());

  // Press is a click; it reaches the model once the click's animation has run.
  ASSERT_TRUE(optSwitchAll.Value());
  accessible(optNeverSwitchAxes)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // The click's release comes from a timer, which fires only while events are processed. The loop
  // ends as soon as the model changes and gives up after 50 rounds of 10 ms, about half a second,
  // leaving the expectations below to fail.
  for (int i = 0; i < 50 && !optNeverSwitchAxes.Value(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    QApplication::processEvents();
  }
  EXPECT_TRUE(optNeverSwitchAxes.Value());
  EXPECT_FALSE(optSwitchAll.Value());
  EXPECT_FALSE(Widget<QRadioButton>(optSwitchAll)->isChecked());
}

TEST_F(QtMainWindow, ModelChangesReachTheWidgets) {
  // The setters redraw at once: no events are processed between a change and its check.
  lblProgressWindow.SetCaption("Ready");
  EXPECT_EQ(Widget<QLabel>(lblProgressWindow)->text(), "Ready");
  optGLA.SetValue(true);
  EXPECT_TRUE(Widget<QRadioButton>(optGLA)->isChecked());
  EXPECT_FALSE(Widget<QRadioButton>(optMaximumEntropy)->isChecked());
  cmdRank.SetEnabled(false);
  EXPECT_FALSE(Widget<QPushButton>(cmdRank)->isEnabled());
  mnuReload.SetCaption("Reload Ilokano.txt");
  mnuReload.SetVisible(true);
  EXPECT_EQ(Action(mnuReload)->text(), "Reload Ilokano.txt");
  EXPECT_TRUE(Action(mnuReload)->isVisible());
  // A field set without its setter shows at a yield (at most every 50 ms).
  cmdFacType.Enabled = false;
  // Waiting 60 ms puts the last refresh more than 50 ms back, so the next yield is not skipped by
  // that limit.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  platform::DoEvents();
  EXPECT_FALSE(Widget<QPushButton>(cmdFacType)->isEnabled());
}

TEST_F(QtMainWindow, ResizingTheQtWindowLaysOutAgain) {
  auto* window = platform::qt::WidgetOfWindow(Form);
  // The model's width and height include the frame and title bar, while Qt's resize sets the area
  // inside them, so the non-client part is taken off first.
  window->resize(platform::qt::ToPixels(9000 - platform::qt::kNonClientWidth),
                 platform::qt::ToPixels(kReferenceHeight - platform::qt::kNonClientHeight));
  QCoreApplication::processEvents();
  // The width has been rounded to whole pixels and converted back. At 96 dots per inch a pixel is
  // 15 twips, so a tolerance of 20 allows for one pixel.
  EXPECT_NEAR(Form.Width, 9000, 20);
  EXPECT_EQ(optGLA.Caption, "GLA");
  EXPECT_EQ(Widget<QRadioButton>(optGLA)->text(), "GLA");
  EXPECT_TRUE(Widget<QPushButton>(cmdIdentifyGLA)->isHidden());
}

TEST_F(QtMainWindow, BackFromAResultTheMainWindowIsAsWideAsBefore) {
  auto* window = platform::qt::WidgetOfWindow(Form);
  // Returning once before measuring puts the window in the same state as the later return, so the
  // two widths are comparable. SyncAllWindows draws the model's state at once, without waiting for
  // a yield.
  mnuReturnToMainMenu_Click();
  platform::qt::SyncAllWindows();
  const int width = window->width();
  PrepareTheScreenToShowAFile();
  platform::qt::SyncAllWindows();
  // The viewer's own menu item goes after the window is sized: the bar is measured without it.
  mnuReturnToMainMenu_Click();
  platform::qt::SyncAllWindows();
  EXPECT_EQ(window->width(), width);
}

TEST_F(QtMainWindow, AWindowTheUserMovedStaysWhereItWasPut) {
  auto* window = platform::qt::WidgetOfWindow(Form);
  window->move(123, 45);
  QCoreApplication::processEvents();
  // The next change the program makes redraws the window; it must not put it back.
  Form.Notify();
  EXPECT_EQ(window->pos(), QPoint(123, 45));
  EXPECT_EQ(Form.Left, platform::qt::ToTwips(123));
  // A place the program sets still moves it.
  Form.Left = platform::qt::ToTwips(300);
  Form.Notify();
  // Only Left was set, so the window moves across to 300 and keeps the 45 the user gave it.
  EXPECT_EQ(window->pos(), QPoint(300, 45));
}

TEST_F(QtMainWindow, HTMLOptionsDialogTypedIntoAndSaved) {
  Action(mnuHTMLOptions)->trigger();
  auto* grayness = Widget<QLineEdit>(frmHTMLOptions::txtGrayness);
  ASSERT_NE(grayness, nullptr);
  // With the old text selected, the first digit replaces it and the second is added, giving 95;
  // otherwise the digits would join what was there.
  grayness->selectAll();
  Key(grayness, Qt::Key_9, "9");
  Key(grayness, Qt::Key_5, "5");
  EXPECT_EQ(frmHTMLOptions::txtGrayness.Text, "95");
  EXPECT_EQ(frmHTMLOptions::txtGrayness.BackColor, frmHTMLOptions::kWhite);
  Widget<QPushButton>(frmHTMLOptions::cmdSaveAndExit)->click();
  // The three equal pairs make a grey: 0E is 14 out of 255 for red, green and blue alike.
  EXPECT_EQ(Module1::HtmlShadingColor, "0E0E0E");
  EXPECT_EQ(platform::qt::WidgetOfWindow(frmHTMLOptions::Form), nullptr);
}

TEST_F(QtMainWindow, AnyModelWindowIsDrawnWithItsImagesAndUnloadedAgain) {
  WriteFile("Hasse.gif", qt_test::TinyGif());
  // The window and its controls are locals that the renderer knows nothing about beforehand. The
  // window refers to the controls added to it, as the later change to picture shows, so they must
  // live as long as it is drawn.
  platform::Window w("frmPicture");
  platform::Image picture("imgHasse");
  platform::PictureBox box("picPrinted");
  platform::CommandButton ok("cmdOK");
  w.Width = 4000;
  w.Height = 3000;
  picture.Move(100, 100, 1500, 1500);
  box.Move(2000, 100, 1500, 1000);
  box.PrintedLines = {"Printed line"};
  ok.Caption = "OK";
  ok.Default = true;
  int clicks = 0;
  ok.Click = [&] { ++clicks; };
  w.Add(picture);
  w.Add(box);
  w.Add(ok);
  w.Show();
  auto* window = platform::qt::WidgetOfWindow(w);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Widget<QLabel>(picture)->pixmap().isNull());
  picture.Picture = Path("Hasse.gif");
  // Picture is a plain field, so assigning it draws nothing until Notify is called.
  picture.Notify();
  EXPECT_EQ(Widget<QLabel>(picture)->pixmap().size(), QSize(2, 1));
  // Each printed line ends with a line break, the last one included.
  EXPECT_EQ(Widget<QLabel>(box)->text(), "Printed line\n");
  Key(window, Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
  // The title-bar close of a window without a close request unloads it.
  window->close();
  EXPECT_FALSE(w.Loaded);
  EXPECT_EQ(platform::qt::WidgetOfWindow(w), nullptr);
  // Widgets set for deferred deletion are removed now, while the model objects declared in this
  // test still exist.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(QtMainWindow, AboutBoxIsWhiteAndAClickOnItsPictureClosesIt) {
  Action(mnuAboutMarlix)->trigger();
  auto* window = qobject_cast<QMainWindow*>(platform::qt::WidgetOfWindow(frmAboutMarlix::Form));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Marlix 2.3.2");
  window->grab();  // styles are applied when the window is drawn
  EXPECT_EQ(window->centralWidget()->palette().color(window->centralWidget()->backgroundRole()), QColor(Qt::white));
  EXPECT_TRUE(Widget<QLabel>(frmAboutMarlix::Label1)->text().startsWith("Marlix 2.3.2 is a workbench"));
  QLabel* picture = Widget<QLabel>(frmAboutMarlix::Picture1);
  // A label has no click method, so the press and release are built by hand. The last button
  // argument is the state after the event: left held for the press, none for the release.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), picture->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(picture, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), picture->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(picture, &release);
  EXPECT_FALSE(frmAboutMarlix::Form.Loaded);
  // The click closes the window while its own label is still handling the event, so the widgets
  // are deleted here, after both events have returned.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(QtMainWindow, HasseWindowShowsThePictureAndFitsIt) {
  // The viewer finds its picture from the output folder and the file name, so these must agree
  // with the TinyHasse.gif written below.
  Module1::OutputFolder = Dir();
  Module1::FileName = "Tiny";
  WriteFile("TinyHasse.gif", qt_test::TinyGif());
  // An empty file is enough to give DotLocation a path that exists; the picture itself is already
  // written.
  WriteFile("dot", "");
  Module1::DotLocation = Path("dot");
  Module1::HasseDiagramMade = true;
  Action(mnuViewHasseDiagram)->trigger();
  auto* window = qobject_cast<QMainWindow*>(platform::qt::WidgetOfWindow(frmHasse::Form));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Marlix 2.3.2 - Hasse Diagram");
  QStringList menus;
  for (QAction* a : window->menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"&View", "&Close this window", "E&xit Marlix"}));
  auto* picture = Widget<QLabel>(frmHasse::imgHasse);
  EXPECT_EQ(picture->pixmap().size(), QSize(2, 1));
  // The picture opens at its own size. Shrinking turns on scaling to the label and swaps the two
  // menu items, so the one offered is the one that would change something.
  EXPECT_FALSE(picture->hasScaledContents());
  Action(frmHasse::mnuShrink)->trigger();
  EXPECT_TRUE(picture->hasScaledContents());
  EXPECT_FALSE(Action(frmHasse::mnuShrink)->isVisible());
  EXPECT_TRUE(Action(frmHasse::mnuOriginalSize)->isVisible());
  Action(frmHasse::mnuClose)->trigger();
  EXPECT_EQ(platform::qt::WidgetOfWindow(frmHasse::Form), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
