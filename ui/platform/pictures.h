// The program's own pictures: the glyphs of the OK and Close buttons, the
// stop sign of the error box, and the application icon.
#pragma once

#include <FL/Fl_RGB_Image.H>

namespace pitagoras::ui {

enum class Glyph { kOk, kClose };

// 18 x 18; the greyed variant is for a disabled button.
const Fl_RGB_Image& GlyphImage(Glyph glyph, bool enabled);

// 32 x 32.
const Fl_RGB_Image& StopSign();

// A 3-4-5 right triangle, size x size.
const Fl_RGB_Image& MainIcon(int size);

}  // namespace pitagoras::ui
