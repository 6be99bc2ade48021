// The control model: plain objects that a window's logic reads and sets, and that the Qt layer draws.
// Sizes and positions are in twips (1440 an inch).
#pragma once
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Font {
  std::string Name = "MS Sans Serif";
  double Size = 8;
  bool Bold = false;
};

class Window;

// What every control has. `Changed` is called by the model when the program sets a property, so a
// renderer can follow; the renderer calls the handlers when the user acts.
class Control {
 public:
  explicit Control(std::string name) : Name(std::move(name)) {}
  virtual ~Control() = default;
  std::string Name;
  bool Enabled = true;
  bool Visible = true;
  long Left = 0, Top = 0, Width = 0, Height = 0;  // inside Container when there is one
  platform::Font Font;
  std::string ToolTipText;
  Window* Parent = nullptr;
  Control* Container = nullptr;  // the frame the control lies in, or none
  std::function<void()> Changed;  // set by a renderer
  void Notify() const {
    if (Changed) Changed();
  }
  void SetEnabled(bool e) { Enabled = e; Notify(); }
  void SetVisible(bool v) { Visible = v; Notify(); }
  void SetFontSize(double size) { Font.Size = size; Notify(); }
  void SetFontBold(bool bold) { Font.Bold = bold; Notify(); }
  void SetHeight(long h) { Height = h; Notify(); }
  void Move(long left, long top, long width, long height) {
    Left = left; Top = top; Width = width; Height = height;
    Notify();
  }
};

class CommandButton : public Control {
 public:
  using Control::Control;
  std::string Caption;
  bool Default = false, Cancel = false;  // answers Enter / Escape
  std::function<void()> Click;
  void SetCaption(std::string c) { Caption = std::move(c); Notify(); }
  void DoClick() { if (Click) Click(); }
  // Making a button the default takes the role from every other button of its window.
  void SetDefault(bool d);
};

class CheckBox : public Control {
 public:
  using Control::Control;
  std::string Caption;
  void SetCaption(std::string c) { Caption = std::move(c); Notify(); }
  int Value() const { return value_; }  // 0 unchecked, 1 checked, 2 grayed
  // Setting the value from the program runs the click handler when it changes, as a click would.
  void SetValue(int v) {
    if (v == value_) return;
    value_ = v;
    Notify();
    if (Click) Click();
  }
  void SetValueSilently(int v) { value_ = v; Notify(); }
  std::function<void()> Click;

 private:
  int value_ = 0;
};

class OptionButton : public Control {
 public:
  using Control::Control;
  std::string Caption;
  // The buttons that exclude one another (those of one frame or window).
  std::vector<OptionButton*>* Group = nullptr;
  void SetCaption(std::string c) { Caption = std::move(c); Notify(); }
  bool Value() const { return value_; }
  // Setting True clears the others of its group and runs the click handler, as a click would.
  void SetValue(bool v) {
    if (v) {
      if (Group)
        for (OptionButton* o : *Group)
          if (o != this && o->value_) { o->value_ = false; o->Notify(); }
      value_ = true;
      Notify();
      if (Click) Click();
    } else if (value_) {
      value_ = false;
      Notify();
    }
  }
  void SetValueSilently(bool v) { value_ = v; Notify(); }
  std::function<void()> Click;

 private:
  bool value_ = false;
};

enum class Alignment { Left, Right, Center };

class TextBox : public Control {
 public:
  using Control::Control;
  std::string Text;
  bool MultiLine = false, Locked = false;
  bool ScrollBars = false;  // both, for a multi-line box
  platform::Alignment Alignment = Alignment::Left;
  long BackColor = 0xFFFFFF;  // 0xRRGGBB
  std::function<void()> Change;
  // Runs the change handler only when the text changes, as typing would.
  void SetText(std::string t) {
    if (t == Text) return;
    Text = std::move(t);
    Notify();
    if (Change) Change();
  }
  void SetBackColor(long c) { BackColor = c; Notify(); }
};

class Label : public Control {
 public:
  using Control::Control;
  std::string Caption;
  platform::Alignment Alignment = Alignment::Left;
  bool WordWrap = false, Border = false;
  void SetCaption(std::string c) { Caption = std::move(c); Notify(); }
  void SetAlignment(platform::Alignment a) { Alignment = a; Notify(); }
};

class Frame : public Control {
 public:
  using Control::Control;
  std::string Caption;
  void SetCaption(std::string c) { Caption = std::move(c); Notify(); }
};

// A rectangle outline drawn on the window.
class Shape : public Control {
 public:
  using Control::Control;
};

// A straight rule from (X1, Y1) to (X2, Y2), one pixel wide, in a system colour of the desktop.
// The control's place is the rule's bounding box.
class Line : public Control {
 public:
  using Control::Control;
  long X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int BorderColor = 0;  // a system colour number: 3 the inactive title bar's, 5 the window background's
  void Place(long x1, long y1, long x2, long y2) {
    X1 = x1; Y1 = y1; X2 = x2; Y2 = y2;
    Move(x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 - x1 : x1 - x2, y1 < y2 ? y2 - y1 : y1 - y2);
  }
};

