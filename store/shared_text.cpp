/*
 * Strings shared pieces into one text, recording where each ends so that an offset is found by
 * binary search.
 */
#include "shared_text.h"

#include <algorithm>
#include <utility>

namespace pitagoras {

void SharedText::append(std::shared_ptr<const char> bytes, std::size_t size) {
  // Without empty pieces the ends strictly increase, as the search in run needs.
  if (size == 0) return;
  size_ += size;
  pieces_.push_back({std::move(bytes), size, size_});
}

std::string_view SharedText::run(std::size_t offset, std::size_t n) const {
  const auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                                      [](std::size_t at, const Piece& p) { return at < p.end; });
  // With pieces of 5 and 3 bytes, offset 5 falls in the second, at 5 - (8 - 3) = 0.
  const std::size_t begin = offset - (piece->end - piece->size);
  return {piece->bytes.get() + begin, std::min(n, piece->size - begin)};
}

std::string SharedText::str() const {
  std::string text;
  text.reserve(size_);
  for (const Piece& piece : pieces_) text.append(piece.bytes.get(), piece.size);
  return text;
}

SharedText SharedText::owning(std::string text) {
  // The string moves to its final place before its data pointer is taken, as a short string may
  // keep its bytes inside itself.
  auto bytes = std::make_shared<const std::string>(std::move(text));
  SharedText shared;
  shared.append({bytes, bytes->data()}, bytes->size());
  return shared;
}

SharedText SharedText::copy() const { return owning(str()); }

}  // namespace pitagoras
