/*
 * Draws a model window as a Qt main window and carries changes both ways. A change in the model
 * fires a Changed callback, which runs one of the Sync methods and writes to a widget only what
 * differs, for most properties. User input travels the other way: a widget's signal or an event
 * override updates the model, running its handlers through Invoke, which then brings all windows
 * in step. The flag syncing_ is up while SyncWindow and SyncControl write, so that signals the
 * widgets send meanwhile are not taken for user input. The callbacks hold a bare pointer to the
 * window, so Detach must run before either side goes away.
 */
#include "platform/qt/window_renderer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionMenuItem>
#include <algorithm>
#include <cstdio>

#include "platform/qt/qt_platform.h"
#include "platform/qt/twips.h"
#include "platform/qt/wrapped_caption.h"

namespace platform::qt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The fonts the windows name, or ones of the same metrics where those are missing.
QFont MakeFont(const platform::Font& f) {
  // Starting from the application font keeps its size wherever the model gives none (Size of 0 or
  // less).
  QFont q = QApplication::font();
  if (f.Name == "Courier New") {
    // Families are tried in order; the system's own fixed font comes last, so that columns still
    // line up when neither named font is installed.
    q.setFamilies({"Courier New", "Liberation Mono", QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    q.setStyleHint(QFont::TypeWriter);
  } else if (f.Name == "MS Sans Serif" || f.Name.empty()) {
    q.setFamilies({"MS Sans Serif", "Liberation Sans", "Arial", QApplication::font().family()});
  } else {
    q.setFamilies({Q(f.Name), QApplication::font().family()});
  }
  if (f.Size > 0) q.setPointSizeF(f.Size);
  q.setBold(f.Bold);
  return q;
}

// The vertical part is top in each case, as captions start at the top of their box; a caller that
// wants only the horizontal part masks it.
Qt::Alignment Align(Alignment a) {
  switch (a) {
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
  }
}

// Red is in the high byte and blue in the low one: 0xFF8000 gives "#ff8000".
QString ColorName(long rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF).name(); }

// Shared by all windows. Detach clears it when it points to the window going away, so
// LastActiveWindow does not hand out a deleted window.
RenderedWindow* lastActive = nullptr;

// The room a grown control keeps from the window's edge.
constexpr int kGrowthMargin = 8;

// The width that shows every visible item of the bar on the bar itself, as the style lays it out.
int MenuBarWidth(const QMenuBar* bar) {
  const QStyle* style = bar->style();
  const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, bar);
  int width = 2 * (style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar) +
                   style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar));
  int items = 0;
  for (const QAction* a : bar->actions()) {
    if (!a->isVisible()) continue;
    QStyleOptionMenuItem opt;
    opt.initFrom(bar);
    opt.menuItemType = QStyleOptionMenuItem::Normal;
    opt.text = a->text();
    opt.font = bar->font();
    // Measured with mnemonics on, so the ampersand in "&File" takes no width.
    const QSize text = bar->fontMetrics().size(Qt::TextShowMnemonic, a->text());
    width += style->sizeFromContents(QStyle::CT_MenuBarItem, &opt, text, bar).width();
    ++items;
  }
  // The style puts its spacing before every item and keeps as much after the last.
  return width + (items + 1) * spacing;
}

// A picture that answers a click.
class ClickableLabel : public QLabel {
 public:
  ClickableLabel(QWidget* parent, std::function<void()> click) : QLabel(parent), click_(std::move(click)) {}

 protected:
  // Qt sends the release to the widget that took the press, even when the pointer has left it. The
  // position test lets a user cancel a click by dragging off the picture before letting go.
  void mouseReleaseEvent(QMouseEvent* e) override {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) click_();
  }

 private:
  std::function<void()> click_;
};

}  // namespace

RenderedWindow* LastActiveWindow() { return lastActive; }
// Showing a window notes it at once, without waiting for Qt's activation event, so a message box
// opened right afterwards already finds its parent.
void NoteActiveWindow(RenderedWindow* w) { lastActive = w; }

