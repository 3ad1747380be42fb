/*
 * Maps private memory whose usable part is aligned to huge pages, and can drop whole huge pages
 * while the mapping itself stays until destruction.
 */
#include "mapped_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace pitagoras {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

constexpr std::size_t HugePageEnd(std::size_t offset) {
  return (offset + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

MappedMemory::MappedMemory(std::size_t bytes) {
  const std::size_t size = HugePageEnd(bytes);
  // One huge page extra, so that the usable part can start on a boundary.
  const std::size_t mapped = size + kHugePage;
  void* mapping = mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapping == MAP_FAILED) throw std::bad_alloc();
  const auto address = reinterpret_cast<std::uintptr_t>(mapping);
  mapping_ = mapping;
  mapped_ = mapped;
  // Rounding up skips less than one huge page, which the extra one covers, so the usable part ends
  // inside the mapping.
  data_ = reinterpret_cast<char*>((address + kHugePage - 1) & ~(kHugePage - 1));
  size_ = size;
  madvise(data_, size_, MADV_HUGEPAGE);
}

void MappedMemory::release(std::size_t from, std::size_t to) noexcept {
  // Rounding up spares the page holding the last byte before `from`: with 8 MiB usable, release(3
  // MiB, 5 MiB) drops 4 to 6 MiB.
  from = HugePageEnd(from);
  to = std::min(size_, HugePageEnd(to));
  if (from < to) madvise(data_ + from, to - from, MADV_DONTNEED);
}

MappedMemory::~MappedMemory() {
  if (mapping_) munmap(mapping_, mapped_);
}

}  // namespace pitagoras
