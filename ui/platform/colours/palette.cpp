/*
 * Settles the colours in two steps and derives shades from a face. ThemePalette picks one of four
 * fixed palettes by name, WithDesktopColours lays the desktop's own colours over a palette, and
 * ShadesOf works out bevel shades from any face colour, by scaling a light one and by mixing a
 * dark one. The functions keep no state between calls.
 */
#include "palette.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "contrast.h"

namespace pitagoras::ui {

namespace {

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};

constexpr Palette kLight{.face = {240, 240, 240},
                         .window = kWhite,
                         .text = kBlack,
                         .window_text = kBlack,
                         .selection = {0, 120, 214},
                         .selection_text = kWhite,
                         .inactive_text = {160, 160, 160}};

constexpr Palette kDark{.face = {53, 53, 53},
                        .window = {45, 45, 45},
                        .text = {238, 238, 236},
                        .window_text = {238, 238, 236},
                        .selection = {21, 83, 158},
                        .selection_text = kWhite,
                        .inactive_text = {146, 146, 146}};

constexpr Palette kHighContrast{.face = kWhite,
                                .window = kWhite,
                                .text = kBlack,
                                .window_text = kBlack,
                                .selection = kBlack,
                                .selection_text = kWhite,
                                .inactive_text = {96, 96, 96},
                                .frames = true};

constexpr Palette kHighContrastInverse{.face = kBlack,
                                       .window = kBlack,
                                       .text = kWhite,
                                       .window_text = kWhite,
                                       .selection = kWhite,
                                       .selection_text = kBlack,
                                       .inactive_text = {160, 160, 160},
                                       .frames = true};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 127 have where char is signed.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Rounds to the nearest by adding half the denominator first: 255 at 105/240 is 111.56 and gives
// 112. The numerator must not exceed the denominator, or a bright channel would wrap in the cast.
Rgb Scaled(Rgb colour, int numerator, int denominator) {
  const auto scale = [&](std::uint8_t c) {
    return static_cast<std::uint8_t>((c * numerator + denominator / 2) / denominator);
  };
  return {scale(colour.r), scale(colour.g), scale(colour.b)};
}

}  // namespace

Palette ThemePalette(std::string_view theme_name) {
  // Lowered once, so the names compared below must be written in lower case.
  const std::string name = Lower(theme_name);
  if (name == "highcontrast") return kHighContrast;
  if (name == "highcontrastinverse") return kHighContrastInverse;
  if (name.find("dark") != std::string::npos) return kDark;
  return kLight;
}

// frames has no desktop counterpart, so a high-contrast palette stays outlined whatever colours
// are laid over it.
Palette WithDesktopColours(Palette palette, const DesktopColours& desktop) {
  palette.face = desktop.face.value_or(palette.face);
  palette.window = desktop.window.value_or(palette.window);
  palette.text = desktop.text.value_or(palette.text);
  palette.window_text = desktop.window_text.value_or(palette.window_text);
  palette.selection = desktop.selection.value_or(palette.selection);
  palette.selection_text = desktop.selection_text.value_or(palette.selection_text);
  palette.inactive_text = desktop.inactive_text.value_or(palette.inactive_text);
  return palette;
}

// On a light face, the shades of the light default relative to its 240:
// white, 227, 160 and 105. On a dark face white would glare, so the shades
// are steps towards white and black instead.
Shades ShadesOf(Rgb face) {
  if (RelativeLuminance(face) > 0.18)
    return {kWhite, Scaled(face, 227, 240), Scaled(face, 160, 240), Scaled(face, 105, 240)};
  // The dark default's face of 53, with a luminance of about 0.04, gives 114, 77, 32 and 16.
  return {Mix(face, kWhite, 0.3), Mix(face, kWhite, 0.12), Mix(face, kBlack, 0.4),
          Mix(face, kBlack, 0.7)};
}

Rgb Mix(Rgb a, Rgb b, double t) {
  // y - x is an int and may be negative, so mixing towards a darker colour works; the clamp on t
  // keeps the result between x and y, within the cast's range.
  const auto mix = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * std::clamp(t, 0.0, 1.0)));
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

}  // namespace pitagoras::ui
