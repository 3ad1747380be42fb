// A small RGBA pixel canvas for drawing glyphs and icons in code.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace pitagoras::draw {

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void fill_rect(int x, int y, int w, int h, Rgb color);
  // A line of the given thickness between two points, edges anti-aliased;
  // a disc when the points coincide.
  void stroke(double x0, double y0, double x1, double y1, double thickness, Rgb color);
  // The triangle's inside, pixel centres tested.
  void fill_triangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgb color);

  // The greyed look of a disabled control on a face of the given colour:
  // every pixel that stands out from the face in grey, with a pixel of the
  // emboss colour below right of it when there is one.
  Canvas greyed(Rgb face, Rgb grey, std::optional<Rgb> emboss) const;

  // Row by row, four bytes a pixel, colour not premultiplied by alpha.
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }

 private:
  void blend(int x, int y, Rgb color, double coverage);

  int width_, height_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace pitagoras::draw
