#include "pictures.h"

#include <map>
#include <memory>

#include "canvas.h"

namespace pitagoras::ui {

namespace {

constexpr int kGlyphSize = 18;

Canvas CheckMark() {
  Canvas c(kGlyphSize, kGlyphSize);
  c.stroke(3.5, 9.5, 7.5, 13.5, 4.2, {0, 96, 0});
  c.stroke(7.5, 13.5, 15, 4, 4.2, {0, 96, 0});
  c.stroke(3.5, 9.5, 7.5, 13.5, 2.2, {0, 192, 0});
  c.stroke(7.5, 13.5, 15, 4, 2.2, {0, 192, 0});
  return c;
}

Canvas Door() {
  Canvas c(kGlyphSize, kGlyphSize);
  const Rgb frame{64, 64, 64}, dark{128, 64, 0}, panel{192, 128, 64},
      opening{0, 0, 0}, knob{255, 255, 0};
  c.fill_rect(3, 1, 12, 16, frame);   // the door frame
  c.fill_rect(4, 2, 10, 15, opening);
  c.fill_rect(4, 2, 7, 15, dark);     // the door, open towards us
  c.fill_rect(5, 3, 5, 13, panel);
  c.fill_rect(8, 9, 1, 2, knob);
  c.fill_rect(1, 16, 16, 1, frame);   // threshold
  return c;
}

Canvas Stop() {
  Canvas c(32, 32);
  c.stroke(16, 16, 16, 16, 30, {128, 0, 0});
  c.stroke(16, 16, 16, 16, 27.5, {224, 32, 32});
  c.stroke(10.5, 10.5, 21.5, 21.5, 3.5, {255, 255, 255});
  c.stroke(21.5, 10.5, 10.5, 21.5, 3.5, {255, 255, 255});
  return c;
}

Canvas Triangle(int size) {
  // Legs 3 and 4 units, right angle bottom left; the hypotenuse is 5.
  Canvas c(size, size);
  const double unit = size / 4.6;
  const double x0 = size * 0.06, y0 = size * 0.84;
  const double x1 = x0 + 4 * unit, y1 = y0 - 3 * unit;
  const double line = size / 16.0;
  c.fill_triangle(x0, y0, x1, y0, x0, y1, {255, 224, 96});
  c.stroke(x0, y0, x1, y0, line, {0, 64, 160});
  c.stroke(x0, y0, x0, y1, line, {0, 64, 160});
  c.stroke(x1, y0, x0, y1, line, {200, 32, 32});
  const double mark = unit * 0.6;
  c.stroke(x0, y0 - mark, x0 + mark, y0 - mark, line * 0.7, {0, 64, 160});
  c.stroke(x0 + mark, y0 - mark, x0 + mark, y0, line * 0.7, {0, 64, 160});
  return c;
}

}  // namespace

const Fl_RGB_Image& GlyphImage(Glyph glyph, bool enabled) {
  static const auto make = [](Canvas c) {
    return std::pair{c.image(), c.greyed().image()};
  };
  static const auto ok = make(CheckMark());
  static const auto close = make(Door());
  const auto& images = glyph == Glyph::kOk ? ok : close;
  return enabled ? *images.first : *images.second;
}

const Fl_RGB_Image& StopSign() {
  static const auto image = Stop().image();
  return *image;
}

const Fl_RGB_Image& MainIcon(int size) {
  static std::map<int, std::unique_ptr<Fl_RGB_Image>> icons;
  auto& icon = icons[size];
  if (!icon) icon = Triangle(size).image();
  return *icon;
}

}  // namespace pitagoras::ui