// The sync stands after the catch, so it runs after a failed handler too: whatever the handler
// changed before it threw still reaches the screen.
void Invoke(const std::function<void()>& handler) {
  try {
    RunHandler(handler);
  } catch (const std::exception& e) {
    // Nothing may cross the event loop; without a fault handler the terminal hears of it.
    std::fprintf(stderr, "unhandled fault in an event handler: %s\n", e.what());
  }
  SyncAllWindows();
}

RenderedWindow::RenderedWindow(Window& model) : model_(model), central_(new QWidget(this)) {
  // SyncWindow's style sheet selects by this name, which keeps the window's background colour off
  // the controls inside.
  central_->setObjectName("central");
  setCentralWidget(central_);
  // The window map in qt_platform.cpp keeps the pointer until the model unloads, and
  // WindowUnloaded then deletes it. Deleting on close would leave the map with a dead pointer.
  setAttribute(Qt::WA_DeleteOnClose, false);
  if (!model_.ControlBox) {
    setWindowFlag(Qt::CustomizeWindowHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
  }
  // The callbacks capture this window and stay in the model until Detach removes them.
  model_.Changed = [this] { SyncWindow(); };
  model_.FocusRequested = [this](Control* c) {
    if (QWidget* w = WidgetOf(c)) w->setFocus();
  };
  BuildMenus();
  SyncAll();
}

RenderedWindow::~RenderedWindow() { Detach(); }

// Runs once however often it is called. WindowUnloaded calls it while the model still exists; the
// destructor, run later through deleteLater, calls it again and must return before touching a
// model that may be gone.
void RenderedWindow::Detach() {
  if (detached_) return;
  detached_ = true;
  if (lastActive == this) lastActive = nullptr;
  model_.Changed = nullptr;
  model_.FocusRequested = nullptr;
  // The maps are keyed by const pointers for lookup, while clearing a callback changes the object,
  // hence the casts.
  for (auto& [c, w] : widgets_) const_cast<Control*>(c)->Changed = nullptr;
  for (auto& [m, a] : actions_) const_cast<MenuItem*>(m)->Changed = nullptr;
}

QWidget* RenderedWindow::WidgetOf(const Control* c) const {
  auto it = widgets_.find(c);
  return it == widgets_.end() ? nullptr : it->second;
}

QAction* RenderedWindow::ActionOf(const MenuItem* m) const {
  auto it = actions_.find(m);
  return it == actions_.end() ? nullptr : it->second;
}

// Returns the existing widget on a repeated call. The container is created first, by recursion,
// because a Qt child needs its parent at construction; so a control may stand before its frame in
// the model's list.
QWidget* RenderedWindow::Create(Control* c) {
  if (QWidget* w = WidgetOf(c)) return w;
  QWidget* parent = c->Container ? Create(c->Container) : central_;
  QWidget* w = nullptr;
  if (auto* b = dynamic_cast<CommandButton*>(c)) {
    auto* q = new WrappingPushButton(parent);
    q->setAutoDefault(false);
    QObject::connect(q, &QPushButton::clicked, q, [this, b] { ClickButton(b); });
    w = q;
  } else if (auto* k = dynamic_cast<CheckBox*>(c)) {
    auto* q = new WrappingCheckBox(parent);
    // Every change of the box, by mouse, key or an assistive tool's toggle, reaches the model; the
    // sync after the handler shows the model's value.
    QObject::connect(q, &QCheckBox::stateChanged, q, [this, k](int state) {
      // SyncControl sets the check state itself, which also emits this signal; without the test
      // each sync would call back into the model.
      if (syncing_) return;
      Invoke([k, state] { k->SetValue(state == Qt::Checked ? 1 : 0); });
    });
    w = q;
  } else if (auto* o = dynamic_cast<OptionButton*>(c)) {
    auto* q = new WrappingRadioButton(parent);
    // Exclusive, so that assistive tools announce a radio button; the model's group still decides
    // what is selected (see SyncControl).
    QObject::connect(q, &QRadioButton::toggled, q, [this, o](bool checked) {
      // One click toggles two buttons of a group, the old one off and the new one on. Only the one
      // turned on is reported.
      if (syncing_ || !checked) return;
      Invoke([o] { o->SetValue(true); });
    });
    w = q;
  } else if (auto* t = dynamic_cast<TextBox*>(c)) {
    // The kind of widget is settled here, once; SyncControl later goes by the widget's actual
    // type, not by MultiLine.
    if (t->MultiLine) {
      auto* q = new QPlainTextEdit(parent);
      // This signal also fires when SyncControl sets the text, so it needs the guard. The
      // single-line box uses textEdited, which fires for user edits alone.
      QObject::connect(q, &QPlainTextEdit::textChanged, q, [this, t, q] {
        if (syncing_) return;
        std::string text = q->toPlainText().toStdString();
        // Recorded before the handler runs, so the sync that follows finds the text already shown
        // and leaves the caret alone. If the user types "ab" and a handler makes it "AB", the two
        // differ and the box is rewritten.
        shownText_[t] = text;
        Invoke([t, text] { t->SetText(text); });
      });
      w = q;
    } else {
      auto* q = new QLineEdit(parent);
      QObject::connect(q, &QLineEdit::textEdited, q, [this, t](const QString& s) {
        std::string text = s.toStdString();
        shownText_[t] = text;
        Invoke([t, text] { t->SetText(text); });
      });
      w = q;
    }
  } else if (dynamic_cast<Frame*>(c)) {
    w = new QGroupBox(parent);
  } else if (dynamic_cast<Shape*>(c)) {
    auto* q = new QFrame(parent);
    q->setFrameShape(QFrame::Box);
    // Lets clicks through to what lies beneath; the shape is also lowered further down so that it
    // does not cover its siblings.
    q->setAttribute(Qt::WA_TransparentForMouseEvents);
    w = q;
  } else if (dynamic_cast<Line*>(c)) {
    w = new QWidget(parent);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A line is a thin widget filled with its palette's window colour, which SyncControl sets;
    // without the fill nothing of it would show.
    w->setAutoFillBackground(true);
  } else if (auto* p = dynamic_cast<PictureBox*>(c)) {
    // Click is looked up at the time of the click, so a handler assigned after the widget was made
    // still runs.
    auto* q = new ClickableLabel(parent, [p] { Invoke([p] { if (p->Click) p->Click(); }); });
    q->setTextFormat(Qt::PlainText);
    // Text printed into a picture box, and its picture, start at its top left.
    q->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w = q;
  } else {
    // Labels and images.
    auto* q = new QLabel(parent);
    q->setTextFormat(Qt::PlainText);
    w = q;
  }
  w->setObjectName(Q(c->Name));
  // Must precede SyncControl, which finds the widget through this map and returns at once when it
  // is not there.
  widgets_[c] = w;
  c->Changed = [this, c] { SyncControl(c); };
  if (dynamic_cast<Shape*>(c)) w->lower();
  SyncControl(c);
  return w;
}

// A text box is named by the label beside it, on its row, to its left or right: a screen reader
// reads the label's text as the box's name (the frame's caption otherwise).
void RenderedWindow::NameTextBoxes() {
  // Needs the widgets of all controls, since a label may come after its box in the list; SyncAll
  // therefore calls it after its creation loop.
  for (Control* c : model_.Controls) {
    auto* t = dynamic_cast<TextBox*>(c);
    if (!t || !WidgetOf(t)) continue;
    QLabel* nearest = nullptr;
    long nearestGap = 0;
    for (Control* d : model_.Controls) {
      auto* l = dynamic_cast<Label*>(d);
      auto* q = l ? qobject_cast<QLabel*>(WidgetOf(l)) : nullptr;
      // Positions count from the container's corner, so they compare only within the same one.
      if (!q || l->Container != t->Container) continue;
      // Skips labels whose vertical span does not overlap the box's.
      if (l->Top >= t->Top + t->Height || t->Top >= l->Top + l->Height) continue;
      // The free space between the two, or -1 when they overlap sideways. A label at 120 of width
      // 900 ends at 1020; for a box at 1080 the gap is 60. On equal gaps the earlier label wins.
      long gap = l->Left >= t->Left + t->Width ? l->Left - (t->Left + t->Width)
                 : t->Left >= l->Left + l->Width ? t->Left - (l->Left + l->Width)
                                                 : -1;
      if (gap < 0 || (nearest && gap >= nearestGap)) continue;
      nearest = q;
      nearestGap = gap;
    }
    // A label has one buddy, so the first box to claim it keeps it.
    if (nearest && !nearest->buddy()) nearest->setBuddy(WidgetOf(t));
  }
}

void RenderedWindow::BuildMenus() {
  // Calling menuBar() creates a bar where there is none, so a window without menus must not reach
  // it.
  if (model_.MenuBar.empty()) return;
  for (MenuItem* m : model_.MenuBar) AddMenuItem(menuBar(), m);
}

// Submenus are built by recursion and stand in the map under their menu's own action, so
// SyncMenuItem treats them like plain items. Only items without children get a click handler.
// Parents own what is created here, so it goes with the window.
void RenderedWindow::AddMenuItem(QWidget* parentMenu, MenuItem* m) {
  QAction* action = nullptr;
  if (!m->Items.empty()) {
    auto* menu = new QMenu(parentMenu);
    action = menu->menuAction();
    for (MenuItem* sub : m->Items) AddMenuItem(menu, sub);
  } else {
    action = new QAction(parentMenu);
    if (m->IsSeparator()) action->setSeparator(true);
    else QObject::connect(action, &QAction::triggered, action, [m] { Invoke([m] { m->DoClick(); }); });
  }
  action->setObjectName(Q(m->Name));
  parentMenu->addAction(action);
  actions_[m] = action;
  m->Changed = [this, m] { SyncMenuItem(m); };
  SyncMenuItem(m);
}

void RenderedWindow::ClickButton(CommandButton* b) {
  Invoke([b] { b->DoClick(); });
}

// The order matters: SyncControl records in grown_ the labels that need more room, and the growth
// at the end is computed from them.
void RenderedWindow::SyncAll() {
  if (detached_) return;
  SyncWindow();
  bool created = false;
  for (Control* c : model_.Controls) {
    if (!WidgetOf(c)) {
      Create(c);
      created = true;
    } else {
      SyncControl(c);
    }
  }
  if (created) NameTextBoxes();
  for (MenuItem* m : model_.AllMenuItems())
    if (ActionOf(m)) SyncMenuItem(m);
  GrowToHoldContents();
}

// Works in pixels and never returns less than the design size. A label with room for one line
// grows sideways; a taller one keeps its width and grows downwards.
QRect RenderedWindow::GrownToHold(const Label& l, const QRect& design, const QFont& font) const {
  // A window with a layout of its own places its labels itself, and a frame does not grow with them.
  if (model_.Resize || l.Container || l.Caption.empty()) return design;
  const QFontMetrics metrics(font);
  const int frame = l.Border ? 2 : 0;
  const QString text = Q(l.Caption);
  QRect r = design;
  if (!HoldsTwoLines(font, design.height())) {
    // One line of room: the line grows, keeping the side the caption is aligned to.
    const int width = metrics.horizontalAdvance(text) + 2 * frame + 1;
    if (width <= design.width()) return design;
    // With a design left of 200, width of 90 and 105 needed, extra is 15. Right-aligned, the label
    // starts at 185 and still ends at pixel 289; centred, it starts at 193. The left edge stops at
    // 0, and the rest then goes to the right.
    const int extra = width - design.width();
    if (l.Alignment == Alignment::Right) r.setLeft(std::max(0, design.left() - extra));
    else if (l.Alignment == Alignment::Center) r.setLeft(std::max(0, design.left() - extra / 2));
    r.setWidth(width);
    return r;
  }
  // The wrapped text is measured in a rectangle of practically unlimited height, so only the width
  // restricts it.
  const int height =
      metrics.boundingRect(QRect(0, 0, design.width() - 2 * frame, 1 << 20), Qt::TextWordWrap, text).height() +
      2 * frame;
  if (height > design.height()) r.setHeight(height);
  return r;
}

QSize RenderedWindow::NeededSize(bool withMenuBar) const {
  QSize need(0, 0);
  if (withMenuBar && !model_.MenuBar.empty()) need.setWidth(MenuBarWidth(menuBar()));
  // Labels are placed below the menu bar but the window's size includes it, so its height is
  // added. A label whose right() is 299 and bottom() 49, under a bar of 22, needs 308 by 80: one
  // pixel because QRect's edges are inclusive, and the margin of 8.
  const int menuHeight = model_.MenuBar.empty() ? 0 : menuBar()->sizeHint().height();
  for (const auto& [c, r] : grown_)
    if (c->Visible)
      need = need.expandedTo(QSize(r.right() + 1 + kGrowthMargin, menuHeight + r.bottom() + 1 + kGrowthMargin));
  return need;
}

void RenderedWindow::GrowToHoldContents() {
  // Measured from the size asked for at every full pass, so that a pass in the middle of a
  // change (a handler that yields) leaves no lasting growth. The menu bar counts until the user
  // sizes the window: a user may make it narrower.
  const QSize grown = requestedSize_.expandedTo(NeededSize(menuBarCounts_));
  // An empty applied size means SyncWindow has not yet given the window one.
  if (appliedSize_.isEmpty() || grown == appliedSize_) return;
  syncing_ = true;
  // Set before resizing. The flag covers events sent during the call; resizeEvent's comparison
  // with this value covers those Qt delivers later.
  appliedSize_ = grown;
  resize(grown);
  // Growth alters how far the window must be moved back, so its place is worked out again,
  // provided the model has given one.
  if (requestedPos_.x() != INT_MIN && OnScreen(requestedPos_) != appliedPos_) {
    appliedPos_ = OnScreen(requestedPos_);
    move(appliedPos_);
  }
  syncing_ = false;
}

QPoint RenderedWindow::OnScreen(QPoint at) const {
  const QSize growth = appliedSize_ - requestedSize_;
  const int beyondRight =
      at.x() + appliedSize_.width() + ToPixels(kNonClientWidth) - ToPixels(platform::Screen().Width);
  const int beyondBottom =
      at.y() + appliedSize_.height() + ToPixels(kNonClientHeight) - ToPixels(platform::Screen().Height);
  // If the window grew by 40 and ends 25 past the edge, it moves back 25. If it ends 60 past, it
  // moves 40, and the 20 that the design itself overshot remain.
  if (growth.width() > 0 && beyondRight > 0) at.rx() -= std::min(growth.width(), beyondRight);
  if (growth.height() > 0 && beyondBottom > 0) at.ry() -= std::min(growth.height(), beyondBottom);
  return at;
}

void RenderedWindow::SyncWindow() {
  if (detached_) return;
  syncing_ = true;
  if (windowTitle() != Q(model_.Caption)) setWindowTitle(Q(model_.Caption));
  QString background =
      model_.BackColor < 0 ? QString() : QString("background-color: %1;").arg(ColorName(model_.BackColor));
  if (central_->styleSheet() != background) {
    central_->setAutoFillBackground(model_.BackColor >= 0);
    central_->setStyleSheet(background.isEmpty() ? QString() : "QWidget#central { " + background + " }");
  }
  // The model's size includes title bar and borders, Qt's does not. At 96 DPI a pixel is 15 twips,
  // so a Width of 6120 less 120 gives 400 pixels.
  QSize size(ToPixels(model_.Width - kNonClientWidth), ToPixels(model_.Height - kNonClientHeight));
  // Compared with the size last asked for, not the actual one; otherwise a grown window would be
  // resized on each pass.
  if (size.width() > 0 && size.height() > 0 && size != requestedSize_) {
    requestedSize_ = size;
    menuBarCounts_ = true;
    appliedSize_ = size.expandedTo(NeededSize(true));
    resize(appliedSize_);
  }
  // Only a change made by the program moves the window: a place the user chose stays.
  QPoint at(ToPixels(model_.Left), ToPixels(model_.Top));
  if (at != requestedPos_) {
    requestedPos_ = at;
    appliedPos_ = OnScreen(at);
    move(appliedPos_);
  }
  Qt::WindowStates state = Qt::WindowNoState;
  if (model_.WindowState == WindowState::Minimized) state = Qt::WindowMinimized;
  if (model_.WindowState == WindowState::Maximized) state = Qt::WindowMaximized;
  // The other state bits, such as the active one, are masked out, as the model does not track
  // them.
  if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != state) setWindowState(state);
  // This only hides; showing is left to WindowShown, which also raises and activates the window.
  if (!model_.Visible && isVisible()) hide();
  syncing_ = false;
}

