// Builds _XSETTINGS_SETTINGS properties as settings managers write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pitagoras::ui {

// Serialises a list of settings into one byte vector: a 12-byte header, then a record per entry in
// the order given. Both helpers append to the same vector, so the order of the calls is the layout
// of the bytes.
struct XSettingEntry {
  enum Type : std::uint8_t { kInteger = 0, kString = 1, kColour = 2 };
  Type type;
  std::string name;
  std::string text;  // of a string setting
};

inline std::vector<std::uint8_t> XSettingsProperty(
    const std::vector<XSettingEntry>& settings, bool big_endian = false,
    std::optional<std::uint32_t> count = std::nullopt) {
  std::vector<std::uint8_t> out;
  const auto number = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
      // Low byte first unless big_endian: a two-byte value is shifted by 0 then 8, or by 8 then 0.
      const int shift = 8 * (big_endian ? size - 1 - i : i);
      out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
  };
  const auto padded = [&](std::string_view bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
    // The outer modulo makes the padding 0 when the length already divides by four; five bytes get
    // three zeros.
    out.resize(out.size() + (4 - bytes.size() % 4) % 4, 0);
  };
  out = {static_cast<std::uint8_t>(big_endian ? 1 : 0), 0, 0, 0};
  number(7, 4);  // serial
  // A given count changes only this field, so it can disagree with the records that follow.
  number(count.value_or(static_cast<std::uint32_t>(settings.size())), 4);
  for (const XSettingEntry& s : settings) {
    number(s.type, 1);
    number(0, 1);
    number(static_cast<std::uint32_t>(s.name.size()), 2);
    padded(s.name);
    number(3, 4);  // last change serial
    if (s.type == XSettingEntry::kString) {
      number(static_cast<std::uint32_t>(s.text.size()), 4);
      padded(s.text);
    } else {
      number(0x01020304, 4);
      if (s.type == XSettingEntry::kColour) number(0xffff0000, 4);
    }
  }
  return out;
}

}  // namespace pitagoras::ui
