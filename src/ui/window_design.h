// What the small windows' design steps share: a control put at its design place in its design
// state, a window put back to its design frame, and its list of controls set anew.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/controls.h"

namespace ui_design {

// Enabled, shown, the default font, at its design place.
inline void Place(platform::Control& c, long left, long top, long width, long height) {
  c.Enabled = true;
  c.Visible = true;
  c.Font = platform::Font();
  c.Move(left, top, width, height);
}

// The window's design caption and outer size, its load step, no other events and no menus.
inline void Frame(platform::Window& w, const std::string& caption, long width, long height,
                  std::function<void()> load) {
  w.Caption = caption;
  w.Width = width;
  w.Height = height;
  w.BackColor = -1;
  w.Load = std::move(load);
  w.Resize = nullptr;
  w.QueryUnload = nullptr;
  w.MenuBar.clear();
}

// The window's controls, in order; a renderer follows the new state.
inline void SetControls(platform::Window& w, std::initializer_list<platform::Control*> controls) {
  w.Controls.clear();
  for (platform::Control* c : controls) w.Add(*c);
  for (platform::Control* c : w.Controls) c->Notify();
  for (platform::MenuItem* m : w.AllMenuItems()) m->Notify();
  w.Notify();
}

// A window's Main and Reset: shown (designed afresh when it is not loaded), or unloaded and
// designed afresh.
inline void Show(platform::Window& w, void (*design)()) {
  if (!w.Loaded) design();
  w.Show();
}
inline void Reset(platform::Window& w, void (*design)()) {
  if (w.Loaded) w.Unload();
  design();
}

}  // namespace ui_design
