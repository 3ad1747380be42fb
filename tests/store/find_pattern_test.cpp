#include "store/find_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace pitagoras {
namespace {

TEST(FindPatternTest, EscapesATabAndABackslashAndLeavesOtherBackslashes) {
  const struct {
    std::string typed, pattern;
  } kCases[] = {
      {"", ""},           {"a=25", "a=25"},    {R"(3\t4\t5)", "3\t4\t5"},
      {"3\t4", "3\t4"},  // a pasted TAB
      {R"(\\)", "\\"},    {R"(\\t)", R"(\t)"}, {R"(\\\t)", "\\\t"},
      {R"(\x)", R"(\x)"}, {R"(\T)", R"(\T)"},  {R"(\n)", R"(\n)"},
      {"5\\", "5\\"},     {"\\", "\\"},        {R"(\\\)", R"(\\)"},
  };
  for (const auto& c : kCases) EXPECT_EQ(FindPattern(c.typed), c.pattern) << c.typed;
}

TEST(FindPatternTest, ReadsOnlyTheFirstKibibyteTyped) {
  const std::string kept(kMaxFindTyped, 'a');
  EXPECT_EQ(FindPattern(kept + "b"), kept);
  // The cut comes before the escapes are read: a "\t" cut in two is a backslash.
  const std::string almost(kMaxFindTyped - 1, 'a');
  EXPECT_EQ(FindPattern(almost + R"(\t)"), almost + "\\");
}

}  // namespace
}  // namespace pitagoras
