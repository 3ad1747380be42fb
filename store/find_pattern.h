// What the find box's text asks to find: the bytes searched for in the
// listing, plain and case-sensitive.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pitagoras {

// The most of the box's text that is read; the rest is left out.
constexpr std::size_t kMaxFindTyped = 1024;

// The bytes to find for the typed text. A TAB can't be typed in a one-line
// box, so "\t" stands for one and "\\" for a backslash; a TAB pasted in is a
// TAB. Any other backslash, a lone one at the end included, is itself ("\x"
// is those two bytes), so a typed backslash rarely needs escaping. Every
// other byte is searched as it is. Empty means there is nothing to find.
std::string FindPattern(std::string_view typed);

}  // namespace pitagoras
