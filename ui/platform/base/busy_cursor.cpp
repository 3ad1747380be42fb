/*
 * Sets one cursor on the shown windows and flushes, so that it appears before the work starts; the
 * destructor sets the default cursor.
 */
#include "busy_cursor.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

namespace pitagoras::ui {

namespace {
void SetCursor(Fl_Cursor cursor) {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) w->cursor(cursor);
  Fl::flush();
}
}  // namespace

BusyCursor::BusyCursor() { SetCursor(FL_CURSOR_WAIT); }

BusyCursor::~BusyCursor() { SetCursor(FL_CURSOR_DEFAULT); }

}  // namespace pitagoras::ui
