// Sizes on a screen of a given resolution. Layouts are designed at 96 DPI
// around a 13 px text height; at other resolutions the font grows with the
// DPI, and layouts grow with the height the font really has.
#pragma once

#include <FL/Enumerations.H>

namespace pitagoras::ui {

// Liberation Sans: its metrics match the designed layouts.
inline constexpr Fl_Font kTextFont = FL_FREE_FONT;

struct Rect {
  int left, top, width, height;
  bool operator==(const Rect&) const = default;
};

class Metrics {
 public:
  // Opens the display if needed: the text height is measured.
  explicit Metrics(int dpi);

  int font_size() const { return font_size_; }
  int text_height() const { return text_height_; }

  // A designed length at this resolution, rounded half up.
  int scale(int designed) const;
  Rect scale(Rect designed) const;

 private:
  int font_size_;
  int text_height_;
};

// The resolution the desktop asks for: the X resource Xft.dpi, else 96.
int DesktopDpi();

// The resolution an Xft.dpi value asks for: 96 for a value that is missing,
// not a number, or not above 0; any other value rounded and kept within
// 48 to 480, the range desktop scaling settings offer, so that the windows
// are always usable.
int DpiFromSetting(const char* value);

// Opens the display if needed and gives kTextFont its face.
void SetUpTextFont();

}  // namespace pitagoras::ui
