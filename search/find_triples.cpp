// The triples are generated, not searched for. Every primitive triple is
// (m^2 - n^2, 2mn, m^2 + n^2) for exactly one pair m > n > 0, coprime and of
// opposite parity, and the tree of those pairs (each pair's children are
// (2m - n, m), (2m + n, m), (m + 2n, n), from the root (2, 1)) holds every
// such pair once. Every triple is a multiple k of exactly one primitive.
//
// The range of c is cut into windows. A primitive whose c is below the
// window size has multiples in every window and stays on a short list; a
// larger one waits in the bucket of the window that holds its next
// multiple, as the big primes of a segmented sieve do. A window sorts its
// triples by c (counting sort) and then by b, and writes their lines
// straight into the result list. Work and memory grow with N plus the
// number of triples; two threads each take one part of the range, cut when
// the second one starts.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "decimal.h"
#include "find_triples.h"
#include "pitagoras.h"
#include "store/mapped_memory.h"
#include "window_split.h"

namespace pitagoras {
namespace {

constexpr std::uint32_t kWindowBits = 14;
constexpr std::uint32_t kWindow = 1u << kWindowBits;
// Below this many windows a second thread is not worth starting.
constexpr std::uint64_t kMinWindowsPerThread = 2;
// The longest triple line: three numbers below 2^32, two TABs and '\n'.
constexpr std::size_t kMaxLineBytes = 3 * 10 + 3;

// A primitive by its Euclid pair, and the multiple of it to be written next.
// m < 2^16 as long as m^2 + n^2 < 2^32.
struct Multiple {
  std::uint32_t k;
  std::uint16_t m, n;

  std::uint64_t c() const { return std::uint64_t{m} * m + std::uint64_t{n} * n; }
};

// Calls visit(m, n) for every Euclid pair whose c = m^2 + n^2 is below end_c.
template <class Visit>
void ForEachPrimitive(std::uint64_t end_c, Visit visit) {
  struct Pair {
    std::uint64_t m, n;
  };
  std::vector<Pair> stack;
  const auto push = [&](std::uint64_t m, std::uint64_t n) {
    if (m * m + n * n < end_c) stack.push_back({m, n});
  };
  push(2, 1);
  while (!stack.empty()) {
    const auto [m, n] = stack.back();
    stack.pop_back();
    visit(static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(n));
    push(2 * m - n, m);
    push(2 * m + n, m);
    push(m + 2 * n, n);
  }
}

// The buckets of the windows: singly linked blocks of multiples, taken from
// memory sized for all primitives and recycled as windows are done.
class Buckets {
 public:
  static constexpr std::size_t kBlockItems = 510;
  struct Block {
    Block* next;
    std::uint32_t size;
    Multiple items[kBlockItems];
  };

  // Every window may hold one block that is not full, and the block being
  // worked on may still hold items already pushed on.
  static std::size_t BlocksFor(std::size_t windows, std::size_t most_items) {
    return most_items / kBlockItems + windows + 2;
  }

  Buckets(std::size_t windows, Block* storage, std::size_t blocks)
      : heads_(windows, nullptr), unused_(storage), end_(storage + blocks) {}

  void push(std::size_t window, Multiple multiple) {
    Block*& head = heads_[window];
    if (!head || head->size == kBlockItems) {
      Block* block = free_ ? std::exchange(free_, free_->next) : fresh_block();
      block->next = head;
      block->size = 0;
      head = block;
    }
    head->items[head->size++] = multiple;
  }

  // Takes the blocks of a window; hand each back with recycle() when done.
  Block* take(std::size_t window) { return std::exchange(heads_[window], nullptr); }

  void recycle(Block* block) {
    block->next = free_;
    free_ = block;
  }

 private:
  Block* fresh_block() {
    if (unused_ == end_) throw std::logic_error("bucket blocks exhausted");
    return unused_++;
  }

