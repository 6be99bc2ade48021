// Buttons, check boxes and option buttons whose captions wrap over as many lines as the control's
// size holds, as classic controls draw them. "&" marks the access key and "&&" stands for itself;
// the widget keeps the whole caption as its text, so the access key and accessibility work as usual.
#pragma once
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

namespace platform::qt {

// A caption as drawn: its lines without the access-key marks, and the marked letter's place in
// the lines joined (-1 for none).
struct CaptionLines {
  QStringList lines;
  int accessKey = -1;
};

// Breaks a caption into lines of at most `width` pixels: between words, and inside a word only
// where the word alone is wider. `wrap` false keeps it on one line.
CaptionLines LayOutCaption(const QString& caption, const QFont& font, int width, bool wrap);

// True when a box `height` pixels high holds two lines of `font`.
bool HoldsTwoLines(const QFont& font, int height);

// The caption as the widget draws it now, for the three kinds below (empty for any other widget).
CaptionLines ShownCaption(const QWidget* w);

class WrappingPushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  QRect CaptionRect() const;

 protected:
  void paintEvent(QPaintEvent*) override;
};

class WrappingCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
  QRect CaptionRect() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  // The whole control answers a click, the caption's lower lines included.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class WrappingRadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;
  QRect CaptionRect() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace platform::qt