// Most properties are compared before they are set, which spares repaints and layout work, as this
// runs for each control on every full pass.
void RenderedWindow::SyncControl(Control* c) {
  QWidget* w = WidgetOf(c);
  if (!w || detached_) return;
  syncing_ = true;
  QRect rect(ToPixels(c->Left), ToPixels(c->Top), ToPixels(c->Width), ToPixels(c->Height));
  auto* line = dynamic_cast<Line*>(c);
  // A horizontal or vertical line has no height or width in the model and would otherwise be
  // invisible.
  if (line) rect.setSize(rect.size().expandedTo(QSize(1, 1)));  // a rule is one pixel across
  QFont font = MakeFont(c->Font);
  if (auto* l = dynamic_cast<Label*>(c)) {
    const QRect grown = GrownToHold(*l, rect, font);
    if (grown != rect) grown_[c] = grown;
    else grown_.erase(c);
    rect = grown;
  }
  if (w->geometry() != rect) w->setGeometry(rect);
  if (w->font() != font) w->setFont(font);
  if (w->isEnabled() != c->Enabled) w->setEnabled(c->Enabled);
  if (w->toolTip() != Q(c->ToolTipText)) w->setToolTip(Q(c->ToolTipText));

  if (auto* b = dynamic_cast<CommandButton*>(c)) {
    auto* q = static_cast<QPushButton*>(w);
    if (q->text() != Q(b->Caption)) q->setText(Q(b->Caption));
    if (q->isDefault() != b->Default) q->setDefault(b->Default);
  } else if (auto* k = dynamic_cast<CheckBox*>(c)) {
    auto* q = static_cast<QCheckBox*>(w);
    if (q->text() != Q(k->Caption)) q->setText(Q(k->Caption));
    // The third state is allowed only while the model holds 2, so clicks on an ordinary box switch
    // between 0 and 1.
    q->setTristate(k->Value() == 2);
    q->setCheckState(k->Value() == 1 ? Qt::Checked : k->Value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  } else if (auto* o = dynamic_cast<OptionButton*>(c)) {
    auto* q = static_cast<QRadioButton*>(w);
    if (q->text() != Q(o->Caption)) q->setText(Q(o->Caption));
    if (q->isChecked() != o->Value()) {
      // Qt's exclusivity would refuse to clear a selected button, or clear one of another group.
      q->setAutoExclusive(false);
      q->setChecked(o->Value());
      q->setAutoExclusive(true);
    }
  } else if (auto* t = dynamic_cast<TextBox*>(c)) {
    if (shownText_[t] != t->Text || shownText_.count(t) == 0) {
      shownText_[t] = t->Text;
      if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setPlainText(Q(t->Text));
      } else {
        auto* l = static_cast<QLineEdit*>(w);
        if (l->text() != Q(t->Text)) l->setText(Q(t->Text));
      }
    }
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
      m->setReadOnly(t->Locked);
      m->setLineWrapMode(t->ScrollBars ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    } else {
      auto* l = static_cast<QLineEdit*>(w);
      l->setReadOnly(t->Locked);
      // Top alignment is masked out, so the text stays vertically centred in the line.
      l->setAlignment(Align(t->Alignment) & Qt::AlignHorizontal_Mask);
    }
    QString sheet = QString("background-color: %1;").arg(ColorName(t->BackColor));
    if (w->styleSheet() != sheet) w->setStyleSheet(sheet);
  } else if (line) {
    // The classic inactive title bar is grey, the window background white: together an etched rule.
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, w->palette().color(line->BorderColor == 5 ? QPalette::Base : QPalette::Mid));
    w->setPalette(palette);
  } else if (auto* f = dynamic_cast<Frame*>(c)) {
    static_cast<QGroupBox*>(w)->setTitle(Q(f->Caption));
  } else if (auto* l = dynamic_cast<Label*>(c)) {
    auto* q = static_cast<QLabel*>(w);
    if (q->text() != Q(l->Caption)) q->setText(Q(l->Caption));
    q->setAlignment(Align(l->Alignment));
    // A label wraps, as classic labels do, wherever its height holds more than one line.
    bool wrap = l->WordWrap || HoldsTwoLines(font, rect.height());
    if (q->wordWrap() != wrap) q->setWordWrap(wrap);
    q->setFrameShape(l->Border ? QFrame::Box : QFrame::NoFrame);
  } else if (dynamic_cast<Image*>(c) || dynamic_cast<PictureBox*>(c)) {
    auto* q = static_cast<QLabel*>(w);
    std::string path;
    if (auto* i = dynamic_cast<Image*>(c)) {
      path = i->Picture;
      q->setScaledContents(i->Stretch);
    } else {
      auto* p = static_cast<PictureBox*>(c);
      path = p->Picture;
      if (path.empty()) {
        QString text;
        for (const std::string& line : p->PrintedLines) text += Q(line) + "\n";
        if (q->text() != text) q->setText(text);
      }
    }
    // The key joins path, modification time and size, for example "logo.bmp@1000#512", so a file
    // rewritten under the same name is loaded again while an unchanged one is not decoded on each
    // pass.
    QFileInfo info(Q(path));
    std::string key = path.empty() ? std::string()
                                   : path + "@" + std::to_string(info.lastModified().toMSecsSinceEpoch()) + "#" +
                                         std::to_string(info.size());
    // A control that never had a picture has an empty entry equal to the empty key, so no pixmap
    // is set. That matters for a picture box with printed lines, as setting a pixmap would clear
    // its label's text.
    if (shownPicture_[c] != key) {
      shownPicture_[c] = key;
      q->setPixmap(path.empty() ? QPixmap() : QPixmap(Q(path)));
    }
  }
  // isHidden tells the widget's own state; isVisible would also be false while the parent is
  // hidden. Being hidden when the model says visible, or the reverse, is the mismatch that needs a
  // change.
  if (w->isHidden() == c->Visible) w->setVisible(c->Visible);
  syncing_ = false;
}

