// Feeds arbitrary bytes to PasteText, the first byte giving the room, and
// checks what it returns against the rules read plainly: valid UTF-8, no
// NUL, CR or LF, within the room, and, where the first line was valid, as
// much of it as fits by whole characters. Any breach aborts. Built for
// libFuzzer with PITAGORAS_FUZZ, and otherwise replayed over files by
// tests/fuzz_replay_main.cpp.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/platform/text/paste_text.h"

namespace {

// The length of the UTF-8 character at the start of `s` by RFC 3629's
// grammar, or 0 where there is none.
std::size_t CharLength(std::string_view s) {
  const auto at = [&](std::size_t i, unsigned lo, unsigned hi) {
    return i < s.size() && static_cast<unsigned char>(s[i]) >= lo &&
           static_cast<unsigned char>(s[i]) <= hi;
  };
  const auto tails = [&](std::size_t from, std::size_t n) {
    for (std::size_t i = from; i < from + n; ++i)
      if (!at(i, 0x80, 0xBF)) return false;
    return true;
  };
  if (at(0, 0x00, 0x7F)) return 1;
  if (at(0, 0xC2, 0xDF) && tails(1, 1)) return 2;
  if (at(0, 0xE0, 0xE0) && at(1, 0xA0, 0xBF) && tails(2, 1)) return 3;
  if ((at(0, 0xE1, 0xEC) || at(0, 0xEE, 0xEF)) && tails(1, 2)) return 3;
  if (at(0, 0xED, 0xED) && at(1, 0x80, 0x9F) && tails(2, 1)) return 3;
  if (at(0, 0xF0, 0xF0) && at(1, 0x90, 0xBF) && tails(2, 2)) return 4;
  if (at(0, 0xF1, 0xF3) && tails(1, 3)) return 4;
  if (at(0, 0xF4, 0xF4) && at(1, 0x80, 0x8F) && tails(2, 2)) return 4;
  return 0;
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t n; !s.empty(); s.remove_prefix(n))
    if ((n = CharLength(s)) == 0) return false;
  return true;
}

[[noreturn]] void Fail(const char* what, std::string_view input) {
  std::fprintf(stderr, "PasteText: %s for an input of %zu bytes\n", what, input.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t room = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string text = pitagoras::ui::PasteText(bytes, room);
  if (text.size() > room) Fail("more than the room", bytes);
  if (!IsValidUtf8(text)) Fail("invalid UTF-8", bytes);
  if (text.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos)
    Fail("a line end", bytes);
  const std::string_view line = bytes.substr(0, bytes.find_first_of(std::string_view("\0\r\n", 3)));
  if (!IsValidUtf8(line)) return 0;
  if (line.substr(0, text.size()) != text) Fail("not a prefix of the line", bytes);
  if (text.size() < line.size() && text.size() + CharLength(line.substr(text.size())) <= room)
    Fail("a character left out that fits", bytes);
  return 0;
}
