/*
 * Turns a DPI setting into a font size, measures the text height of that font, and scales lengths
 * by the measured height over the designed one.
 */
#include "metrics.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace pitagoras::ui {

namespace {
constexpr int kDesignDpi = 96;
constexpr int kMinDpi = 48;
constexpr int kMaxDpi = 480;
constexpr int kDesignFontSize = 11;
constexpr int kDesignTextHeight = 13;

// Adds half the denominator before dividing, for numerators from zero up: 11 at 120 DPI is 1320 /
// 96, (2640 + 96) / 192, which gives 14.
int RoundedRatio(int numerator, int denominator) {
  return (2 * numerator + denominator) / (2 * denominator);
}
}  // namespace

Metrics::Metrics(int dpi) : font_size_(RoundedRatio(kDesignFontSize * dpi, kDesignDpi)) {
  // The order matters: fl_font needs the face registered, and fl_height measures the font last
  // selected.
  SetUpTextFont();
  fl_font(kTextFont, font_size_);
  text_height_ = fl_height();
}

int Metrics::scale(int designed) const {
  return RoundedRatio(designed * text_height_, kDesignTextHeight);
}

Rect Metrics::scale(Rect designed) const {
  // Each length is rounded by itself, so sums can shift by a pixel: at text height 16, 1 and 2
  // stay 1 and 2, but 3 becomes 4.
  return {scale(designed.left), scale(designed.top), scale(designed.width), scale(designed.height)};
}

void SetUpTextFont() {
  fl_open_display();
  Fl::set_font(kTextFont, "Liberation Sans");
}

int DesktopDpi() {
  fl_open_display();
  return DpiFromSetting(XGetDefault(fl_display, "Xft", "dpi"));
}

int DpiFromSetting(const char* value) {
  if (!value) return kDesignDpi;
  char* end = nullptr;
  const double dpi = std::strtod(value, &end);
  while (end != value && std::isspace(static_cast<unsigned char>(*end))) ++end;
  // Also false for NaN.
  if (end == value || *end || !(dpi > 0)) return kDesignDpi;
  // Clamped while still a double, as infinity or 1e300 would not fit an int.
  return static_cast<int>(std::clamp(std::round(dpi), double{kMinDpi}, double{kMaxDpi}));
}

}  // namespace pitagoras::ui
