#include "window_type.h"

#include <FL/x.H>
#include <X11/Xatom.h>

#include "x_display.h"

namespace pitagoras::ui {

WindowTypeAtCreation* WindowTypeAtCreation::watching_ = nullptr;

// Xlib calls the after function once each request has been queued: the
// first request that FLTK makes for the window once it knows its X window
// is followed by the type, well before FLTK's map request.
WindowTypeAtCreation::WindowTypeAtCreation(const Fl_Window& window, WindowType type)
    : window_(window) {
  if (fl_xid(&window)) return;  // its X window exists already
  fl_open_display();
  type_ = type == WindowType::kNormal ? Atoms().net_wm_window_type_normal
                                      : Atoms().net_wm_window_type_dialog;
  watching_ = this;
  previous_ = XSetAfterFunction(fl_display, AfterRequest);
}

WindowTypeAtCreation::~WindowTypeAtCreation() {
  if (watching_ == this) stop_watching();
}

void WindowTypeAtCreation::stop_watching() {
  XSetAfterFunction(fl_display, previous_);
  watching_ = nullptr;
}

int WindowTypeAtCreation::AfterRequest(Display* display) {
  WindowTypeAtCreation& self = *watching_;
  int (*const previous)(Display*) = self.previous_;
  const Window xid = fl_xid(&self.window_);
  if (!xid) return previous ? previous(display) : 0;
  self.stop_watching();
  // Xlib calls the previous function after this request.
  XChangeProperty(display, xid, Atoms().net_wm_window_type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&self.type_), 1);
  return 0;
}

}  // namespace pitagoras::ui
