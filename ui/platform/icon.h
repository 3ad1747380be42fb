// The application icon, a 3-4-5 right triangle, as a list of shapes in units
// of the icon's size: every pixel size and the scalable picture are drawn
// from this one description.
#pragma once

#include <span>
#include <variant>

#include "canvas.h"

namespace pitagoras::ui {

struct Point {
  double x, y;
};

struct FilledTriangle {
  Point a, b, c;
  Rgb color;
};

// A straight stroke with round caps.
struct Line {
  Point from, to;
  double width;
  Rgb color;
};

using Shape = std::variant<FilledTriangle, Line>;

// Back to front.
std::span<const Shape> IconShapes();

// The icon at size x size pixels.
Canvas PaintIcon(int size);

}  // namespace pitagoras::ui
