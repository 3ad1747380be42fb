/*
 * Converts between lines of a list and the rows they take, without storing anything per line.
 * scan() reduces each line to its shape, the line with its digits made 0, and notes for each block
 * of lines how often each shape occurs. Sums over the blocks, kept in a tree, let first_row() and
 * locate() find the block quickly and then walk lines inside it. wrap() changes the row counter
 * and asks it about shapes, not lines. All this rests on the counter giving a line and its shape
 * the same number of rows.
 */
#include "row_index.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "line_cursor.h"

namespace pitagoras::ui {
namespace {

// Text is read a stretch at a time: the places of its separators (TAB and
// '\n') are listed, and whether it holds other bytes than digits and
// separators is noted.
constexpr std::size_t kStretch = std::size_t{1} << 14;

struct Stretch {
  // ReadStretch writes eight places at a time and may run up to seven past the last real one; the
  // extra room takes those even when every byte is a separator.
  std::uint32_t separators[kStretch + 64];  // offsets from the stretch's start
  std::size_t count = 0;
  bool plain = true;
};

// Masks of the separators and of the other bytes of 64 bytes at p.
void ClassifyWord(const char* p, std::uint64_t& separators, std::uint64_t& others) {
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  separators = 0;
  std::uint64_t plain = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
    const __m128i is_separator =
        _mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, newline));
    const __m128i from_zero = _mm_sub_epi8(v, zero);
    // SSE2 has no unsigned byte comparison, so x <= 9 is tested as min(x, 9) == x. Bytes below '0'
    // wrap round to large values and fail too: '/' gives 255.
    const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(from_zero, nine), from_zero);
    const auto bits = [](__m128i m) {
      return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(m)));
    };
    const int shift = 16 * part;
    separators |= bits(is_separator) << shift;
    plain |= bits(_mm_or_si128(is_separator, is_digit)) << shift;
  }
  others = ~plain;
}

// Reads text[from, to) (from a multiple of 64 below `first`, the first byte
// that counts) into `stretch`.
void ReadStretch(std::string_view text, std::size_t from, std::size_t first,
                 std::size_t to, Stretch& stretch) {
  stretch.count = 0;
  std::uint64_t all_others = 0;
  for (std::size_t at = from; at < to; at += 64) {
    std::uint64_t separators, others;
    if (at + 64 <= text.size()) {
      ClassifyWord(text.data() + at, separators, others);
    } else {
      char tail[64];
      // Padding with a digit adds neither a separator nor an "other" byte, so the filler cannot
      // change the result.
      std::memset(tail, '0', sizeof tail);
      std::memcpy(tail, text.data() + at, text.size() - at);
      ClassifyWord(tail, separators, others);
    }
    // Bytes before `first` belong to lines already counted. Only the first word can hold them, so
    // the shift stays below 64.
    const std::uint64_t counted =
        at < first ? ~std::uint64_t{0} << (first - at) : ~std::uint64_t{0};
    separators &= counted;
    all_others |= others & counted;
    // Eight places at a time, most words have fewer; the extra ones are
    // overwritten by the next word.
    const auto base = static_cast<std::uint32_t>(at - from);
    while (separators != 0) {
      std::uint32_t* out = stretch.separators + stretch.count;
      for (int k = 0; k < 8; ++k) {
        out[k] = base + static_cast<std::uint32_t>(std::countr_zero(separators));
        stretch.count += separators != 0;
        separators &= separators - 1;
      }
    }
  }
  stretch.plain = all_others == 0;
}

}  // namespace

