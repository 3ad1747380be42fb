#include "xsettings.h"

#include <string_view>

namespace pitagoras::ui {

namespace {

enum SettingType : std::uint8_t { kInteger = 0, kString = 1, kColour = 2 };

// Reads the property front to back in its byte order; any read past its end
// fails, and so do all after it.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool big_endian = false;

  bool ok() const { return ok_; }

  std::span<const std::uint8_t> take(std::size_t count) {
    if (!ok_ || count > bytes_.size() - at_) {
      ok_ = false;
      return {};
    }
    const auto taken = bytes_.subspan(at_, count);
    at_ += count;
    return taken;
  }

  std::uint32_t number(std::size_t size) {
    std::uint32_t value = 0;
    const auto bytes = take(size);
    for (std::size_t i = 0; i < bytes.size(); ++i)
      value |= std::uint32_t{bytes[big_endian ? bytes.size() - 1 - i : i]} << (8 * i);
    return value;
  }

  // A run of bytes and the padding that brings it to a multiple of four.
  std::string_view padded(std::size_t length) {
    const auto bytes = take(length);
    take((4 - length % 4) % 4);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

constexpr std::uint8_t kLsbFirst = 0, kMsbFirst = 1;

// One setting: its string value stored by name; the others only read.
bool ReadSetting(Reader& in, XSettingsStrings& strings) {
  const auto type = in.number(1);
  in.take(1);
  const std::string_view name = in.padded(in.number(2));
  in.take(4);  // the serial of its last change
  switch (type) {
    case kInteger:
      in.take(4);
      break;
    case kString: {
      const std::string_view value = in.padded(in.number(4));
      if (in.ok()) strings.insert_or_assign(std::string(name), std::string(value));
      break;
    }
    case kColour:
      in.take(8);
      break;
    default:
      return false;
  }
  return in.ok();
}

}  // namespace

std::optional<XSettingsStrings> ReadXSettingsStrings(std::span<const std::uint8_t> property) {
  Reader in(property);
  const auto order = in.number(1);
  if (!in.ok() || (order != kLsbFirst && order != kMsbFirst)) return std::nullopt;
  in.big_endian = order == kMsbFirst;
  in.take(3);
  in.take(4);  // the property's serial
  // Each setting takes at least 12 bytes, so a count beyond the property's
  // end fails at the first setting that is not there.
  std::uint32_t count = in.number(4);
  XSettingsStrings strings;
  for (; count > 0 && in.ok(); --count)
    if (!ReadSetting(in, strings)) return std::nullopt;
  if (!in.ok()) return std::nullopt;
  return strings;
}

}  // namespace pitagoras::ui
