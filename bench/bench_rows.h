// The benchmark rows: their repetitions and where each group registers.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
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

void RegisterSearchBenchmarks(bool smoke);
void RegisterMemoBenchmarks(bool smoke);
void RegisterMemoTextBenchmarks(bool smoke);
void RegisterFindBenchmarks(bool smoke);

}  // namespace pitagoras::bench