// A line of three numbers is told by its first three separators: TAB,
// TAB, '\n', with digits between them.
void RowIndex::scan(const ResultList& list) {
  // The list is kept by pointer and read again by first_row() and locate(), so it must outlive its
  // use here.
  list_ = &list;
  lines_ = list.size();
  shapes_.clear();
  shape_ids_.clear();
  entries_.clear();
  block_entry_.assign(1, 0);
  counts_.clear();
  touched_.clear();
  block_fill_ = 0;
  // Shape of a triple line by the offsets of its TABs and its end.
  std::vector<std::int32_t> triple_shapes(std::size_t{1} << 15, -1);
  auto stretch = std::make_unique<Stretch>();
  for (std::size_t i = 0; i < list.piece_count(); ++i) {
    const std::string_view piece = list.piece(i);
    std::size_t line = 0;  // where the next line starts
    while (line < piece.size()) {
      const std::size_t from = line & ~std::size_t{63};
      const std::size_t to = std::min(piece.size(), from + kStretch);
      ReadStretch(piece, from, line, to, *stretch);
      const std::uint32_t* places = stretch->separators;
      const std::size_t count = stretch->count;
      const char* text = piece.data() + from;
      auto start = static_cast<std::uint32_t>(line - from);
      std::size_t k = 0;
      for (;;) {
        if (k + 2 < count) {
          const std::uint32_t tab1 = places[k], tab2 = places[k + 1], end = places[k + 2];
          if (text[tab1] == '\t' && text[tab2] == '\t' && text[end] == '\n' &&
              tab1 > start && tab2 > tab1 + 1 && end > tab2 + 1 && end - start < 32 &&
              (stretch->plain || std::all_of(text + start, text + end, [](char c) {
                 return (c >= '0' && c <= '9') || c == '\t';
               }))) {
            // All three offsets are below 32, so they pack into 15 bits, the size of the table. "3
            // TAB 4 TAB 5" has them at 1, 3 and 5: 1 + 3 * 32 + 5 * 1024 = 5217. Equal keys mean
            // equal shapes, so shape_of() builds a string only for the first line of each key.
            const std::uint32_t key =
                (tab1 - start) | (tab2 - start) << 5 | (end - start) << 10;
            std::int32_t& known = triple_shapes[key];
            if (known < 0)
              known = static_cast<std::int32_t>(shape_of({text + start, end - start}));
            add_line(static_cast<std::uint32_t>(known));
            start = end + 1;
            k += 3;
            continue;
          }
        }
        while (k < count && text[places[k]] != '\n') ++k;
        if (k == count) break;  // the line goes on past the stretch
        add_line(shape_of({text + start, places[k] - start}));
        start = places[k] + 1;
        ++k;
      }
      // No line ended here although the piece goes on; reading the stretch again would get no
      // further, so the end is searched for directly. This counts on every piece ending in '\n'.
      if (start == line - from && to < piece.size()) {
        // A line longer than a stretch.
        const auto eol = static_cast<const char*>(
            std::memchr(piece.data() + line, '\n', piece.size() - line));
        const auto length = static_cast<std::size_t>(eol - piece.data()) - line;
        add_line(shape_of(piece.substr(line, length)));
        line += length + 1;
      } else {
        // An unfinished line is read again from its start, at the front of the next stretch.
        line = from + start;
      }
    }
  }
  if (block_fill_ > 0) end_block();
  list_blocks_by_shape();
  shape_rows_.assign(shapes_.size(), 1);
  if (rows_) {
    for (std::size_t i = 0; i < shapes_.size(); ++i) shape_rows_[i] = rows_(shapes_[i]);
  }
  sum_blocks();
}

std::uint32_t RowIndex::shape_of(std::string_view line) {
  std::string shape(line);
  for (char& c : shape)
    if (c >= '0' && c <= '9') c = '0';
  // A shape's id is its index in shapes_ and counts_, so the three containers must grow together.
  const auto [at, added] =
      shape_ids_.try_emplace(shape, static_cast<std::uint32_t>(shapes_.size()));
  if (added) {
    shapes_.push_back(std::move(shape));
    counts_.push_back(0);
  }
  return at->second;
}

// Closes a block: its entries run from block_entry_[b] up to block_entry_[b + 1]. Clearing just
// the touched counts spares a pass over all shapes.
void RowIndex::end_block() {
  for (const std::uint32_t shape : touched_) {
    entries_.push_back({shape, counts_[shape]});
    counts_[shape] = 0;
  }
  touched_.clear();
  block_entry_.push_back(static_cast<std::uint32_t>(entries_.size()));
  block_fill_ = 0;
}

// Regroups the entries by shape with a counting sort, so that wrap() can reach the blocks holding
// a given shape. For entries of shapes 0, 1, 0 the starts become 0, 2, 3: shape 0 has slots 0 and
// 1, shape 1 has slot 2.
void RowIndex::list_blocks_by_shape() {
  shape_entry_.assign(shapes_.size() + 1, 0);
  for (const Entry& e : entries_) ++shape_entry_[e.shape + 1];
  for (std::size_t i = 1; i < shape_entry_.size(); ++i) shape_entry_[i] += shape_entry_[i - 1];
  shape_blocks_.resize(entries_.size());
  std::vector<std::uint32_t> next(shape_entry_.begin(), shape_entry_.end() - 1);
  for (std::size_t b = 0; b + 1 < block_entry_.size(); ++b)
    for (std::uint32_t e = block_entry_[b]; e < block_entry_[b + 1]; ++e)
      shape_blocks_[next[entries_[e].shape]++] = {static_cast<std::uint32_t>(b), entries_[e].count};
}

