/*
 * Turns the DPI into a font size, then scales the designed layout by the measured height of that
 * font, so that controls keep their proportion to the text.
 */
#include "metrics.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cstdlib>

namespace pitagoras::ui {

namespace {
constexpr int kDesignDpi = 96;
constexpr int kDesignFontSize = 11;
constexpr int kDesignTextHeight = 13;

// Rounds to nearest for non-negative values: 11 * 120 / 96 = 13.75 gives 14.
int RoundedRatio(int numerator, int denominator) {
  return (2 * numerator + denominator) / (2 * denominator);
}
}  // namespace

Metrics::Metrics(int dpi)
    : font_size_(RoundedRatio(kDesignFontSize * dpi, kDesignDpi)) {
  // The font must be registered before it is selected and measured.
  SetUpTextFont();
  fl_font(kTextFont, font_size_);
  text_height_ = fl_height();
}

int Metrics::scale(int designed) const {
  return RoundedRatio(designed * text_height_, kDesignTextHeight);
}

Rect Metrics::scale(Rect designed) const {
  return {scale(designed.left), scale(designed.top), scale(designed.width),
          scale(designed.height)};
}

void SetUpTextFont() {
  fl_open_display();
  Fl::set_font(kTextFont, "Liberation Sans");
}

int DesktopDpi() {
  fl_open_display();
  const char* value = XGetDefault(fl_display, "Xft", "dpi");
  if (value) {
    // Text that is not a number reads as 0 and falls through to the default.
    const int dpi = static_cast<int>(std::strtod(value, nullptr) + 0.5);
    if (dpi > 0) return dpi;
  }
  return kDesignDpi;
}

}  // namespace pitagoras::ui
