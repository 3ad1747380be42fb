/*
 * Checks the colours chosen for a desktop theme: the palette picked by the theme's name, the
 * shades derived from its face, and the desktop's own colours laid over it. Contrast and
 * luminance, which the palette checks use as their measure, are themselves checked against known
 * pairs at the end.
 */
#include "ui/platform/colours/palette.h"

#include <gtest/gtest.h>

#include "ui/platform/colours/contrast.h"

namespace pitagoras::ui {
namespace {

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};

TEST(PaletteTest, TheThemeNameChoosesThePalette) {
  // An empty name stands for the light default, which names without a known mark, such as
  // "Breeze", must also give.
  const Palette light = ThemePalette("");
  const Palette dark = ThemePalette("Adwaita-dark");
  const Palette high_contrast = ThemePalette("HighContrast");
  const Palette inverse = ThemePalette("HighContrastInverse");
  const struct {
    const char* name;
    const Palette& palette;
  } cases[] = {
      {"Adwaita", light},
      {"Breeze", light},
      {"Default", light},
      {"Adwaita-dark", dark},
      {"Breeze-Dark", dark},
      {"Yaru-DARK", dark},
      {"Arc-Dark-solid", dark},
      {"highcontrast", high_contrast},
      {"HIGHCONTRAST", high_contrast},
      {"highcontrastinverse", inverse},
      {"HighContrastInverse", inverse},
  };
  // Case does not matter, and "dark" counts anywhere in the name, as in "Arc-Dark-solid".
  for (const auto& c : cases) EXPECT_EQ(ThemePalette(c.name), c.palette) << c.name;
  // Without these the table would also pass if every name gave one and the same palette.
  EXPECT_NE(dark, light);
  EXPECT_NE(high_contrast, light);
  EXPECT_NE(inverse, high_contrast);
}

TEST(PaletteTest, TheLightDefaultKeepsThePresentColours) {
  const Palette light = ThemePalette("");
  EXPECT_EQ(light.face, (Rgb{240, 240, 240}));
  EXPECT_EQ(light.window, kWhite);
  EXPECT_EQ(light.text, kBlack);
  EXPECT_EQ(light.window_text, kBlack);
  EXPECT_FALSE(light.frames);
  // Here `light` is 227, darker than the face's 240, so the order checked below for a dark face
  // does not hold for this one.
  const Shades shades = ShadesOf(light.face);
  EXPECT_EQ(shades.highlight, kWhite);
  EXPECT_EQ(shades.light, (Rgb{227, 227, 227}));
  EXPECT_EQ(shades.shadow, (Rgb{160, 160, 160}));
  EXPECT_EQ(shades.dark_shadow, (Rgb{105, 105, 105}));
}

TEST(PaletteTest, HighContrastIsBlackOnWhiteAndItsInverseWhiteOnBlackWithFrames) {
  const Palette high_contrast = ThemePalette("HighContrast");
  EXPECT_EQ(high_contrast.face, kWhite);
  EXPECT_EQ(high_contrast.window, kWhite);
  EXPECT_EQ(high_contrast.text, kBlack);
  // Frames are what sets these two palettes apart in more than colour; the light default has none.
  EXPECT_TRUE(high_contrast.frames);
  const Palette inverse = ThemePalette("HighContrastInverse");
  EXPECT_EQ(inverse.face, kBlack);
  EXPECT_EQ(inverse.window, kBlack);
  EXPECT_EQ(inverse.text, kWhite);
  EXPECT_TRUE(inverse.frames);
}

// WCAG AA for text: 4.5:1, for every text on the background it is drawn on.
// The focus frames and the carets take the text colours, so they stand out
// as much.
TEST(PaletteTest, OurPalettesTextContrastsWithItsBackgroundAtLeastAA) {
  for (const char* theme : {"", "Adwaita-dark", "HighContrast", "HighContrastInverse"}) {
    const Palette p = ThemePalette(theme);
    EXPECT_GE(ContrastRatio(p.text, p.face), 4.5) << theme;
    EXPECT_GE(ContrastRatio(p.window_text, p.window), 4.5) << theme;
    EXPECT_GE(ContrastRatio(p.selection_text, p.selection), 4.5) << theme;
  }
}

// Compared by luminance and not by exact values, so the dark face may be changed as long as the
// order stays: highlight, light, face, shadow, dark shadow.
TEST(PaletteTest, ShadesOfADarkFaceStepTowardsWhiteAndBlack) {
  const Rgb face = ThemePalette("Adwaita-dark").face;
  const Shades shades = ShadesOf(face);
  EXPECT_GT(RelativeLuminance(shades.highlight), RelativeLuminance(shades.light));
  EXPECT_GT(RelativeLuminance(shades.light), RelativeLuminance(face));
  EXPECT_LT(RelativeLuminance(shades.shadow), RelativeLuminance(face));
  EXPECT_LT(RelativeLuminance(shades.dark_shadow), RelativeLuminance(shades.shadow));
  // The highlight of the light face is pure white; that of a dark face has to stop short of it.
  EXPECT_NE(shades.highlight, kWhite);
}

// Only three colours are set. Each of the others must come through from the base palette
// unchanged, even where its partner was replaced: `selection` is the desktop's while
// `selection_text` stays the palette's.
TEST(PaletteTest, ColoursTheDesktopSetsAreTakenAsGivenTheRestFromThePalette) {
  DesktopColours desktop;
  desktop.face = Rgb{49, 54, 59};
  desktop.window_text = Rgb{239, 240, 241};
  desktop.selection = Rgb{61, 174, 233};
  const Palette dark = ThemePalette("Adwaita-dark");
  const Palette p = WithDesktopColours(dark, desktop);
  EXPECT_EQ(p.face, *desktop.face);
  EXPECT_EQ(p.window_text, *desktop.window_text);
  EXPECT_EQ(p.selection, *desktop.selection);
  EXPECT_EQ(p.window, dark.window);
  EXPECT_EQ(p.text, dark.text);
  EXPECT_EQ(p.selection_text, dark.selection_text);
  EXPECT_EQ(p.inactive_text, dark.inactive_text);
  // With nothing set the result is the base palette itself.
  EXPECT_EQ(WithDesktopColours(dark, {}), dark);
}

TEST(ContrastTest, RatiosOfKnownPairs) {
  // The ratio is (lighter + 0.05) / (darker + 0.05), here 1.05 / 0.05 = 21, and the order of the
  // arguments makes no difference.
  EXPECT_DOUBLE_EQ(ContrastRatio(kBlack, kWhite), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(kWhite, kBlack), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(Rgb{119, 119, 119}, Rgb{119, 119, 119}), 1.0);
  // #767676 is the lightest grey that reaches 4.5:1 on white.
  EXPECT_GE(ContrastRatio(Rgb{118, 118, 118}, kWhite), 4.5);
  EXPECT_LT(ContrastRatio(Rgb{119, 119, 119}, kWhite), 4.5);
}

}  // namespace
}  // namespace pitagoras::ui
