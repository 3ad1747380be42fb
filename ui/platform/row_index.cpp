#include "row_index.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace pitagoras::ui {
namespace {

// Bit i set where byte i of the 32 bytes at p is a TAB or '\n', is a '\n',
// or is a digit.
struct ByteClasses {
  std::uint32_t separators, newlines, digits;
};

ByteClasses ClassifyBytes(const char* p) {
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  ByteClasses out{0, 0, 0};
  for (int half = 0; half < 2; ++half) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * half));
    const __m128i is_newline = _mm_cmpeq_epi8(v, newline);
    const __m128i is_separator = _mm_or_si128(_mm_cmpeq_epi8(v, tab), is_newline);
    const __m128i from_zero = _mm_sub_epi8(v, zero);
    const __m128i is_digit =
        _mm_cmpeq_epi8(_mm_min_epu8(from_zero, nine), from_zero);
    const int shift = 16 * half;
    out.separators |= static_cast<std::uint32_t>(_mm_movemask_epi8(is_separator)) << shift;
    out.newlines |= static_cast<std::uint32_t>(_mm_movemask_epi8(is_newline)) << shift;
    out.digits |= static_cast<std::uint32_t>(_mm_movemask_epi8(is_digit)) << shift;
  }
  return out;
}

// If the 32 bytes at p start with a line "digits TAB digits TAB digits",
// returns the offsets of its two TABs and its '\n' packed into 15 bits;
// otherwise 0.
std::uint32_t TripleKey(const char* p) {
  const ByteClasses bytes = ClassifyBytes(p);
  std::uint32_t rest = bytes.separators;
  if (std::popcount(rest) < 3) return 0;
  const int tab1 = std::countr_zero(rest);
  rest &= rest - 1;
  const int tab2 = std::countr_zero(rest);
  rest &= rest - 1;
  const int end = std::countr_zero(rest);
  const std::uint32_t before_end = (std::uint32_t{1} << end) - 1;
  const bool shaped = tab1 >= 1 && tab2 - tab1 >= 2 && end - tab2 >= 2 &&
                      (bytes.newlines & before_end) == 0 &&
                      ((bytes.newlines >> end) & 1) != 0 &&
                      ((bytes.digits | std::uint32_t{1} << tab1 |
                        std::uint32_t{1} << tab2) & before_end) == before_end;
  return shaped ? static_cast<std::uint32_t>(tab1 | tab2 << 5 | end << 10) : 0;
}

}  // namespace

void RowIndex::scan(const ResultList& list) {
  list_ = &list;
  lines_ = list.size();
  shapes_.clear();
  shape_ids_.clear();
  entries_.clear();
  block_entry_.assign(1, 0);
  counts_.clear();
  touched_.clear();
  block_fill_ = 0;
  std::vector<std::int32_t> triple_shapes(std::size_t{1} << 15, -1);
  for (std::size_t i = 0; i < list.piece_count(); ++i) {
    const std::string_view piece = list.piece(i);
    const char* p = piece.data();
    const char* const end = p + piece.size();
    while (p < end) {
      if (end - p >= 32) {
        if (const std::uint32_t key = TripleKey(p)) {
          const std::size_t length = key >> 10;
          std::int32_t& shape = triple_shapes[key];
          if (shape < 0) shape = static_cast<std::int32_t>(shape_of({p, length}));
          add_line(static_cast<std::uint32_t>(shape));
          p += length + 1;
          continue;
        }
      }
      const char* eol = static_cast<const char*>(std::memchr(p, '\n', end - p));
      add_line(shape_of({p, static_cast<std::size_t>(eol - p)}));
      p = eol + 1;
    }
  }
  if (block_fill_ > 0) end_block();
  block_row_.assign(block_entry_.size(), 0);
  shape_rows_.assign(shapes_.size(), 1);
  if (rows_) wrap(rows_);
}

std::uint32_t RowIndex::shape_of(std::string_view line) {
  std::string shape(line);
  for (char& c : shape)
    if (c >= '0' && c <= '9') c = '0';
  const auto [at, added] =
      shape_ids_.try_emplace(shape, static_cast<std::uint32_t>(shapes_.size()));
  if (added) shapes_.push_back(std::move(shape));
  return at->second;
}

void RowIndex::add_line(std::uint32_t shape) {
  if (shape >= counts_.size()) counts_.resize(shape + 1, 0);
  if (counts_[shape]++ == 0) touched_.push_back(shape);
  if (++block_fill_ == kBlockLines) end_block();
}

void RowIndex::end_block() {
  for (const std::uint32_t shape : touched_) {
    entries_.push_back({shape, counts_[shape]});
    counts_[shape] = 0;
  }
  touched_.clear();
  block_entry_.push_back(static_cast<std::uint32_t>(entries_.size()));
  block_fill_ = 0;
}

void RowIndex::wrap(RowCounter rows) {
  rows_ = std::move(rows);
  for (std::size_t i = 0; i < shapes_.size(); ++i) shape_rows_[i] = rows_(shapes_[i]);
  for (std::size_t b = 0; b + 1 < block_entry_.size(); ++b) {
    std::uint64_t sum = 0;
    for (std::uint32_t e = block_entry_[b]; e < block_entry_[b + 1]; ++e)
      sum += std::uint64_t{entries_[e].count} *
             static_cast<std::uint64_t>(shape_rows_[entries_[e].shape]);
    block_row_[b + 1] = block_row_[b] + sum;
  }
}

std::uint64_t RowIndex::first_row(std::size_t line) const {
  if (line >= lines_) return total_rows();
  const std::size_t block = line / kBlockLines;
  std::uint64_t row = block_row_[block];
  for (std::size_t k = block * kBlockLines; k < line; ++k)
    row += static_cast<std::uint64_t>(rows_(list_->line(k)));
  return row;
}

RowIndex::Place RowIndex::locate(std::uint64_t row) const {
  const std::size_t block = static_cast<std::size_t>(
      std::upper_bound(block_row_.begin(), block_row_.end(), row) -
      block_row_.begin() - 1);
  std::uint64_t first = block_row_[block];
  for (std::size_t k = block * kBlockLines;; ++k) {
    const auto rows = static_cast<std::uint64_t>(rows_(list_->line(k)));
    if (row < first + rows) return {k, static_cast<int>(row - first)};
    first += rows;
  }
}

}  // namespace pitagoras::ui
