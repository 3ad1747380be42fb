/*
 * Undoes the sRGB curve of each channel, weights the three into a luminance, and compares two
 * luminances.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace pitagoras::ui {

namespace {

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(draw::Rgb colour) {
  return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

double ContrastRatio(draw::Rgb a, draw::Rgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace pitagoras::ui
