// The memo's Text interface as screen readers use it, at N = 10^7 (23.5
// million lines): the line at an offset, a 64 KiB range, and the line
// number of an offset (setting the caret). Answered from the result list.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench_rows.h"
#include "search/pitagoras.h"
#include "store/listing_text.h"
#include "tests/support/span_text.h"

namespace pitagoras::bench {
namespace {

constexpr std::size_t kRange = 64 << 10;

// One listing, kept for all rows of a size.
struct Listing {
  explicit Listing(std::uint32_t limit) : limit(limit) { FindTriples(limit, lines); }
  std::uint32_t limit;
  ResultList lines;
  ListingText text{lines};
};

// The start of the last triple line: the deepest place in the listing.
std::size_t LastTriple(const Listing& listing) {
  return listing.text.line_start(listing.lines.size() - 3);
}

void BM_MemoTextLine(benchmark::State& state) {
  Listing& listing = ListingUpTo<Listing>(static_cast<std::uint32_t>(state.range(0)));
  const std::size_t offset = LastTriple(listing) + 3;
  for (auto _ : state) {
    const ListingText::Span line = listing.text.line_at(offset);
    benchmark::DoNotOptimize(ReadSpan(listing.text, line));
  }
}

// Across the end of the first piece of the list when there are several.
void BM_MemoTextRange(benchmark::State& state) {
  Listing& listing = ListingUpTo<Listing>(static_cast<std::uint32_t>(state.range(0)));
  const std::size_t first_piece = listing.lines.piece(0).size();
  const std::size_t start = first_piece > kRange ? first_piece - kRange / 2 : 0;
  for (auto _ : state) benchmark::DoNotOptimize(ReadSpan(listing.text, {start, start + kRange}));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRange));
}

void BM_MemoTextLineOfOffset(benchmark::State& state) {
  Listing& listing = ListingUpTo<Listing>(static_cast<std::uint32_t>(state.range(0)));
  const std::size_t offset = LastTriple(listing) + 3;
  for (auto _ : state) benchmark::DoNotOptimize(listing.text.line_of(offset));
}

}  // namespace

void RegisterMemoTextBenchmarks(bool smoke) {
  const std::int64_t limit = smoke ? 1000 : 10000000;
  for (auto* row :
       {benchmark::RegisterBenchmark("BM_MemoTextLine", BM_MemoTextLine),
        benchmark::RegisterBenchmark("BM_MemoTextRange", BM_MemoTextRange),
        benchmark::RegisterBenchmark("BM_MemoTextLineOfOffset", BM_MemoTextLineOfOffset)})
    WithRepetitions(row->Arg(limit)->Unit(benchmark::kMicrosecond), smoke);
}

}  // namespace pitagoras::bench
