// pitagoras_bench [--smoke] [Google Benchmark flags]
// --smoke runs every row once at a small size, to prove the rows run.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_rows.h"

int main(int argc, char** argv) {
  bool smoke = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0)
      smoke = true;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  pitagoras::bench::RegisterSearchBenchmarks(smoke);
  pitagoras::bench::RegisterMemoBenchmarks(smoke);
  pitagoras::bench::RegisterMemoTextBenchmarks(smoke);
  pitagoras::bench::RegisterFindBenchmarks(smoke);
  pitagoras::bench::RegisterSaveBenchmarks(smoke);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
