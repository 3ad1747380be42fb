/*
 * Measures the text while the Fl_Box base is being constructed, so the box has its final width
 * from the start.
 */
#include "label.h"

#include <FL/fl_draw.H>

#include <cmath>

namespace pitagoras::ui {

namespace {
int TextWidth(const Metrics& metrics, const char* text) {
  // fl_width() measures in the current font, so that is set first; rounding up makes 40.2 into 41.
  fl_font(kTextFont, metrics.font_size());
  return static_cast<int>(std::ceil(fl_width(text)));
}
}  // namespace

Label::Label(const Metrics& metrics, int left, int top, int height, const char* text)
    : Fl_Box(metrics.scale(left), metrics.scale(top), TextWidth(metrics, text),
             metrics.scale(height), text) {
  labelfont(kTextFont);
  labelsize(metrics.font_size());
  align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
}

}  // namespace pitagoras::ui
