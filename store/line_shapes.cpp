#include "line_shapes.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "side_by_side.h"

namespace pitagoras {
namespace {

// Text is read a stretch at a time: the places of its separators (TAB and
// '\n') are listed, and whether it holds other bytes than digits and
// separators is noted.
constexpr std::size_t kStretch = std::size_t{1} << 14;
// Lines of three digit fields are first told apart by the offsets of their
// two TABs and their end, 5 bits each.
constexpr std::size_t kThreeFieldKeys = std::size_t{1} << 15;

struct Stretch {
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
      std::memset(tail, '0', sizeof tail);
      std::memcpy(tail, text.data() + at, text.size() - at);
      ClassifyWord(tail, separators, others);
    }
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

// Below this much text a second thread is not worth starting.
constexpr std::size_t kBytesPerThread = std::size_t{64} << 20;

// Counts the shapes of the lines of some pieces of a list. Two counters
// at work side by side keep to cache lines of their own.
class alignas(64) Counter {
 public:
  Counter() : three_field_shapes_(kThreeFieldKeys, -1) {}

  void count(const ResultList& list, std::size_t first_piece, std::size_t end_piece);

  // Appends counts of the pieces after these.
  void append(const LineShapes& more);

  LineShapes take() {
    if (block_fill_ > 0) end_block();
    return std::move(counted_);
  }

 private:
  std::uint32_t shape_of(std::string_view line);
  void add_line(std::uint32_t shape) {
    if (counts_[shape]++ == 0) touched_.push_back(shape);
    if (++block_fill_ == LineShapes::kBlockLines) end_block();
  }
  void end_block();

  LineShapes counted_;
  std::unordered_map<std::string, std::uint32_t> shape_ids_;
  // Shape of a line of three digit fields by the offsets of its TABs and its end.
  std::vector<std::int32_t> three_field_shapes_;
  // The open block's counts per shape, and the shapes it has met.
  std::vector<std::uint32_t> counts_;
  std::vector<std::uint32_t> touched_;
  std::size_t block_fill_ = 0;
};

// A line of three numbers is told by its first three separators: TAB,
// TAB, '\n', with digits between them.
void Counter::count(const ResultList& list, std::size_t first_piece, std::size_t end_piece) {
  auto stretch = std::make_unique<Stretch>();
  for (std::size_t i = first_piece; i < end_piece; ++i) {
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
            const std::uint32_t key =
                (tab1 - start) | (tab2 - start) << 5 | (end - start) << 10;
            std::int32_t& known = three_field_shapes_[key];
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
      if (start == line - from && to < piece.size()) {
        // A line longer than a stretch.
        const auto eol = static_cast<const char*>(
            std::memchr(piece.data() + line, '\n', piece.size() - line));
        const auto length = static_cast<std::size_t>(eol - piece.data()) - line;
        add_line(shape_of(piece.substr(line, length)));
        line += length + 1;
      } else {
        line = from + start;
      }
    }
  }
}

std::uint32_t Counter::shape_of(std::string_view line) {
  std::string shape(line);
  for (char& c : shape)
    if (c >= '0' && c <= '9') c = '0';
  const auto [at, added] =
      shape_ids_.try_emplace(shape, static_cast<std::uint32_t>(counted_.shapes.size()));
  if (added) {
    counted_.shapes.push_back(std::move(shape));
    counts_.push_back(0);
  }
  return at->second;
}

void Counter::end_block() {
  for (const std::uint32_t shape : touched_) {
    counted_.entries.push_back({shape, counts_[shape]});
    counts_[shape] = 0;
  }
  touched_.clear();
  counted_.block_line.push_back(counted_.block_line.back() + block_fill_);
  counted_.block_entry.push_back(static_cast<std::uint32_t>(counted_.entries.size()));
  block_fill_ = 0;
}

void Counter::append(const LineShapes& more) {
  if (block_fill_ > 0) end_block();
  std::vector<std::uint32_t> shape(more.shapes.size());
  for (std::size_t i = 0; i < more.shapes.size(); ++i) shape[i] = shape_of(more.shapes[i]);
  for (const LineShapes::Entry& e : more.entries)
    counted_.entries.push_back({shape[e.shape], e.count});
  const std::size_t lines = counted_.block_line.back();
  const auto entries = counted_.block_entry.back();
  for (std::size_t b = 1; b < more.block_line.size(); ++b) {
    counted_.block_line.push_back(lines + more.block_line[b]);
    counted_.block_entry.push_back(entries + more.block_entry[b]);
  }
}

}  // namespace

LineShapes CountLineShapes(const ResultList& list) {
  Counter first;
  if (list.byte_size() < 2 * kBytesPerThread || list.piece_count() < 2) {
    first.count(list, 0, list.piece_count());
    return first.take();
  }
  // The second thread takes the pieces from where half the text is passed.
  std::size_t split = 0;
  for (std::size_t bytes = 0; split + 1 < list.piece_count() && bytes < list.byte_size() / 2;
       ++split)
    bytes += list.piece(split).size();
  Counter second;
  RunSideBySide([&] { first.count(list, 0, split); },
                [&] { second.count(list, split, list.piece_count()); });
  first.append(second.take());
  return first.take();
}

}  // namespace pitagoras
