// Captions that wrap within their control, as the main window draws them (offscreen): every line
// fits, nothing of the caption is lost, and the access key, the default role, the disabled look
// and clicks on the lower lines all still work.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "core/form1_controls.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/wrapped_caption.h"
#include "qt/qt_fixture.h"
#include "ui/form1_layout.h"

namespace {

using namespace Form1;
using platform::qt::CaptionLines;
using platform::qt::ShownCaption;

class WrappedCaptions : public qt_test::QtWindowTest {
 protected:
  static QWidget* Widget(const platform::Control& c) {
    return qobject_cast<QWidget*>(platform::qt::ObjectOfControl(c));
  }
  static QRect CaptionRect(const QWidget* w) {
    if (auto* b = dynamic_cast<const platform::qt::WrappingPushButton*>(w)) return b->CaptionRect();
    if (auto* b = dynamic_cast<const platform::qt::WrappingCheckBox*>(w)) return b->CaptionRect();
    if (auto* b = dynamic_cast<const platform::qt::WrappingRadioButton*>(w)) return b->CaptionRect();
    return {};
  }
  // Every line of the caption fits the control's caption area, across and down, and the lines
  // put together give back the caption.
  static void ExpectWholeCaptionShown(const platform::Control& c, const QString& caption) {
    QWidget* w = Widget(c);
    ASSERT_NE(w, nullptr) << c.Name;
    CaptionLines shown = ShownCaption(w);
    QFontMetrics metrics(w->font());
    QRect area = CaptionRect(w);
    for (const QString& line : shown.lines)
      EXPECT_LE(metrics.horizontalAdvance(line), area.width()) << c.Name << ": " << line.toStdString();
    EXPECT_LE(static_cast<int>(shown.lines.size()) * metrics.height(), area.height()) << c.Name;
    // Lines break at blanks or inside a word: without the blanks the text is the same.
    QString plain = caption;
    plain.remove('&').remove(' ');
    EXPECT_EQ(shown.lines.join("").remove(' ').toStdString(), plain.toStdString()) << c.Name;
  }
  // The darkest grey of the caption's pixels: dark for an enabled control, light for a disabled one.
  static int DarkestInCaption(QWidget* w) {
    QImage image = w->grab().toImage();
    QRect area = CaptionRect(w);
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
  }
};

TEST_F(WrappedCaptions, ALongRunButtonCaptionTakesSeveralLinesWithinTheButton) {
  const QString caption = "Factorial typology for TinyIllustrativeFile.txt";
  cmdFacType.SetCaption(caption.toStdString());
  CaptionLines shown = ShownCaption(Widget(cmdFacType));
  EXPECT_GE(shown.lines.size(), 2);
  ExpectWholeCaptionShown(cmdFacType, caption);
  // A file name wider than the button on its own is broken inside the name, not cut off.
  cmdRank.SetCaption("Rank AVeryLongInputFileNameThatNoButtonCouldHoldOnOneLine.txt");
  ExpectWholeCaptionShown(cmdRank, "Rank AVeryLongInputFileNameThatNoButtonCouldHoldOnOneLine.txt");
  // The default role stays with the ranking button.
  EXPECT_TRUE(static_cast<QPushButton*>(Widget(cmdRank))->isDefault());
  EXPECT_FALSE(static_cast<QPushButton*>(Widget(cmdFacType))->isDefault());
}

TEST_F(WrappedCaptions, AccessKeyIsUnderlinedAndAnswersAltWithItsLetter) {
  QWidget* w = Widget(cmdDifferentFile);
  CaptionLines shown = ShownCaption(w);
  EXPECT_EQ(shown.lines, QStringList{"Work with Different File"});
  EXPECT_EQ(shown.accessKey, 10);  // the "D"
  EXPECT_EQ(static_cast<QPushButton*>(w)->shortcut(), QKeySequence("Alt+D"));
  // "&&" stands for an ampersand and marks nothing.
  cmdViewResults.SetCaption("Tables && &Results");
  shown = ShownCaption(Widget(cmdViewResults));
  EXPECT_EQ(shown.lines, QStringList{"Tables & Results"});
  EXPECT_EQ(shown.accessKey, 9);
}

TEST_F(WrappedCaptions, ADisabledButtonDrawsItsCaptionGreyed) {
  cmdFacType.SetCaption("Factorial typology for TinyIllustrativeFile.txt");
  cmdFacType.SetEnabled(true);
  int enabled = DarkestInCaption(Widget(cmdFacType));
  cmdFacType.SetEnabled(false);
  int disabled = DarkestInCaption(Widget(cmdFacType));
  EXPECT_LT(enabled, 80);
  EXPECT_GT(disabled, enabled + 40);
}

TEST_F(WrappedCaptions, CheckBoxesAndOptionButtonsWrapWhereTheirHeightHoldsTwoLines) {
  // Narrow enough for the long captions (S at least 0.9) to need two lines in their boxes.
  Form.SetSize(9820, 7210);
  ASSERT_EQ(chkMiniTableaux.Caption, "Include Illustrative Minitableaux");
  for (const platform::Control* c : std::initializer_list<const platform::Control*>{
           &chkArguerOn, &chkMostInformativeBasis, &chkDetailedArguments, &chkMiniTableaux, &chkDiagnosticTableaux,
           &optSwitchAll, &optSwitchSomeAxes, &optNeverSwitchAxes}) {
    QString caption = QString::fromStdString(
        dynamic_cast<const platform::CheckBox*>(c) ? dynamic_cast<const platform::CheckBox*>(c)->Caption
                                                   : dynamic_cast<const platform::OptionButton*>(c)->Caption);
    ExpectWholeCaptionShown(*c, caption);
  }
  EXPECT_GE(ShownCaption(Widget(optSwitchAll)).lines.size(), 2);
  // The algorithm buttons hold one line: their captions stay on it.
  EXPECT_EQ(ShownCaption(Widget(optGLA)).lines, QStringList{"Gradual Learning Algorithm"});
}

TEST_F(WrappedCaptions, AClickOnACaptionsLowerLineTicksTheBox) {
  chkDiagnosticTableaux.SetCaption("Diagnostics if ranking fails, with a caption long enough for two lines");
  QWidget* w = Widget(chkDiagnosticTableaux);
  ASSERT_GE(ShownCaption(w).lines.size(), 2);
  QPoint lower(CaptionRect(w).center().x(), w->height() - 2);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, lower, w->mapToGlobal(lower), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  EXPECT_EQ(chkDiagnosticTableaux.Value(), 0);
}

TEST_F(WrappedCaptions, LabelsWrapWhenTheirHeightHoldsMoreThanOneLine) {
  platform::Window window("frmLabels");
  platform::Label tall("lblTall"), low("lblLow");
  tall.Caption = low.Caption = "A caption far too long for one line of this narrow label";
  tall.Move(100, 100, 1500, 900);
  low.Move(100, 1100, 1500, 195);
  window.Width = 3000;
  window.Height = 2000;
  window.Add(tall);
  window.Add(low);
  window.Show();
  EXPECT_TRUE(qobject_cast<QLabel*>(Widget(tall))->wordWrap());
  EXPECT_FALSE(qobject_cast<QLabel*>(Widget(low))->wordWrap());
  window.Unload();
}

}  // namespace
