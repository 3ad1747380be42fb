// Finding text from the top of the listing at N = 10^7 (550 MB) that occurs
// only in its last lines, against memmem over the same bytes copied into one
// block: the find scans the list piece by piece and checks across their
// ends, memmem scans the whole at once, with no ends to check. Backwards,
// from the bottom for text in the first line, the find scans blocks of each
// piece, each forwards with memmem.
#include <benchmark/benchmark.h>
#include <string.h>  // memmem

#include <optional>
#include <string>

#include "bench_rows.h"
#include "search/pitagoras.h"
#include "store/find_in_listing.h"
#include "store/find_pattern.h"
#include "tests/support/list_text.h"

namespace pitagoras::bench {
namespace {

// The listing and its bytes in one block, kept for both rows of a size.
struct Listing {
  explicit Listing(std::uint32_t limit) : limit(limit) {
    FindTriples(limit, lines);
    bytes = ListText(lines);
  }
  std::uint32_t limit;
  ResultList lines;
  std::string bytes;
};

// As typed in the find box: a TAB and the limit, which only the lines of
// the largest hypotenuse, the last triples, hold after a TAB.
std::string LastLinesPattern(std::uint32_t limit) {
  return FindPattern("\\t" + std::to_string(limit));
}

// Only the first line holds it.
std::string FirstLinePattern(std::uint32_t) { return FindPattern("3\\t4\\t5"); }

// As long as the first line's and nearly the same, but nowhere: 4 is b only
// in 3 4 5. memmem's speed depends on the pattern, so Shift+F3 is measured
// against a scan of every byte for this one.
std::string NowherePattern(std::uint32_t) { return FindPattern("3\\t4\\t6"); }

// The bytes scanned each time, the pieces they lie in, and the bytes left
// unscanned beyond the text found, to show that it lies at the far end.
void Report(benchmark::State& state, const Listing& listing, std::size_t scanned) {
  state.counters["pieces"] = static_cast<double>(listing.lines.piece_count());
  state.counters["not_scanned"] = static_cast<double>(listing.bytes.size() - scanned);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * scanned));
}

void BM_FindNextInListing(benchmark::State& state) {
  const Listing& listing = ListingUpTo<Listing>(static_cast<std::uint32_t>(state.range(0)));
  const std::string pattern = LastLinesPattern(listing.limit);
  std::optional<Occurrence> found;
  for (auto _ : state) {
    found = FindNext(listing.lines, pattern, 0);
    benchmark::DoNotOptimize(found);
  }
  if (!found) return state.SkipWithError("the text was not found");
  Report(state, listing, found->start);
}

// Shift+F3 from the end.
void BM_FindPreviousInListing(benchmark::State& state) {
  const Listing& listing = ListingUpTo<Listing>(static_cast<std::uint32_t>(state.range(0)));
  const std::string pattern = FirstLinePattern(listing.limit);
  std::optional<Occurrence> found;
  for (auto _ : state) {
    found = FindPrevious(listing.lines, pattern, listing.bytes.size());
    benchmark::DoNotOptimize(found);
  }
  if (!found) return state.SkipWithError("the text was not found");
  Report(state, listing, listing.bytes.size() - found->start);
}

void BM_MemmemOverListing(benchmark::State& state, std::string (*pattern_for)(std::uint32_t)) {
  const Listing& listing = ListingUpTo<Listing>(static_cast<std::uint32_t>(state.range(0)));
  const std::string pattern = pattern_for(listing.limit);
  const void* found = nullptr;
  for (auto _ : state) {
    found = memmem(listing.bytes.data(), listing.bytes.size(), pattern.data(), pattern.size());
    benchmark::DoNotOptimize(found);
  }
  Report(state, listing,
         found ? static_cast<std::size_t>(static_cast<const char*>(found) - listing.bytes.data())
               : listing.bytes.size());
}

}  // namespace

void RegisterFindBenchmarks(bool smoke) {
  const std::int64_t limit = smoke ? 1000 : 10000000;
  for (auto* row :
       {benchmark::RegisterBenchmark("FindNextInListing", BM_FindNextInListing),
        benchmark::RegisterBenchmark("FindPreviousInListing", BM_FindPreviousInListing),
        benchmark::RegisterBenchmark("MemmemOverListing", BM_MemmemOverListing, LastLinesPattern),
        benchmark::RegisterBenchmark("MemmemOverListingNowhere", BM_MemmemOverListing,
                                     NowherePattern)})
    WithRepetitions(row->Arg(limit)->Unit(benchmark::kMillisecond), smoke);
}

}  // namespace pitagoras::bench
