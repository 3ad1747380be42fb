// The windows of a range shared by two threads that start at different
// times. The lower part runs from the bottom at once; the upper part, when
// its thread first runs, takes the windows from a cut it chooses above the
// ones already taken. Waking a second processor can take from a few dozen
// microseconds to over a millisecond, so with a cut fixed in advance the
// lower part could wait for a late upper part.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace pitagoras {

class WindowSplit {
 public:
  explicit WindowSplit(std::uint32_t windows) : state_(std::uint64_t{windows} << 32) {}

  // The lower part's claim of its next window w: false once w belongs to
  // the upper part.
  bool claim_lower(std::uint32_t w) {
    std::uint64_t state = state_.load(std::memory_order_relaxed);
    do {
      if (w >= state >> 32) return false;
    } while (!state_.compare_exchange_weak(state, state + 1, std::memory_order_relaxed));
    return true;
  }

  // The upper part's claim: its first window, cut(windows the lower part
  // has taken) or, if the lower part is past that, the first it has not.
  template <class Cut>
  std::uint32_t claim_upper(Cut cut) {
    std::uint64_t state = state_.load(std::memory_order_relaxed);
    std::uint32_t first;
    do {
      const auto taken = static_cast<std::uint32_t>(state);
      first = std::max(taken, cut(taken));
    } while (!state_.compare_exchange_weak(
        state, std::uint64_t{first} << 32 | (state & 0xFFFF'FFFFu), std::memory_order_relaxed));
    return first;
  }

 private:
  // The upper part's first window in the high half, the number of windows
  // the lower part has taken in the low half.
  std::atomic<std::uint64_t> state_;
};

}  // namespace pitagoras
