/*
 * Copies the typed bytes in one pass, replacing the two escapes, after cutting the text to its
 * maximum length.
 */
#include "find_pattern.h"

namespace pitagoras {

std::string FindPattern(std::string_view typed) {
  typed = typed.substr(0, kMaxFindTyped);
  std::string pattern;
  pattern.reserve(typed.size());
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const bool escape =
        typed[i] == '\\' && i + 1 < typed.size() && (typed[i + 1] == 't' || typed[i + 1] == '\\');
    if (!escape) {
      pattern += typed[i];
      continue;
    }
    // Steps over both bytes, so a doubled backslash followed by "t" gives a backslash and a "t",
    // not a TAB.
    ++i;
    pattern += typed[i] == 't' ? '\t' : '\\';
  }
  return pattern;
}

}  // namespace pitagoras
