/*
 * Reads spaces, a sign, a prefix and digits from left to right, cutting each off the front before
 * the next. Decimal numbers must fit a signed 32-bit integer, while hexadecimal ones may fill all
 * 32 bits and wrap to negative.
 */
#include "tests/support/text_to_int_reference.h"

#include <string>

namespace pitagoras {

std::optional<std::int32_t> ReferenceTextToInt(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(first);

  int sign = 1;
  if (rest.starts_with('+') || rest.starts_with('-')) {
    sign = rest[0] == '-' ? -1 : 1;
    rest.remove_prefix(1);
  }

  int base = 10;
  for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (rest.starts_with(prefix)) {
      base = 16;
      rest.remove_prefix(prefix.size());
      // At most one prefix is taken; without the break "0xx1" would lose both and read as 1.
      break;
    }
  }
  if (rest.empty()) return std::nullopt;

  const std::string digits = base == 16 ? "0123456789abcdef" : "0123456789";
  std::int64_t value = 0;
  for (char ch : rest) {
    const char lower = ch >= 'A' && ch <= 'F' ? static_cast<char>(ch - 'A' + 'a') : ch;
    const std::size_t digit = digits.find(lower);
    if (lower == '\0' || digit == std::string::npos) return std::nullopt;
    value = value * base + static_cast<int>(digit);
    // Capping after each digit keeps the next multiplication far inside 64 bits, however long the
    // text is.
    if (value > (std::int64_t{1} << 40))
      value = std::int64_t{1} << 40;  // far out of range either way
  }

  if (base == 10) {
    const std::int64_t signed_value = sign * value;
    if (signed_value < INT32_MIN || signed_value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(signed_value);
  }
  if (value >= (std::int64_t{1} << 32)) return std::nullopt;
  // Bit 31 counts as the sign: 0xFFFFFFFF becomes -1, and a minus in front then makes it 1.
  std::int64_t as_signed =
      value >= (std::int64_t{1} << 31) ? value - (std::int64_t{1} << 32) : value;
  if (sign < 0) as_signed = -as_signed;
  if (as_signed == (std::int64_t{1} << 31)) as_signed = INT32_MIN;  // -(-2^31) wraps in 32 bits
  return static_cast<std::int32_t>(as_signed);
}

}  // namespace pitagoras
