/*
 * Counts lines by shape in blocks, each block holding a run of entries_ that ends at its
 * entry_ends_. Keyed lines gather in the per-key tables until end_block turns them into entries;
 * unkeyed lines go straight into the last block's entries. Both add and append close the open
 * block first, which keeps blocks in line order.
 */
#include "line_shapes.h"

#include <utility>

namespace pitagoras {

std::uint32_t LineShapes::id_of(std::string_view line) {
  std::string shape(line);
  for (char& c : shape)
    if (c >= '0' && c <= '9') c = '0';
  // The new id is the size before the push, so ids index shapes_.
  const auto [at, added] =
      ids_.try_emplace(std::move(shape), static_cast<std::uint32_t>(shapes_.size()));
  if (added) shapes_.push_back(at->first);
  return at->second;
}

void LineShapes::first_in_block(std::string_view line, std::uint32_t key) {
  touched_keys_.push_back(key);
  // A key's shape is kept across blocks, so its line is read once only; the count alone is reset.
  if (key_shapes_[key] == 0) key_shapes_[key] = id_of(line) + 1;
}

void LineShapes::end_block() {
  // Without this, a call with nothing open would add an empty block.
  if (open_lines_ == 0) return;
  for (const std::uint32_t key : touched_keys_) {
    entries_.push_back({key_shapes_[key] - 1, key_counts_[key]});
    key_counts_[key] = 0;
  }
  touched_keys_.clear();
  block_ends_.push_back(block_line(block_count()) + open_lines_);
  entry_ends_.push_back(static_cast<std::uint32_t>(entries_.size()));
  open_lines_ = 0;
}

// A line on its own joins the last block, unless that is full; its shape
// is looked for among the few of that block.
void LineShapes::add(std::string_view line) {
  end_block();
  const std::uint32_t shape = id_of(line);
  const std::size_t blocks = block_count();
  // After a full block of 256 lines, an empty one is opened here and the line counted into it
  // below.
  if (blocks == 0 || block_line(blocks) - block_line(blocks - 1) == kBlockLines) {
    block_ends_.push_back(block_line(blocks));
    entry_ends_.push_back(static_cast<std::uint32_t>(entries_.size()));
  }
  ++block_ends_.back();
  // The last block's entries start where the block before it ended, hence the second value from
  // the back.
  const auto first = entries_.begin() + (block_count() == 1 ? 0 : entry_ends_.end()[-2]);
  const auto same =
      std::find_if(first, entries_.end(), [shape](const Entry& e) { return e.shape == shape; });
  if (same != entries_.end()) {
    ++same->count;
  } else {
    entries_.push_back({shape, 1});
    ++entry_ends_.back();
  }
}

void LineShapes::append(LineShapes& more) {
  end_block();
  more.end_block();
  // The first part of a listing is taken whole instead of copied.
  if (block_ends_.empty() && shapes_.empty()) {
    // The key tables move too, since key_shapes_ holds ids that are valid only with their own
    // shapes_.
    std::swap(*this, more);
    return;
  }
  std::vector<std::uint32_t> shape(more.shapes_.size());
  // Maps each id of `more` to the id here; a shape's digits are already '0', so id_of finds it
  // unchanged.
  for (std::size_t i = 0; i < shape.size(); ++i) shape[i] = id_of(more.shapes_[i]);
  const std::size_t lines = block_line(block_count());
  const auto entries = static_cast<std::uint32_t>(entries_.size());
  entries_.reserve(entries_.size() + more.entries_.size());
  for (const Entry& e : more.entries_) entries_.push_back({shape[e.shape], e.count});
  block_ends_.reserve(block_ends_.size() + more.block_ends_.size());
  entry_ends_.reserve(entry_ends_.size() + more.entry_ends_.size());
  for (std::size_t b = 0; b < more.block_ends_.size(); ++b) {
    // Blocks are shifted, not merged: after 300 lines here, a block ending at 256 ends at 556.
    block_ends_.push_back(lines + more.block_ends_[b]);
    entry_ends_.push_back(entries + more.entry_ends_[b]);
  }
}

}  // namespace pitagoras