  std::vector<Block*> heads_;
  Block* unused_;
  Block* end_;
  Block* free_ = nullptr;
};

// More than the Euclid pairs with m^2 + n^2 < end_c: the pairs of opposite
// parity in an eighth of the disc are about end_c * pi / 16.
std::size_t MostPrimitives(std::uint64_t end_c) {
  return static_cast<std::size_t>(end_c / 5 + 4 * std::sqrt(static_cast<double>(end_c)) + 16);
}

void CompareExchange(std::uint64_t& x, std::uint64_t& y) {
  const std::uint64_t low = std::min(x, y), high = std::max(x, y);
  x = low;
  y = high;
}

// Sorts the triples of one c by b (the high half of each key). Most c have
// one to four triples, whose order is random: a network without branches
// beats insertion sort's mispredictions there.
void SortByB(std::uint64_t* t, std::uint32_t n) {
  switch (n) {
    case 0:
    case 1:
      return;
    case 2:
      CompareExchange(t[0], t[1]);
      return;
    case 3:
      CompareExchange(t[0], t[1]);
      CompareExchange(t[1], t[2]);
      CompareExchange(t[0], t[1]);
      return;
    case 4:
      CompareExchange(t[0], t[1]);
      CompareExchange(t[2], t[3]);
      CompareExchange(t[0], t[2]);
      CompareExchange(t[1], t[3]);
      CompareExchange(t[1], t[2]);
      return;
    default:
      for (std::uint32_t i = 1; i < n; ++i) {
        const std::uint64_t key = t[i];
        std::uint32_t j = i;
        for (; j > 0 && t[j - 1] > key; --j) t[j] = t[j - 1];
        t[j] = key;
      }
  }
}

// The memory one part of the range works in, laid out in one mapping so
// that a small search touches few pages: the counts per c of a window, the
// window's sorted triples, and the buckets' blocks.
class Scratch {
 public:
  static constexpr std::size_t kCountBytes =
      ((kWindow + 1) * sizeof(std::uint32_t) + 4095) / 4096 * 4096;
  static constexpr std::size_t kSortedItems = 4 * kWindow;
  static constexpr std::size_t kSortedBytes = kSortedItems * sizeof(std::uint64_t);

  explicit Scratch(std::size_t blocks)
      : memory_(kCountBytes + kSortedBytes + sizeof(Buckets::Block) * blocks), blocks_(blocks) {}

  // Fresh mapped memory starts at zero, as the counts must.
  std::uint32_t* counts() const { return reinterpret_cast<std::uint32_t*>(memory_.data()); }
  std::uint64_t* sorted() const {
    return reinterpret_cast<std::uint64_t*>(memory_.data() + kCountBytes);
  }
  Buckets::Block* blocks() const {
    return reinterpret_cast<Buckets::Block*>(memory_.data() + kCountBytes + kSortedBytes);
  }
  std::size_t block_count() const { return blocks_; }

 private:
  MappedMemory memory_;
  std::size_t blocks_;
};

// Writes the lines of every triple with first_c <= c < end_c into a writer
// of its own, for `results`.
class RangeSearch {
 public:
  RangeSearch(std::uint64_t first_c, std::uint64_t end_c, ResultList& results)
      : first_window_(first_c >> kWindowBits),
        end_c_(end_c),
        windows_(((end_c - 1) >> kWindowBits) - first_window_ + 1),
        scratch_(Buckets::BlocksFor(windows_, MostPrimitives(end_c))),
        count_(scratch_.counts()),
        sorted_(scratch_.sorted()),
        sorted_capacity_(Scratch::kSortedItems),
        buckets_(windows_, scratch_.blocks(), scratch_.block_count()),
        writer_(results) {
    ForEachPrimitive(end_c, [&](std::uint16_t m, std::uint16_t n) {
      const Multiple p{1, m, n};
      const std::uint64_t c = p.c();
      const std::uint64_t k = std::max<std::uint64_t>(1, (first_c + c - 1) / c);
      if (k * c >= end_c) return;
      const Multiple first{static_cast<std::uint32_t>(k), m, n};
      if (c < kWindow)
        small_.push_back(first);
      else
        buckets_.push(((k * c) >> kWindowBits) - first_window_, first);
    });
  }

  void Run() {
    for (std::size_t w = 0; w < windows_; ++w) RunWindow(w);
  }

  // Runs the windows from the bottom for as long as `split` gives them.
  void Run(WindowSplit& split) {
    for (std::uint32_t w = 0; w < windows_ && split.claim_lower(w); ++w) RunWindow(w);
  }

  std::uint64_t found() const { return found_; }
  ResultList::Writer& writer() { return writer_; }

 private:
  // The c of window w: first <= c < end, end - first = width.
  struct Span {
    std::uint64_t first, end;
    std::uint32_t width;
  };

  Span WindowSpan(std::size_t w) const {
    const std::uint64_t first = (first_window_ + w) << kWindowBits;
    const std::uint64_t end = std::min<std::uint64_t>(first + kWindow, end_c_);
    return {first, end, static_cast<std::uint32_t>(end - first)};
  }

  // The window's triples are visited twice: once to count them by c, once
  // to put each straight into its place in c order.
  void RunWindow(std::size_t w) {
    const Span span = WindowSpan(w);
    Buckets::Block* const blocks = buckets_.take(w);
    CountByC(span, blocks);
    const std::uint32_t n = CountsToStarts(span.width);
    if (n > sorted_capacity_) GrowSorted(n);
    PlaceSmall(span);
    PlaceBucketed(span, blocks);
    // count_[o] is now the end of the triples of c = span.first + o.
    if (n > 0) Write(span, n);
  }

