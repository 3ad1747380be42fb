// The benchmark rows: their repetitions and where each group registers.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace pitagoras::bench {

// First touch of fresh memory is noisy here: every row runs several times
// and reports its minimum and median.
inline benchmark::internal::Benchmark* WithRepetitions(benchmark::internal::Benchmark* b,
                                                       bool smoke) {
  return b->Repetitions(smoke ? 1 : 5)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics(
          "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->UseRealTime();
}

// The listing a group's rows share, kept until a row asks for another
// limit: one of 550 MB is built once for every row of its size, and the
// last one is let go before the next is built. Listing is made from a
// limit and keeps it as `limit`.
template <typename Listing>
Listing& ListingUpTo(std::uint32_t limit) {
  static std::unique_ptr<Listing> listing;
  if (!listing || listing->limit != limit) {
    listing.reset();
    listing = std::make_unique<Listing>(limit);
  }
  return *listing;
}

void RegisterSearchBenchmarks(bool smoke);
void RegisterMemoBenchmarks(bool smoke);
void RegisterMemoTextBenchmarks(bool smoke);
void RegisterFindBenchmarks(bool smoke);
void RegisterSaveBenchmarks(bool smoke);

}  // namespace pitagoras::bench
