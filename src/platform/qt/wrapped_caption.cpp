/*
 * Paints the captions of push buttons, check boxes and option buttons itself so that they can run
 * over several lines. Each paintEvent has the style draw the control with its text blanked, then
 * gives the saved caption and the style's contents rectangle to DrawCaption. Drawing and
 * LayOutCaption share WithoutMarks for the access key and Lay for the line breaks. ShownCaption
 * feeds LayOutCaption the same width and wrap decision as the painting uses.
 */
#include "platform/qt/wrapped_caption.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>
#include <algorithm>
#include <memory>

namespace platform::qt {

namespace {

// The caption without its access-key marks, and the place of the marked letter.
std::pair<QString, int> WithoutMarks(const QString& caption) {
  QString text;
  int key = -1;
  // "&Save && E&xit" becomes "Save & Exit" with key 0: the first mark sets the key, the pair
  // leaves one "&", and the later mark is dropped without moving the key. A single "&" at the very
  // end has no letter to mark and stays in the text.
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && key < 0) key = static_cast<int>(text.size());
    }
    text += caption[i];
  }
  return {text, key};
}

// Lays the text out in lines of `width` pixels; the block's height.
qreal Lay(QTextLayout& layout, int width, bool wrap, Qt::Alignment horizontal) {
  QTextOption option(horizontal);
  option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal y = 0;
  // createLine returns an invalid line once the text is used up. A line's width has to be set
  // before its height is read, because the width decides how much text the line takes.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max(width, 1));
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();
  return y;
}

// Draws the caption in `r`, the block centred vertically (from the top when it is taller).
void DrawCaption(QPainter& p, const QWidget& w, const QStyleOption& opt, const QRect& r, const QString& caption,
                 Qt::Alignment horizontal, bool wrap, QPalette::ColorRole role) {
  auto [text, key] = WithoutMarks(caption);
  if (text.isEmpty()) return;
  QTextLayout layout(text, w.font(), &w);
  // The style decides whether access keys are underlined at present.
  if (key >= 0 && w.style()->styleHint(QStyle::SH_UnderlineShortcut, &opt, &w)) {
    QTextLayout::FormatRange underline;
    underline.start = key;
    underline.length = 1;
    underline.format.setFontUnderline(true);
    layout.setFormats({underline});
  }
  qreal height = Lay(layout, r.width(), wrap, horizontal);
  // A 30-pixel block in a 40-pixel box starts 5 pixels down. A 50-pixel block would give -5, so it
  // starts at the top and the clip cuts off its lower end.
  qreal top = r.top() + std::max<qreal>(0, (r.height() - height) / 2);
  p.save();
  p.setClipRect(r, Qt::IntersectClip);
  p.setPen(w.palette().color(w.isEnabled() ? QPalette::Active : QPalette::Disabled, role));
  layout.draw(&p, QPointF(r.left(), top));
  p.restore();
}

// Push buttons wrap at any height. The other two kinds wrap only where two lines fit, and
// otherwise keep one line that is clipped at the edge.
template <class Button>
bool WrapsIn(const Button& b, const QRect& r) {
  if constexpr (std::is_base_of_v<QPushButton, Button>) return true;
  return HoldsTwoLines(b.font(), r.height());
}

}  // namespace

CaptionLines LayOutCaption(const QString& caption, const QFont& font, int width, bool wrap) {
  auto [text, key] = WithoutMarks(caption);
  QTextLayout layout(text, font);
  Lay(layout, width, wrap, Qt::AlignLeft);
  CaptionLines out;
  out.accessKey = key;
  for (int i = 0; i < layout.lineCount(); ++i) {
    QTextLine line = layout.lineAt(i);
    QString piece = text.mid(line.textStart(), line.textLength());
    while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);
    out.lines << piece;
  }
  return out;
}

bool HoldsTwoLines(const QFont& font, int height) { return 2 * QFontMetrics(font).height() <= height; }

CaptionLines ShownCaption(const QWidget* w) {
  if (auto* b = dynamic_cast<const WrappingPushButton*>(w))
    return LayOutCaption(b->text(), b->font(), b->CaptionRect().width(), WrapsIn(*b, b->CaptionRect()));
  if (auto* b = dynamic_cast<const WrappingCheckBox*>(w))
    return LayOutCaption(b->text(), b->font(), b->CaptionRect().width(), WrapsIn(*b, b->CaptionRect()));
  if (auto* b = dynamic_cast<const WrappingRadioButton*>(w))
    return LayOutCaption(b->text(), b->font(), b->CaptionRect().width(), WrapsIn(*b, b->CaptionRect()));
  // A null pointer also ends here, as each cast then gives null.
  return {};
}

QRect WrappingPushButton::CaptionRect() const {
  QStyleOptionButton opt;
  initStyleOption(&opt);
  return style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
}

void WrappingPushButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  // The caption is saved before the option's text is cleared; with the text left in, the style
  // would draw it as well.
  const QString caption = opt.text;
  opt.text.clear();
  p.drawControl(QStyle::CE_PushButton, opt);  // bevel, default frame and focus, no text
  QRect r = CaptionRect();
  // A pressed or checked button shifts its caption by the style's own offsets. The width stays the
  // same, so the line breaks do not change.
  if (opt.state & (QStyle::State_Sunken | QStyle::State_On))
    r.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
  DrawCaption(p, *this, opt, r, caption, Qt::AlignHCenter, WrapsIn(*this, r), QPalette::ButtonText);
}

QRect WrappingCheckBox::CaptionRect() const {
  QStyleOptionButton opt;
  initStyleOption(&opt);
  return style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
}

void WrappingCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  const QString caption = opt.text;
  opt.text.clear();
  p.drawControl(QStyle::CE_CheckBox, opt);
  QRect r = CaptionRect();
  // The caption stands on the window's background and not on a bevel, hence the WindowText role.
  DrawCaption(p, *this, opt, r, caption, Qt::AlignLeft, WrapsIn(*this, r), QPalette::WindowText);
}

QRect WrappingRadioButton::CaptionRect() const {
  QStyleOptionButton opt;
  initStyleOption(&opt);
  return style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, this);
}

void WrappingRadioButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  const QString caption = opt.text;
  opt.text.clear();
  p.drawControl(QStyle::CE_RadioButton, opt);
  QRect r = CaptionRect();
  DrawCaption(p, *this, opt, r, caption, Qt::AlignLeft, WrapsIn(*this, r), QPalette::WindowText);
}

}  // namespace platform::qt
