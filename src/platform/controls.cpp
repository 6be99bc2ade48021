/*
 * Carries out the window and control operations that need more than one field or object, and holds
 * the process-wide handlers and the list of loaded windows. State is changed first, then the
 * renderer is notified, and only then does the window's own Resize run, so handlers see the new
 * values.
 */
#include "platform/controls.h"

#include "platform/events.h"

namespace platform {

namespace {
std::function<void(Window&)>& ShownHandler() {
  static std::function<void(Window&)> h;
  return h;
}
std::function<void(Window&)>& UnloadedHandler() {
  static std::function<void(Window&)> h;
  return h;
}
void Collect(const std::vector<MenuItem*>& items, std::vector<MenuItem*>& out) {
  for (MenuItem* m : items) {
    // A parent goes in before its sub-items, which gives menu order.
    out.push_back(m);
    Collect(m->Items, out);
  }
}
std::vector<Window*>& Loaded() {
  static std::vector<Window*> list;
  return list;
}
}  // namespace

ScreenSize& Screen() {
  static ScreenSize s;
  return s;
}

void CommandButton::SetDefault(bool d) {
  if (d && Parent)
    for (Control* c : Parent->Controls)
      if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this && b->Default) {
        b->Default = false;
        b->Notify();
      }
  Default = d;
  Notify();
}

void Window::Move(long left, long top, long width, long height) {
  bool resized = width != Width || height != Height;
  Left = left;
  Top = top;
  Width = width;
  Height = height;
  Notify();
  if (resized && Resize) Resize();
}

void Window::SetWindowState(platform::WindowState s) {
  if (s == WindowState) return;
  WindowState = s;
  Notify();
  if (Resize) Resize();
}

void Window::CenterOnScreen() {
  // A 9600 wide window on a 28800 wide screen gets Left 9600. The size stays the same, so Resize
  // does not run.
  Move((Screen().Width - Width) / 2, (Screen().Height - Height) / 2, Width, Height);
}

void Window::Show() {
  if (!Loaded) {
    // Set before Load runs, so a Load handler that calls Show() itself does not start Load again.
    Loaded = true;
    platform::Loaded().push_back(this);
    if (Load) Load();
  }
  bool wasHidden = !Visible;
  Visible = true;
  Notify();
  if (ShownHandler()) ShownHandler()(*this);
  if (wasHidden && Resize) Resize();
}

void Window::Unload() {
  Visible = false;
  Loaded = false;
  // Off the list before the handlers run, so LoadedWindows() called from them no longer includes
  // this window. Its next Show() runs Load again.
  std::erase(platform::Loaded(), this);
  Notify();
  if (UnloadedHandler()) UnloadedHandler()(*this);
}

std::vector<MenuItem*> Window::AllMenuItems() const {
  std::vector<MenuItem*> out;
  Collect(MenuBar, out);
  return out;
}

// Returns a copy, so a caller can unload windows while walking the result.
std::vector<Window*> LoadedWindows() { return Loaded(); }

void PlaceAtDesign(Control& c, long left, long top, long width, long height) {
  // Writes the fields directly, without Notify(): a renderer does not hear of these changes from
  // here.
  c.Enabled = true;
  c.Visible = true;
  c.Font = Font();
  c.ToolTipText.clear();
  c.Left = left;
  c.Top = top;
  c.Width = width;
  c.Height = height;
}

void SetWindowShowHandler(std::function<void(Window&)> shown, std::function<void(Window&)> unloaded) {
  ShownHandler() = std::move(shown);
  UnloadedHandler() = std::move(unloaded);
}

namespace {
std::function<void(const std::exception&)>& FaultHandler() {
  static std::function<void(const std::exception&)> h;
  return h;
}
}  // namespace

void RunHandler(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (const ProgramEnded&) {
    // ProgramEnded is itself a std::exception; without this earlier clause the fault handler would
    // swallow the request to end.
    throw;
  } catch (const std::exception& e) {
    if (!FaultHandler()) throw;
    FaultHandler()(e);
  }
}

void SetFaultHandler(std::function<void(const std::exception&)> handler) { FaultHandler() = std::move(handler); }

void DisableUnconnected(Window& w) {
  for (Control* c : w.Controls)
    if (auto* b = dynamic_cast<CommandButton*>(c); b && !b->Click) b->SetEnabled(false);
  for (MenuItem* m : w.AllMenuItems())
    if (m->Items.empty() && !m->IsSeparator() && !m->Click) m->SetEnabled(false);
}

}  // namespace platform
