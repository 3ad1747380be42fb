/*
 * Draws into a buffer that starts fully transparent. Each drawing method works out how much of a
 * pixel it covers and hands that to blend(), which clips to the canvas and lays the colour over
 * what is there, so later calls lie on top. greyed() reads the finished pixels and draws a new
 * canvas, leaving this one as it was.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pitagoras::draw {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), rgba_(4u * width * height, 0) {}

void Canvas::blend(int x, int y, Rgb color, double coverage) {
  // Turning away zero coverage also keeps alpha above zero for the division below.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  coverage = std::min(coverage, 1.0);
  std::uint8_t* p = &rgba_[4u * (y * width_ + x)];
  const double under = p[3] / 255.0;
  const double alpha = coverage + under * (1 - coverage);
  const auto mix = [&](std::uint8_t top, std::uint8_t bottom) {
    // Dividing by alpha keeps the stored colour unpremultiplied: 200 at coverage 0.5 over a
    // transparent pixel gives 100 / 0.5 = 200, with alpha 0.5.
    return static_cast<std::uint8_t>(
        std::lround((top * coverage + bottom * under * (1 - coverage)) / alpha));
  };
  p[0] = mix(color.r, p[0]);
  p[1] = mix(color.g, p[1]);
  p[2] = mix(color.b, p[2]);
  p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
}

void Canvas::fill_rect(int x, int y, int w, int h, Rgb color) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) blend(i, j, color, 1);
}

void Canvas::stroke(double x0, double y0, double x1, double y1, double thickness, Rgb color) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length2 = dx * dx + dy * dy;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // t is the place on the segment nearest the pixel's centre, 0 at the start and 1 at the end.
      // Clamping it rounds the caps.
      const double t =
          length2 == 0 ? 0 : std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0, 1.0);
      const double distance = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
      // The edge fades over one pixel: at thickness 2, a distance of 0.5 gives full coverage, 1
      // gives half and 1.5 none.
      blend(x, y, color, thickness / 2 - distance + 0.5);
    }
  }
}

void Canvas::fill_triangle(double x0, double y0, double x1, double y1, double x2, double y2,
                           Rgb color) {
  const auto side = [](double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double a = side(x0, y0, x1, y1, px, py);
      const double b = side(x1, y1, x2, y2, px, py);
      const double c = side(x2, y2, x0, y0, px, py);
      // All three signs must agree, either way round, so the corners may come in either order.
      // Centres on an edge count as inside.
      if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) blend(x, y, color, 1);
    }
  }
}

Canvas Canvas::greyed(Rgb face, Rgb grey, std::optional<Rgb> emboss) const {
  Canvas out(width_, height_);
  // The weights add up to 100 and are not divided out, so the threshold of 40 * 100 means 40
  // levels of 255. On a white face, grey 210 stands out and grey 220 does not.
  const auto luma = [](int r, int g, int b) { return r * 30 + g * 59 + b * 11; };
  const int face_luma = luma(face.r, face.g, face.b);
  const auto stands_out = [&](int x, int y) {
    const std::uint8_t* p = &rgba_[4u * (y * width_ + x)];
    return p[3] >= 128 && std::abs(luma(p[0], p[1], p[2]) - face_luma) > 40 * 100;
  };
  // The emboss is laid first, so the grey covers it where they overlap; blend() drops what falls
  // past the right and bottom edges.
  if (emboss)
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (stands_out(x, y)) out.blend(x + 1, y + 1, *emboss, 1);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (stands_out(x, y)) out.blend(x, y, grey, 1);
  return out;
}

}  // namespace pitagoras::draw
