/*
 * Turns UTF-8 text into Latin-1, handing pure ASCII back unchanged and otherwise decoding a joined
 * copy one character at a time until a character does not fit.
 */
#include "latin1_text.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "utf8.h"

namespace pitagoras::ui {

namespace {

bool IsAscii(const SharedText& text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view run = text.run(at, text.size() - at);
    if (std::any_of(run.begin(), run.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
      return false;
    at += run.size();
  }
  return true;
}

}  // namespace

std::optional<SharedText> ToLatin1(const SharedText& utf8) {
  if (IsAscii(utf8)) return utf8;
  // Only a small text (the box's) holds more than ASCII: joining it is cheap.
  const std::string bytes = utf8.str();
  std::string latin1;
  // Latin-1 never needs more bytes than UTF-8, so this one reservation is enough.
  latin1.reserve(bytes.size());
  for (std::string_view rest = bytes; !rest.empty();) {
    const Utf8Char next = NextUtf8(rest);
    if (!next.valid || next.code > 0xFF) return std::nullopt;
    // U+00E9 arrives as C3 A9 and leaves as the single byte E9.
    latin1 += static_cast<char>(next.code);
    rest.remove_prefix(next.length);
  }
  return SharedText::owning(std::move(latin1));
}

}  // namespace pitagoras::ui
