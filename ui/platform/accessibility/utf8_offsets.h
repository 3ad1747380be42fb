// Offsets in UTF-8 text counted in characters, as assistive technologies
// count them, and in bytes, as the text is stored. A character is a byte
// that does not continue a sequence, so text that is not valid UTF-8 still
// counts every byte once at most.
#pragma once

#include <cstddef>
#include <string_view>

namespace pitagoras::ui::accessibility {

std::size_t CharacterCount(std::string_view text);

// The byte where character k starts; the size of the text for k at or past
// its end.
std::size_t ByteOffset(std::string_view text, std::size_t k);

// The code point of the character at a byte offset; U+FFFD for a sequence
// that is not valid, 0 past the end.
char32_t CodePointAt(std::string_view text, std::size_t byte);

}  // namespace pitagoras::ui::accessibility
