#include "pictures.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "colours.h"
#include "draw/canvas.h"

namespace pitagoras::ui {

namespace {

using draw::Canvas;
using draw::Rgb;

constexpr int kGlyphSize = 18;

// A green tick, outlined half way towards the text colour: dark on a light
// face, light on a dark one.
Canvas CheckMark(const Palette& palette) {
  Canvas c(kGlyphSize, kGlyphSize);
  const Rgb green{0, 192, 0}, outline = Mix(green, palette.text, 0.5);
  c.stroke(3.5, 9.5, 7.5, 13.5, 4.2, outline);
  c.stroke(7.5, 13.5, 15, 4, 4.2, outline);
  c.stroke(3.5, 9.5, 7.5, 13.5, 2.2, green);
  c.stroke(7.5, 13.5, 15, 4, 2.2, green);
  return c;
}

// A wooden door; its frame and the opening behind it take the text colour,
// so that they stand out from any face.
Canvas Door(const Palette& palette) {
  Canvas c(kGlyphSize, kGlyphSize);
  const Rgb frame = Mix(palette.text, palette.face, 0.25), dark{128, 64, 0}, panel{192, 128, 64},
            opening = palette.text, knob{255, 255, 0};
  c.fill_rect(3, 1, 12, 16, frame);  // the door frame
  c.fill_rect(4, 2, 10, 15, opening);
  c.fill_rect(4, 2, 7, 15, dark);  // the door, open towards us
  c.fill_rect(5, 3, 5, 13, panel);
  c.fill_rect(8, 9, 1, 2, knob);
  c.fill_rect(1, 16, 16, 1, frame);  // threshold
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

// Disabled, a glyph is drawn a step nearer the text colour than greyed
// captions are, its lines being thinner; embossed like them where controls
// have bevels.
std::unique_ptr<Fl_RGB_Image> Greyed(const Canvas& glyph, const Palette& palette) {
  const Rgb grey = Mix(palette.inactive_text, palette.text, 0.2);
  const std::optional<Rgb> emboss =
      palette.frames ? std::nullopt : std::optional(ShadesOf(palette.face).highlight);
  return ToImage(glyph.greyed(palette.face, grey, emboss));
}

}  // namespace

std::unique_ptr<Fl_RGB_Image> ToImage(const draw::Canvas& canvas) {
  // The image must own its pixels: Fl_RGB_Image frees them when alloc_array.
  const auto& rgba = canvas.rgba();
  auto* pixels = new uchar[rgba.size()];
  std::copy(rgba.begin(), rgba.end(), pixels);
  auto image = std::make_unique<Fl_RGB_Image>(pixels, canvas.width(), canvas.height(), 4);
  image->alloc_array = 1;
  return image;
}

const Fl_RGB_Image& GlyphImage(Glyph glyph, bool enabled) {
  // Drawn anew for each palette: [glyph][enabled].
  struct Drawn {
    Palette palette;
    std::unique_ptr<Fl_RGB_Image> images[2][2];
  };
  static std::optional<Drawn> drawn;
  const Palette& palette = CurrentPalette();
  if (!drawn || drawn->palette != palette) {
    drawn.emplace(Drawn{palette, {}});
    const Canvas glyphs[] = {CheckMark(palette), Door(palette)};
    for (int i = 0; i < 2; ++i) {
      drawn->images[i][0] = Greyed(glyphs[i], palette);
      drawn->images[i][1] = ToImage(glyphs[i]);
    }
  }
  return *drawn->images[glyph == Glyph::kOk ? 0 : 1][enabled ? 1 : 0];
}

const Fl_RGB_Image& StopSign() {
  static const auto image = ToImage(Stop());
  return *image;
}

}  // namespace pitagoras::ui
