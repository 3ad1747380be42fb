// Pictures described as shapes in units of the picture's size, so that
// every pixel size and a scalable document are drawn from one description.
#pragma once

#include <span>
#include <variant>

#include "canvas.h"

namespace pitagoras::draw {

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

// The shapes, back to front, at size x size pixels.
Canvas Paint(std::span<const Shape> shapes, int size);

}  // namespace pitagoras::draw
