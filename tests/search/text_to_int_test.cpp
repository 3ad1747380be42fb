/*
 * Runs one table of texts through two converters, TextToInt, which throws ConversionError on text
 * it refuses, and ReferenceTextToInt, which returns nullopt instead. Both are held to the same
 * expected value, so the reference used for fuzzing cannot drift from these rules unnoticed. A row
 * added to the table is picked up by both tests.
 */
#include "search/text_to_int.h"
#include "tests/support/text_to_int_reference.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pitagoras {
namespace {

struct Case {
  std::string text;
  std::optional<std::int32_t> value;  // nullopt: the conversion fails
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << '"' << c.text << '"'; }

class TextToIntTest : public testing::TestWithParam<Case> {};

TEST_P(TextToIntTest, ConvertsOrFailsByTheInputRules) {
  const Case& c = GetParam();
  if (c.value) {
    EXPECT_EQ(TextToInt(c.text), *c.value);
  } else {
    EXPECT_THROW(TextToInt(c.text), ConversionError);
  }
}

TEST_P(TextToIntTest, TheFuzzingReferenceReadsTheRulesAlike) {
  EXPECT_EQ(ReferenceTextToInt(GetParam().text), GetParam().value);
}

// The sign counts in the decimal range: -2147483648 fits, 2147483648 does not. Hexadecimal digits
// fill 32 bits first and are negated afterwards, so -$FFFFFFFF goes from -1 to 1, and -$80000000
// stays INT32_MIN. Leading zeros take no room: 0x0FFFFFFFF passes with nine digits, while
// $100000000 needs a 33rd bit and fails. The row with a NUL gives its length, since a plain
// literal would end at the NUL and become the valid text "1".
const Case kCases[] = {
    // Decimal, signs and leading spaces.
    {"0", 0},
    {"12", 12},
    {" 12", 12},
    {"   7", 7},
    {"+7", 7},
    {"-0", 0},
    {"-1", -1},
    {"007", 7},
    {" -5", -5},
    {"000000000000000000012", 12},
    // The int32 range.
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"+2147483648", std::nullopt},
    {"99999999999999999999", std::nullopt},
    // Hexadecimal prefixes and digits.
    {"$10", 16},
    {"x10", 16},
    {"X10", 16},
    {"0x10", 16},
    {"0X10", 16},
    {"$aF", 175},
    {"$Ff", 255},
    {"-$10", -16},
    {"+x10", 16},
    {" $1", 1},
    {"$000000000001", 1},
    // 32 bits read as two's complement; "-" negates in 32 bits.
    {"$FFFFFFFF", -1},
    {"-$FFFFFFFF", 1},
    {"$7FFFFFFF", 2147483647},
    {"$80000000", INT32_MIN},
    {"-$80000000", INT32_MIN},
    {"$100000000", std::nullopt},
    {"0x0FFFFFFFF", -1},
    // Nothing else is a number.
    {"", std::nullopt},
    {" ", std::nullopt},
    {"   ", std::nullopt},
    {"12 ", std::nullopt},
    {"1 2", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"-x", std::nullopt},
    {"--1", std::nullopt},
    {"+-1", std::nullopt},
    {"- 1", std::nullopt},
    {"\t12", std::nullopt},
    {"12\t", std::nullopt},
    {"1.0", std::nullopt},
    {"1e3", std::nullopt},
    {"$G", std::nullopt},
    {"0x-1", std::nullopt},
    {"$$1", std::nullopt},
    {"0x0x1", std::nullopt},
    {"h10", std::nullopt},
    {"10h", std::nullopt},
    {std::string("1\0", 2), std::nullopt},
    {"\xd9\xa1", std::nullopt},
    {"\xef\xbc\x91", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(InputRules, TextToIntTest, testing::ValuesIn(kCases));

}  // namespace
}  // namespace pitagoras