// Needs no syncing_ guard: the items listen to triggered, which setting properties does not emit.
void RenderedWindow::SyncMenuItem(MenuItem* m) {
  QAction* a = ActionOf(m);
  if (!a || detached_) return;
  if (!m->IsSeparator() && a->text() != Q(m->Caption)) a->setText(Q(m->Caption));
  if (a->isVisible() != m->Visible) a->setVisible(m->Visible);
  if (a->isEnabled() != m->Enabled) a->setEnabled(m->Enabled);
  if (!m->IsSeparator() && m->Items.empty()) {
    // An item is checkable only while checked, so Qt does not tick an unchecked one by itself. Qt
    // does clear a checked one on a click; the sync after the handler restores the model's value.
    if (a->isCheckable() != m->Checked()) a->setCheckable(m->Checked());
    if (a->isChecked() != m->Checked()) a->setChecked(m->Checked());
    QKeySequence keys(Q(m->Shortcut));
    if (a->shortcut() != keys) a->setShortcut(keys);
  }
}

// close() runs closeEvent before it returns; the flag makes that event accept without asking
// QueryUnload or unloading again.
void RenderedWindow::CloseFromModel() {
  closingFromModel_ = true;
  close();
  closingFromModel_ = false;
}

void RenderedWindow::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  // What passes this test is a size the user or the window manager chose, not one applied here.
  if (syncing_ || detached_ || size() == appliedSize_) return;
  // Taking it as the requested size too keeps the next SyncWindow from setting the old one back.
  appliedSize_ = requestedSize_ = size();
  menuBarCounts_ = false;
  // The reverse of SyncWindow's conversion: at 96 DPI, 400 pixels become 6000 + 120 = 6120 twips,
  // which convert back to 400, so the next pass sees no change.
  model_.Width = ToTwips(width()) + kNonClientWidth;
  model_.Height = ToTwips(height()) + kNonClientHeight;
  model_.ScaleWidth = ToTwips(central_->width());
  model_.ScaleHeight = ToTwips(central_->height());
  // Called last, so the handler lays out its controls with the new scale sizes.
  if (model_.Resize) Invoke(model_.Resize);
}

