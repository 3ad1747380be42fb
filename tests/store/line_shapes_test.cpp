// Shape counts kept as lines are added, by key and by text.
#include "store/line_shapes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "store/result_list.h"
#include "tests/support/shape_counts_check.h"

namespace pitagoras {
namespace {

// Line k: "k<TAB>k*k", keyed by its two digit counts.
std::string Square(std::size_t k) { return std::to_string(k) + '\t' + std::to_string(k * k); }

std::uint32_t SquareKey(std::size_t k) {
  return static_cast<std::uint32_t>(std::to_string(k).size() | std::to_string(k * k).size() << 4);
}

void WriteSquares(ResultList::Writer& writer, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to; ++k) {
    const std::string line = Square(k) + '\n';
    char* p = writer.reserve(line.size());
    std::memcpy(p, line.data(), line.size());
    writer.end_line(p + line.size(), SquareKey(k));
  }
}

TEST(LineShapesTest, KeyedAndSingleLinesFromSeveralWritersAreCountedInTheirBlocks) {
  ResultList list;
  list.append("c=1\tl.rozwiazan=0");
  ResultList::Writer first, second, third;
  WriteSquares(first, 0, 1000);
  first.reserve(std::size_t{100} << 20);  // the rest in a chunk of its own
  WriteSquares(first, 1000, 1300);
  WriteSquares(second, 1300, 1301);
  const std::string any = "x 12\t\t345 y\n";
  char* p = third.reserve(any.size());
  std::memcpy(p, any.data(), any.size());
  third.end_line(p + any.size());
  WriteSquares(third, 1301, 40000);
  first.commit(list);
  second.commit(list);
  list.append("czas=12ms");
  third.commit(list);
  list.append("czas=3ms");
  ExpectShapesOfEveryBlock(list);
  // Squares of 1 to 10 digits, the summary, "czas", and the line of any shape.
  EXPECT_LE(list.shapes().shape_count(), 5 * 10 + 3u);
}

TEST(LineShapesTest, ClearingTheListForgetsTheCounts) {
  ResultList list;
  ResultList::Writer writer;
  WriteSquares(writer, 0, 600);
  writer.commit(list);
  list.clear();
  EXPECT_EQ(list.shapes().block_count(), 0u);
  EXPECT_EQ(list.shapes().shape_count(), 0u);
  list.append("3\t4\t5");
  ExpectShapesOfEveryBlock(list);
  EXPECT_EQ(list.shapes().shape_count(), 1u);
}

}  // namespace
}  // namespace pitagoras
