// The triples are generated, not searched for: every primitive triple comes
// from the tree of Berggren (each primitive exactly once), and every triple
// is a multiple k*(a, b, c) of exactly one primitive. The range of c is cut
// into windows; a primitive with c below the window size has multiples in
// every window, a larger one waits in the bucket of the window that holds
// its next multiple, as the big primes of a segmented sieve do. Inside a
// window the triples are sorted by c (counting sort) and then by b, and
// written straight into the result list. Work and memory grow with N plus
// the number of triples; two threads each take one part of the range.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <thread>
#include <vector>

#include "decimal.h"
#include "pitagoras.h"

namespace pitagoras {
namespace {

constexpr std::uint32_t kWindowBits = 16;
constexpr std::uint32_t kWindow = 1u << kWindowBits;
// Below this many windows a second thread is not worth starting.
constexpr std::uint32_t kMinWindowsPerThread = 4;
// The longest triple line: three numbers below 2^32, two TABs and '\n'.
constexpr std::size_t kMaxLineBytes = 3 * 10 + 3;

struct Primitive {
  std::uint32_t a, b, c;  // a < b
};

// A primitive and its next multiple to be written.
struct Multiple {
  std::uint32_t a, b, c;
  std::uint32_t ka, kb, kc;
};

std::vector<Primitive> PrimitivesUpTo(std::uint32_t limit) {
  std::vector<Primitive> primitives;
  if (limit < 5) return primitives;
  primitives.reserve(static_cast<std::size_t>(limit / 6.28 + 16));
  struct Node {
    std::int64_t a, b, c;
  };
  std::vector<Node> stack{{3, 4, 5}};
  while (!stack.empty()) {
    const auto [a, b, c] = stack.back();
    stack.pop_back();
    primitives.push_back({static_cast<std::uint32_t>(std::min(a, b)),
                          static_cast<std::uint32_t>(std::max(a, b)),
                          static_cast<std::uint32_t>(c)});
    const Node children[] = {{a - 2 * b + 2 * c, 2 * a - b + 2 * c, 2 * a - 2 * b + 3 * c},
                             {a + 2 * b + 2 * c, 2 * a + b + 2 * c, 2 * a + 2 * b + 3 * c},
                             {-a + 2 * b + 2 * c, -2 * a + b + 2 * c, -2 * a + 2 * b + 3 * c}};
    for (const Node& child : children)
      if (child.c <= limit) stack.push_back(child);
  }
  return primitives;
}

// Writes the lines of every triple with first_c <= c < end_c (end_c - 1 <=
// limit) into its own writer.
class RangeSearch {
 public:
  RangeSearch(const std::vector<Primitive>& primitives, std::uint64_t first_c, std::uint64_t end_c)
      : first_window_(first_c >> kWindowBits),
        end_c_(end_c),
        buckets_(((end_c - 1) >> kWindowBits) - first_window_ + 1),
        count_(kWindow + 1) {
    for (const Primitive& p : primitives) {
      const std::uint64_t k = std::max<std::uint64_t>(1, (first_c + p.c - 1) / p.c);
      const std::uint64_t kc = k * p.c;
      if (kc >= end_c) continue;
      const Multiple m{p.a, p.b, p.c, static_cast<std::uint32_t>(k * p.a),
                       static_cast<std::uint32_t>(k * p.b), static_cast<std::uint32_t>(kc)};
      if (p.c < kWindow)
        small_.push_back(m);
      else
        buckets_[(kc >> kWindowBits) - first_window_].push_back(m);
    }
  }

  void Run() {
    for (std::size_t w = 0; w < buckets_.size(); ++w) RunWindow(w);
  }

  std::uint64_t found() const { return found_; }
  ResultList::Writer& writer() { return writer_; }

 private:
  void Collect(std::uint32_t offset, std::uint32_t a, std::uint32_t b) {
    ++count_[offset];
    offsets_.push_back(offset);
    legs_.push_back(std::uint64_t{b} << 32 | a);
  }

  // Advances to the next multiple; false when there is none below end_c_.
  bool Advance(Multiple& m) const {
    if (m.kc >= end_c_ - m.c) return false;
    m.ka += m.a;
    m.kb += m.b;
    m.kc += m.c;
    return true;
  }

  void RunWindow(std::size_t w) {
    const std::uint64_t window_lo = (first_window_ + w) << kWindowBits;
    const std::uint64_t window_end = std::min<std::uint64_t>(window_lo + kWindow, end_c_);
    offsets_.clear();
    legs_.clear();

    for (std::size_t i = 0; i < small_.size();) {
      Multiple& m = small_[i];
      bool alive = true;
      while (m.kc < window_end) {
        Collect(static_cast<std::uint32_t>(m.kc - window_lo), m.ka, m.kb);
        if (!Advance(m)) {
          alive = false;
          break;
        }
      }
      if (alive) {
        ++i;
      } else {
        m = small_.back();
        small_.pop_back();
      }
    }

    std::vector<Multiple> bucket = std::move(buckets_[w]);
    for (Multiple& m : bucket) {
      Collect(static_cast<std::uint32_t>(m.kc - window_lo), m.ka, m.kb);
      if (Advance(m)) buckets_[(m.kc >> kWindowBits) - first_window_].push_back(m);
    }
    bucket = {};

    Write(window_lo, static_cast<std::uint32_t>(window_end - window_lo));
  }

