// The search against the plain 32-bit reference search, a plain fast peer,
// and the floor: copying the listing's bytes into memory.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_rows.h"
#include "euclid_sort_peer.h"
#include "search/pitagoras.h"
#include "store/mapped_memory.h"
#include "tests/support/list_text.h"
#include "tests/support/reference_search.h"

namespace pitagoras::bench {
namespace {

// A search into a fresh, empty result list; giving the memory back is not timed.
template <void (*Search)(std::uint32_t, ResultList&)>
void BM_Search(benchmark::State& state) {
  const auto limit = static_cast<std::uint32_t>(state.range(0));
  for (auto _ : state) {
    ResultList list;
    Search(limit, list);
    benchmark::DoNotOptimize(list.byte_size());
    state.PauseTiming();
    // Emptied while the clock is stopped, because the list's destructor runs at the end of the
    // pass, with the clock going again.
    list.clear();
    state.ResumeTiming();
  }
}

// A search into the list of the one before, recycled, as the window's
// search runs.
void BM_SearchIntoRecycledList(benchmark::State& state) {
  const auto limit = static_cast<std::uint32_t>(state.range(0));
  ResultList list;
  // An untimed first search, so that the first timed pass also has a used list to recycle.
  FindTriples(limit, list);
  for (auto _ : state) {
    // Inside the timed part: recycling is a cost of each repeated search.
    list.recycle();
    FindTriples(limit, list);
    benchmark::DoNotOptimize(list.byte_size());
  }
}

void BM_EuclidSortPeer(benchmark::State& state) {
  const auto limit = static_cast<std::uint32_t>(state.range(0));
  for (auto _ : state) {
    std::string text = EuclidSortListing(limit);
    benchmark::DoNotOptimize(text.data());
    state.PauseTiming();
    text = {};
    state.ResumeTiming();
  }
}

// The listing's bytes, made once per size.
const std::string& ListingBytes(std::uint32_t limit) {
  static std::uint32_t made_for = ~0u;
  static std::string bytes;
  // Rebuilt only when the size changes. The list lives just for this block, so afterwards only the
  // joined bytes stay in memory.
  if (made_for != limit) {
    ResultList list;
    FindTriples(limit, list);
    bytes = ListText(list);
    made_for = limit;
  }
  return bytes;
}

void BM_CopyIntoFreshHugePages(benchmark::State& state) {
  const std::string& bytes = ListingBytes(static_cast<std::uint32_t>(state.range(0)));
  for (auto _ : state) {
    // New memory on every pass, so the copy also pays for the first touch of its pages.
    MappedMemory to(bytes.size());
    std::memcpy(to.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(to.data());
    state.PauseTiming();
    // Replaced by an empty one with the clock stopped, so that letting go of the memory is not
    // counted.
    to = MappedMemory();
    state.ResumeTiming();
  }
}

void BM_CopyIntoTouchedMemory(benchmark::State& state) {
  const std::string& bytes = ListingBytes(static_cast<std::uint32_t>(state.range(0)));
  const MappedMemory to(bytes.size());
  // Writes to every page before the loop, so that the timed copies meet no first touch and show
  // the cost of copying alone.
  std::memset(to.data(), 0, bytes.size());
  for (auto _ : state) {
    std::memcpy(to.data(), bytes.data(), bytes.size());
    // Makes the compiler treat the copied bytes as used; otherwise it could drop copies that the
    // next pass overwrites.
    benchmark::ClobberMemory();
  }
}

}  // namespace

void RegisterSearchBenchmarks(bool smoke) {
  // A smoke run gets the single size 1000 whatever the list says, so each row is registered once.
  // The vector owns its numbers, which the initializer list would not keep beyond the call's
  // expression.
  const auto sizes = [smoke](std::initializer_list<std::int64_t> full) {
    return smoke ? std::vector<std::int64_t>{1000} : std::vector<std::int64_t>(full);
  };
  const auto add = [smoke](const char* name, void (*fn)(benchmark::State&), std::int64_t n) {
    WithRepetitions(benchmark::RegisterBenchmark(name, fn)->Arg(n)->Unit(benchmark::kMillisecond),
                    smoke);
  };
  for (auto n : sizes({65535, 1'000'000, 10'000'000}))
    add("FindTriples", BM_Search<FindTriples>, n);
  for (auto n : sizes({10'000'000}))
    add("FindTriplesIntoRecycledList", BM_SearchIntoRecycledList, n);
  // 65535 is the largest number whose square, 4294836225, fits in 32 bits.
  for (auto n : sizes({10'000, 65535})) add("ReferenceSearch", BM_Search<ReferenceSearch>, n);
  for (auto n : sizes({1'000'000, 10'000'000})) add("EuclidSortPeer", BM_EuclidSortPeer, n);
  // Both copies of one size are registered together, so ListingBytes builds each size once instead
  // of switching back and forth.
  for (auto n : sizes({1'000'000, 10'000'000})) {
    add("CopyIntoFreshHugePages", BM_CopyIntoFreshHugePages, n);
    add("CopyIntoTouchedMemory", BM_CopyIntoTouchedMemory, n);
  }
}

}  // namespace pitagoras::bench