// Builds a Fenwick tree in one pass, each node passing its finished sum on to its parent. Node i,
// counted from 1, covers the i & -i blocks that end with block i - 1. Blocks of 5, 3 and 4 rows
// give nodes 5, 8 and 4.
void RowIndex::sum_blocks() {
  const std::size_t blocks = block_entry_.size() - 1;
  block_tree_.assign(blocks + 1, 0);
  total_rows_ = 0;
  for (std::size_t b = 0; b < blocks; ++b) {
    std::uint64_t sum = 0;
    for (std::uint32_t e = block_entry_[b]; e < block_entry_[b + 1]; ++e)
      sum += std::uint64_t{entries_[e].count} *
             static_cast<std::uint64_t>(shape_rows_[entries_[e].shape]);
    block_tree_[b + 1] += sum;
    total_rows_ += sum;
    const std::size_t parent = (b + 1) + ((b + 1) & -(b + 1));
    if (parent <= blocks) block_tree_[parent] += block_tree_[b + 1];
  }
}

// Adds rows (modulo 2^64, so that it may take some away) to a block.
void RowIndex::add_rows(std::size_t block, std::uint64_t rows) {
  for (std::size_t i = block + 1; i < block_tree_.size(); i += i & -i) block_tree_[i] += rows;
  total_rows_ += rows;
}

std::uint64_t RowIndex::rows_before(std::size_t block) const {
  std::uint64_t rows = 0;
  for (std::size_t i = block; i > 0; i -= i & -i) rows += block_tree_[i];
  return rows;
}

void RowIndex::wrap(RowCounter rows) {
  rows_ = std::move(rows);
  std::vector<int> fresh(shapes_.size());
  std::size_t changed_entries = 0;
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    fresh[i] = rows_(shapes_[i]);
    if (fresh[i] != shape_rows_[i]) changed_entries += shape_entry_[i + 1] - shape_entry_[i];
  }
  // Each update walks the tree; past this share summing anew is cheaper.
  if (changed_entries > (block_entry_.size() - 1) / 8) {
    shape_rows_ = std::move(fresh);
    sum_blocks();
    return;
  }
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    if (fresh[i] == shape_rows_[i]) continue;
    // A decrease wraps round and still adds up: going from 3 rows to 2 in a block with 10 such
    // lines adds 2^64 - 10, which takes 10 away.
    const auto change = static_cast<std::uint64_t>(static_cast<std::int64_t>(fresh[i]) -
                                                   shape_rows_[i]);
    for (std::uint32_t e = shape_entry_[i]; e < shape_entry_[i + 1]; ++e)
      add_rows(shape_blocks_[e].block, std::uint64_t{shape_blocks_[e].count} * change);
    shape_rows_[i] = fresh[i];
  }
}

std::uint64_t RowIndex::first_row(std::size_t line) const {
  if (line >= lines_) return total_rows();
  const std::size_t block = line / kBlockLines;
  std::uint64_t row = rows_before(block);
  for (LineCursor at(*list_, block * kBlockLines); at.index() < line; at.next())
    row += static_cast<std::uint64_t>(rows_(at.line()));
  return row;
}

// The row must be below total_rows(), as the walk at the end stops only at the line that holds it.
// With blocks of 5, 3 and 4 rows, row 9 passes node 2 (8 rows) with 1 left, stops short of node 3
// (4 rows), and the walk starts in block 2 at row 8.
RowIndex::Place RowIndex::locate(std::uint64_t row) const {
  // Descends the tree to the last block that starts at or before the row.
  std::size_t block = 0;
  std::uint64_t rest = row;
  for (std::size_t step = std::bit_floor(block_tree_.size() - 1); step > 0; step >>= 1) {
    if (block + step < block_tree_.size() && block_tree_[block + step] <= rest) {
      block += step;
      rest -= block_tree_[block];
    }
  }
  std::uint64_t first = row - rest;
  for (LineCursor at(*list_, block * kBlockLines);; at.next()) {
    const auto rows = static_cast<std::uint64_t>(rows_(at.line()));
    if (row < first + rows) return {at.index(), static_cast<int>(row - first)};
    first += rows;
  }
}

}  // namespace pitagoras::ui
