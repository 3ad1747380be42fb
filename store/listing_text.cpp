/*
 * Answers reads by character offset through ResultList, which turns an offset into a piece and a
 * position in it; copy checks no bounds, so its span must first pass through cut.
 */
#include "listing_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace pitagoras {

char ListingText::at(std::size_t offset) const {
  if (offset >= size()) return '\0';
  const ResultList::Place at = lines_.place(offset);
  return lines_.piece(at.piece)[at.offset];
}

ListingText::Span ListingText::cut(Span span) const {
  const std::size_t end = std::min(span.end, size());
  // A reversed span comes out empty: {9, 4} in a longer text gives {4, 4}.
  const std::size_t start = std::min(span.start, end);
  return {start, start + std::min(end - start, kMaxRange)};
}

void ListingText::copy(Span cut, char* out) const {
  std::size_t left = cut.end - cut.start;
  // The first piece may be entered midway, later ones are read from their start.
  for (ResultList::Place at = lines_.place(cut.start); left > 0; at = {at.piece + 1, 0}) {
    const std::string_view part = lines_.piece(at.piece).substr(at.offset, left);
    std::memcpy(out, part.data(), part.size());
    out += part.size();
    left -= part.size();
  }
}

ListingText::Span ListingText::line_at(std::size_t offset) const {
  if (offset >= size()) return {size(), size()};
  const ResultList::Place at = lines_.place(offset);
  const std::string_view piece = lines_.piece(at.piece);
  // Every piece ends with '\n', so a line never spans two.
  const auto* before = static_cast<const char*>(memrchr(piece.data(), '\n', at.offset));
  const auto* end = static_cast<const char*>(
      std::memchr(piece.data() + at.offset, '\n', piece.size() - at.offset));
  // With "ab\ncd\n" as the first piece, offset 4 finds the breaks at 2 and 5 and gives {3, 6}.
  const std::size_t piece_start = offset - at.offset;
  const std::size_t first = before ? static_cast<std::size_t>(before + 1 - piece.data()) : 0;
  return {piece_start + first, piece_start + static_cast<std::size_t>(end + 1 - piece.data())};
}

}  // namespace pitagoras
