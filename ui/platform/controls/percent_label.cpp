/*
 * Clamps a task's progress to 0 to 100 and rewrites the label only when the whole percent changes.
 */
#include "percent_label.h"

#include <algorithm>
#include <cstdio>

namespace pitagoras::ui {

PercentLabel::PercentLabel(const Metrics& metrics, int left, int top, int height)
    : Label(metrics, left, top, height, "100%") {
  label(text_);
}

void PercentLabel::set_percent(int percent) {
  // The clamp also keeps the text within text_, which just holds "100%".
  percent = std::clamp(percent, 0, 100);
  if (percent == percent_) return;
  percent_ = percent;
  std::snprintf(text_, sizeof text_, "%d%%", percent);
  redraw_label();
}

}  // namespace pitagoras::ui
