// Reading UTF-8 one character at a time, strictly: no overlong forms, no
// surrogates, nothing above U+10FFFF.
#pragma once

#include <cstddef>
#include <string_view>

namespace pitagoras::ui {

struct Utf8Char {
  std::size_t length;  // bytes taken: the character, or the bytes it replaces
  bool valid;
  char32_t code;  // when valid
};

// The character at the start of `bytes` (not empty). An invalid sequence
// takes its maximal subpart, as the Unicode standard recommends (and Qt and
// browsers do), so that each one becomes one U+FFFD.
Utf8Char NextUtf8(std::string_view bytes);

// U+FFFD, which stands for what could not be read.
inline constexpr std::string_view kReplacementChar = "\xEF\xBF\xBD";

}  // namespace pitagoras::ui
