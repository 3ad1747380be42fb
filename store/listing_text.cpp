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

std::string ListingText::text(Span span) const {
  const std::size_t end = std::min(span.end, size());
  const std::size_t start = std::min(span.start, end);
  const std::size_t wanted = std::min(end - start, kMaxRange);
  std::string out;
  if (wanted == 0) return out;
  out.reserve(wanted);
  for (ResultList::Place at = lines_.place(start); out.size() < wanted; at = {at.piece + 1, 0})
    out.append(lines_.piece(at.piece).substr(at.offset, wanted - out.size()));
  return out;
}

ListingText::Span ListingText::line_at(std::size_t offset) const {
  if (offset >= size()) return {size(), size()};
  const ResultList::Place at = lines_.place(offset);
  const std::string_view piece = lines_.piece(at.piece);
  // Every piece ends with '\n', so a line never spans two.
  const auto* before = static_cast<const char*>(memrchr(piece.data(), '\n', at.offset));
  const auto* end = static_cast<const char*>(
      std::memchr(piece.data() + at.offset, '\n', piece.size() - at.offset));
  const std::size_t piece_start = offset - at.offset;
  const std::size_t first = before ? static_cast<std::size_t>(before + 1 - piece.data()) : 0;
  return {piece_start + first, piece_start + static_cast<std::size_t>(end + 1 - piece.data())};
}

}  // namespace pitagoras