  void CountByC(const Span& span, const Buckets::Block* blocks) {
    for (const Multiple& p : small_) {
      const std::uint64_t c = p.c();
      for (std::uint64_t kc = p.k * c; kc < span.end; kc += c) ++count_[kc - span.first];
    }
    for (const Buckets::Block* block = blocks; block; block = block->next)
      for (std::uint32_t i = 0; i < block->size; ++i) {
        const Multiple& p = block->items[i];
        ++count_[p.k * p.c() - span.first];
      }
  }

  // Turns the counts per c into the start of each c's triples; returns the
  // window's number of triples.
  std::uint32_t CountsToStarts(std::uint32_t width) {
    std::uint32_t n = 0;
    for (std::uint32_t o = 0; o < width; ++o) n += std::exchange(count_[o], n);
    return n;
  }

  // Places the multiples of the short list in the window, and drops the
  // primitives that have no multiple left in the range.
  void PlaceSmall(const Span& span) {
    for (std::size_t i = 0; i < small_.size();) {
      Multiple& p = small_[i];
      const std::uint64_t c = p.c();
      for (; p.k * c < span.end; ++p.k) Place(p, c, span.first);
      if (p.k * c < end_c_) {
        ++i;
      } else {
        p = small_.back();
        small_.pop_back();
      }
    }
  }

  // Places the window's bucketed multiples, and files the next multiple of
  // each in the bucket of its window.
  void PlaceBucketed(const Span& span, Buckets::Block* blocks) {
    for (Buckets::Block* block = blocks; block;) {
      for (std::uint32_t i = 0; i < block->size; ++i) {
        Multiple p = block->items[i];
        const std::uint64_t c = p.c();
        Place(p, c, span.first);
        ++p.k;
        if (p.k * c < end_c_) buckets_.push(((p.k * c) >> kWindowBits) - first_window_, p);
      }
      Buckets::Block* next = block->next;
      buckets_.recycle(block);
      block = next;
    }
  }

  void Place(const Multiple& p, std::uint64_t c, std::uint64_t window_first) {
    const std::uint64_t m2 = std::uint64_t{p.m} * p.m, n2 = std::uint64_t{p.n} * p.n;
    const std::uint64_t odd_leg = p.k * (m2 - n2), even_leg = p.k * (2 * std::uint64_t{p.m} * p.n);
    const std::uint64_t a = std::min(odd_leg, even_leg), b = std::max(odd_leg, even_leg);
    sorted_[count_[p.k * c - window_first]++] = b << 32 | a;
  }

  void GrowSorted(std::size_t n) {
    sorted_capacity_ = std::max(n, 2 * sorted_capacity_);
    grown_sorted_ = MappedMemory(sorted_capacity_ * sizeof(std::uint64_t));
    sorted_ = reinterpret_cast<std::uint64_t*>(grown_sorted_.data());
  }

  // Sorts each c's triples by b and writes the window's lines.
  void Write(const Span& span, std::uint32_t n) {
    found_ += n;
    char* p = writer_.reserve(n * kMaxLineBytes + 16);
    std::uint32_t begin = 0;
    for (std::uint32_t o = 0; o < span.width; ++o) {
      const std::uint32_t end = std::exchange(count_[o], 0);
      if (begin == end) continue;
      SortByB(sorted_ + begin, end - begin);
      char tail[32];  // "\t<c>\n", copied 16 bytes at a time
      tail[0] = '\t';
      char* tail_end = decimal::Write(tail + 1, span.first + o);
      *tail_end++ = '\n';
      const std::size_t tail_size = static_cast<std::size_t>(tail_end - tail);
      // A line's shape is told by its three digit counts, 4 bits each.
      const auto c_digits = static_cast<std::uint32_t>(tail_size - 2);
      for (std::uint32_t i = begin; i < end; ++i) {
        char* const a_at = p;
        p = decimal::Write(p, static_cast<std::uint32_t>(sorted_[i]));
        const auto a_digits = static_cast<std::uint32_t>(p - a_at);
        *p++ = '\t';
        char* const b_at = p;
        p = decimal::Write(p, sorted_[i] >> 32);
        const auto b_digits = static_cast<std::uint32_t>(p - b_at);
        std::memcpy(p, tail, 16);
        p += tail_size;
        writer_.end_line(p, a_digits | b_digits << 4 | c_digits << 8);
      }
      begin = end;
    }
  }