void RenderedWindow::moveEvent(QMoveEvent* e) {
  QMainWindow::moveEvent(e);
  if (syncing_ || detached_ || pos() == appliedPos_) return;
  // Both are set, so that SyncWindow sees no difference and leaves the window where the user put
  // it.
  appliedPos_ = requestedPos_ = pos();
  model_.Left = ToTwips(pos().x());
  model_.Top = ToTwips(pos().y());
}

void RenderedWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // Recorded on gaining activation and kept on losing it, so the window is still known while none
  // is active.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !detached_) lastActive = this;
  if (e->type() != QEvent::WindowStateChange || syncing_ || detached_) return;
  WindowState s = WindowState::Normal;
  if (windowState() & Qt::WindowMinimized) s = WindowState::Minimized;
  else if (windowState() & Qt::WindowMaximized) s = WindowState::Maximized;
  // Also stops here when the model already has the state, so Resize runs only for a real change.
  if (s == model_.WindowState) return;
  model_.WindowState = s;
  if (model_.Resize) Invoke(model_.Resize);
}

void RenderedWindow::closeEvent(QCloseEvent* e) {
  if (closingFromModel_ || detached_) {
    e->accept();
    return;
  }
  // Stays true when there is no QueryUnload, and also when the handler throws before answering, as
  // Invoke catches that.
  bool allow = true;
  if (model_.QueryUnload) Invoke([&] { allow = model_.QueryUnload(); });
  if (!allow) {
    e->ignore();
    return;
  }
  e->accept();
  // QueryUnload may itself have unloaded the model, hence the test.
  if (model_.Loaded) model_.Unload();
}

// Sees only keys the focused widget did not use; an editable multi-line text box, for one, keeps
// Return for itself.
void RenderedWindow::keyPressEvent(QKeyEvent* e) {
  // Picks the first button in the model's order that is marked Default or Cancel and is both
  // visible and enabled.
  auto find = [this](bool wantDefault) -> CommandButton* {
    for (Control* c : model_.Controls)
      if (auto* b = dynamic_cast<CommandButton*>(c))
        if ((wantDefault ? b->Default : b->Cancel) && b->Visible && b->Enabled) return b;
    return nullptr;
  };
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // A focused button takes Return ahead of the default one. The map leads from control to
    // widget, so the focused widget's control is found by searching it.
    for (auto& [c, w] : widgets_)
      if (w == focusWidget())
        if (auto* b = dynamic_cast<CommandButton*>(const_cast<Control*>(c))) {
          ClickButton(b);
          return;
        }
    if (CommandButton* b = find(true)) {
      ClickButton(b);
      return;
    }
  } else if (e->key() == Qt::Key_Escape) {
    if (CommandButton* b = find(false)) {
      ClickButton(b);
      return;
    }
  }
  QMainWindow::keyPressEvent(e);
}

}  // namespace platform::qt
