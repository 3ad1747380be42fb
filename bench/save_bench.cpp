// Saving the listing at N = 10^7 (550 MB) into a file on disk, against a
// plain write() of the same bytes from the same memory into a file in the
// same folder, synced alike: everything written, fsync, close. The memory
// is warm for both; the save adds its checks, the reserved space, the
// rename over the old file and the folder's sync.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_rows.h"
#include "save/listing_save.h"
#include "search/pitagoras.h"

namespace pitagoras::bench {
namespace {

struct Listing {
  explicit Listing(std::uint32_t limit) : limit(limit) { FindTriples(limit, lines); }
  std::uint32_t limit;
  ResultList lines;
};

// A fresh folder on the disk (not in memory, as /tmp may be) for a row's
// file, removed with it.
class DiskFolder {
 public:
  DiskFolder() {
    std::string pattern = "/var/tmp/pitagoras-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~DiskFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  DiskFolder(const DiskFolder&) = delete;
  DiskFolder& operator=(const DiskFolder&) = delete;

  // Empty if the folder could not be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

void Report(benchmark::State& state, const Listing& listing) {
  state.counters["pieces"] = static_cast<double>(listing.lines.piece_count());
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * listing.lines.byte_size()));
}

// Over a file of the same name each time, as the user saves again.
void BM_SaveListing(benchmark::State& state) {
  const Listing& listing = ListingUpTo<Listing>(static_cast<std::uint32_t>(state.range(0)));
  const DiskFolder folder;
  if (folder.path().empty()) return state.SkipWithError("no folder in /var/tmp");
  const std::string file = folder.path() + "/listing.txt";
  const double peak_before = PeakRssMiB();
  for (auto _ : state) {
    if (const auto failure = SaveListing(listing.lines, file))
      return state.SkipWithError(FailureMessage(*failure).c_str());
  }
  state.counters["peak_rss_growth_MiB"] = PeakRssMiB() - peak_before;
  Report(state, listing);
}

void BM_PlainWriteOfListing(benchmark::State& state) {
  const Listing& listing = ListingUpTo<Listing>(static_cast<std::uint32_t>(state.range(0)));
  const DiskFolder folder;
  if (folder.path().empty()) return state.SkipWithError("no folder in /var/tmp");
  const std::string file = folder.path() + "/listing.txt";
  for (auto _ : state) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool written = fd >= 0;
    for (std::size_t i = 0; written && i < listing.lines.piece_count(); ++i) {
      std::string_view piece = listing.lines.piece(i);
      while (written && !piece.empty()) {
        const ssize_t n = write(fd, piece.data(), piece.size());
        written = n > 0;
        if (written) piece.remove_prefix(static_cast<std::size_t>(n));
      }
    }
    written = written && fsync(fd) == 0;
    if (fd >= 0) written = close(fd) == 0 && written;
    if (!written) return state.SkipWithError("the plain write failed");
  }
  Report(state, listing);
}

}  // namespace

void RegisterSaveBenchmarks(bool smoke) {
  const std::int64_t limit = smoke ? 1000 : 10000000;
  for (auto* row : {benchmark::RegisterBenchmark("SaveListing", BM_SaveListing),
                    benchmark::RegisterBenchmark("PlainWriteOfListing", BM_PlainWriteOfListing)})
    WithRepetitions(row->Arg(limit)->Unit(benchmark::kMillisecond), smoke);
}

}  // namespace pitagoras::bench
