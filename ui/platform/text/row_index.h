// Wrapped rows of a result list without laying out every line. The list
// counts its lines by shape class per block (see line_shapes.h); the rows
// of the blocks are summed in a Fenwick tree. A new width costs one layout
// per class; only the blocks holding classes whose row count changed are
// updated (or, when that is most of them, all are summed anew). A row is
// found by a descent through the tree and a walk through one block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "store/line_shapes.h"
#include "store/result_list.h"

namespace pitagoras::ui {

class RowIndex {
 public:
  // The number of rows a line takes at the current width.
  using RowCounter = std::function<int(std::string_view)>;

  RowIndex();

  // Takes the list's shape counts; `list` must outlive the index (or the
  // next scan) and stay unchanged meanwhile.
  void scan(const ResultList& list);

  // Counts the rows of every class with `rows`; kept for the walks below.
  void wrap(RowCounter rows);

  std::size_t lines() const { return lines_; }
  std::size_t shape_count() const { return counted_->shape_count(); }
  std::uint64_t total_rows() const { return total_rows_; }

  // The first row of a line; first_row(lines()) is total_rows().
  std::uint64_t first_row(std::size_t line) const;

  struct Place {
    std::size_t line;
    int row;  // within the line
  };
  // The line that holds a row (row < total_rows()).
  Place locate(std::uint64_t row) const;

 private:
  struct BlockCount {
    std::uint32_t block;
    std::uint32_t count;
  };

  void list_blocks_by_shape();
  void sum_blocks();
  void add_rows(std::size_t block, std::uint64_t rows);
  std::uint64_t rows_before(std::size_t block) const;

  const ResultList* list_ = nullptr;
  std::size_t lines_ = 0;
  RowCounter rows_;
  const LineShapes* counted_;
  std::vector<int> shape_rows_;
  // The same counts by shape: the blocks that hold each shape.
  std::vector<std::uint32_t> shape_entry_{0};
  std::vector<BlockCount> shape_blocks_;
  std::vector<std::uint64_t> block_tree_{0};  // Fenwick tree of rows per block, from 1
  std::uint64_t total_rows_ = 0;
};

}  // namespace pitagoras::ui