class PictureBox : public Control {
 public:
  using Control::Control;
  std::string Picture;  // path of the picture shown, "" for none
  std::vector<std::string> PrintedLines;  // text printed into the box
  std::function<void()> Click;
};

class Image : public Control {
 public:
  using Control::Control;
  std::string Picture;  // path of a GIF, "" for none
  bool Stretch = false;
};

class MenuItem : public Control {
 public:
  using Control::Control;
  std::string Caption;  // "-" for a separator; "&" marks the mnemonic
  std::string Shortcut;  // e.g. "Ctrl+O"
  bool Checked() const { return checked_; }
  void SetChecked(bool c) { checked_ = c; Notify(); }
  void SetCaption(std::string c) { Caption = std::move(c); Notify(); }
  std::vector<MenuItem*> Items;  // sub-items, in order; none for a command
  std::function<void()> Click;
  void DoClick() { if (Click) Click(); }
  bool IsSeparator() const { return Caption == "-"; }
  // Puts the item in a design state: enabled, no shortcut, these sub-items, click, tick and visibility.
  void Design(std::string caption, std::vector<MenuItem*> items, std::function<void()> click, bool checked,
              bool visible) {
    Enabled = true;
    Visible = visible;
    Caption = std::move(caption);
    Shortcut.clear();
    Items = std::move(items);
    Click = std::move(click);
    SetChecked(checked);
  }

 private:
  bool checked_ = false;
};

enum class WindowState { Normal, Minimized, Maximized };

// The screen as windows see it, in twips; the renderer sets the real size.
struct ScreenSize {
  long Width = 28800, Height = 16200;
  long TwipsPerPixelX = 15, TwipsPerPixelY = 15;  // 96 dots an inch
};
ScreenSize& Screen();

// A window: caption, size, menu bar and its controls, so that one renderer can draw any window.
class Window {
 public:
  explicit Window(std::string name) : Name(std::move(name)) {}
  std::string Name;
  std::string Caption;
  long Left = 0, Top = 0, Width = 0, Height = 0;  // outer size, twips
  long ScaleWidth = 0, ScaleHeight = 0;            // inner size, twips
  platform::WindowState WindowState = WindowState::Normal;
  long BackColor = -1;  // 0xRRGGBB, or -1 for the desktop's own colour
  bool Visible = false;
  bool Loaded = false;
  bool ControlBox = true;  // the title bar's close box
  std::vector<MenuItem*> MenuBar;
  std::vector<Control*> Controls;
  std::function<void()> Load;        // when first shown
  std::function<void()> Resize;      // after the size or state changed
  std::function<bool()> QueryUnload; // the close request; false cancels it
  std::function<void()> Changed;     // set by a renderer
  void Notify() const { if (Changed) Changed(); }
  void SetCaption(std::string c) { Caption = std::move(c); Notify(); }
  void Add(Control& c, Control* container = nullptr) {
    c.Parent = this;
    c.Container = container;
    Controls.push_back(&c);
  }
  // Moves and sizes the window; a change of size runs Resize.
  void Move(long left, long top, long width, long height);
  void SetSize(long width, long height) { Move(Left, Top, width, height); }
  void SetWindowState(platform::WindowState s);
  void CenterOnScreen();
  // Loads the window when it is not loaded (running Load), shows it and brings it to the front;
  // a window that was hidden gets a Resize, as at its first display.
  void Show();
  // Hides the window and forgets that it was loaded.
  void Unload();
  Control* ActiveControl = nullptr;
  // Focus requests from the program go to the renderer.
  std::function<void(Control*)> FocusRequested;
  void SetFocus(Control& c) { ActiveControl = &c; if (FocusRequested) FocusRequested(&c); }
  // Every menu item, sub-items included, in menu order.
  std::vector<MenuItem*> AllMenuItems() const;
};

// A control at its design state: enabled, shown, the default font, no tip, at this place.
void PlaceAtDesign(Control& c, long left, long top, long width, long height);

// The windows loaded and not unloaded since, in the order they were loaded.
std::vector<Window*> LoadedWindows();

// What a renderer does when a window is shown or unloaded (none in tests).
void SetWindowShowHandler(std::function<void(Window&)> shown, std::function<void(Window&)> unloaded);

// Runs an event handler as a boundary: a fault that nothing handled goes to the fault handler
// (the program's shows a "Program error" message and puts the run back in order). With none
// installed the fault goes on to the caller.
void RunHandler(const std::function<void()>& handler);
void SetFaultHandler(std::function<void(const std::exception&)> handler);

// Disables every button and menu command that has no click handler: an action that is not built
// yet is shown as unavailable.
void DisableUnconnected(Window& w);

}  // namespace platform
