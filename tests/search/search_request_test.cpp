/*
 * Checks how typed text becomes a search limit or the message that refuses it, and how a duration
 * becomes a line of the listing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "search/pitagoras.h"

namespace pitagoras {
namespace {

struct Typed {
  std::string text;
  LimitOrMessage read;
};

// GoogleTest prints a failing parameter through this; the quotes make the space in "12 " visible.
std::ostream& operator<<(std::ostream& os, const Typed& t) { return os << '"' << t.text << '"'; }

class ReadLimitTest : public testing::TestWithParam<Typed> {};

TEST_P(ReadLimitTest, GivesTheLimitOrTheMessageThatRefusesTheText) {
  EXPECT_EQ(ReadLimit(GetParam().text), GetParam().read);
}

// The text is read as a signed 32-bit number before its range is judged. So 2147483648 does not
// fit and counts as no whole number, while $FFFFFFFF reads as -1 and is refused for its sign.
INSTANTIATE_TEST_SUITE_P(
    BadLimits, ReadLimitTest,
    testing::Values(Typed{"", kNotWholeNumber}, Typed{"12 ", kNotWholeNumber},
                    Typed{"1 2", kNotWholeNumber}, Typed{"abc", kNotWholeNumber},
                    Typed{"2147483648", kNotWholeNumber}, Typed{"-1", kMustBePositive},
                    Typed{"$FFFFFFFF", kMustBePositive}, Typed{"-2147483648", kMustBePositive},
                    Typed{"10000001", kTooLarge}, Typed{"2147483647", kTooLarge},
                    Typed{"$7FFFFFFF", kTooLarge}));

// Zero is a valid limit, also when typed as "-0", and 10000000 is the last one accepted.
INSTANTIATE_TEST_SUITE_P(GoodLimits, ReadLimitTest,
                         testing::Values(Typed{"0", 0u}, Typed{" 12", 12u}, Typed{"+7", 7u},
                                         Typed{"-0", 0u}, Typed{"$10", 16u}, Typed{"x10", 16u},
                                         Typed{"0x10", 16u}, Typed{"100", 100u},
                                         Typed{"10000000", 10'000'000u}));

TEST(TimeLineTest, GivesTheMillisecondsInDecimal) {
  using std::chrono::milliseconds;
  EXPECT_EQ(TimeLine(milliseconds(0)), "czas=0ms");
  EXPECT_EQ(TimeLine(milliseconds(7)), "czas=7ms");
  // A day and 123 ms: the value stays in milliseconds, without larger units or digit grouping.
  EXPECT_EQ(TimeLine(milliseconds(86'400'123)), "czas=86400123ms");
}

}  // namespace
}  // namespace pitagoras
