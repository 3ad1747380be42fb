#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <numeric>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "search/find_triples.h"
#include "search/pitagoras.h"
#include "tests/support/list_text.h"
#include "tests/support/reference_search.h"
#include "tests/support/shape_counts_check.h"

namespace pitagoras {
namespace {

std::string Listing(std::uint32_t limit) {
  ResultList list;
  FindTriples(limit, list);
  return ListText(list);
}

TEST(FindTriplesTest, SmallLimitsGiveTheKnownListings) {
  EXPECT_EQ(Listing(0), "c=0\tl.rozwiazan=0\n");
  EXPECT_EQ(Listing(4), "c=4\tl.rozwiazan=0\n");
  EXPECT_EQ(Listing(5), "3\t4\t5\nc=5\tl.rozwiazan=1\n");
  EXPECT_EQ(Listing(25),
            "3\t4\t5\n6\t8\t10\n5\t12\t13\n9\t12\t15\n8\t15\t17\n12\t16\t20\n"
            "15\t20\t25\n7\t24\t25\nc=25\tl.rozwiazan=8\n");
}

TEST(FindTriplesTest, MatchesTheReferenceSearchByteForByteUpTo65535) {
  for (std::uint32_t limit : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 10u, 100u, 1000u, 4097u, 65535u}) {
    ResultList expected;
    ReferenceSearch(limit, expected);
    EXPECT_EQ(Listing(limit), ListText(expected)) << "limit " << limit;
  }
}

// Counts the triples with c <= limit independently: every triple is a
// multiple of one primitive, and Euclid's formula gives each primitive once.
std::uint64_t CountByEuclid(std::uint64_t limit) {
  std::uint64_t count = 0;
  for (std::uint64_t m = 2; m * m + 1 <= limit; ++m)
    for (std::uint64_t n = 1 + m % 2; n < m && m * m + n * n <= limit; n += 2)
      if (std::gcd(m, n) == 1) count += limit / (m * m + n * n);
  return count;
}

std::uint64_t Number(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

// Above 65535 the 32-bit search is wrong; here every line must be a true
// triple, in order of c and then b, none twice, and none missing.
TEST(FindTriplesTest, ListsExactlyTheTrueTriplesAboveTheSixteenBitRange) {
  for (std::uint32_t limit : {70000u, 1000000u}) {
    ResultList list;
    FindTriples(limit, list);
    const std::size_t lines = list.size() - 1;
    std::uint64_t last_c = 0, last_b = 0;
    for (std::size_t k = 0; k < lines; ++k) {
      const std::string_view line = list.line(k);
      const std::size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
      ASSERT_NE(tab2, std::string_view::npos) << line;
      const std::uint64_t a = Number(line.substr(0, tab1));
      const std::uint64_t b = Number(line.substr(tab1 + 1, tab2 - tab1 - 1));
      const std::uint64_t c = Number(line.substr(tab2 + 1));
      ASSERT_TRUE(0 < a && a < b && b < c && c <= limit && a * a + b * b == c * c) << line;
      ASSERT_TRUE(c > last_c || (c == last_c && b > last_b)) << line;
      last_c = c;
      last_b = b;
    }
    EXPECT_EQ(lines, CountByEuclid(limit));
    EXPECT_EQ(list.line(lines),
              "c=" + std::to_string(limit) + "\tl.rozwiazan=" + std::to_string(lines));
  }
}

TEST(FindTriplesTest, CountsAtKnownLimits) {
  const struct {
    std::uint32_t limit;
    std::string summary;
  } cases[] = {{100, "c=100\tl.rozwiazan=52"},
               {1000, "c=1000\tl.rozwiazan=881"},
               {70000, "c=70000\tl.rozwiazan=109031"},
               {1000000, "c=1000000\tl.rozwiazan=1980642"}};
  for (const auto& c : cases) {
    ResultList list;
    FindTriples(c.limit, list);
    EXPECT_EQ(list.line(list.size() - 1), c.summary);
  }
}

// The largest limit the box accepts: about 550 MB of triples.
TEST(FindTriplesTest, TheLargestLimitListsItsKnownCountAndSize) {
  ResultList list;
  FindTriples(static_cast<std::uint32_t>(kMaxLimit), list);
  const std::string_view summary = list.line(list.size() - 1);
  EXPECT_EQ(summary, "c=10000000\tl.rozwiazan=23471475");
  EXPECT_EQ(list.byte_size() - (summary.size() + 1), 549552601u);
}

// The search names each line's shape by its digit counts instead of having
// the line read; two parts of the range are written side by side.
TEST(FindTriplesTest, ShapesNamedWhileWritingMatchTheLines) {
  for (std::uint32_t limit : {25u, 300000u}) {
    ResultList list;
    FindTriples(limit, list);
    ExpectShapesOfEveryBlock(list);
  }
}

// The two parts of the range in each order they can run in, as the start of
// the second thread decides it: the listing must not tell them apart.
TEST(FindTriplesTest, ListingsAreTheSameWhicheverPartRunsFirst) {
  const struct {
    const char* order;
    ThreadStart start;
  } orders[] = {
      // The upper part claims its windows at the planned cut and is done
      // before the lower part starts.
      {"upper part first",
       [](std::function<void()> upper) {
         upper();
         return std::thread([] {});
       }},
      // No second thread: the lower part takes every window, past the
      // planned cut, and then the upper part finds none left.
      {"lower part first",
       [](std::function<void()>) -> std::thread {
         throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
       }},
      {"side by side", StartThread},
  };
  for (std::uint32_t limit : {70000u, 300000u, 1000000u}) {
    const std::string expected = Listing(limit);
    for (const auto& o : orders) {
      ResultList list;
      FindTriples(limit, list, o.start);
      EXPECT_EQ(ListText(list), expected) << o.order << ", limit " << limit;
      ExpectShapesOfEveryBlock(list);
    }
  }
}

TEST(FindTriplesTest, SearchesIntoARecycledListGiveTheSameListings) {
  ResultList list;
  for (std::uint32_t limit : {300000u, 70000u, 25u, 300000u}) {
    list.recycle();
    FindTriples(limit, list);
    EXPECT_EQ(ListText(list), Listing(limit)) << "limit " << limit;
    ExpectShapesOfEveryBlock(list);
  }
}

TEST(FindTriplesTest, AppendsWithoutClearing) {
  ResultList list;
  list.append("before");
  FindTriples(5, list);
  EXPECT_EQ(ListText(list), "before\n3\t4\t5\nc=5\tl.rozwiazan=1\n");
}

}  // namespace
}  // namespace pitagoras
