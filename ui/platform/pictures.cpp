/*
 * Draws small pictures from strokes and rectangles on a Canvas, copies the pixels into FLTK images
 * and hands out references to them. The images sit in function-local statics, so each is drawn at
 * the first request for it and reused afterwards.
 */
#include "pictures.h"

#include <algorithm>
#include <map>
#include <memory>

#include "canvas.h"

namespace pitagoras::ui {

namespace {

using draw::Canvas;
using draw::Rgb;

constexpr int kGlyphSize = 18;

Canvas CheckMark() {
  Canvas c(kGlyphSize, kGlyphSize);
  // Both dark segments come before the light ones, so that no dark end covers the light line at
  // the corner. The widths 4.2 and 2.2 leave a rim of 1 on either side.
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

}  // namespace

std::unique_ptr<Fl_RGB_Image> ToImage(const draw::Canvas& canvas) {
  // The image must own its pixels: Fl_RGB_Image frees them when alloc_array.
  const auto& rgba = canvas.rgba();
  auto* pixels = new uchar[rgba.size()];
  std::copy(rgba.begin(), rgba.end(), pixels);
  auto image = std::make_unique<Fl_RGB_Image>(pixels, canvas.width(),
                                              canvas.height(), 4);
  image->alloc_array = 1;
  return image;
}

const Fl_RGB_Image& GlyphImage(Glyph glyph, bool enabled) {
  static const auto make = [](Canvas c) {
    return std::pair{ToImage(c), ToImage(c.greyed())};
  };
  // Both glyphs, each with its greyed twin, are made at the first call, whichever is asked for.
  // Any glyph but kOk gets the door.
  static const auto ok = make(CheckMark());
  static const auto close = make(Door());
  const auto& images = glyph == Glyph::kOk ? ok : close;
  return enabled ? *images.first : *images.second;
}

const Fl_RGB_Image& StopSign() {
  static const auto image = ToImage(Stop());
  return *image;
}

}  // namespace pitagoras::ui
