/*
 * Turns a kind into the caption, glyph and click behaviour of a Button.
 */
#include "bit_btn.h"

#include <FL/Fl_Window.H>

#include "ui/platform/base/pictures.h"

namespace pitagoras::ui {

BitBtn::BitBtn(const Metrics& metrics, Rect designed, Kind kind)
    : Button(metrics, designed, kind == Kind::kOk ? "OK" : "&Close") {
  const Glyph glyph = kind == Kind::kOk ? Glyph::kOk : Glyph::kClose;
  set_glyph(glyph);
  if (kind == Kind::kOk) {
    make_default();
  } else {
    // Finds the window at the click, so the button may join it later.
    on_click([this] { window()->hide(); });
  }
}

}  // namespace pitagoras::ui
