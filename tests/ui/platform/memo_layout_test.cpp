// How lines break into rows and where TABs put the numbers, with the
// program's font and with plain fixed widths.
#include <gtest/gtest.h>

#include <FL/fl_draw.H>

#include <algorithm>
#include <string>
#include <vector>

#include "line_cursor.h"
#include "line_layout.h"
#include "memo_window.h"
#include "pitagoras.h"
#include "row_index.h"

namespace pitagoras::ui {
namespace {

// Every character 6 px wide, tab stops every 48 px: the program's font at
// size 11 for digits.
TextMetrics SixPixelMetrics() {
  TextMetrics metrics;
  metrics.advance.fill(6);
  metrics.tab = 48;
  return metrics;
}

TEST(MemoFont, DigitsHaveOneWidthAndLinesAreThirteenPixelsHigh) {
  SetUpTextFont();
  fl_font(kTextFont, kTextSize);
  EXPECT_EQ(fl_height(), 13);
  for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
    EXPECT_EQ(fl_width(digit), 6.0) << digit;
}

TEST(MemoFont, TabStopsAreEightAverageCharactersScaledWithTheFont) {
  const struct {
    int size, tab;
  } cases[] = {{11, 48}, {17, 74}, {22, 96}, {13, 57}};
  ResultList list;
  for (const auto& c : cases) {
    MemoWindow window(list, 262, 284, c.size);
    EXPECT_EQ(window.memo().tab_width(), c.tab) << "size " << c.size;
  }
}

TEST(LineLayout, NumbersOfATripleLineStandInTabColumns) {
  const TextMetrics m = SixPixelMetrics();
  const struct {
    std::string_view row;
    std::size_t offset;
    int x;
  } cases[] = {
      {"3\t4\t5", 2, 48},        {"3\t4\t5", 4, 96},
      {"1234567\t1\t2", 8, 48},  {"12345678\t1\t2", 9, 96},  // 48 px reach the stop
      {"20\t21\t29", 6, 96},     {"c=0\tl.rozwiazan=0", 4, 48},
      {"abc", 2, 12},
  };
  for (const auto& c : cases) EXPECT_EQ(XOfOffset(c.row, c.offset, m), c.x) << c.row;
}

TEST(LineLayout, CaretGoesToTheNearestCharacterBoundary) {
  const TextMetrics m = SixPixelMetrics();
  EXPECT_EQ(OffsetAtX("3\t4\t5", 2, m), 0u);
  EXPECT_EQ(OffsetAtX("3\t4\t5", 4, m), 1u);
  EXPECT_EQ(OffsetAtX("3\t4\t5", 30, m), 2u);   // past the middle of the TAB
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
      {"3\t4\t5", 102, {0}},            // "5" ends exactly at the edge
      {"3\t4\t5", 101, {0, 4}},
      {"3\t4\t5", 54, {0, 4}},          // "4" fits from x 48
      {"3\t4\t5", 53, {0, 2, 4}},
      {"3\t4\t5", 1, {0, 2, 4}},        // each number on a row of its own
      {"1234567\t7654321\t9999999", 137, {0, 16}},
      {"1234567\t7654321\t9999999", 60, {0, 8, 16}},
      {"1234567\t7654321\t9999999", 30, {0, 5, 8, 13, 16, 21}},
      {"1234567890", 25, {0, 4, 8}},    // wider than the box, no blank in it
      {"1234567890", 60, {0}},
      {"ab cd ef", 30, {0, 6}},         // "ab cd " then "ef"
      {"ab cd ef", 29, {0, 3, 6}},
      {"czas=12345ms", 40, {0, 6}},
      {"c=100\tl.rozwiazan=52", 120, {0, 6}},
      {"c=100\tl.rozwiazan=52", 60, {0, 6, 16}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RowStarts(c.line, m, c.width), c.starts)
        << '"' << c.line << "\" at " << c.width;
    EXPECT_EQ(RowCount(c.line, m, c.width), static_cast<int>(c.starts.size()))
        << '"' << c.line << "\" at " << c.width;
  }
}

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

// Wraps the index at `width` and checks every line's first row and every
// row's line against laying out each line.
void ExpectRowsOfEveryLine(RowIndex& index, const ResultList& list, int width) {
  const TextMetrics m = SixPixelMetrics();
  index.wrap([&](std::string_view line) { return RowCount(line, m, width); });
  std::uint64_t row = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    ASSERT_EQ(index.first_row(k), row) << "line " << k << " at " << width;
    const int rows = RowCount(list.line(k), m, width);
    for (int r = 0; r < rows; ++r) {
      const RowIndex::Place place = index.locate(row + static_cast<std::uint64_t>(r));
      ASSERT_EQ(place.line, k) << "row " << row + r << " at " << width;
      ASSERT_EQ(place.row, r) << "row " << row + r << " at " << width;
    }
    row += static_cast<std::uint64_t>(rows);
  }
  EXPECT_EQ(index.total_rows(), row) << width;
  EXPECT_EQ(index.first_row(list.size()), row) << width;
}

