/*
 * Converts between line numbers and wrapped row numbers using row sums kept per block of lines.
 * scan builds the table from shapes to blocks and the tree of sums; wrap recounts each shape and
 * corrects the sums. Lookups use the tree for whole blocks and rows_ for single lines inside one,
 * so wrap must have supplied a counter before lines are walked, and lines of one shape must take
 * equally many rows.
 */
#include "row_index.h"

#include <algorithm>
#include <bit>

#include "store/line_cursor.h"

namespace pitagoras::ui {
namespace {

// The counts of a list not scanned yet.
const LineShapes& NoLines() {
  static const LineShapes none;
  return none;
}

}  // namespace

RowIndex::RowIndex() : counted_(&NoLines()) {}

void RowIndex::scan(const ResultList& list) {
  list_ = &list;
  lines_ = list.size();
  counted_ = &list.shapes();
  list_blocks_by_shape();
  // Until wrap has supplied a counter, every line counts as one row.
  shape_rows_.assign(counted_->shape_count(), 1);
  if (rows_) {
    for (std::size_t i = 0; i < counted_->shape_count(); ++i)
      shape_rows_[i] = rows_(counted_->shape(i));
  }
  sum_blocks();
}

void RowIndex::list_blocks_by_shape() {
  // Counts go one slot up so that the running sum turns them into start positions: shapes with 2,
  // 0 and 3 entries give 0, 2, 2, 5, and shape i owns the entries from slot i up to slot i + 1.
  shape_entry_.assign(counted_->shape_count() + 1, 0);
  for (std::size_t b = 0; b < counted_->block_count(); ++b)
    for (const LineShapes::Entry& e : counted_->block_entries(b)) ++shape_entry_[e.shape + 1];
  for (std::size_t i = 1; i < shape_entry_.size(); ++i) shape_entry_[i] += shape_entry_[i - 1];
  shape_blocks_.resize(shape_entry_.back());
  std::vector<std::uint32_t> next(shape_entry_.begin(), shape_entry_.end() - 1);
  for (std::size_t b = 0; b < counted_->block_count(); ++b)
    for (const LineShapes::Entry& e : counted_->block_entries(b))
      shape_blocks_[next[e.shape]++] = {static_cast<std::uint32_t>(b), e.count};
}

void RowIndex::sum_blocks() {
  const std::size_t blocks = counted_->block_count();
  block_tree_.assign(blocks + 1, 0);
  total_rows_ = 0;
  for (std::size_t b = 0; b < blocks; ++b) {
    std::uint64_t sum = 0;
    for (const LineShapes::Entry& e : counted_->block_entries(b))
      sum += std::uint64_t{e.count} * static_cast<std::uint64_t>(shape_rows_[e.shape]);
    block_tree_[b + 1] += sum;
    total_rows_ += sum;
    // A node's children come before it, so its sum is complete here and is passed up just once:
    // node 6 adds to node 8. This builds the tree in linear time.
    const std::size_t parent = (b + 1) + ((b + 1) & -(b + 1));
    if (parent <= blocks) block_tree_[parent] += block_tree_[b + 1];
  }
}

// Adds rows (modulo 2^64, so that it may take some away) to a block.
void RowIndex::add_rows(std::size_t block, std::uint64_t rows) {
  for (std::size_t i = block + 1; i < block_tree_.size(); i += i & -i) block_tree_[i] += rows;
  total_rows_ += rows;
}

std::uint64_t RowIndex::rows_before(std::size_t block) const {
  std::uint64_t rows = 0;
  for (std::size_t i = block; i > 0; i -= i & -i) rows += block_tree_[i];
  return rows;
}

void RowIndex::wrap(RowCounter rows) {
  rows_ = std::move(rows);
  std::vector<int> fresh(counted_->shape_count());
  std::size_t changed_entries = 0;
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    fresh[i] = rows_(counted_->shape(i));
    if (fresh[i] != shape_rows_[i]) changed_entries += shape_entry_[i + 1] - shape_entry_[i];
  }
  // Each update walks the tree; past this share summing anew is cheaper.
  if (changed_entries > (block_tree_.size() - 1) / 8) {
    shape_rows_ = std::move(fresh);
    sum_blocks();
    return;
  }
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    if (fresh[i] == shape_rows_[i]) continue;
    // A drop from 3 rows to 1 becomes 2^64 - 2; multiplied by a count of 5 it wraps to 2^64 - 10,
    // and adding that takes 10 rows away.
    const auto change =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(fresh[i]) - shape_rows_[i]);
    for (std::uint32_t e = shape_entry_[i]; e < shape_entry_[i + 1]; ++e)
      add_rows(shape_blocks_[e].block, std::uint64_t{shape_blocks_[e].count} * change);
    shape_rows_[i] = fresh[i];
  }
}

std::uint64_t RowIndex::first_row(std::size_t line) const {
  if (line >= lines_) return total_rows();
  const std::size_t block = counted_->block_of(line);
  std::uint64_t row = rows_before(block);
  for (LineCursor at(*list_, counted_->block_line(block)); at.index() < line; at.next())
    row += static_cast<std::uint64_t>(rows_(at.line()));
  return row;
}

RowIndex::Place RowIndex::locate(std::uint64_t row) const {
  // Descends the tree to the last block that starts at or before the row.
  std::size_t block = 0;
  std::uint64_t rest = row;
  // With blocks of 4, 3 and 5 rows, row 8 skips the first two at step 2 (7 <= 8), leaving rest =
  // 1; step 1 fails as 5 > 1, so the third block is walked from row 7.
  for (std::size_t step = std::bit_floor(block_tree_.size() - 1); step > 0; step >>= 1) {
    if (block + step < block_tree_.size() && block_tree_[block + step] <= rest) {
      block += step;
      rest -= block_tree_[block];
    }
  }
  std::uint64_t first = row - rest;
  // The walk has no end test of its own and relies on the row being below total_rows().
  for (LineCursor at(*list_, counted_->block_line(block));; at.next()) {
    const auto rows = static_cast<std::uint64_t>(rows_(at.line()));
    if (row < first + rows) return {at.index(), static_cast<int>(row - first)};
    first += rows;
  }
}

}  // namespace pitagoras::ui
