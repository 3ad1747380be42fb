// Reads the lines of a result list one after another from any line on,
// stepping through the text instead of looking every line up.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "result_list.h"

namespace pitagoras {

class LineCursor {
 public:
  // Starts at line k (k < list.size()).
  LineCursor(const ResultList& list, std::size_t k)
      : list_(list), index_(k), piece_(list.line_start(k).piece), line_(list.line(k)) {}

  std::size_t index() const { return index_; }
  std::string_view line() const { return line_; }

  // Moves to the next line; past the last line there is none to read.
  void next() {
    if (++index_ >= list_.size()) return;
    const char* start = line_.data() + line_.size() + 1;
    std::string_view piece = list_.piece(piece_);
    if (start == piece.data() + piece.size()) {
      piece = list_.piece(++piece_);
      start = piece.data();
    }
    const char* end = static_cast<const char*>(
        std::memchr(start, '\n', static_cast<std::size_t>(piece.data() + piece.size() - start)));
    line_ = {start, static_cast<std::size_t>(end - start)};
  }

 private:
  const ResultList& list_;
  std::size_t index_;
  std::size_t piece_;
  std::string_view line_;
};

}  // namespace pitagoras