TEST(RowIndex, RowsOfMixedShapesMatchLayingOutEveryLine) {
  ResultList list;
  FillMixed(list);
  RowIndex index;
  index.scan(list);
  EXPECT_EQ(index.lines(), list.size());
  EXPECT_LT(index.shape_count(), list.size() / 2);
  for (const int width : {400, 254, 120, 60, 20, 400})
    ExpectRowsOfEveryLine(index, list, width);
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

TEST(RowIndex, LinesLongerThanWhatIsReadAtOnceAreCountedWhole) {
  const TextMetrics m = SixPixelMetrics();
  ResultList list;
  const std::string long_digits(100000, '5');
  std::string long_words;
  while (long_words.size() < 50000) long_words += "12 345\t";
  Fill(list, {"3\t4\t5", long_digits, "6\t8\t10", long_words, "5\t12\t13"});
  RowIndex index;
  index.scan(list);
  index.wrap([&](std::string_view line) { return RowCount(line, m, 60); });
  std::uint64_t row = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    EXPECT_EQ(index.first_row(k), row) << k;
    row += static_cast<std::uint64_t>(RowCount(list.line(k), m, 60));
  }
  EXPECT_EQ(index.total_rows(), row);
  EXPECT_EQ(index.locate(row - 1).line, 4u);
}

TEST(RowIndex, ListReadInTwoHalvesCountsEveryLineOnce) {
  ResultList list;
  FindTriples(4000000, list);  // about 200 MB, read by two threads
  ASSERT_GT(list.byte_size(), std::size_t{128} << 20);
  ASSERT_GT(list.piece_count(), 2u);
  // The halves meet where a piece of the text starts; every line near one
  // is checked, others now and then.
  std::vector<std::size_t> piece_starts;
  for (LineCursor at(list, 0); at.index() < list.size(); at.next())
    for (std::size_t i = 0; i < list.piece_count(); ++i)
      if (at.line().data() == list.piece(i).data()) piece_starts.push_back(at.index());
  ASSERT_EQ(piece_starts.size(), list.piece_count());
  const auto checked = [&](std::size_t k) {
    if (k % 4099 == 0 || k + 1 == list.size()) return true;
    return std::any_of(piece_starts.begin(), piece_starts.end(), [k](std::size_t start) {
      return k + 512 >= start && k < start + 512;
    });
  };
  RowIndex index;
  index.scan(list);
  EXPECT_EQ(index.lines(), list.size());
  const TextMetrics m = SixPixelMetrics();
  const int width = 120;  // lines with a 7-digit c take two rows
  index.wrap([&](std::string_view line) { return RowCount(line, m, width); });
  std::uint64_t row = 0;
  for (LineCursor at(list, 0); at.index() < list.size(); at.next()) {
    const std::size_t k = at.index();
    if (checked(k)) {
      ASSERT_EQ(index.first_row(k), row) << "line " << k;
      ASSERT_EQ(index.locate(row).line, k) << "line " << k;
    }
    row += static_cast<std::uint64_t>(RowCount(at.line(), m, width));
  }
  EXPECT_EQ(index.total_rows(), row);
  EXPECT_GT(row, list.size());
}

TEST(RowIndex, TripleLinesFallIntoOneShapePerDigitCounts) {
  ResultList list;
  FindTriples(100000, list);
  RowIndex index;
  index.scan(list);
  // Digit counts (a, b, c) with b and c of 1 to 6 digits, and the summary.
  EXPECT_LE(index.shape_count(), 40u);
  const TextMetrics m = SixPixelMetrics();
  index.wrap([&](std::string_view line) { return RowCount(line, m, 100); });
  std::uint64_t rows = 0;
  for (std::size_t k = 0; k < list.size(); ++k)
    rows += static_cast<std::uint64_t>(RowCount(list.line(k), m, 100));
  EXPECT_EQ(index.total_rows(), rows);
}

}  // namespace
}  // namespace pitagoras::ui
