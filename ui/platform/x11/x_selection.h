// What the owner and the receiver of X selections share: the windows they
// talk through, and their limits.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>

namespace pitagoras::ui {

// An unmapped window of our own, for selection traffic alone.
Window CreateSelectionWindow();

// A peer that makes no progress for this long (seconds) is given up.
inline constexpr double kSelectionTimeout = 5.0;

// After its first kSelectionTimeout, a transfer that is slower than this on
// average (bytes a second) is given up: a reader that trickles cannot keep
// the memory of what it reads for ever.
inline constexpr double kMinTransferRate = 1 << 20;

// The most either side moves in one request: well below any server's
// request limit, and all a transfer holds beyond its text.
inline constexpr std::size_t kMaxPiece = std::size_t{1} << 20;

}  // namespace pitagoras::ui
