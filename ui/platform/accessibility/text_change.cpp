#include "text_change.h"

#include <algorithm>
#include <cstring>

namespace pitagoras::ui::accessibility {

namespace {

constexpr std::size_t kBlock = 4096;

// How many bytes a and b share from their starts; memcmp skips the blocks
// that agree.
std::size_t CommonPrefix(const char* a, const char* b, std::size_t limit) {
  std::size_t n = 0;
  while (limit - n >= kBlock && std::memcmp(a + n, b + n, kBlock) == 0) n += kBlock;
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

// How many bytes the ends of a and b share, looking back from a_end, b_end.
std::size_t CommonSuffix(const char* a_end, const char* b_end, std::size_t limit) {
  std::size_t n = 0;
  while (limit - n >= kBlock && std::memcmp(a_end - n - kBlock, b_end - n - kBlock, kBlock) == 0)
    n += kBlock;
  while (n < limit &&
         a_end[-1 - static_cast<std::ptrdiff_t>(n)] == b_end[-1 - static_cast<std::ptrdiff_t>(n)])
    ++n;
  return n;
}

}  // namespace

TextChange Compare(std::string_view before, std::string_view after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  const std::size_t prefix = CommonPrefix(before.data(), after.data(), shorter);
  const std::size_t suffix =
      CommonSuffix(before.data() + before.size(), after.data() + after.size(), shorter - prefix);
  return {prefix, before.size() - prefix - suffix, after.size() - prefix - suffix};
}

}  // namespace pitagoras::ui::accessibility
