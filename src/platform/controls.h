// The control model: plain objects that a window's logic reads and sets, and that the Qt layer draws.
// Sizes and positions are in twips (1440 an inch).
#pragma once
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
  long Left = 0, Top = 0, Width = 0, Height = 0;
  Font Font;
  Window* Parent = nullptr;
  std::function<void()> Changed;  // set by a renderer
  void Notify() const {
    if (Changed) Changed();
  }
  void Move(long left, long top, long width, long height) {
    Left = left; Top = top; Width = width; Height = height;
    Notify();
  }
};

class CommandButton : public Control {
 public:
  using Control::Control;
  std::string Caption;
  bool Default = false, Cancel = false;
  std::function<void()> Click;
  void SetCaption(std::string c) { Caption = std::move(c); Notify(); }
  void DoClick() { if (Click) Click(); }
};

class CheckBox : public Control {
 public:
  using Control::Control;
  std::string Caption;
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

class TextBox : public Control {
 public:
  using Control::Control;
  std::string Text;
  bool MultiLine = false, Locked = false;
  std::function<void()> Change;
  void SetText(std::string t) { Text = std::move(t); Notify(); if (Change) Change(); }
};

class Label : public Control {
 public:
  using Control::Control;
  std::string Caption;
  void SetCaption(std::string c) { Caption = std::move(c); Notify(); }
};

class Frame : public Control {
 public:
  using Control::Control;
  std::string Caption;
};

class PictureBox : public Control {
 public:
  using Control::Control;
  std::string Picture;  // path of the picture shown, "" for none
  std::vector<std::string> PrintedLines;  // text printed into the box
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
  std::vector<MenuItem*> Items;  // sub-items, in order
  std::function<void()> Click;
  void DoClick() { if (Click) Click(); }
  bool IsSeparator() const { return Caption == "-"; }

 private:
  bool checked_ = false;
};

// A window: caption, size, menu bar and its controls, so that one renderer can draw any window.
class Window {
 public:
  explicit Window(std::string name) : Name(std::move(name)) {}
  std::string Name;
  std::string Caption;
  long Left = 0, Top = 0, Width = 0, Height = 0;  // outer size, twips
  long ScaleWidth = 0, ScaleHeight = 0;            // inner size, twips
  bool Visible = false;
  std::vector<MenuItem*> MenuBar;
  std::vector<Control*> Controls;
  std::function<void()> Resize;      // after the size changed
  std::function<bool()> QueryUnload; // the close request; false cancels it
  std::function<void()> Changed;     // set by a renderer
  void Notify() const { if (Changed) Changed(); }
  void SetCaption(std::string c) { Caption = std::move(c); Notify(); }
  void Add(Control& c) { c.Parent = this; Controls.push_back(&c); }
  Control* ActiveControl = nullptr;
  // Focus requests from the program go to the renderer.
  std::function<void(Control*)> FocusRequested;
  void SetFocus(Control& c) { ActiveControl = &c; if (FocusRequested) FocusRequested(&c); }
};

}  // namespace platform
