#include "taskbar.h"

#include <FL/x.H>

#include "x_display.h"

namespace pitagoras::ui {

void KeepOffTaskbar(Fl_Window& shown) {
  shown.wait_for_expose();
  // The state of a mapped window is the window manager's: a client changes
  // it by a message to the root window, as EWMH says.
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = fl_xid(&shown);
  message.xclient.message_type = Atoms().net_wm_state;
  message.xclient.format = 32;
  constexpr long kAdd = 1;
  constexpr long kFromApplication = 1;
  message.xclient.data.l[0] = kAdd;
  message.xclient.data.l[1] = static_cast<long>(Atoms().net_wm_state_skip_taskbar);
  message.xclient.data.l[2] = static_cast<long>(Atoms().net_wm_state_skip_pager);
  message.xclient.data.l[3] = kFromApplication;
  XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &message);
  XFlush(fl_display);
}

}  // namespace pitagoras::ui
