// A span of a listing's text as the program hands it to screen readers.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "store/listing_text.h"

namespace pitagoras {

// The bytes end in a NUL, as ATK's answers do.
struct SpanText {
  std::unique_ptr<char[]> bytes;
  std::size_t size;

  std::string_view view() const { return {bytes.get(), size}; }
};

// Cut, then copied into fresh memory that nothing filled first.
inline SpanText ReadSpan(const ListingText& text, ListingText::Span span) {
  const ListingText::Span cut = text.cut(span);
  SpanText out{std::make_unique_for_overwrite<char[]>(cut.end - cut.start + 1),
               cut.end - cut.start};
  text.copy(cut, out.bytes.get());
  out.bytes[out.size] = '\0';
  return out;
}

}  // namespace pitagoras