  std::uint64_t first_window_;
  std::uint64_t end_c_;
  std::size_t windows_;
  Scratch scratch_;
  // Triples per c of the window.
  std::uint32_t* count_;
  // The window's triples as b << 32 | a, in order of c.
  std::uint64_t* sorted_;
  std::size_t sorted_capacity_;
  MappedMemory grown_sorted_;  // for a window with more triples than the scratch holds
  Buckets buckets_;
  std::vector<Multiple> small_;
  std::uint64_t found_ = 0;
  ResultList::Writer writer_;
};

// The window where to cut the windows from `first` to the one that holds
// end_c - 1 so that both parts hold about as many lines: the number of
// triples with c <= x grows as x ln x.
std::uint32_t BalancedCut(std::uint32_t first, std::uint64_t end_c) {
  const auto work = [](double x) { return x * std::log(x); };
  double lo = std::max<double>(1, std::uint64_t{first} << kWindowBits);
  double hi = static_cast<double>(end_c);
  const double half = (work(lo) + work(hi)) / 2;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (work(mid) < half ? lo : hi) = mid;
  }
  return static_cast<std::uint32_t>(std::lround(lo / kWindow));
}

// Writes the decimal digits of `value` at `p`; the caller's buffer holds the
// most digits of T, so a failure is a fault of this file.
template <typename T>
char* WriteDecimal(char* p, char* end, T value) {
  const auto [next, error] = std::to_chars(p, end, value);
  if (error != std::errc{}) throw std::logic_error("summary line buffer too small");
  return next;
}

template <typename T>
constexpr std::size_t kMaxDigits = std::numeric_limits<T>::digits10 + 1;

void AppendSummary(std::uint32_t limit, std::uint64_t found, ResultList& results) {
  constexpr std::string_view kHead = "c=";
  constexpr std::string_view kLabel = "\tl.rozwiazan=";
  char line[kHead.size() + kMaxDigits<std::uint32_t> + kLabel.size() + kMaxDigits<std::uint64_t>];
  char* const end = line + sizeof line;
  char* p = std::copy(kHead.begin(), kHead.end(), line);
  p = WriteDecimal(p, end, limit);
  p = std::copy(kLabel.begin(), kLabel.end(), p);
  p = WriteDecimal(p, end, found);
  results.append({line, static_cast<std::size_t>(p - line)});
}

std::uint64_t SearchInOneThread(std::uint64_t end_c, ResultList& results) {
  RangeSearch search(1, end_c, results);
  search.Run();
  search.writer().commit(results);
  return search.found();
}

// The lines of one part of the range and their number.
struct PartResult {
  void take(RangeSearch& search) {
    found = search.found();
    lines = std::move(search.writer());
  }

  ResultList::Writer lines;
  std::uint64_t found = 0;
};

std::uint64_t SearchInTwoThreads(std::uint64_t end_c, ResultList& results,
                                 const ThreadStart& start) {
  const auto windows = static_cast<std::uint32_t>(((end_c - 1) >> kWindowBits) + 1);
  WindowSplit split(windows);
  PartResult below, above;
  RunSideBySide(
      [&] {
        RangeSearch search(1, end_c, results);
        search.Run(split);
        below.take(search);
      },
      [&] {
        // The planned cut holds unless the lower part is already past it,
        // so that the listing falls into the same pieces every time.
        const std::uint32_t planned = BalancedCut(0, end_c);
        const std::uint32_t first = split.claim_upper([&](std::uint32_t taken) {
          return taken <= planned ? planned : BalancedCut(taken, end_c);
        });
        if (first == windows) return;
        RangeSearch search(std::uint64_t{first} << kWindowBits, end_c, results);
        search.Run();
        above.take(search);
      },
      start);
  below.lines.commit(results);
  above.lines.commit(results);
  return below.found + above.found;
}

}  // namespace

void FindTriples(std::uint32_t limit, ResultList& results, const ThreadStart& start) {
  try {
    std::uint64_t found = 0;
    if (limit >= 5) {
      const std::uint64_t end_c = std::uint64_t{limit} + 1;
      const bool split = (end_c >> kWindowBits) >= 2 * kMinWindowsPerThread &&
                         std::thread::hardware_concurrency() > 1;
      found = split ? SearchInTwoThreads(end_c, results, start) : SearchInOneThread(end_c, results);
    }
    AppendSummary(limit, found, results);
  } catch (...) {
    results.clear();
    throw;
  }
}

void FindTriples(std::uint32_t limit, ResultList& results) {
  FindTriples(limit, results, StartThread);
}

}  // namespace pitagoras
