/*
 * Answers questions about one long text that is held in pieces, without joining them. An offset is
 * resolved by walking the pieces from the first, and a pointer into a piece is turned back into an
 * offset the same way. Lines are found from offsets by a search over where each line starts.
 * Neither walk has an end of its own, so callers deal with offsets at or past size() first.
 */
#include "listing_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace pitagoras::ui {

// Needs offset < size(). With pieces of 5 and 7 bytes, offset 6 gives piece 1, offset 1.
ListingText::Place ListingText::place(std::size_t offset) const {
  std::size_t i = 0;
  while (offset >= lines_.piece(i).size()) offset -= lines_.piece(i++).size();
  return {i, offset};
}

// p must point into one of the pieces, or the loop finds no place to stop.
std::size_t ListingText::offset_of(const char* p) const {
  std::size_t before = 0;
  for (std::size_t i = 0;; ++i) {
    const std::string_view piece = lines_.piece(i);
    if (p >= piece.data() && p < piece.data() + piece.size())
      return before + static_cast<std::size_t>(p - piece.data());
    before += piece.size();
  }
}

char ListingText::at(std::size_t offset) const {
  if (offset >= size()) return '\0';
  const Place at = place(offset);
  return lines_.piece(at.piece)[at.offset];
}

std::string ListingText::text(Span span) const {
  const std::size_t end = std::min(span.end, size());
  const std::size_t start = std::min(span.start, end);
  // A span longer than kMaxRange yields just its beginning.
  const std::size_t wanted = std::min(end - start, kMaxRange);
  std::string out;
  if (wanted == 0) return out;
  out.reserve(wanted);
  for (Place at = place(start); out.size() < wanted; at = {at.piece + 1, 0})
    out.append(lines_.piece(at.piece).substr(at.offset, wanted - out.size()));
  return out;
}

ListingText::Span ListingText::line_at(std::size_t offset) const {
  if (offset >= size()) return {size(), size()};
  const Place at = place(offset);
  const std::string_view piece = lines_.piece(at.piece);
  // Every piece ends with '\n', so a line never spans two.
  const auto* before = static_cast<const char*>(memrchr(piece.data(), '\n', at.offset));
  // The search starts at the offset itself, so a '\n' belongs to the line it ends: in "ab\ncd\n",
  // offset 2 gives {0, 3}.
  const auto* end = static_cast<const char*>(
      std::memchr(piece.data() + at.offset, '\n', piece.size() - at.offset));
  const std::size_t piece_start = offset - at.offset;
  const std::size_t first = before ? static_cast<std::size_t>(before + 1 - piece.data()) : 0;
  return {piece_start + first, piece_start + static_cast<std::size_t>(end + 1 - piece.data())};
}

std::size_t ListingText::line_start(std::size_t k) const {
  if (k >= lines_.size()) return size();
  return offset_of(lines_.line(k).data());
}

std::size_t ListingText::line_of(std::size_t offset) const {
  if (offset >= size()) return lines_.size();
  // The last line starting at or before offset.
  std::size_t low = 0, high = lines_.size();
  // Line low starts at or before offset, and high is the end or a line starting after it. With
  // starts 0, 3, 6 and offset 4, low becomes 1, high 2.
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    (line_start(middle) <= offset ? low : high) = middle;
  }
  return low;
}

}  // namespace pitagoras::ui
