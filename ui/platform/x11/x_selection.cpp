/*
 * Creates a bare child of the root window on FLTK's open display.
 */
#include "x_selection.h"

#include <FL/x.H>

namespace pitagoras::ui {

Window CreateSelectionWindow() {
  return XCreateSimpleWindow(fl_display, RootWindow(fl_display, fl_screen), 0, 0, 1, 1, 0, 0, 0);
}

}  // namespace pitagoras::ui
