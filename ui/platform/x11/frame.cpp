#include "frame.h"

// For FLTK's own mark of a window not yet on the screen.
#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/x.H>

#include "x_display.h"

namespace pitagoras::ui {

FrameExtents WaitForFrame(Fl_Window& window) {
  // Not FLTK's wait_for_expose(), which never returns for a window hidden
  // while it waits: a dialog may be answered through a screen reader
  // before it is drawn.
  while (window.shown() && Fl_X::i(&window)->wait_for_expose) Fl::wait();
  if (!window.shown()) return {};
  XSync(fl_display, False);
  const XProperty read =
      ReadProperty(fl_xid(&window), Atoms().net_frame_extents, 0, 4, false, XA_CARDINAL);
  if (!read.read || read.format != 32 || read.items != 4) return {};
  const long* values = read.as<long>();
  return {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
          static_cast<int>(values[3])};
}

void PlaceFrame(Fl_Window& window, int x, int y) {
  const FrameExtents frame = WaitForFrame(window);
  window.position(x + frame.left, y + frame.top);
}

}  // namespace pitagoras::ui
