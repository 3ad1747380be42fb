// Anonymous memory straight from mmap, with transparent huge pages asked
// for: first touching a 4 KiB page costs about 10 us on virtual machines,
// a 2 MiB huge page much less per byte. Pages are only touched when used.
#pragma once

#include <cstddef>
#include <utility>

namespace pitagoras {

class MappedMemory {
 public:
  MappedMemory() = default;
  // At least `bytes` usable bytes, starting on a huge-page boundary.
  // Throws std::bad_alloc when the system refuses.
  explicit MappedMemory(std::size_t bytes);
  MappedMemory(MappedMemory&& other) noexcept
      : mapping_(std::exchange(other.mapping_, nullptr)),
        mapped_(std::exchange(other.mapped_, 0)),
        data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)) {}
  MappedMemory& operator=(MappedMemory&& other) noexcept {
    std::swap(mapping_, other.mapping_);
    std::swap(mapped_, other.mapped_);
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
  }
  ~MappedMemory();

  char* data() const noexcept { return data_; }
  std::size_t size() const noexcept { return size_; }

  // Gives back the pages from offset `from` to `to`, both rounded up to a
  // huge page; they read as zero when touched again.
  void release(std::size_t from, std::size_t to) noexcept;

 private:
  void* mapping_ = nullptr;
  std::size_t mapped_ = 0;
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace pitagoras
