/*
 * Reads the text in one pass, left to right: spaces, sign, hexadecimal prefix, then digits
 * gathered as an unsigned magnitude. The sign is applied last, on 32 bits, and every refusal
 * leaves through Fail as a ConversionError.
 */
#include "text_to_int.h"

namespace pitagoras {
namespace {

[[noreturn]] void Fail(std::string_view text) {
  throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

}  // namespace

std::int32_t TextToInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';

  bool hex = false;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }

  // Reached by an empty text, but also by a sign or prefix alone, such as "-" or "0x".
  if (i == text.size()) Fail(text);  // no digits
  // A negative decimal may reach 2^31, one more than a positive one, so "-2147483648" is accepted
  // and "2147483648" is not.
  const std::uint64_t bound = hex ? 0xFFFF'FFFFu : (negative ? 0x8000'0000u : 0x7FFF'FFFFu);
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit =
        hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) Fail(text);
    value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    // Checked at each digit, so value stays below 2^32 before the next multiplication and 64 bits
    // can't overflow, however long the text.
    if (value > bound) Fail(text);
  }

  // Two's complement throughout: "-" before a hexadecimal number negates its
  // 32 bits, so "-$80000000" stays -2147483648 and "-$FFFFFFFF" gives 1.
  std::uint32_t bits = static_cast<std::uint32_t>(value);
  if (negative) bits = 0u - bits;
  return static_cast<std::int32_t>(bits);
}

}  // namespace pitagoras
