#include "store/find_in_listing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/list_text.h"

namespace pitagoras {

void PrintTo(const Occurrence& at, std::ostream* out) {
  *out << "[" << at.start << ", " << at.end << (at.wrapped ? ") wrapped" : ")");
}

namespace {

using Found = std::optional<Occurrence>;

// The rules read plainly, over the text in one string.
Found PlainNext(const std::string& text, const std::string& pattern, std::size_t from) {
  if (pattern.empty()) return {};
  if (auto s = text.find(pattern, std::min(from, text.size())); s != std::string::npos)
    return Occurrence{s, s + pattern.size(), false};
  if (auto s = text.find(pattern); s != std::string::npos)
    return Occurrence{s, s + pattern.size(), true};
  return {};
}

Found PlainPrevious(const std::string& text, const std::string& pattern, std::size_t before) {
  if (pattern.empty()) return {};
  before = std::min(before, text.size());
  if (before >= pattern.size())
    if (auto s = text.rfind(pattern, before - pattern.size()); s != std::string::npos)
      return Occurrence{s, s + pattern.size(), false};
  if (auto s = text.rfind(pattern); s != std::string::npos)
    return Occurrence{s, s + pattern.size(), true};
  return {};
}

// "1000\n" "20\n" "3\n" "4\t5\t6\n" in four pieces, starting at 0, 5, 8 and 10.
class FindInListingTest : public testing::Test {
 protected:
  FindInListingTest() {
    WritePieces(list_, {{"1000"}, {"20"}, {"3"}, {"4\t5\t6"}});
    text_ = ListText(list_);
  }
  ResultList list_;
  std::string text_;
};

constexpr std::size_t kEnd = 16;
const std::string kLonger = "1000\n20\n3\n4\t5\t6\n!";

TEST_F(FindInListingTest, TheTextLiesInFourPieces) {
  ASSERT_EQ(list_.piece_count(), 4u);
  ASSERT_EQ(text_.size(), kEnd);
}

TEST_F(FindInListingTest, FindsTheNextOccurrenceGoingRoundAtTheEnd) {
  const struct {
    std::string pattern;
    std::size_t from;
    Found found;
  } kCases[] = {
      {"00", 0, Occurrence{1, 3, false}},
      {"00", 2, Occurrence{2, 4, false}},  // overlapping the one at 1
      {"00", 3, Occurrence{1, 3, true}},
      {"1", 0, Occurrence{0, 1, false}},         // the first byte
      {"6\n", 0, Occurrence{14, 16, false}},     // the last byte
      {"\n", kEnd, Occurrence{4, 5, true}},      // from the end: round to the top
      {"1", 100, Occurrence{0, 1, true}},        // from beyond the end
      {"0\n2", 0, Occurrence{3, 6, false}},      // across a piece's end
      {"0\n3\n4", 1, Occurrence{6, 11, false}},  // across a whole piece
      {"\t", 12, Occurrence{13, 14, false}},
      {text_, 1, Occurrence{0, kEnd, true}},
      {"7", 0, std::nullopt},
      {kLonger, 0, std::nullopt},
      {"", 0, std::nullopt},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(FindNext(list_, c.pattern, c.from), c.found) << c.pattern << " from " << c.from;
}

TEST_F(FindInListingTest, FindsThePreviousOccurrenceGoingRoundAtTheTop) {
  const struct {
    std::string pattern;
    std::size_t before;
    Found found;
  } kCases[] = {
      {"00", kEnd, Occurrence{2, 4, false}},
      {"00", 3, Occurrence{1, 3, false}},  // overlapping the one at 2
      {"00", 2, Occurrence{2, 4, true}},
      {"1", 1, Occurrence{0, 1, false}},            // the first byte
      {"1", 0, Occurrence{0, 1, true}},             // from the top: round to the bottom
      {"6\n", kEnd, Occurrence{14, 16, false}},     // the last byte
      {"\n", 100, Occurrence{15, 16, false}},       // from beyond the end
      {"0\n3\n4", kEnd, Occurrence{6, 11, false}},  // across a whole piece
      {"0\n3\n4", 10, Occurrence{6, 11, true}},
      {"0\n2", 7, Occurrence{3, 6, false}},
      {"7", kEnd, std::nullopt},
      {kLonger, kEnd, std::nullopt},
      {"", kEnd, std::nullopt},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(FindPrevious(list_, c.pattern, c.before), c.found)
        << c.pattern << " before " << c.before;
}

TEST_F(FindInListingTest, AgreesWithAPlainScanFromEveryOffset) {
  for (const std::string pattern : {"0", "00", "\n", "0\n", "\n3\n4\t", "5\t6\n", "9"}) {
    for (std::size_t at = 0; at <= kEnd; ++at) {
      EXPECT_EQ(FindNext(list_, pattern, at), PlainNext(text_, pattern, at)) << pattern << at;
      EXPECT_EQ(FindPrevious(list_, pattern, at), PlainPrevious(text_, pattern, at))
          << pattern << at;
    }
  }
}

// F3 and Shift+F3 go on from a found occurrence to the overlapping ones, and
// from any other selection past it.
TEST_F(FindInListingTest, StepsThroughOverlappingOccurrencesInTurn) {
  std::vector<Occurrence> forwards{*FindNext(list_, "00", 0)};
  while (forwards.size() < 3) {
    const Occurrence& at = forwards.back();
    forwards.push_back(*FindNext(list_, "00", NextFrom(list_, "00", at.start, at.end)));
  }
  EXPECT_EQ(forwards, (std::vector<Occurrence>{{1, 3, false}, {2, 4, false}, {1, 3, true}}));

  std::vector<Occurrence> backwards{*FindPrevious(list_, "00", kEnd)};
  while (backwards.size() < 3) {
    const Occurrence& at = backwards.back();
    backwards.push_back(*FindPrevious(list_, "00", PreviousBefore(list_, "00", at.start, at.end)));
  }
  EXPECT_EQ(backwards, (std::vector<Occurrence>{{2, 4, false}, {1, 3, false}, {2, 4, true}}));

  // "100" selected by hand is no occurrence of "00": the search goes on after it.
  EXPECT_EQ(NextFrom(list_, "00", 0, 3), 3u);
  EXPECT_EQ(PreviousBefore(list_, "00", 0, 3), 0u);
  EXPECT_EQ(NextFrom(list_, "00", 7, 7), 7u);
}

// Large pieces are searched backwards in blocks; occurrences far from the
// offset, near a piece's end and in another piece are all found.
TEST(FindInListingLargeTest, AgreesWithAPlainScanOverLargePieces) {
  std::vector<std::string> first, second;
  for (int k = 0; k < 20000; ++k) {
    first.push_back(std::to_string(k));
    second.push_back(first.back());
    first.back().insert(first.back().begin(), 'x');
    second.back().insert(second.back().begin(), 'y');
  }
  ResultList list;
  WritePieces(list, {first, second});
  const std::string text = ListText(list);
  for (const std::string pattern : {"x7\n", "x19999\ny0\n", "y19999\n", "x1234", "x12"}) {
    for (std::size_t at = 0; at <= text.size(); at += 4999) {
      EXPECT_EQ(FindNext(list, pattern, at), PlainNext(text, pattern, at)) << pattern << at;
      EXPECT_EQ(FindPrevious(list, pattern, at), PlainPrevious(text, pattern, at)) << pattern << at;
    }
  }
}

}  // namespace
}  // namespace pitagoras
