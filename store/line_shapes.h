// The shape classes of a result list's lines (a line with every digit read
// as '0'), counted per block of consecutive lines. Lines of one shape take
// the same room at any width, so these counts are all that is needed to
// find rows without laying out every line.
//
// The counts are kept as lines are added, so that a listing of hundreds of
// megabytes is never read again for them. A writer of many lines names each
// line's shape by a small key of its own instead of having its digits
// looked at: a line is read only when its key first turns up in a block.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pitagoras {

class LineShapes {
 public:
  static constexpr std::size_t kBlockLines = 256;   // at most, per block
  static constexpr std::uint32_t kKeys = 1u << 12;  // keys are below this

  struct Entry {
    std::uint32_t shape;
    std::uint32_t count;  // lines of that shape in the block
  };

  // Counts a line at the end. Lines given the same key must have the same
  // shape; keys mean nothing beyond that.
  void add(std::string_view line, std::uint32_t key) {
    if (key_counts_[key] == 0) first_in_block(line, key);
    ++key_counts_[key];
    if (++open_lines_ == kBlockLines) end_block();
  }

  // Counts a line of any shape at the end.
  void add(std::string_view line);

  // Counts the lines counted by `more` after these; `more` may be left
  // empty.
  void append(LineShapes& more);

  // What is read below. Lines counted by key show there once their block
  // is closed: when it is full, when a line of any shape follows, or when
  // the counts are appended to others.
  std::size_t shape_count() const { return shapes_.size(); }
  const std::string& shape(std::size_t i) const { return shapes_[i]; }
  std::size_t block_count() const { return block_ends_.size(); }
  // The first line of block b; for b = block_count(), the line after the last.
  std::size_t block_line(std::size_t b) const { return b == 0 ? 0 : block_ends_[b - 1]; }
  // The block that holds a line (line < the line after the last).
  std::size_t block_of(std::size_t line) const {
    return static_cast<std::size_t>(std::upper_bound(block_ends_.begin(), block_ends_.end(), line) -
                                    block_ends_.begin());
  }
  std::span<const Entry> block_entries(std::size_t b) const {
    const std::size_t first = b == 0 ? 0 : entry_ends_[b - 1];
    return {entries_.data() + first, entry_ends_[b] - first};
  }

 private:
  void first_in_block(std::string_view line, std::uint32_t key);
  std::uint32_t id_of(std::string_view line);
  void end_block();

  std::vector<std::string> shapes_;
  std::unordered_map<std::string, std::uint32_t> ids_;
  std::vector<std::size_t> block_ends_;    // the line after each block
  std::vector<std::uint32_t> entry_ends_;  // the entry after each block's
  std::vector<Entry> entries_;
  // The open block, counted by key, and each key's shape plus one (0 before
  // it is met). Tables of fixed size: the count is looked up for every line.
  std::array<std::uint32_t, kKeys> key_counts_{};
  std::array<std::uint32_t, kKeys> key_shapes_{};
  std::vector<std::uint32_t> touched_keys_;
  std::size_t open_lines_ = 0;
};

}  // namespace pitagoras
