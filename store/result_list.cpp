/*
 * Keeps the text as a row of chunks, each holding whole lines, and finds lines and offsets in
 * them. Lines come in one at a time through append, or in bulk from writers, which fill chunks of
 * their own and hand them over at commit. Only then do those chunks get their line number and text
 * offset, so the order of commits is the order of the text. Between two listings, recycle parks
 * chunks in spare_, from which writers draw under spare_lock_.
 */
#include "result_list.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace pitagoras {
namespace {

// Large chunks keep the number of mappings small; pages are only touched
// as the text grows, so a short listing costs little.
constexpr std::size_t kChunkBytes = std::size_t{64} << 20;

}  // namespace

// A line too long for the usual chunk size gets a chunk large enough for it alone.
ResultList::Chunk ResultList::map_chunk(std::size_t at_least) {
  Chunk chunk;
  chunk.memory = std::make_shared<MappedMemory>(std::max(kChunkBytes, at_least));
  chunk.base = chunk.memory->data();
  chunk.capacity = chunk.memory->size();
  return chunk;
}

ResultList::Chunk ResultList::reuse_chunk(std::size_t at_least) {
  {
    // Several writers may ask at once. The lock covers only the spare list, so a fresh mapping is
    // made without holding up the others.
    const std::lock_guard lock(spare_lock_);
    if (!spare_.empty() && spare_.back().capacity >= at_least) {
      Chunk chunk = std::move(spare_.back());
      spare_.pop_back();
      return chunk;
    }
  }
  return map_chunk(at_least);
}

ResultList::~ResultList() { clear(); }

void ResultList::clear() noexcept {
  chunks_.clear();
  chunks_.shrink_to_fit();
  spare_.clear();
  spare_.shrink_to_fit();
  shapes_ = LineShapes();
  lines_ = 0;
  bytes_ = 0;
}

// Takes no lock, so no writer may be drawing from this list meanwhile.
void ResultList::recycle() noexcept {
  spare_.clear();
  spare_.swap(chunks_);
  // A count above one means shared_piece gave out a share; writing over that chunk would change
  // text someone still reads.
  std::erase_if(spare_, [](const Chunk& chunk) { return chunk.memory.use_count() > 1; });
  for (Chunk& chunk : spare_) {
    // Keeps the highest mark, since pages up to it may still be in memory: 40 MiB used now becomes
    // written = 40 MiB with used = 0.
    chunk.written = std::max(chunk.written, chunk.used);
    chunk.used = 0;
    chunk.lines = 0;
    chunk.index.clear();
  }
  shapes_ = LineShapes();
  lines_ = 0;
  bytes_ = 0;
}

void ResultList::append(std::string_view line) {
  try {
    Chunk* last = chunks_.empty() ? nullptr : &chunks_.back();
    if (!last || last->capacity - last->used < line.size() + 1) {
      // With the slot reserved first, adding the mapped chunk needs no reallocation.
      chunks_.reserve(chunks_.size() + 1);
      chunks_.push_back(map_chunk(line.size() + 1));
      last = &chunks_.back();
      last->first_line = lines_;
      last->first_byte = bytes_;
    }
    // Must run before `used` moves on, while it is still the start of this line. Lines count from
    // the chunk's start, so a chunk filled by a writer can be continued here.
    if (last->lines % kIndexStep == 0)
      last->index.push_back(static_cast<std::uint32_t>(last->used));
    char* at = last->base + last->used;
    if (!line.empty()) std::memcpy(at, line.data(), line.size());
    at[line.size()] = '\n';
    shapes_.add(line);
    last->used += line.size() + 1;
    ++last->lines;
    ++lines_;
    bytes_ += line.size() + 1;
  } catch (...) {
    clear();
    throw;
  }
}

const ResultList::Chunk& ResultList::chunk_of_line(std::size_t k) const noexcept {
  const auto after =
      std::upper_bound(chunks_.begin(), chunks_.end(), k,
                       [](std::size_t n, const Chunk& c) { return n < c.first_line; });
  return *(after - 1);
}

ResultList::Place ResultList::line_start(std::size_t k) const noexcept {
  if (k >= lines_) return place(bytes_);
  const Chunk& chunk = chunk_of_line(k);
  const std::size_t local = k - chunk.first_line;
  const char* p = chunk.base + chunk.index[local / kIndexStep];
  const char* const end = chunk.base + chunk.used;
  for (std::size_t skip = local % kIndexStep; skip > 0; --skip)
    p = static_cast<const char*>(std::memchr(p, '\n', end - p)) + 1;
  return {static_cast<std::size_t>(&chunk - chunks_.data()),
          static_cast<std::size_t>(p - chunk.base)};
}

std::string_view ResultList::line_from(Place start) const noexcept {
  const std::string_view rest = piece(start.piece).substr(start.offset);
  return rest.substr(0, rest.find('\n'));
}

