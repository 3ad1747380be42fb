// Finding a pattern in the text of a result list, forwards (F3) and
// backwards (Shift+F3), going round at either end. Offsets are bytes of the
// whole text, every line followed by its '\n'. The pattern is any bytes: a
// '\n' in it matches across a line's end, and the text's last byte is the
// last line's '\n'. Occurrences may overlap, and each is found in turn.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "result_list.h"

namespace pitagoras {

// Bytes start up to end of the text hold the pattern; wrapped says the
// search went round the end (or, backwards, the start) of the text to
// reach it.
struct Occurrence {
  std::size_t start = 0, end = 0;
  bool wrapped = false;
  friend bool operator==(const Occurrence&, const Occurrence&) = default;
};

// The first occurrence starting at or after `from`, else the first from the
// top; none when the pattern is empty or occurs nowhere.
std::optional<Occurrence> FindNext(const ResultList& list, std::string_view pattern,
                                   std::size_t from);

// The last occurrence ending at or before `before`, else the last one from
// the bottom; none when the pattern is empty or occurs nowhere.
std::optional<Occurrence> FindPrevious(const ResultList& list, std::string_view pattern,
                                       std::size_t before);

// Where the next search starts, given the selection from start to end (the
// caret where they are equal): after the selection, but when the selection
// is an occurrence of the pattern, one byte past its start, so that an
// occurrence overlapping it is not skipped ("00" in "1000" at 1, then 2).
std::size_t NextFrom(const ResultList& list, std::string_view pattern, std::size_t start,
                     std::size_t end);

// Where the previous search ends, the mirror of NextFrom: before the
// selection, or one byte before its end when it is an occurrence.
std::size_t PreviousBefore(const ResultList& list, std::string_view pattern, std::size_t start,
                           std::size_t end);

}  // namespace pitagoras
