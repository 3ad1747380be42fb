// What a paste puts into a single-line box, whoever sends it: the clipboard,
// the primary selection or a screen reader.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pitagoras::ui {

// `bytes` up to its first NUL, CR or LF, with each invalid UTF-8 sequence
// replaced by U+FFFD, and cut after the last whole character that fits in
// `room` bytes. The result is always valid UTF-8.
std::string PasteText(std::string_view bytes, std::size_t room);

// How many bytes of a text PasteText can use at most for `room`: a
// character never shrinks, and is at most 4 bytes long.
constexpr std::size_t PasteBytesUsed(std::size_t room) { return room + 3; }

// Where a paste's text ends: its first NUL, CR or LF, else its end.
std::size_t FirstLineEnd(std::string_view bytes);

}  // namespace pitagoras::ui
