#include "find_in_listing.h"

#include <string.h>  // memmem

#include <algorithm>
#include <cstring>

namespace pitagoras {
namespace {

// Backwards, a piece is searched in blocks from its end, each one forwards:
// the first block (from the end) holding an occurrence ends the search, so
// the scan runs at memmem's speed however far back the occurrence lies.
constexpr std::size_t kBlock = std::size_t{64} << 10;

// Whether the pattern lies at a place, read on across pieces.
bool OccursAt(const ResultList& list, ResultList::Place at, std::string_view pattern) {
  for (std::size_t i = at.piece; !pattern.empty(); ++i) {
    if (i == list.piece_count()) return false;
    const std::string_view piece = list.piece(i).substr(i == at.piece ? at.offset : 0);
    const std::size_t n = std::min(piece.size(), pattern.size());
    if (std::memcmp(piece.data(), pattern.data(), n) != 0) return false;
    pattern.remove_prefix(n);
  }
  return true;
}

// The first start in [from, to) of an occurrence that lies wholly in the piece.
std::optional<std::size_t> FirstWithin(std::string_view piece, std::string_view pattern,
                                       std::size_t from, std::size_t to) {
  const std::size_t end = std::min(piece.size(), to + pattern.size() - 1);
  if (from >= end) return {};
  const void* found = memmem(piece.data() + from, end - from, pattern.data(), pattern.size());
  if (!found) return {};
  return static_cast<std::size_t>(static_cast<const char*>(found) - piece.data());
}

// The last start in [from, to) of an occurrence that lies wholly in the piece.
std::optional<std::size_t> LastWithin(std::string_view piece, std::string_view pattern,
                                      std::size_t from, std::size_t to) {
  if (pattern.size() > piece.size()) return {};
  to = std::min(to, piece.size() - pattern.size() + 1);
  while (to > from) {
    const std::size_t block = to - std::min(to - from, kBlock);
    std::optional<std::size_t> last;
    for (auto s = FirstWithin(piece, pattern, block, to); s;
         s = FirstWithin(piece, pattern, *s + 1, to))
      last = s;
    if (last) return last;
    to = block;
  }
  return {};
}

// Where the starts of occurrences that run on past the piece's end begin.
std::size_t Tail(std::string_view piece, std::string_view pattern) {
  return piece.size() >= pattern.size() ? piece.size() - pattern.size() + 1 : 0;
}

// The first occurrence of the text starting in [lo, hi).
std::optional<std::size_t> FirstIn(const ResultList& list, std::string_view pattern, std::size_t lo,
                                   std::size_t hi) {
  if (lo >= hi) return {};
  const ResultList::Place first = list.place(lo);
  for (std::size_t i = first.piece; i < list.piece_count(); ++i) {
    const std::string_view piece = list.piece(i);
    const std::size_t base = list.offset({i, 0});
    if (base >= hi) break;
    const std::size_t from = i == first.piece ? first.offset : 0;
    const std::size_t to = std::min(piece.size(), hi - base);
    if (const auto s = FirstWithin(piece, pattern, from, to)) return base + *s;
    for (std::size_t s = std::max(from, Tail(piece, pattern)); s < to; ++s)
      if (OccursAt(list, {i, s}, pattern)) return base + s;
  }
  return {};
}

// The last occurrence of the text starting in [lo, hi).
std::optional<std::size_t> LastIn(const ResultList& list, std::string_view pattern, std::size_t lo,
                                  std::size_t hi) {
  if (lo >= hi) return {};
  const ResultList::Place last = list.place(hi - 1);
  for (std::size_t i = last.piece + 1; i-- > 0;) {
    const std::string_view piece = list.piece(i);
    const std::size_t base = list.offset({i, 0});
    if (base + piece.size() <= lo) break;
    const std::size_t from = lo > base ? lo - base : 0;
    const std::size_t to = i == last.piece ? last.offset + 1 : piece.size();
    for (std::size_t s = to; s > std::max(from, Tail(piece, pattern));)
      if (--s, OccursAt(list, {i, s}, pattern)) return base + s;
    if (const auto s = LastWithin(piece, pattern, from, to)) return base + *s;
  }
  return {};
}

bool IsOccurrence(const ResultList& list, std::string_view pattern, std::size_t start,
                  std::size_t end) {
  return !pattern.empty() && end - start == pattern.size() && end <= list.byte_size() &&
         OccursAt(list, list.place(start), pattern);
}

}  // namespace

std::optional<Occurrence> FindNext(const ResultList& list, std::string_view pattern,
                                   std::size_t from) {
  const std::size_t size = list.byte_size();
  if (pattern.empty() || pattern.size() > size) return {};
  from = std::min(from, size);
  if (const auto s = FirstIn(list, pattern, from, size))
    return Occurrence{*s, *s + pattern.size(), false};
  if (const auto s = FirstIn(list, pattern, 0, from))
    return Occurrence{*s, *s + pattern.size(), true};
  return {};
}

std::optional<Occurrence> FindPrevious(const ResultList& list, std::string_view pattern,
                                       std::size_t before) {
  const std::size_t size = list.byte_size();
  if (pattern.empty() || pattern.size() > size) return {};
  before = std::min(before, size);
  // Occurrences starting below this end at or before `before`.
  const std::size_t ending_by = before >= pattern.size() ? before - pattern.size() + 1 : 0;
  if (const auto s = LastIn(list, pattern, 0, ending_by))
    return Occurrence{*s, *s + pattern.size(), false};
  if (const auto s = LastIn(list, pattern, ending_by, size))
    return Occurrence{*s, *s + pattern.size(), true};
  return {};
}

std::size_t NextFrom(const ResultList& list, std::string_view pattern, std::size_t start,
                     std::size_t end) {
  return IsOccurrence(list, pattern, start, end) ? start + 1 : end;
}

std::size_t PreviousBefore(const ResultList& list, std::string_view pattern, std::size_t start,
                           std::size_t end) {
  return IsOccurrence(list, pattern, start, end) ? end - 1 : start;
}

}  // namespace pitagoras
