#include "colours.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <optional>

namespace pitagoras::ui {

namespace {

std::optional<Palette> current;

void SetColour(Fl_Color index, Rgb colour) { Fl::set_color(index, colour.r, colour.g, colour.b); }

// A box outlined in the text colour, in place of the toolkit's raised and
// sunken ones, with the same insets.
void FramedBox(int x, int y, int w, int h, Fl_Color colour) {
  fl_color(colour);
  fl_rectf(x, y, w, h);
  fl_color(FL_FOREGROUND_COLOR);
  fl_rect(x, y, w, h);
}

// The toolkit's own drawing of a box type, kept to be given back.
struct BoxType {
  Fl_Boxtype type;
  Fl_Box_Draw_F* draw;
  int dx, dy, dw, dh;

  explicit BoxType(Fl_Boxtype t)
      : type(t),
        draw(Fl::get_boxtype(t)),
        dx(Fl::box_dx(t)),
        dy(Fl::box_dy(t)),
        dw(Fl::box_dw(t)),
        dh(Fl::box_dh(t)) {}

  void use(Fl_Box_Draw_F* f) const {
    Fl::set_boxtype(type, f, static_cast<uchar>(dx), static_cast<uchar>(dy), static_cast<uchar>(dw),
                    static_cast<uchar>(dh));
  }
};

void UseFrames(bool frames) {
  static const BoxType toolkit[] = {BoxType(FL_UP_BOX), BoxType(FL_DOWN_BOX)};
  for (const BoxType& box : toolkit) box.use(frames ? FramedBox : box.draw);
}

}  // namespace

void UsePalette(const Palette& palette) {
  if (current == palette) return;
  const bool first = !current;
  current = palette;
  // The face also sets the toolkit's grey ramp, which its own boxes and
  // scroll bars are shaded with; the ramp cannot hold pure black or white,
  // so the face itself is set after it.
  Fl::background(palette.face.r, palette.face.g, palette.face.b);
  SetColour(FL_BACKGROUND_COLOR, palette.face);
  SetColour(FL_BACKGROUND2_COLOR, palette.window);
  SetColour(FL_FOREGROUND_COLOR, palette.text);
  SetColour(FL_SELECTION_COLOR, palette.selection);
  SetColour(kWindowTextColor, palette.window_text);
  SetColour(kSelectionTextColor, palette.selection_text);
  SetColour(kInactiveTextColor, palette.inactive_text);
  const Shades bevel = ShadesOf(palette.face);
  SetColour(kHighlightColor, bevel.highlight);
  SetColour(kLightColor, bevel.light);
  SetColour(kShadowColor, bevel.shadow);
  SetColour(kDarkShadowColor, bevel.dark_shadow);
  UseFrames(palette.frames);
  if (first) return;
  for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window))
    window->redraw();
}

const Palette& CurrentPalette() {
  static const Palette light = ThemePalette("");
  return current ? *current : light;
}

}  // namespace pitagoras::ui