  // Sorts the collected triples by c, then b, and writes their lines.
  void Write(std::uint64_t window_lo, std::uint32_t width) {
    const std::size_t n = legs_.size();
    if (n == 0) return;
    found_ += n;
    std::uint32_t start = 0;
    for (std::uint32_t o = 0; o <= width; ++o) {
      const std::uint32_t c = count_[o];
      count_[o] = start;
      start += c;
    }
    sorted_.resize(n);
    for (std::size_t i = 0; i < n; ++i) sorted_[count_[offsets_[i]]++] = legs_[i];
    // count_[o] is now the end of the group of offset o.

    char* p = writer_.reserve(n * kMaxLineBytes + 16);
    std::uint32_t begin = 0;
    for (std::uint32_t o = 0; o < width; ++o) {
      const std::uint32_t end = count_[o];
      count_[o] = 0;
      if (begin == end) continue;
      std::sort(sorted_.begin() + begin, sorted_.begin() + end);
      char tail[32];  // "\t<c>\n", copied 16 bytes at a time
      tail[0] = '\t';
      char* tail_end = decimal::Write(tail + 1, window_lo + o);
      *tail_end++ = '\n';
      const std::size_t tail_size = static_cast<std::size_t>(tail_end - tail);
      for (std::uint32_t i = begin; i < end; ++i) {
        p = decimal::Write(p, static_cast<std::uint32_t>(sorted_[i]));
        *p++ = '\t';
        p = decimal::Write(p, sorted_[i] >> 32);
        std::memcpy(p, tail, 16);
        p += tail_size;
        writer_.end_line(p);
      }
      begin = end;
    }
    count_[width] = 0;
  }

  std::uint64_t first_window_;
  std::uint64_t end_c_;
  std::vector<Multiple> small_;
  std::vector<std::vector<Multiple>> buckets_;
  std::vector<std::uint32_t> count_;
  std::vector<std::uint32_t> offsets_;
  std::vector<std::uint64_t> legs_;
  std::vector<std::uint64_t> sorted_;
  std::uint64_t found_ = 0;
  ResultList::Writer writer_;
};

// Where to cut [1, limit] so that both parts hold about as many lines: the
// number of triples with c <= x grows as x ln x.
std::uint64_t BalancedCut(std::uint32_t limit) {
  const auto work = [](double x) { return x * std::log(x); };
  const double half = work(limit) / 2;
  double lo = 1, hi = limit;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (work(mid) < half ? lo : hi) = mid;
  }
  return static_cast<std::uint64_t>(lo) >> kWindowBits << kWindowBits;
}

void AppendSummary(std::uint32_t limit, std::uint64_t found, ResultList& results) {
  char line[64] = "c=";
  char* p = std::to_chars(line + 2, line + sizeof line, limit).ptr;
  const std::string_view label = "\tl.rozwiazan=";
  p = std::copy(label.begin(), label.end(), p);
  p = std::to_chars(p, line + sizeof line, found).ptr;
  results.append({line, static_cast<std::size_t>(p - line)});
}

}  // namespace

void FindTriples(std::uint32_t limit, ResultList& results) {
  try {
    std::uint64_t found = 0;
    if (limit >= 5) {
      const std::vector<Primitive> primitives = PrimitivesUpTo(limit);
      const std::uint64_t end_c = std::uint64_t{limit} + 1;
      const std::uint64_t cut = end_c >> kWindowBits >= 2 * kMinWindowsPerThread &&
                                        std::thread::hardware_concurrency() > 1
                                    ? BalancedCut(limit)
                                    : end_c;
      RangeSearch first(primitives, 1, cut);
      if (cut < end_c) {
        RangeSearch second(primitives, cut, end_c);
        std::exception_ptr failure;
        std::thread helper([&] {
          try {
            second.Run();
          } catch (...) {
            failure = std::current_exception();
          }
        });
        try {
          first.Run();
        } catch (...) {
          helper.join();
          throw;
        }
        helper.join();
        if (failure) std::rethrow_exception(failure);
        first.writer().commit(results);
        second.writer().commit(results);
        found = first.found() + second.found();
      } else {
        first.Run();
        first.writer().commit(results);
        found = first.found();
      }
    }
    AppendSummary(limit, found, results);
  } catch (...) {
    results.clear();
    throw;
  }
}

}  // namespace pitagoras
