// The text of a result list read by character offset, as assistive
// technologies read a text box: every line followed by '\n', one character
// per byte (the listing is ASCII). Answers come straight from the list's
// memory; only the range asked for is copied.
#pragma once

#include <cstddef>

#include "result_list.h"

namespace pitagoras {

class ListingText {
 public:
  // The most text one answer carries; a longer range is cut to this. The
  // bus copies an answer twice more on its way out (into the message, onto
  // the socket), each a few milliseconds a mebibyte, and a D-Bus message
  // holds at most 128 MiB.
  static constexpr std::size_t kMaxRange = std::size_t{4} << 20;

  // Characters from start up to end.
  struct Span {
    std::size_t start = 0, end = 0;
    friend bool operator==(const Span&, const Span&) = default;
  };

  explicit ListingText(const ResultList& lines) : lines_(lines) {}

  std::size_t size() const { return lines_.byte_size(); }
  char at(std::size_t offset) const;

  // A span clamped to the text and cut to kMaxRange.
  Span cut(Span span) const;
  // Writes the text of a span already cut to out, which has room for it.
  void copy(Span cut, char* out) const;

  // The line holding offset with its '\n'; at the end of the text, the empty
  // span there.
  Span line_at(std::size_t offset) const;

  // Where line k starts; line size() starts at the end of the text.
  std::size_t line_start(std::size_t k) const { return lines_.offset(lines_.line_start(k)); }

  // The line holding offset; size() for the end of the text.
  std::size_t line_of(std::size_t offset) const { return lines_.line_at(offset); }

 private:
  const ResultList& lines_;
};

}  // namespace pitagoras
