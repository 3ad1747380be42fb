// A result list's text for tests: written a line at a time through a
// writer, or in pieces of given lines, and read back whole as one string,
// for comparing listings.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "store/result_list.h"

namespace pitagoras {

// Writes one line, given without its line break.
inline void WriteLine(ResultList::Writer& writer, std::string_view line) {
  char* p = writer.reserve(line.size() + 1);
  std::memcpy(p, line.data(), line.size());
  p[line.size()] = '\n';
  writer.end_line(p + line.size() + 1);
}

// Adds the given lines in pieces: every writer starts a piece of its own,
// as the search's threads do.
inline void WritePieces(ResultList& list, const std::vector<std::vector<std::string>>& pieces) {
  for (const auto& lines : pieces) {
    ResultList::Writer writer;
    for (const std::string& line : lines) WriteLine(writer, line);
    writer.commit(list);
  }
}

inline std::string ListText(const ResultList& list) {
  std::string text;
  text.reserve(list.byte_size());
  for (std::size_t i = 0; i < list.piece_count(); ++i) text += list.piece(i);
  return text;
}

}  // namespace pitagoras
