// Checks a list's shape counts against its text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "store/line_cursor.h"
#include "store/result_list.h"

namespace pitagoras {

// Every line lies in one block of at most LineShapes::kBlockLines lines, and
// each block counts exactly the shapes of its lines.
inline void ExpectShapesOfEveryBlock(const ResultList& list) {
  const LineShapes& shapes = list.shapes();
  ASSERT_EQ(shapes.block_line(shapes.block_count()), list.size());
  if (list.empty()) return;
  LineCursor at(list, 0);
  for (std::size_t b = 0; b < shapes.block_count(); ++b) {
    const std::size_t end = shapes.block_line(b + 1);
    ASSERT_GT(end, shapes.block_line(b)) << "block " << b;
    ASSERT_LE(end - shapes.block_line(b), LineShapes::kBlockLines) << "block " << b;
    std::map<std::string, std::uint32_t> of_lines, counted;
    for (; at.index() < end; at.next()) {
      std::string shape(at.line());
      for (char& c : shape)
        if (c >= '0' && c <= '9') c = '0';
      ++of_lines[shape];
    }
    for (const LineShapes::Entry& e : shapes.block_entries(b)) {
      ASSERT_GT(e.count, 0u) << "block " << b;
      counted[shapes.shape(e.shape)] += e.count;
    }
    ASSERT_EQ(counted, of_lines) << "block " << b;
  }
}

}  // namespace pitagoras
