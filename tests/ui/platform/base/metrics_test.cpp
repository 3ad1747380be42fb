/*
 * Checks how the font size and lengths follow the screen's dpi, and how the text of a dpi setting
 * becomes a usable number. Lengths scale by the text height of the font and not by the dpi itself.
 */
#include <gtest/gtest.h>

#include "ui/platform/base/metrics.h"

namespace pitagoras::ui {
namespace {

// 144 dpi gives 11 * 144 / 96 = 16.5, which goes up to 17, while 72 dpi gives 8.25 and so 8.
TEST(Metrics, FontSizeIs11ScaledByDpiRoundedHalfUp) {
  const struct {
    int dpi, size;
  } cases[] = {{96, 11}, {72, 8}, {120, 14}, {144, 17}, {192, 22}, {100, 11}, {110, 13}};
  for (const auto& c : cases) EXPECT_EQ(Metrics(c.dpi).font_size(), c.size) << c.dpi;
}

TEST(Metrics, DesignFontIs13PixelsHighAt96Dpi) { EXPECT_EQ(Metrics(96).text_height(), 13); }

TEST(Metrics, LengthsScaleByTextHeightOver13RoundedHalfUp) {
  for (const int dpi : {72, 96, 120, 144, 192}) {
    const Metrics m(dpi);
    for (int v = 0; v <= 300; ++v) {
      // Doubling keeps the rounding in whole numbers: for a height of 16 and v = 3, 96 / 26 is 3
      // with 18 left, so 4 is expected.
      const int twice = 2 * v * m.text_height();
      const int expected = twice / 26 + (twice % 26 >= 13 ? 1 : 0);
      ASSERT_EQ(m.scale(v), expected) << "dpi " << dpi << ", length " << v;
    }
  }
}

// Text that is not wholly a number, zero and negatives give 96, but a positive number out of range
// goes to the nearer limit, even 1e400, which overflows a double.
TEST(Metrics, XftDpiSettingIsRoundedAndKeptWithin48To480Else96) {
  const struct {
    const char* value;
    int dpi;
  } cases[] = {{nullptr, 96},  {"", 96},     {"abc", 96},    {"96abc", 96},  {"nan", 96},
               {"0", 96},      {"-5", 96},   {"-1e9", 96},   {"0.4", 48},    {"1", 48},
               {"47.5", 48},   {"96", 96},   {"96.4", 96},   {"96.5", 97},   {" 144 ", 144},
               {"+120", 120},  {"480", 480}, {"480.4", 480}, {"10000", 480}, {"1e9", 480},
               {"1e400", 480}, {"inf", 480}};
  for (const auto& c : cases)
    EXPECT_EQ(DpiFromSetting(c.value), c.dpi) << (c.value ? c.value : "(none)");
}

}  // namespace
}  // namespace pitagoras::ui
