// Fast decimal formatting of the numbers in result lines.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace pitagoras::decimal {

// "0000" to "9999", four digits each.
inline constexpr auto kFourDigits = [] {
  std::array<std::array<char, 4>, 10000> table{};
  for (int n = 0; n < 10000; ++n) {
    table[n] = {char('0' + n / 1000), char('0' + n / 100 % 10), char('0' + n / 10 % 10),
                char('0' + n % 10)};
  }
  return table;
}();

// Writes n < 10000 without leading zeros. Stores four bytes at p; only the
// returned end counts.
inline char* WriteSmall(char* p, std::uint32_t n) {
  const unsigned digits = n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
  std::uint32_t four;
  std::memcpy(&four, kFourDigits[n].data(), 4);
  if constexpr (std::endian::native == std::endian::little) {
    four >>= 8 * (4 - digits);
  } else {
    four <<= 8 * (4 - digits);
  }
  std::memcpy(p, &four, 4);
  return p + digits;
}

// Writes n in decimal, shortest form. May store up to 20 bytes at p even
// when the number is shorter; only the returned end counts.
inline char* Write(char* p, std::uint64_t n) {
  if (n < 10000) return WriteSmall(p, static_cast<std::uint32_t>(n));
  if (n < 100'000'000) {
    const auto high = static_cast<std::uint32_t>(n / 10000);
    p = WriteSmall(p, high);
    std::memcpy(p, kFourDigits[n % 10000].data(), 4);
    return p + 4;
  }
  return std::to_chars(p, p + 20, n).ptr;
}

}  // namespace pitagoras::decimal
