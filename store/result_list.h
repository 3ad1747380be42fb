// The result list: the ordered text lines of one search report.
//
// Built for listings of hundreds of megabytes: the text lives in large
// memory chunks taken with mmap (transparent huge pages asked for), each line
// followed by '\n', no allocation per line. Every kIndexStep-th line start of
// a chunk is indexed, so a line or an offset is found with a binary search
// over the chunks and fewer than kIndexStep newline scans.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "line_shapes.h"
#include "mapped_memory.h"

namespace pitagoras {

class ResultList {
 public:
  class Writer;

  // One line start in this many is indexed: few enough to cost little
  // memory, many enough that the scan from an indexed line stays short.
  static constexpr std::size_t kIndexStep = 64;

  // A byte of the text as the pieces hold it: piece i, offset within it.
  struct Place {
    std::size_t piece = 0, offset = 0;
    friend bool operator==(const Place&, const Place&) = default;
  };

  ResultList() = default;
  ResultList(const ResultList&) = delete;
  ResultList& operator=(const ResultList&) = delete;
  ~ResultList();

  // Removes every line and gives the memory back to the system.
  void clear() noexcept;

  // Removes every line but keeps their memory, where no share of it is
  // held, for the writers of this list to write over: memory in use costs
  // nothing to write to again, while fresh memory, or memory given back a
  // moment ago, costs a fault per page. What no writer took goes back to
  // the system at the next commit.
  void recycle() noexcept;

  // Adds one line (given without its line break) at the end. If memory
  // cannot be had, the list is cleared and std::bad_alloc thrown.
  void append(std::string_view line);

  std::size_t size() const noexcept { return lines_; }
  bool empty() const noexcept { return lines_ == 0; }

  // Line k (k < size()), without its line break. Valid until the next
  // change of the list.
  std::string_view line(std::size_t k) const noexcept { return line_from(line_start(k)); }
  // The line that starts at a place, without its line break.
  std::string_view line_from(Place start) const noexcept;

  // Size of the whole text: every line and its '\n'.
  std::size_t byte_size() const noexcept { return bytes_; }

  // The whole text as contiguous pieces, in order; their concatenation is
  // the text (each piece ends with '\n').
  std::size_t piece_count() const noexcept { return chunks_.size(); }
  std::string_view piece(std::size_t i) const noexcept;

  // The place of a text offset; the end of the text (and anything beyond)
  // is the end of the last piece.
  Place place(std::size_t offset) const noexcept;
  // The text offset of a place.
  std::size_t offset(Place at) const noexcept {
    return chunks_.empty() ? 0 : chunks_[at.piece].first_byte + at.offset;
  }
  // Where line k starts; line size() (and anything beyond) starts at the
  // end of the text.
  Place line_start(std::size_t k) const noexcept;
  // The line holding a text offset; size() for the end of the text.
  std::size_t line_at(std::size_t offset) const noexcept;

  // The shapes of the lines, counted as they were added.
  const LineShapes& shapes() const noexcept { return shapes_; }

  // Piece i's first byte, holding a share of the memory it lies in: the
  // piece's text stays readable after the list is cleared, and its memory
  // goes back to the system when the last share goes.
  std::shared_ptr<const char> shared_piece(std::size_t i) const noexcept;

 private:
  struct Chunk {
    // Written only past `used`, so what others share of it never changes.
    std::shared_ptr<MappedMemory> memory;
    char* base = nullptr;
    std::size_t capacity = 0;
    std::size_t used = 0;
    std::size_t written = 0;     // the most `used` was before the chunk was recycled
    std::size_t first_line = 0;  // line number of the chunk's first line
    std::size_t first_byte = 0;  // text offset of the chunk's first byte
    std::size_t lines = 0;
    std::vector<std::uint32_t> index;  // offset of lines 0, kIndexStep, 2 * kIndexStep, ...
  };

  const Chunk& chunk_of_line(std::size_t k) const noexcept;

  static Chunk map_chunk(std::size_t at_least);
  Chunk reuse_chunk(std::size_t at_least);
  void take_chunks(std::vector<Chunk>& chunks, LineShapes& shapes);

  std::vector<Chunk> chunks_;
  std::vector<Chunk> spare_;  // kept by recycle(), taken by writers
  std::mutex spare_lock_;
  LineShapes shapes_;
  std::size_t lines_ = 0;
  std::size_t bytes_ = 0;
};

// Writes many lines without a call into the list per line: reserve room,
// write the bytes of one or more lines, and mark the end of each line.
// The lines become part of the list on commit(); a writer destroyed without
// committing gives its memory back. Several writers may fill separate parts
// of one listing at once and be committed in order.
class ResultList::Writer {
 public:
  Writer() = default;
  // A writer that first takes the memory `list` keeps from recycle().
  explicit Writer(ResultList& list) : list_(&list) {}
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  Writer(Writer&& other) noexcept;
  Writer& operator=(Writer&& other) noexcept;
  ~Writer();

  // A pointer to at least n writable bytes at the end of the text. Bytes
  // written past the lines ended afterwards are ignored.
  char* reserve(std::size_t n) {
    if (static_cast<std::size_t>(limit_ - cursor_) < n) next_chunk(n);
    return cursor_;
  }

  // Ends a line whose '\n' is the byte before end; end lies within the room
  // last reserved. Lines given the same shape key must read the same with
  // every digit as '0' (see LineShapes); without a key the line is read to
  // find its shape.
  void end_line(char* end, std::uint32_t shape_key) {
    shapes_.add({cursor_, static_cast<std::size_t>(end - 1 - cursor_)}, shape_key);
    end_line_in_chunk(end);
  }
  void end_line(char* end) {
    shapes_.add({cursor_, static_cast<std::size_t>(end - 1 - cursor_)});
    end_line_in_chunk(end);
  }

  // Appends the writer's lines to the list, after its existing lines.
  void commit(ResultList& list);

 private:
  void end_line_in_chunk(char* end) {
    if (current_lines_ % kIndexStep == 0) start_index_entry();
    ++current_lines_;
    cursor_ = end;
  }
  void next_chunk(std::size_t n);
  void start_index_entry();
  void close_chunk() noexcept;

  ResultList* list_ = nullptr;
  std::vector<ResultList::Chunk> chunks_;
  LineShapes shapes_;
  char* cursor_ = nullptr;
  char* limit_ = nullptr;
  std::size_t current_lines_ = 0;
};

}  // namespace pitagoras
