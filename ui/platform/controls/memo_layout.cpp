#include "memo_layout.h"

#include <algorithm>

namespace pitagoras::ui {

RowIndex::Place MemoLayout::place_of_row(std::uint64_t row) const {
  if (row >= rows.total_rows()) return {end_line(), 0};
  return rows.locate(row);
}

std::uint64_t MemoLayout::row_of(MemoPosition at) const {
  const std::vector<std::size_t> starts = row_starts(line(at.line));
  const auto row = std::upper_bound(starts.begin(), starts.end(), at.offset) - starts.begin() - 1;
  return rows.first_row(at.line) + static_cast<std::uint64_t>(row);
}

MemoPosition MemoLayout::position_at(std::uint64_t row, int x) const {
  const RowIndex::Place place = place_of_row(row);
  const std::string_view text = line(place.line);
  const std::vector<std::size_t> starts = row_starts(text);
  const std::size_t start = starts[static_cast<std::size_t>(place.row)];
  const bool last = static_cast<std::size_t>(place.row) + 1 == starts.size();
  std::size_t end = last ? text.size() : starts[static_cast<std::size_t>(place.row) + 1];
  // The caret cannot stand after the last character of a wrapped row: that
  // place is the start of the next row.
  if (!last && end > start) --end;
  return {place.line, start + OffsetAtX(text.substr(start, end - start), x, metrics)};
}

}  // namespace pitagoras::ui
