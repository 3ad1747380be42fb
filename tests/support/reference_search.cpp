#include "tests/support/reference_search.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace pitagoras {
namespace {

std::string General15(long double x) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%.15Lg", x);
  return {text, static_cast<std::size_t>(n)};
}

}  // namespace

void ReferenceSearch(std::uint32_t limit, ResultList& results) {
  std::uint32_t found = 0;
  for (std::uint32_t c = 1; c <= limit && c != 0; ++c) {
    const std::uint32_t c2 = c * c;
    const long double third = static_cast<long double>(2u * c) / 3.0L;
    const auto start = static_cast<std::uint32_t>(std::llroundl(third));
    for (std::uint32_t b = start; b <= c - 1; ++b) {
      const std::uint32_t b2 = b * b;
      if (b2 < (c2 >> 1)) continue;
      const std::uint32_t a2 = c2 - b2;
      const long double r = std::sqrt(static_cast<long double>(a2));
      // r minus r truncated toward zero; the integer conversion truncates
      // without the slow switch of the x87 rounding mode that truncl makes.
      if (r - static_cast<long double>(static_cast<std::int64_t>(r)) != 0) continue;
      ++found;
      results.append(General15(r) + '\t' + General15(std::sqrt(static_cast<long double>(b2))) +
                     '\t' + std::to_string(c));
    }
  }
  results.append("c=" + std::to_string(limit) + "\tl.rozwiazan=" + std::to_string(found));
}

}  // namespace pitagoras
