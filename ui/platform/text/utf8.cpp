/*
 * Decodes one UTF-8 character: the lead byte sets how many bytes follow and narrows the range of
 * the second where needed.
 */
#include "utf8.h"

namespace pitagoras::ui {

Utf8Char NextUtf8(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, true, lead};
  std::size_t more;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  char32_t code;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // overlong below
    if (lead == 0xED) high = 0x9F;  // surrogates above
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // overlong below
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF above
  } else {
    // Stray continuation bytes and leads that can't begin a valid character are taken singly.
    return {1, false, 0};
  }
  for (std::size_t i = 1; i <= more; ++i) {
    // The offending byte is left for the next call: E2 82 41 gives length 2, and 41 is then read
    // as 'A'.
    if (i == bytes.size() || byte(i) < low || byte(i) > high) return {i, false, 0};
    code = code << 6 | (byte(i) & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {more + 1, true, code};
}

}  // namespace pitagoras::ui
