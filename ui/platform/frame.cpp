/*
 * Waits for a shown window to appear, then reads the frame widths the window manager has put on
 * it, so that the frame's corner, not the contents', can be placed at a point.
 */
#include "frame.h"

#include <FL/Fl.H>
#include <FL/x.H>

namespace pitagoras::ui {

FrameExtents WaitForFrame(Fl_Window& window) {
  window.wait_for_expose();
  XSync(fl_display, False);
  const Atom extents_atom = XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False);
  Atom type;
  int format;
  unsigned long count, remaining;
  unsigned char* data = nullptr;
  FrameExtents extents;
  if (XGetWindowProperty(fl_display, fl_xid(&window), extents_atom, 0, 4, False,
                         XA_CARDINAL, &type, &format, &count, &remaining,
                         &data) == Success &&
      data && format == 32 && count == 4) {
    // Xlib hands over 32-bit property items as an array of long, even where long has 64 bits. They
    // come as left, right, top, bottom.
    const auto* values = reinterpret_cast<const long*>(data);
    extents = {static_cast<int>(values[0]), static_cast<int>(values[1]),
               static_cast<int>(values[2]), static_cast<int>(values[3])};
  }
  if (data) XFree(data);
  return extents;
}

void PlaceFrame(Fl_Window& window, int x, int y) {
  const FrameExtents frame = WaitForFrame(window);
  window.position(x + frame.left, y + frame.top);
}

}  // namespace pitagoras::ui
