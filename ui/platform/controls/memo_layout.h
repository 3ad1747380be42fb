// How the memo's text lies in rows: the list's lines, the empty line below
// the last, and the rows they wrap into at the box's width. A view over the
// list, its row index and the font's measures, made where it is used; it
// needs no window, so what moves the caret can be tried with fixed measures.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "store/result_list.h"
#include "ui/platform/text/line_layout.h"
#include "ui/platform/text/row_index.h"

namespace pitagoras::ui {

// A place in the text: a line and a byte offset in it. Line size() of the
// list is the empty line below the last.
struct MemoPosition {
  std::size_t line = 0;
  std::size_t offset = 0;
  friend auto operator<=>(const MemoPosition&, const MemoPosition&) = default;
};

struct MemoLayout {
  const ResultList& lines;
  const RowIndex& rows;  // of `lines`, wrapped at `width` with `metrics`
  const TextMetrics& metrics;
  int width;

  // The empty line below the last line of the list.
  std::size_t end_line() const { return lines.size(); }
  std::string_view line(std::size_t k) const {
    return k < lines.size() ? lines.line(k) : std::string_view{};
  }
  std::vector<std::size_t> row_starts(std::string_view text) const {
    return RowStarts(text, metrics, width);
  }
  // The rows of the whole text, the empty last line's included.
  std::uint64_t total_rows() const { return rows.total_rows() + 1; }

  // The line that holds a row; rows past the list's are the empty last line.
  RowIndex::Place place_of_row(std::uint64_t row) const;
  // Row of the whole text where a position is shown, and the position
  // nearest to x (from the text's left edge) in a row.
  std::uint64_t row_of(MemoPosition at) const;
  MemoPosition position_at(std::uint64_t row, int x) const;
};

}  // namespace pitagoras::ui
