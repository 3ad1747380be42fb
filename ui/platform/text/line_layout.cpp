/*
 * Breaks a line into rows and converts between byte offsets and pixel positions within a row.
 * RowStarts and RowCount run the same greedy pass, so the list and the count agree.
 */
#include "line_layout.h"

namespace pitagoras::ui {
namespace {

// Lays the line out greedily and calls row_start(offset) for every row but
// the first.
template <typename RowStart>
void BreakRows(std::string_view s, const TextMetrics& m, int width, RowStart row_start) {
  int x = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    // Blanks never cause a break themselves: they may run past the width, and the next run of
    // other characters then moves down.
    if (s[i] == '\t' || s[i] == ' ') {
      x = Advance(x, s[i], m);
      ++i;
      continue;
    }
    std::size_t end = i;
    int run = 0;
    while (end < s.size() && s[end] != ' ' && s[end] != '\t') run = Advance(run, s[end++], m);
    if (x + run <= width) {
      x += run;
      i = end;
    } else if (x > 0) {
      // i stays put, so the run is tried again from x = 0.
      row_start(i);
      x = 0;
    } else {
      for (; i < end; ++i) {
        // Without x > 0, a byte wider than the box would leave an empty row before it.
        if (x > 0 && Advance(x, s[i], m) > width) {
          row_start(i);
          x = 0;
        }
        x = Advance(x, s[i], m);
      }
    }
  }
}

}  // namespace

std::vector<std::size_t> RowStarts(std::string_view line, const TextMetrics& metrics, int width) {
  std::vector<std::size_t> starts{0};
  BreakRows(line, metrics, width, [&](std::size_t at) { starts.push_back(at); });
  return starts;
}

int RowCount(std::string_view line, const TextMetrics& metrics, int width) {
  int rows = 1;
  BreakRows(line, metrics, width, [&](std::size_t) { ++rows; });
  return rows;
}

int XOfOffset(std::string_view row, std::size_t at, const TextMetrics& metrics) {
  int x = 0;
  WalkRow(row, metrics, [&](std::size_t i, int, int right) {
    if (i >= at) return false;
    x = right;
    return true;
  });
  return x;
}

std::size_t OffsetAtX(std::string_view row, int x, const TextMetrics& metrics) {
  std::size_t nearest = row.size();
  WalkRow(row, metrics, [&](std::size_t i, int left, int right) {
    // The midpoint rounds up: for a glyph from 10 to 15, x = 12 gives its own offset and x = 13
    // moves on.
    if (x >= (left + right + 1) / 2) return true;
    nearest = i;
    return false;
  });
  return nearest;
}

}  // namespace pitagoras::ui
