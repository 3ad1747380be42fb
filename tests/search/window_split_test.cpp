#include "search/window_split.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace pitagoras {
namespace {

// The two parts' claims in a fixed order: the lower part takes `taken`
// windows, then the upper part claims with a cut at `cut`, then the lower
// part goes on for as long as it may.
TEST(WindowSplit, TheLowerPartStopsWhereTheUpperPartBegins) {
  const struct {
    const char* order;
    std::uint32_t windows, taken, cut, first;
  } cases[] = {
      {"the upper part claims first", 10, 0, 4, 4},
      {"the lower part is below the cut", 10, 3, 4, 4},
      {"the lower part is at the cut", 10, 4, 4, 4},
      {"the lower part has passed the cut", 10, 6, 4, 6},
      {"the lower part has taken every window", 10, 10, 4, 10},
      {"the cut is past the last window", 10, 2, 10, 10},
      {"a single window", 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    WindowSplit split(c.windows);
    std::uint32_t w = 0;
    for (; w < c.taken; ++w) ASSERT_TRUE(split.claim_lower(w)) << c.order;
    std::uint32_t cut_saw = ~0u;
    const std::uint32_t first = split.claim_upper([&](std::uint32_t taken) {
      cut_saw = taken;
      return c.cut;
    });
    EXPECT_EQ(cut_saw, c.taken) << c.order;
    EXPECT_EQ(first, c.first) << c.order;
    while (w < c.windows && split.claim_lower(w)) ++w;
    EXPECT_EQ(w, c.first) << c.order;
  }
}

}  // namespace
}  // namespace pitagoras
