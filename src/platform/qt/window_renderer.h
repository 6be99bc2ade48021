// One model window drawn as a Qt main window. It holds only the mapping from model objects to
// widgets: every value lives in the model, and the widgets follow it.
#pragma once
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <climits>
#include <map>
#include <string>

#include "platform/controls.h"

namespace platform::qt {

class RenderedWindow : public QMainWindow {
 public:
  explicit RenderedWindow(Window& model);
  ~RenderedWindow() override;

  Window& Model() { return model_; }
  QWidget* WidgetOf(const Control* c) const;
  QAction* ActionOf(const MenuItem* m) const;

  // Brings every widget in step with the model; creates widgets for controls added since.
  void SyncAll();
  // Closes the window because the model unloaded it (no close request to the model).
  void CloseFromModel();
  // Forgets the model: its callbacks no longer reach this window.
  void Detach();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QWidget* Create(Control* c);
  void BuildMenus();
  void NameTextBoxes();
  void AddMenuItem(QWidget* parentMenu, MenuItem* m);
  void SyncWindow();
  void SyncControl(Control* c);
  void SyncMenuItem(MenuItem* m);
  void ClickButton(CommandButton* b);
  // Where a design size cannot hold its texts in the fonts at hand: a label of a window without a
  // layout of its own grows to hold its caption, and the window grows to hold such labels and
  // every item of its menu bar. The model keeps the design sizes.
  QRect GrownToHold(const Label& l, const QRect& design, const QFont& font) const;
  QSize NeededSize(bool withMenuBar) const;
  void GrowToHoldContents();
  // `at`, moved back by no more than the window grew, so that the grown window ends where the
  // design's window ended when that was against the screen's right or bottom edge.
  QPoint OnScreen(QPoint at) const;

  Window& model_;
  QWidget* central_;
  std::map<const Control*, QWidget*> widgets_;
  std::map<const MenuItem*, QAction*> actions_;
  std::map<const Control*, std::string> shownText_;      // text boxes: the text last put in
  std::map<const Control*, std::string> shownPicture_;   // images: path and time last loaded
  QSize requestedSize_;  // the size the model or the user last gave the window
  QSize appliedSize_;    // the size the window was given for it
  bool menuBarCounts_ = false;  // the model, not the user, gave the size: the bar is held whole
  std::map<const Control*, QRect> grown_;  // labels drawn larger than designed
  QPoint requestedPos_{INT_MIN, INT_MIN};  // where the model last put the window
  QPoint appliedPos_{INT_MIN, INT_MIN};    // where the window was put for it
  bool syncing_ = false;
  bool closingFromModel_ = false;
  bool detached_ = false;
};

// The window the user worked in last (the last one activated or shown), or nullptr.
RenderedWindow* LastActiveWindow();
void NoteActiveWindow(RenderedWindow* w);

// Runs a handler the user started, as a boundary, then brings every window in step.
void Invoke(const std::function<void()>& handler);

}  // namespace platform::qt
