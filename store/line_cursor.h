// Reads the lines of a result list one after another from any line on,
// stepping through the text instead of looking every line up.
#pragma once

#include <cstddef>
#include <string_view>

#include "result_list.h"

namespace pitagoras {

class LineCursor {
 public:
  // Starts at line k (k < list.size()).
  LineCursor(const ResultList& list, std::size_t k) : LineCursor(list, k, list.line_start(k)) {}

  std::size_t index() const { return index_; }
  std::string_view line() const { return line_; }

  // Moves to the next line; past the last line there is none to read.
  void next() {
    if (++index_ >= list_.size()) return;
    const std::string_view piece = list_.piece(piece_);
    auto offset = static_cast<std::size_t>(line_.data() + line_.size() + 1 - piece.data());
    if (offset == piece.size()) {
      ++piece_;
      offset = 0;
    }
    line_ = list_.line_from({piece_, offset});
  }

 private:
  LineCursor(const ResultList& list, std::size_t k, ResultList::Place start)
      : list_(list), index_(k), piece_(start.piece), line_(list.line_from(start)) {}

  const ResultList& list_;
  std::size_t index_;
  std::size_t piece_;
  std::string_view line_;
};

}  // namespace pitagoras
