/*
 * Cuts pasted bytes down to valid UTF-8 of one line within a byte budget, copying ASCII in runs
 * and decoding the rest by character.
 */
#include "paste_text.h"

#include <algorithm>

#include "utf8.h"

namespace pitagoras::ui {

std::size_t FirstLineEnd(std::string_view bytes) {
  const auto end = std::find_if(bytes.begin(), bytes.end(),
                                [](char c) { return c == '\0' || c == '\r' || c == '\n'; });
  return static_cast<std::size_t>(end - bytes.begin());
}

std::string PasteText(std::string_view bytes, std::size_t room) {
  bytes = bytes.substr(0, FirstLineEnd(bytes));
  std::string text;
  text.reserve(std::min(bytes.size(), room));
  std::size_t at = 0;
  while (at < bytes.size()) {
    // ASCII goes a run at a time.
    const std::size_t limit = at + std::min(bytes.size() - at, room - text.size());
    std::size_t ascii_end = at;
    while (ascii_end < limit && static_cast<unsigned char>(bytes[ascii_end]) < 0x80) ++ascii_end;
    text.append(bytes.substr(at, ascii_end - at));
    at = ascii_end;
    if (at == bytes.size()) break;
    const Utf8Char next = NextUtf8(bytes.substr(at));
    const std::string_view out = next.valid ? bytes.substr(at, next.length) : kReplacementChar;
    if (out.size() > room - text.size()) break;
    text.append(out);
    // Input and output advance separately: a stray FF uses one byte of input but three of room.
    at += next.length;
  }
  return text;
}

}  // namespace pitagoras::ui
