// Text to a signed 32-bit integer, by the rules of the limit's input box:
// leading spaces (only code 32), one optional sign, then decimal digits or a
// hexadecimal number after "$", "x", "X", "0x" or "0X", and nothing after.
// Decimal values must lie in the int32 range; hexadecimal ones below 2^32,
// read as two's complement, with a "-" negating in 32 bits.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace pitagoras {

class ConversionError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Throws ConversionError when the text is not a whole number by these rules.
std::int32_t TextToInt(std::string_view text);

}  // namespace pitagoras
