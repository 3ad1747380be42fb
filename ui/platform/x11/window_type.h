// What a top-level window is to the window manager (EWMH's
// _NET_WM_WINDOW_TYPE): it places, decorates and stacks windows by their
// type, which it reads once, when a window asks to be mapped. FLTK creates
// and maps a window's X window in one call, so the type goes in from within
// that call, right after the creation.
#pragma once

#include <FL/Fl_Window.H>
#include <X11/Xlib.h>

namespace pitagoras::ui {

enum class WindowType { kNormal, kDialog };

// While one lives, the X window that FLTK creates for the window gets the
// type before it is mapped. Make one around every show() that may create it:
// FLTK 1.3 makes a new X window at each show after a hide.
class WindowTypeAtCreation {
 public:
  WindowTypeAtCreation(const Fl_Window& window, WindowType type);
  ~WindowTypeAtCreation();
  WindowTypeAtCreation(const WindowTypeAtCreation&) = delete;
  WindowTypeAtCreation& operator=(const WindowTypeAtCreation&) = delete;

 private:
  static int AfterRequest(Display* display);
  void stop_watching();

  const Fl_Window& window_;
  Atom type_ = None;
  int (*previous_)(Display*) = nullptr;
  static WindowTypeAtCreation* watching_;
};

}  // namespace pitagoras::ui
