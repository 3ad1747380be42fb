/*
 * Breaks a line into rows at a pixel width and converts between byte offsets and x positions
 * within a row. RowStarts and RowCount share one greedy pass, so they agree on the breaks.
 */
#include "line_layout.h"

namespace pitagoras::ui {
namespace {

// Lays the line out greedily and calls row_start(offset) for every row but
// the first.
template <typename RowStart>
void BreakRows(std::string_view s, const TextMetrics& m, int width,
               RowStart row_start) {
  const auto advance = [&m](char c) {
    return m.advance[static_cast<unsigned char>(c)];
  };
  int x = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '\t') {
      x = NextTabStop(x, m.tab);
      ++i;
      continue;
    }
    // Spaces and tabs never start a row themselves; they may run past the width, and the next word
    // then wraps.
    if (s[i] == ' ') {
      x += advance(' ');
      ++i;
      continue;
    }
    std::size_t end = i;
    int run = 0;
    while (end < s.size() && s[end] != ' ' && s[end] != '\t')
      run += advance(s[end++]);
    if (x + run <= width) {
      x += run;
      i = end;
    } else if (x > 0) {
      // `i` stays put, so the word is measured again at x = 0. With advances of 10 and a width of
      // 35, "ab cdef" breaks at 3, then inside the word at 6.
      row_start(i);
      x = 0;
    } else {
      for (; i < end; ++i) {
        // The x > 0 test gives each row at least one character, however narrow the width.
        if (x > 0 && x + advance(s[i]) > width) {
          row_start(i);
          x = 0;
        }
        x += advance(s[i]);
      }
    }
  }
}

}  // namespace

std::vector<std::size_t> RowStarts(std::string_view line,
                                   const TextMetrics& metrics, int width) {
  std::vector<std::size_t> starts{0};
  BreakRows(line, metrics, width, [&](std::size_t at) { starts.push_back(at); });
  return starts;
}

int RowCount(std::string_view line, const TextMetrics& metrics, int width) {
  int rows = 1;
  BreakRows(line, metrics, width, [&](std::size_t) { ++rows; });
  return rows;
}

// `row` must begin at the row's start, as tab stops count from there; an offset past the end gives
// the full width.
int XOfOffset(std::string_view row, std::size_t at, const TextMetrics& metrics) {
  int x = 0;
  for (std::size_t i = 0; i < at && i < row.size(); ++i)
    x = row[i] == '\t' ? NextTabStop(x, metrics.tab)
                       : x + metrics.advance[static_cast<unsigned char>(row[i])];
  return x;
}

std::size_t OffsetAtX(std::string_view row, int x, const TextMetrics& metrics) {
  int left = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const int right =
        row[i] == '\t' ? NextTabStop(left, metrics.tab)
                       : left + metrics.advance[static_cast<unsigned char>(row[i])];
    // The nearer edge wins: for a character from 0 to 7, x = 3 gives its own offset and x = 4 the
    // next.
    if (x < (left + right + 1) / 2) return i;
    left = right;
  }
  return row.size();
}

}  // namespace pitagoras::ui