ResultList::Place ResultList::place(std::size_t offset) const noexcept {
  if (chunks_.empty()) return {};
  if (offset >= bytes_) return {chunks_.size() - 1, chunks_.back().used};
  // An offset on the border of two chunks belongs to the later one, at position 0.
  const auto after =
      std::upper_bound(chunks_.begin(), chunks_.end(), offset,
                       [](std::size_t n, const Chunk& c) { return n < c.first_byte; });
  const Chunk& chunk = *(after - 1);
  return {static_cast<std::size_t>(&chunk - chunks_.data()), offset - chunk.first_byte};
}

std::size_t ResultList::line_at(std::size_t offset) const noexcept {
  if (offset >= bytes_) return lines_;
  const Place at = place(offset);
  const Chunk& chunk = chunks_[at.piece];
  // The first entry is 0, so the step back stays within the index.
  const auto indexed = std::upper_bound(chunk.index.begin(), chunk.index.end(), at.offset) - 1;
  const char* const from = chunk.base + *indexed;
  const auto breaks = std::count(from, static_cast<const char*>(chunk.base + at.offset), '\n');
  return chunk.first_line + static_cast<std::size_t>(indexed - chunk.index.begin()) * kIndexStep +
         static_cast<std::size_t>(breaks);
}

std::string_view ResultList::piece(std::size_t i) const noexcept {
  return {chunks_[i].base, chunks_[i].used};
}

std::shared_ptr<const char> ResultList::shared_piece(std::size_t i) const noexcept {
  // The pointer leads to the text but owns the whole mapping, and so raises the count that recycle
  // checks.
  return {chunks_[i].memory, chunks_[i].base};
}

void ResultList::take_chunks(std::vector<Chunk>& chunks, LineShapes& shapes) {
  // What can throw comes first; the loop below then moves chunks into reserved slots and cannot
  // stop halfway.
  try {
    chunks_.reserve(chunks_.size() + chunks.size());
    shapes_.append(shapes);
  } catch (...) {
    clear();
    throw;
  }
  for (Chunk& chunk : chunks) {
    // A writer may have reserved room and ended no line in it. Such a chunk would break the rule
    // that each piece ends with '\n'.
    if (chunk.lines == 0) continue;
    chunk.first_line = lines_;
    chunk.first_byte = bytes_;
    lines_ += chunk.lines;
    bytes_ += chunk.used;
    chunks_.push_back(std::move(chunk));
  }
  chunks.clear();
  // Spares not taken by the first commit are dropped here; writers reserving later map fresh
  // memory.
  const std::lock_guard lock(spare_lock_);
  spare_.clear();
}

ResultList::Writer::Writer(Writer&& other) noexcept
    : list_(std::exchange(other.list_, nullptr)),
      chunks_(std::move(other.chunks_)),
      shapes_(std::exchange(other.shapes_, {})),
      cursor_(std::exchange(other.cursor_, nullptr)),
      limit_(std::exchange(other.limit_, nullptr)),
      current_lines_(std::exchange(other.current_lines_, 0)) {}

ResultList::Writer& ResultList::Writer::operator=(Writer&& other) noexcept {
  // The old chunks pass to `other` and go when it does.
  std::swap(list_, other.list_);
  std::swap(chunks_, other.chunks_);
  std::swap(shapes_, other.shapes_);
  std::swap(cursor_, other.cursor_);
  std::swap(limit_, other.limit_);
  std::swap(current_lines_, other.current_lines_);
  return *this;
}

ResultList::Writer::~Writer() = default;

void ResultList::Writer::close_chunk() noexcept {
  if (chunks_.empty()) return;
  Chunk& chunk = chunks_.back();
  // The cursor stands after the last ended line, so bytes reserved or written beyond it are left
  // out.
  chunk.used = static_cast<std::size_t>(cursor_ - chunk.base);
  chunk.lines = current_lines_;
  // Pages that only a longer listing wrote before go back, so that a list
  // written over again holds no more memory than a fresh one.
  if (chunk.written > chunk.used) {
    chunk.memory->release(chunk.used, chunk.written);
    chunk.written = 0;
  }
}

void ResultList::Writer::next_chunk(std::size_t n) {
  // Must come first: it reads the cursor and line count of the old chunk, which are replaced
  // below.
  close_chunk();
  chunks_.reserve(chunks_.size() + 1);
  chunks_.push_back(list_ ? list_->reuse_chunk(n) : map_chunk(n));
  cursor_ = chunks_.back().base;
  limit_ = cursor_ + chunks_.back().capacity;
  current_lines_ = 0;
}

void ResultList::Writer::start_index_entry() {
  Chunk& chunk = chunks_.back();
  chunk.index.push_back(static_cast<std::uint32_t>(cursor_ - chunk.base));
}

void ResultList::Writer::commit(ResultList& list) {
  close_chunk();
  list.take_chunks(chunks_, shapes_);
  shapes_ = LineShapes();
  // With no room left between them, the next reserve takes a new chunk, so the writer can be used
  // again and never writes into chunks the list now owns.
  cursor_ = limit_ = nullptr;
  current_lines_ = 0;
}

}  // namespace pitagoras
