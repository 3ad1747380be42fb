// The frame the window manager puts around a top-level window.
#pragma once

#include <FL/Fl_Window.H>

namespace pitagoras::ui {

struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// Waits until the shown window is on the screen, or hidden; then its
// frame's extents, all zero when no window manager frames it or when it is
// hidden.
FrameExtents WaitForFrame(Fl_Window& window);

// Moves a shown window so that its frame's top-left corner is at x, y.
void PlaceFrame(Fl_Window& window, int x, int y);

}  // namespace pitagoras::ui
