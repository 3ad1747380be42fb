// A static text that sizes itself: as wide as its text in the window font.
#pragma once

#include <FL/Fl_Box.H>

#include "metrics.h"

namespace pitagoras::ui {

class Label : public Fl_Box {
 public:
  // left, top and height as designed at 96 DPI; the text is not copied.
  Label(const Metrics& metrics, int left, int top, int height,
        const char* text);
};

}  // namespace pitagoras::ui
