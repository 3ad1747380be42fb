/*
 * Checks that PasteText returns the first line of some bytes as valid UTF-8 no longer than the
 * room, and that PasteBytesUsed names a prefix long enough to give the same result.
 */
#include "ui/platform/text/paste_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pitagoras::ui {
namespace {

using namespace std::string_literals;

// Three bytes long, so replacing one bad byte needs room for three: "\xFF" in a room of 2 gives
// nothing.
const std::string kFffd = "\xEF\xBF\xBD";

struct PasteCase {
  // A std::string can hold a NUL, but one built from a plain literal stops there, hence the
  // character list in the NUL case.
  std::string bytes;
  std::size_t room;
  std::string inserted;
};

TEST(PasteText, KeepsTheFirstLineAsValidUtf8WithinTheRoom) {
  const PasteCase cases[] = {
      {"12", 100, "12"},
      {"12  ", 100, "12  "},
      {"12\n34", 100, "12"},
      {"1\r\n2", 100, "1"},
      {std::string{'1', '\0', '2'}, 100, "1"},
      {"\n12345", 100, ""},
      {"", 100, ""},
      {"5\xFF", 100, "5" + kFffd},
      {"5\xC3", 100, "5" + kFffd},
      {"\xC3\xA9t\xC3\xA9", 100, "\xC3\xA9t\xC3\xA9"},
      {"\xE2\x82x", 100, kFffd + "x"},                           // one sequence cut short
      {"\xC0\xAF", 100, kFffd + kFffd},                          // overlong
      {"\xED\xA0\x80", 100, kFffd + kFffd + kFffd},              // a surrogate
      {"\xF4\x90\x80\x80", 100, kFffd + kFffd + kFffd + kFffd},  // beyond U+10FFFF
      {"\xF0\x9F\x98\x80", 4, "\xF0\x9F\x98\x80"},
      {"\xF0\x9F\x98\x80", 3, ""},  // whole characters only
      {"ab\xC3\xA9", 3, "ab"},
      {"\xFF", 2, ""},
      {"12345", 3, "123"},
      {"12", 0, ""},
  };
  for (const PasteCase& c : cases)
    EXPECT_EQ(PasteText(c.bytes, c.room), c.inserted) << c.bytes << " in " << c.room;
}

TEST(PasteText, TakesMegabytesOfSpacesBeforeANumberWhole) {
  // 16 MiB of spaces fit the 64 MiB room, so nothing may be trimmed or cut.
  const std::string bytes = std::string(16 << 20, ' ') + "12";
  EXPECT_EQ(PasteText(bytes, 64 << 20), bytes);
}

TEST(PasteText, UsesNoMoreBytesThanItSays) {
  // The most it reads of a text of 4-byte characters that overflows the room.
  std::string bytes;
  for (int i = 0; i < 8; ++i) bytes += "\xF0\x9F\x98\x80";
  // Rooms 0 to 19 fall at every position within a character and stay below the 32 bytes of text; a
  // room of 6, for example, holds one whole character.
  for (std::size_t room = 0; room < 20; ++room) {
    const std::string all = PasteText(bytes, room);
    EXPECT_EQ(PasteText(bytes.substr(0, PasteBytesUsed(room)), room), all) << room;
  }
}

}  // namespace
}  // namespace pitagoras::ui
