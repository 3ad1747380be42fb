// The colours the windows are drawn in, and where they come from: a palette
// chosen by the name of the desktop's theme, with the colours the desktop
// sets itself (its X resources) taking the place of the palette's.
#pragma once

#include <optional>
#include <string_view>

#include "draw/canvas.h"

namespace pitagoras::ui {

using draw::Rgb;

struct Palette {
  Rgb face;         // windows, buttons, menus and message boxes
  Rgb window;       // the edit box and the memo
  Rgb text;         // on the face: labels, captions, menu entries
  Rgb window_text;  // in the edit box and the memo
  Rgb selection;    // selected text's background
  Rgb selection_text;
  Rgb inactive_text;  // captions of disabled buttons
  // High contrast: controls are outlined in the text colour where they
  // would be raised or sunken by shades of the face.
  bool frames = false;
  bool operator==(const Palette&) const = default;
};

// The palette for a GTK theme name: HighContrast is black on white and
// HighContrastInverse white on black, both with frames; a name that says
// "dark" (in any case) asks for light text on dark; any other name, or
// none, gives the light default.
Palette ThemePalette(std::string_view theme_name);

// The colours a desktop may set, each only where it does.
struct DesktopColours {
  std::optional<Rgb> face, window, text, window_text, selection, selection_text, inactive_text;
};

// The palette with every colour the desktop sets taken as given.
Palette WithDesktopColours(Palette palette, const DesktopColours& desktop);

// The shades that raise or sink a control drawn on a face: light above and
// left, dark below and right.
struct Shades {
  Rgb highlight, light, shadow, dark_shadow;
};
Shades ShadesOf(Rgb face);

// a, moved towards b by the fraction t (0 stays a, 1 is b).
Rgb Mix(Rgb a, Rgb b, double t);

}  // namespace pitagoras::ui
