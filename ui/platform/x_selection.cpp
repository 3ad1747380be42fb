/*
 * Interns the selection atoms on first use and creates a 1 by 1 window, both on FLTK's open
 * display.
 */
#include "x_selection.h"

#include <FL/x.H>

namespace pitagoras::ui {

const SelectionAtoms& Atoms() {
  // Values go in by position, so their order must match SelectionAtoms.
  static const SelectionAtoms atoms{XInternAtom(fl_display, "CLIPBOARD", False),
                                    XInternAtom(fl_display, "TARGETS", False),
                                    XInternAtom(fl_display, "UTF8_STRING", False),
                                    XInternAtom(fl_display, "TEXT", False),
                                    XInternAtom(fl_display, "INCR", False)};
  return atoms;
}

Window CreateSelectionWindow() {
  return XCreateSimpleWindow(fl_display, RootWindow(fl_display, fl_screen), 0, 0, 1, 1, 0,
                             0, 0);
}

}  // namespace pitagoras::ui
