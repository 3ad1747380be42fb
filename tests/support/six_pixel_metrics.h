// Every character 6 px wide, tab stops every 48 px: the program's font at
// size 11 for digits.
#pragma once

#include "ui/platform/text/line_layout.h"

namespace pitagoras::ui {

inline TextMetrics SixPixelMetrics() {
  TextMetrics metrics;
  metrics.advance.fill(6);
  metrics.tab = 48;
  return metrics;
}

}  // namespace pitagoras::ui
