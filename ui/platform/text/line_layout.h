// How one line of text lies in a box of a given width: TAB moves on to the
// next tab stop, rows break after a TAB or space, and a run of other
// characters wider than the box breaks at the edge.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace pitagoras::ui {

// Widths in pixels. Every digit is given the width of '0', so that lines
// whose numbers have the same digit counts break alike (the fonts used have
// digits of one width anyway).
struct TextMetrics {
  std::array<int, 256> advance{};  // width of each byte
  int tab = 1;                     // distance between tab stops
};

// Where the next tab stop after x lies.
inline int NextTabStop(int x, int tab) { return (x / tab + 1) * tab; }

// Where the pen goes from x past byte c: a TAB reaches the next tab stop.
inline int Advance(int x, char c, const TextMetrics& metrics) {
  return c == '\t' ? NextTabStop(x, metrics.tab)
                   : x + metrics.advance[static_cast<unsigned char>(c)];
}

// Walks a row from x = 0, calling glyph(i, left, right) for each byte in
// turn until it returns false: layout, hit-testing and drawing place the
// bytes of a row alike.
template <typename Glyph>
void WalkRow(std::string_view row, const TextMetrics& metrics, Glyph glyph) {
  int left = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const int right = Advance(left, row[i], metrics);
    if (!glyph(i, left, right)) return;
    left = right;
  }
}

// The offsets at which the rows of `line` start; the first is 0.
std::vector<std::size_t> RowStarts(std::string_view line, const TextMetrics& metrics, int width);

// The number of rows of `line`, without building the list of their starts.
int RowCount(std::string_view line, const TextMetrics& metrics, int width);

// The x of offset `at` of a row that starts at x = 0.
int XOfOffset(std::string_view row, std::size_t at, const TextMetrics& metrics);

// The offset of a row nearest to x.
std::size_t OffsetAtX(std::string_view row, int x, const TextMetrics& metrics);

}  // namespace pitagoras::ui
