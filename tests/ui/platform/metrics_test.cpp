/*
 * Checks the font size Metrics derives from a DPI, and the lengths it scales by its text height.
 */
#include <gtest/gtest.h>

#include "metrics.h"

namespace pitagoras::ui {
namespace {

TEST(Metrics, FontSizeIs11ScaledByDpiRoundedHalfUp) {
  // 144 DPI is the tie: 11 * 144 / 96 = 16.5 must go up to 17.
  const struct {
    int dpi, size;
  } cases[] = {{96, 11}, {72, 8}, {120, 14}, {144, 17}, {192, 22}, {100, 11}, {110, 13}};
  for (const auto& c : cases) EXPECT_EQ(Metrics(c.dpi).font_size(), c.size) << c.dpi;
}

TEST(Metrics, DesignFontIs13PixelsHighAt96Dpi) {
  EXPECT_EQ(Metrics(96).text_height(), 13);
}

TEST(Metrics, LengthsScaleByTextHeightOver13RoundedHalfUp) {
  for (const int dpi : {72, 96, 120, 144, 192}) {
    const Metrics m(dpi);
    for (int v = 0; v <= 300; ++v) {
      // Doubling keeps the rounding in whole numbers: at height 13, v = 5 gives 130 / 26 = 5,
      // remainder 0.
      const int twice = 2 * v * m.text_height();
      const int expected = twice / 26 + (twice % 26 >= 13 ? 1 : 0);
      ASSERT_EQ(m.scale(v), expected) << "dpi " << dpi << ", length " << v;
    }
  }
}

}  // namespace
}  // namespace pitagoras::ui
