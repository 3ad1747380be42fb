// Rows of a whole list found without laying out every line, against laying
// out every line.
#include "ui/platform/text/row_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "search/pitagoras.h"
#include "store/line_cursor.h"
#include "tests/support/memo_window.h"
#include "tests/support/six_pixel_metrics.h"
#include "ui/platform/text/line_layout.h"

namespace pitagoras::ui {
namespace {

// Lines of many shapes: triples of every digit count, the summary and time
// lines, a run with no blank and lines of letters and blanks.
void FillMixed(ResultList& list) {
  list.clear();
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  const auto number = [&] {
    const std::uint32_t digits = 1 + next() % 8;
    std::string s = std::to_string(1 + next() % 9);
    while (s.size() < digits) s += static_cast<char>('0' + next() % 10);
    return s;
  };
  for (int i = 0; i < 3000; ++i) {
    switch (next() % 10) {
      case 0:
        list.append("c=" + number() + "\tl.rozwiazan=" + number());
        break;
      case 1:
        list.append("czas=" + number() + "ms");
        break;
      case 2:
        list.append(std::string(next() % 90, '7'));
        break;
      case 3:
        list.append("ab " + number() + " \t x");
        break;
      default:
        list.append(number() + "\t" + number() + "\t" + number());
    }
  }
}

void Wrap(RowIndex& index, int width) {
  index.wrap([width](std::string_view line) { return RowCount(line, SixPixelMetrics(), width); });
}

// The oracle: the first row of every line from laying out each line, and
// after them the number of rows.
std::vector<std::uint64_t> FirstRows(const ResultList& list, int width) {
  const TextMetrics m = SixPixelMetrics();
  std::vector<std::uint64_t> first{0};
  first.reserve(list.size() + 1);
  for (LineCursor at(list, 0); at.index() < list.size(); at.next())
    first.push_back(first.back() + static_cast<std::uint64_t>(RowCount(at.line(), m, width)));
  return first;
}

// Wraps the index at `width` and checks every line's first row and every
// row's line against the oracle.
void ExpectRowsOfEveryLine(RowIndex& index, const ResultList& list, int width) {
  Wrap(index, width);
  const std::vector<std::uint64_t> first = FirstRows(list, width);
  for (std::size_t k = 0; k < list.size(); ++k) {
    ASSERT_EQ(index.first_row(k), first[k]) << "line " << k << " at " << width;
    for (std::uint64_t row = first[k]; row < first[k + 1]; ++row) {
      const RowIndex::Place place = index.locate(row);
      ASSERT_EQ(place.line, k) << "row " << row << " at " << width;
      ASSERT_EQ(static_cast<std::uint64_t>(place.row), row - first[k])
          << "row " << row << " at " << width;
    }
  }
  EXPECT_EQ(index.total_rows(), first.back()) << width;
  EXPECT_EQ(index.first_row(list.size()), first.back()) << width;
}

TEST(RowIndex, RowsOfMixedShapesMatchLayingOutEveryLine) {
  ResultList list;
  FillMixed(list);
  RowIndex index;
  index.scan(list);
  EXPECT_EQ(index.lines(), list.size());
  EXPECT_LT(index.shape_count(), list.size() / 2);
  for (const int width : {400, 254, 120, 60, 20, 400}) ExpectRowsOfEveryLine(index, list, width);
}

TEST(RowIndex, WidthsThatChangeOnlyRareShapesKeepEveryRowInPlace) {
  ResultList list;
  FindTriples(20000, list);  // triples up to 126 px wide, the summary 150 px
  list.append("czas=12ms");
  RowIndex index;
  index.scan(list);
  // 140 and 130 wrap the summary alone, 120 every line with a 5-digit c.
  for (const int width : {300, 140, 300, 130, 140, 120, 140, 300})
    ExpectRowsOfEveryLine(index, list, width);
}

TEST(RowIndex, LongLinesAreCountedWhole) {
  ResultList list;
  const std::string long_digits(100000, '5');
  std::string long_words;
  while (long_words.size() < 50000) long_words += "12 345\t";
  Fill(list, {"3\t4\t5", long_digits, "6\t8\t10", long_words, "5\t12\t13"});
  RowIndex index;
  index.scan(list);
  Wrap(index, 60);
  const std::vector<std::uint64_t> first = FirstRows(list, 60);
  for (std::size_t k = 0; k < list.size(); ++k) EXPECT_EQ(index.first_row(k), first[k]) << k;
  EXPECT_EQ(index.total_rows(), first.back());
  EXPECT_EQ(index.locate(first.back() - 1).line, 4u);
}

TEST(RowIndex, ListWrittenInTwoPartsCountsEveryLineOnce) {
  ResultList list;
  FindTriples(4000000, list);  // about 200 MB, written by two threads
  ASSERT_GT(list.byte_size(), std::size_t{128} << 20);
  ASSERT_GT(list.piece_count(), 2u);
  // The parts meet where a piece of the text starts; every line near one
  // is checked, others now and then.
  std::vector<std::size_t> piece_starts;
  for (LineCursor at(list, 0); at.index() < list.size(); at.next())
    for (std::size_t i = 0; i < list.piece_count(); ++i)
      if (at.line().data() == list.piece(i).data()) piece_starts.push_back(at.index());
  ASSERT_EQ(piece_starts.size(), list.piece_count());
  const auto checked = [&](std::size_t k) {
    if (k % 4099 == 0 || k + 1 == list.size()) return true;
    return std::any_of(piece_starts.begin(), piece_starts.end(),
                       [k](std::size_t start) { return k + 512 >= start && k < start + 512; });
  };
  RowIndex index;
  index.scan(list);
  EXPECT_EQ(index.lines(), list.size());
  const int width = 120;  // lines with a 7-digit c take two rows
  Wrap(index, width);
  const std::vector<std::uint64_t> first = FirstRows(list, width);
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (!checked(k)) continue;
    ASSERT_EQ(index.first_row(k), first[k]) << "line " << k;
    ASSERT_EQ(index.locate(first[k]).line, k) << "line " << k;
  }
  EXPECT_EQ(index.total_rows(), first.back());
  EXPECT_GT(first.back(), list.size());
}

TEST(RowIndex, TripleLinesFallIntoOneShapePerDigitCounts) {
  ResultList list;
  FindTriples(100000, list);
  RowIndex index;
  index.scan(list);
  // Digit counts (a, b, c) with b and c of 1 to 6 digits, and the summary.
  EXPECT_LE(index.shape_count(), 40u);
  Wrap(index, 100);
  EXPECT_EQ(index.total_rows(), FirstRows(list, 100).back());
}

}  // namespace
}  // namespace pitagoras::ui
