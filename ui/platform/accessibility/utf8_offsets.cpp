#include "utf8_offsets.h"

#include <glib.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace pitagoras::ui::accessibility {

namespace {

bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Eight bytes at a time: a continuation byte has its top bit set and the
// next one clear.
std::size_t ContinuationsIn(std::uint64_t word) {
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  return static_cast<std::size_t>(std::popcount(word & ~(word << 1) & kHigh));
}

}  // namespace

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = text.size(), i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    count -= ContinuationsIn(word);
  }
  for (; i < text.size(); ++i) count -= Continues(text[i]);
  return count;
}

std::size_t ByteOffset(std::string_view text, std::size_t k) {
  std::size_t i = 0;
  // Whole words while k is beyond them; a word holds at most 8 characters.
  for (; k >= 8 && i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    k -= 8 - ContinuationsIn(word);
  }
  for (; i < text.size(); ++i) {
    if (Continues(text[i])) continue;
    if (k == 0) return i;
    --k;
  }
  return text.size();
}

char32_t CodePointAt(std::string_view text, std::size_t byte) {
  if (byte >= text.size()) return 0;
  const gunichar c =
      g_utf8_get_char_validated(text.data() + byte, static_cast<gssize>(text.size() - byte));
  return c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) ? 0xFFFD : c;
}

}  // namespace pitagoras::ui::accessibility
