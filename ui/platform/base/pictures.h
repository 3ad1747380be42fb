// The layer's own pictures: the glyphs of the OK and Close buttons and the
// stop sign of the error box; and any canvas made into an image.
#pragma once

#include <FL/Fl_RGB_Image.H>

#include <memory>

#include "draw/canvas.h"

namespace pitagoras::ui {

enum class Glyph { kOk, kClose };

// 18 x 18, in the colours of the palette in use; the greyed variant is for
// a disabled button.
const Fl_RGB_Image& GlyphImage(Glyph glyph, bool enabled);

// 32 x 32.
const Fl_RGB_Image& StopSign();

// An image that owns a copy of the canvas's pixels.
std::unique_ptr<Fl_RGB_Image> ToImage(const draw::Canvas& canvas);

}  // namespace pitagoras::ui
