/*
 * Words are found byte by byte: a position is an edge when the bytes on either side differ in
 * kind, and the scans test positions one at a time. The steps across lines repeat those scans on
 * neighbouring lines, fetching each through the caller's function.
 */
#include "word_boundaries.h"

#include <algorithm>

namespace pitagoras::ui {

bool IsWordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Setting this bit folds capitals onto small letters: 'A' (0x41) becomes 0x61, while '@' (0x40)
  // becomes 0x60, still outside the range.
  const auto lower = static_cast<unsigned char>(byte | 0x20);
  return byte >= 0x80 || (byte >= '0' && byte <= '9') || (lower >= 'a' && lower <= 'z');
}

bool IsWordEdge(std::string_view text, std::size_t i, WordEdge edge) {
  if (i > text.size()) return false;
  const bool word_before = i > 0 && IsWordByte(text[i - 1]);
  const bool word_after = i < text.size() && IsWordByte(text[i]);
  return edge == WordEdge::kStart ? word_after && !word_before : word_before && !word_after;
}

std::size_t NextWordEdge(std::string_view text, std::size_t from, WordEdge edge) {
  for (std::size_t i = from + 1; i <= text.size(); ++i)
    if (IsWordEdge(text, i, edge)) return i;
  return kNoWordEdge;
}

std::size_t PreviousWordEdge(std::string_view text, std::size_t from, WordEdge edge) {
  // The cap lets a `from` past the end still test text.size(); zero tests nothing.
  for (std::size_t i = std::min(from, text.size() + 1); i-- > 0;)
    if (IsWordEdge(text, i, edge)) return i;
  return kNoWordEdge;
}

WordSpan WordOrGapAt(std::string_view line, std::size_t i) {
  // Needs i <= line.size(). At the end only the gap counts: "ab" at 2 gives the empty {2, 2}.
  const bool in_word = i < line.size() && IsWordByte(line[i]);
  WordSpan span{i, i};
  while (span.from > 0 && IsWordByte(line[span.from - 1]) == in_word) --span.from;
  while (span.to < line.size() && IsWordByte(line[span.to]) == in_word) ++span.to;
  return span;
}

LinePlace WordStepRight(const LineText& lines, std::size_t last, LinePlace from) {
  // Restarting at offset 0 skips nothing, as no word ends there.
  for (LinePlace at = from; at.line <= last; at = {at.line + 1, 0}) {
    const std::size_t end = NextWordEdge(lines(at.line), at.offset, WordEdge::kEnd);
    if (end != kNoWordEdge) return {at.line, end};
  }
  const std::size_t line_end = lines(from.line).size();
  if (from.offset < line_end || from.line == last) return {from.line, line_end};
  return {from.line + 1, lines(from.line + 1).size()};
}

LinePlace WordStepLeft(const LineText& lines, LinePlace from) {
  for (LinePlace at = from;; at = {at.line - 1, lines(at.line - 1).size()}) {
    const std::size_t start = PreviousWordEdge(lines(at.line), at.offset, WordEdge::kStart);
    if (start != kNoWordEdge) return {at.line, start};
    if (at.line == 0) return from;
  }
}

}  // namespace pitagoras::ui
