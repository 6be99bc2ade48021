/*
 * Draws one model window as a Qt main window and keeps the two in step both ways. Model changes
 * come in through the Changed callbacks hooked here, or through SyncAll, and the Sync methods
 * write them to the widgets. User input comes in as Qt signals and events and reaches the model's
 * handlers through Invoke, which then syncs the drawn windows. The syncing_ flag breaks the
 * circle: while it is set, signals caused by the sync itself are not written back. Detach has to
 * run while the model still exists.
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
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>

#include "platform/qt/qt_platform.h"
#include "platform/qt/twips.h"
#include "platform/qt/wrapped_caption.h"

namespace platform::qt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The fonts the windows name, or ones of the same metrics where those are missing.
QFont MakeFont(const platform::Font& f) {
  QFont q = QApplication::font();
  if (f.Name == "Courier New") {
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

Qt::Alignment Align(Alignment a) {
  switch (a) {
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
  }
}

// Red is the high byte here: 0xFF8000 becomes "#ff8000".
QString ColorName(long rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF).name(); }

// Not owned. Detach clears it when its window goes, so it does not outlive the window.
RenderedWindow* lastActive = nullptr;

}  // namespace

RenderedWindow* LastActiveWindow() { return lastActive; }
void NoteActiveWindow(RenderedWindow* w) { lastActive = w; }

void Invoke(const std::function<void()>& handler) {
  try {
    RunHandler(handler);
  } catch (const std::exception& e) {
    // Nothing may cross the event loop; without a fault handler the terminal hears of it.
    std::fprintf(stderr, "unhandled fault in an event handler: %s\n", e.what());
  }
  // A handler may have written model fields directly, in this window or another, without a Changed
  // call.
  SyncAllWindows();
}

RenderedWindow::RenderedWindow(Window& model) : model_(model), central_(new QWidget(this)) {
  setCentralWidget(central_);
  // Closing only hides the widget; deletion is left to whoever unloads the window.
  setAttribute(Qt::WA_DeleteOnClose, false);
  model_.Changed = [this] { SyncWindow(); };
  model_.FocusRequested = [this](Control* c) {
    if (QWidget* w = WidgetOf(c)) w->setFocus();
  };
  // Menus come first because SyncAll creates missing control widgets but skips menu items that
  // have no action yet.
  BuildMenus();
  SyncAll();
}

RenderedWindow::~RenderedWindow() { Detach(); }

// Cuts the model loose from this window by clearing the callbacks that capture `this`. It runs at
// unload and again from the destructor, where the flag makes it do nothing. The first call writes
// to the controls and menu items, so they must still be alive.
void RenderedWindow::Detach() {
  if (detached_) return;
  detached_ = true;
  if (lastActive == this) lastActive = nullptr;
  model_.Changed = nullptr;
  model_.FocusRequested = nullptr;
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

// Returns the control's widget, making it on first need. A container is created before its
// contents, so the order of the model's list does not matter, and a container met again later is
// simply found in the map.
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
      // Without this check, showing the model's value would be taken for a user's click and stored
      // again.
      if (syncing_) return;
      Invoke([k, state] { k->SetValue(state == Qt::Checked ? 1 : 0); });
    });
    w = q;
  } else if (auto* o = dynamic_cast<OptionButton*>(c)) {
    auto* q = new WrappingRadioButton(parent);
    // Exclusive, so that assistive tools announce a radio button; the model's group still decides
    // what is selected (see SyncControl).
    QObject::connect(q, &QRadioButton::toggled, q, [this, o](bool checked) {
      // Selecting one button makes Qt clear its neighbour, which also signals; only the newly
      // selected one reports to the model.
      if (syncing_ || !checked) return;
      Invoke([o] { o->SetValue(true); });
    });
    w = q;
  } else if (auto* t = dynamic_cast<TextBox*>(c)) {
    // MultiLine is read here only, so changing it once the widget exists does not swap the widget
    // type.
    if (t->MultiLine) {
      auto* q = new QPlainTextEdit(parent);
      QObject::connect(q, &QPlainTextEdit::textChanged, q, [this, t, q] {
        if (syncing_) return;
        std::string text = q->toPlainText().toStdString();
        // Noted before SetText runs, so that the sync it leads to finds nothing new and leaves the
        // widget alone. If the handler alters the text, the two differ and the altered text is
        // shown.
        shownText_[t] = text;
        Invoke([t, text] { t->SetText(text); });
      });
      w = q;
    } else {
      auto* q = new QLineEdit(parent);
      // textEdited fires for the user's edits but not for setText, so this needs no syncing_
      // check.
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
    // Clicks pass through the outline to whatever lies under it.
    q->setAttribute(Qt::WA_TransparentForMouseEvents);
    w = q;
  } else {
    // Labels, picture boxes and images.
    auto* q = new QLabel(parent);
    q->setTextFormat(Qt::PlainText);
    w = q;
  }
  w->setObjectName(Q(c->Name));
  // SyncControl finds the widget through this map, so the entry has to exist before the callback
  // is hooked and the first sync runs.
  widgets_[c] = w;
  c->Changed = [this, c] { SyncControl(c); };
  // Puts the outline behind its sibling widgets, which it would otherwise cover.
  if (dynamic_cast<Shape*>(c)) w->lower();
  SyncControl(c);
  return w;
}

void RenderedWindow::BuildMenus() {
  if (model_.MenuBar.empty()) return;
  for (MenuItem* m : model_.MenuBar) AddMenuItem(menuBar(), m);
}

// Adds an item and, by recursion, its submenus. An item with children is represented by its menu's
// own action and gets no click handler; a leaf gets a plain action that runs DoClick.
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

void RenderedWindow::SyncAll() {
  if (detached_) return;
  SyncWindow();
  for (Control* c : model_.Controls) {
    // Controls added to the model since the last pass get their widgets here.
    if (!WidgetOf(c)) Create(c);
    else SyncControl(c);
  }
  for (MenuItem* m : model_.AllMenuItems())
    if (ActionOf(m)) SyncMenuItem(m);
}

void RenderedWindow::SyncWindow() {
  if (detached_) return;
  // The calls below can raise resize and state events at once; the flag keeps those handlers from
  // writing back to the model.
  syncing_ = true;
  if (windowTitle() != Q(model_.Caption)) setWindowTitle(Q(model_.Caption));
  // At 96 dpi a model width of 6120 less 120 is 6000 twips, or 400 pixels.
  QSize size(ToPixels(model_.Width - kNonClientWidth), ToPixels(model_.Height - kNonClientHeight));
  // Compared with the size last asked for, not the present one: if Qt or the window manager
  // settled on another size, repeating the request at every sync would only fight it.
  if (size.width() > 0 && size.height() > 0 && size != appliedSize_) {
    appliedSize_ = size;
    resize(size);
  }
  QPoint at(ToPixels(model_.Left), ToPixels(model_.Top));
  if (pos() != at) move(at);
  Qt::WindowStates state = Qt::WindowNoState;
  if (model_.WindowState == WindowState::Minimized) state = Qt::WindowMinimized;
  if (model_.WindowState == WindowState::Maximized) state = Qt::WindowMaximized;
  // The mask drops flags such as the active one, which the model does not hold.
  if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != state) setWindowState(state);
  // Only hiding is done here; a sync never brings a hidden window up.
  if (!model_.Visible && isVisible()) hide();
  syncing_ = false;
}

// Writes the model's values to one widget. Many setters are guarded by a comparison, because this
// runs for every control after each handler and needless sets would cost repaints.
void RenderedWindow::SyncControl(Control* c) {
  QWidget* w = WidgetOf(c);
  if (!w || detached_) return;
  syncing_ = true;
  QRect rect(ToPixels(c->Left), ToPixels(c->Top), ToPixels(c->Width), ToPixels(c->Height));
  if (w->geometry() != rect) w->setGeometry(rect);
  QFont font = MakeFont(c->Font);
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
    // The third state is open only while the model holds 2; otherwise a user's clicks could cycle
    // into it.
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
    // The test is against the text last shown or typed, since setting the same text again would
    // move the cursor and drop the undo history.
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
      // The top flag from Align is masked off, or the text would stick to the upper edge of the
      // box.
      l->setAlignment(Align(t->Alignment) & Qt::AlignHorizontal_Mask);
    }
    QString sheet = QString("background-color: %1;").arg(ColorName(t->BackColor));
    // Setting a style sheet makes Qt restyle the widget even when the text is the same.
    if (w->styleSheet() != sheet) w->setStyleSheet(sheet);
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
      // A picture box without a picture shows its printed lines instead. A label holds either text
      // or a pixmap; as long as no picture was shown, the empty key below matches the empty entry
      // and the text is left in place.
      if (path.empty()) {
        QString text;
        for (const std::string& line : p->PrintedLines) text += Q(line) + "\n";
        if (q->text() != text) q->setText(text);
      }
    }
    QFileInfo info(Q(path));
    // Time and size are part of the key, so a file rewritten under the same name is loaded again
    // while an unchanged one is not decoded at every sync.
    std::string key = path.empty() ? std::string()
                                   : path + "@" + std::to_string(info.lastModified().toMSecsSinceEpoch()) + "#" +
                                         std::to_string(info.size());
    if (shownPicture_[c] != key) {
      shownPicture_[c] = key;
      q->setPixmap(path.empty() ? QPixmap() : QPixmap(Q(path)));
    }
  }
  // isHidden tells the widget's own setting; isVisible would be false for every control while the
  // window itself is not shown.
  if (w->isHidden() == c->Visible) w->setVisible(c->Visible);
  syncing_ = false;
}

void RenderedWindow::SyncMenuItem(MenuItem* m) {
  QAction* a = ActionOf(m);
  if (!a || detached_) return;
  if (!m->IsSeparator() && a->text() != Q(m->Caption)) a->setText(Q(m->Caption));
  if (a->isVisible() != m->Visible) a->setVisible(m->Visible);
  if (a->isEnabled() != m->Enabled) a->setEnabled(m->Enabled);
  // Check marks and shortcuts belong to leaf items; submenus and separators have neither.
  if (!m->IsSeparator() && m->Items.empty()) {
    // Must precede setChecked, which has no effect on an action that is not checkable.
    if (a->isCheckable() != m->Checked()) a->setCheckable(m->Checked());
    if (a->isChecked() != m->Checked()) a->setChecked(m->Checked());
    QKeySequence keys(Q(m->Shortcut));
    if (a->shortcut() != keys) a->setShortcut(keys);
  }
}

// The flag lets closeEvent accept at once, so a close that the model began does not ask
// QueryUnload or call Unload a second time.
void RenderedWindow::CloseFromModel() {
  closingFromModel_ = true;
  close();
  closingFromModel_ = false;
}

void RenderedWindow::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  // A resize event can arrive after syncing_ is cleared, for example when a hidden window is first
  // shown; the size comparison recognises it as our own request.
  if (syncing_ || detached_ || size() == appliedSize_) return;
  // Recorded first, so the sync after the handler does not resize the window again.
  appliedSize_ = size();
  model_.Width = ToTwips(width()) + kNonClientWidth;
  model_.Height = ToTwips(height()) + kNonClientHeight;
  // Taken from the central widget, so the menu bar's height is not counted.
  model_.ScaleWidth = ToTwips(central_->width());
  model_.ScaleHeight = ToTwips(central_->height());
  if (model_.Resize) Invoke(model_.Resize);
}

void RenderedWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !detached_) lastActive = this;
  if (e->type() != QEvent::WindowStateChange || syncing_ || detached_) return;
  WindowState s = WindowState::Normal;
  // A window minimized from the maximized state carries both flags, so this one is tested first.
  if (windowState() & Qt::WindowMinimized) s = WindowState::Minimized;
  else if (windowState() & Qt::WindowMaximized) s = WindowState::Maximized;
  // The model already holds this state, so its Resize handler is not run again.
  if (s == model_.WindowState) return;
  model_.WindowState = s;
  if (model_.Resize) Invoke(model_.Resize);
}

void RenderedWindow::closeEvent(QCloseEvent* e) {
  if (closingFromModel_ || detached_) {
    e->accept();
    return;
  }
  bool allow = true;
  // Without a QueryUnload handler the answer stays true and the window closes.
  if (model_.QueryUnload) Invoke([&] { allow = model_.QueryUnload(); });
  if (!allow) {
    e->ignore();
    return;
  }
  e->accept();
  // The handler may already have unloaded the window, so Unload runs only while it is still
  // loaded.
  if (model_.Loaded) model_.Unload();
}

// Sees the keys that the focused widget did not use; a multi-line text box, for instance, keeps
// Enter for a new line. Enter presses the focused button if there is one, else the Default button,
// and Escape presses the Cancel button.
void RenderedWindow::keyPressEvent(QKeyEvent* e) {
  auto find = [this](bool wantDefault) -> CommandButton* {
    // Takes the first match in the model's order; hidden and disabled buttons are passed over.
    for (Control* c : model_.Controls)
      if (auto* b = dynamic_cast<CommandButton*>(c))
        if ((wantDefault ? b->Default : b->Cancel) && b->Visible && b->Enabled) return b;
    return nullptr;
  };
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // The map runs from control to widget, so the focused widget's control is found by searching
    // it.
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
