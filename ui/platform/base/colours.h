// The colours every control draws with, as toolkit colour indices, so that
// a change of palette reaches every widget at its next drawing. The
// toolkit's own names stand for the face (FL_BACKGROUND_COLOR), the window
// (FL_BACKGROUND2_COLOR), the text on the face (FL_FOREGROUND_COLOR) and the
// selection (FL_SELECTION_COLOR); these name the rest.
#pragma once

#include <FL/Enumerations.H>

#include "ui/platform/colours/palette.h"

namespace pitagoras::ui {

inline constexpr Fl_Color kWindowTextColor = FL_FREE_COLOR;
inline constexpr Fl_Color kSelectionTextColor = FL_FREE_COLOR + 1;
inline constexpr Fl_Color kInactiveTextColor = FL_FREE_COLOR + 2;
// The bevel of raised and sunken controls (see ShadesOf).
inline constexpr Fl_Color kHighlightColor = FL_FREE_COLOR + 3;
inline constexpr Fl_Color kLightColor = FL_FREE_COLOR + 4;
inline constexpr Fl_Color kShadowColor = FL_FREE_COLOR + 5;
inline constexpr Fl_Color kDarkShadowColor = FL_FREE_COLOR + 6;

// Gives the indices the palette's colours and the toolkit's raised and
// sunken boxes its look (outlined in the text colour when it has frames);
// when that changes anything, every shown window is drawn again.
void UsePalette(const Palette& palette);

// The palette in use: the light default until UsePalette is called.
const Palette& CurrentPalette();

}  // namespace pitagoras::ui
