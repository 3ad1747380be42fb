/*
 * Steps through Euclid's pairs m > n, scales each primitive triple as far as the limit allows,
 * then sorts them all and writes them as text.
 */
#include "euclid_sort_peer.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <tuple>
#include <vector>

namespace pitagoras::bench {

std::string EuclidSortListing(std::uint32_t limit) {
  struct Triple {
    std::uint32_t a, b, c;
  };
  std::vector<Triple> triples;
  // 64 bits, so that no square or multiple wraps before it is compared with the limit.
  const std::uint64_t n_max = limit;
  for (std::uint64_t m = 2; m * m + 1 <= n_max; ++m) {
    // n starts at the parity m lacks (m = 2 from 1, m = 3 from 2): two odd numbers would give an
    // even triple.
    for (std::uint64_t n = 1 + m % 2; n < m && m * m + n * n <= n_max; n += 2) {
      if (std::gcd(m, n) != 1) continue;
      const std::uint64_t x = m * m - n * n, y = 2 * m * n, c = m * m + n * n;
      // Either leg may be the longer: (2, 1) gives 3 and 4, (4, 1) gives 15 and 8.
      const std::uint64_t a = std::min(x, y), b = std::max(x, y);
      for (std::uint64_t k = 1; k * c <= n_max; ++k)
        triples.push_back({static_cast<std::uint32_t>(k * a), static_cast<std::uint32_t>(k * b),
                           static_cast<std::uint32_t>(k * c)});
    }
  }
  std::sort(triples.begin(), triples.end(), [](const Triple& l, const Triple& r) {
    return std::tie(l.c, l.b) < std::tie(r.c, r.b);
  });
  std::string text;
  char line[40];
  for (const Triple& t : triples) {
    char* p = std::to_chars(line, line + 12, t.a).ptr;
    *p++ = '\t';
    p = std::to_chars(p, p + 12, t.b).ptr;
    *p++ = '\t';
    p = std::to_chars(p, p + 12, t.c).ptr;
    *p++ = '\n';
    text.append(line, p);
  }
  return text;
}

}  // namespace pitagoras::bench
