// A plain fast way to the same listing, as a yardstick: primitive triples
// from Euclid's formula, all their multiples in one vector, std::sort by
// (c, b), then formatted with std::to_chars into one string.
#pragma once

#include <cstdint>
#include <string>

namespace pitagoras::bench {

std::string EuclidSortListing(std::uint32_t limit);

}  // namespace pitagoras::bench
