// Secondary windows (the result window, message boxes) stay off the
// taskbar and the pager: the program has one taskbar button, its main
// window's.
#pragma once

#include <FL/Fl_Window.H>

namespace pitagoras::ui {

// Asks the window manager to leave a shown window off the taskbar and the
// pager. Waits until the window is on the screen: a window manager only
// takes such requests for windows it manages.
void KeepOffTaskbar(Fl_Window& shown);

}  // namespace pitagoras::ui
