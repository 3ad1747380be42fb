// A static text that sizes itself: as wide as its text in the window font.
#pragma once

#include <FL/Fl_Box.H>

#include "ui/platform/base/metrics.h"

namespace pitagoras::ui {

class Label : public Fl_Box {
 public:
  // left, top and height as designed at 96 DPI; the text is not copied.
  Label(const Metrics& metrics, int left, int top, int height, const char* text);

  // The control this label names, for assistive technologies.
  void focus_control(Fl_Widget* control) { focus_control_ = control; }
  Fl_Widget* focus_control() const { return focus_control_; }

 private:
  Fl_Widget* focus_control_ = nullptr;
};

}  // namespace pitagoras::ui
