// The shape classes of a result list's lines (a line with every digit read
// as '0'), counted per block of consecutive lines. Lines of one shape take
// the same room at any width, so these counts are all that is needed to
// find rows without laying out every line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "result_list.h"

namespace pitagoras {

struct LineShapes {
  static constexpr std::size_t kBlockLines = 256;  // at most, per block

  struct Entry {
    std::uint32_t shape;
    std::uint32_t count;  // lines of that shape in the block
  };

  std::vector<std::string> shapes;
  std::vector<std::size_t> block_line{0};     // first line of each block, and the end
  std::vector<std::uint32_t> block_entry{0};  // first entry of each block, and the end
  std::vector<Entry> entries;
};

// Reads the whole list once; a large list is read by two threads, each
// taking half of it.
LineShapes CountLineShapes(const ResultList& list);

}  // namespace pitagoras
