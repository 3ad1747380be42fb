// How lines break into rows and where TABs put the numbers, with plain
// fixed widths.
#include "ui/platform/text/line_layout.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "tests/support/six_pixel_metrics.h"

namespace pitagoras::ui {
namespace {

TEST(LineLayout, NumbersOfATripleLineStandInTabColumns) {
  const TextMetrics m = SixPixelMetrics();
  const struct {
    std::string_view row;
    std::size_t offset;
    int x;
  } cases[] = {
      {"3\t4\t5", 2, 48},       {"3\t4\t5", 4, 96},
      {"1234567\t1\t2", 8, 48}, {"12345678\t1\t2", 9, 96},  // 48 px reach the stop
      {"20\t21\t29", 6, 96},    {"c=0\tl.rozwiazan=0", 4, 48},
      {"abc", 2, 12},
  };
  for (const auto& c : cases) EXPECT_EQ(XOfOffset(c.row, c.offset, m), c.x) << c.row;
}

TEST(LineLayout, CaretGoesToTheNearestCharacterBoundary) {
  const TextMetrics m = SixPixelMetrics();
  EXPECT_EQ(OffsetAtX("3\t4\t5", 2, m), 0u);
  EXPECT_EQ(OffsetAtX("3\t4\t5", 4, m), 1u);
  EXPECT_EQ(OffsetAtX("3\t4\t5", 30, m), 2u);  // past the middle of the TAB
  EXPECT_EQ(OffsetAtX("3\t4\t5", 50, m), 2u);
  EXPECT_EQ(OffsetAtX("3\t4\t5", 52, m), 3u);
  EXPECT_EQ(OffsetAtX("3\t4\t5", 500, m), 5u);
}

TEST(LineLayout, RowsBreakAfterTabsAndSpacesAndLongRunsAtTheEdge) {
  const TextMetrics m = SixPixelMetrics();
  const struct {
    std::string_view line;
    int width;
    std::vector<std::size_t> starts;
  } cases[] = {
      {"", 10, {0}},
      {"3\t4\t5", 254, {0}},
      {"3\t4\t5", 102, {0}},  // "5" ends exactly at the edge
      {"3\t4\t5", 101, {0, 4}},
      {"3\t4\t5", 54, {0, 4}},  // "4" fits from x 48
      {"3\t4\t5", 53, {0, 2, 4}},
      {"3\t4\t5", 1, {0, 2, 4}},  // each number on a row of its own
      {"1234567\t7654321\t9999999", 137, {0, 16}},
      {"1234567\t7654321\t9999999", 60, {0, 8, 16}},
      {"1234567\t7654321\t9999999", 30, {0, 5, 8, 13, 16, 21}},
      {"1234567890", 25, {0, 4, 8}},  // wider than the box, no blank in it
      {"1234567890", 60, {0}},
      {"ab cd ef", 30, {0, 6}},  // "ab cd " then "ef"
      {"ab cd ef", 29, {0, 3, 6}},
      {"czas=12345ms", 40, {0, 6}},
      {"c=100\tl.rozwiazan=52", 120, {0, 6}},
      {"c=100\tl.rozwiazan=52", 60, {0, 6, 16}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RowStarts(c.line, m, c.width), c.starts) << '"' << c.line << "\" at " << c.width;
    EXPECT_EQ(RowCount(c.line, m, c.width), static_cast<int>(c.starts.size()))
        << '"' << c.line << "\" at " << c.width;
  }
}

}  // namespace
}  // namespace pitagoras::ui
