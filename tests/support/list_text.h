// A result list's text for tests: written a line at a time through a
// writer, and read back whole as one string, for comparing listings.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "store/result_list.h"

namespace pitagoras {

// Writes one line, given without its line break.
inline void WriteLine(ResultList::Writer& writer, std::string_view line) {
  char* p = writer.reserve(line.size() + 1);
  std::memcpy(p, line.data(), line.size());
  p[line.size()] = '\n';
  writer.end_line(p + line.size() + 1);
}

inline std::string ListText(const ResultList& list) {
  std::string text;
  text.reserve(list.byte_size());
  for (std::size_t i = 0; i < list.piece_count(); ++i) text += list.piece(i);
  return text;
}

}  // namespace pitagoras
