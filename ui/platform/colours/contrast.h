// How far apart two colours stand for the eye, as WCAG 2 measures it: text
// is readable on a background when the ratio is at least 4.5.
#pragma once

#include "draw/canvas.h"

namespace pitagoras::ui {

// 0 for black to 1 for white (sRGB, linearised and weighted).
double RelativeLuminance(draw::Rgb colour);

// From 1 (the same luminance) to 21 (black on white), either order.
double ContrastRatio(draw::Rgb a, draw::Rgb b);

}  // namespace pitagoras::ui
