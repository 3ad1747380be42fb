// How far a task has come, written as a percentage ("40%"); screen readers
// see a progress bar.
#pragma once

#include "label.h"

namespace pitagoras::ui {

class PercentLabel : public Label {
 public:
  // left, top and height as designed at 96 DPI; wide enough for "100%".
  PercentLabel(const Metrics& metrics, int left, int top, int height);

  int percent() const { return percent_; }
  void set_percent(int percent);

 private:
  int percent_ = 0;
  char text_[sizeof "100%"] = "0%";
};

}  // namespace pitagoras::ui
