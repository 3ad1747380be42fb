// What one edit did to a text: the bytes from `at` on that it removed and
// the bytes it put in their place. Found by comparing the text before and
// after in blocks, from both ends towards the edit.
#pragma once

#include <cstddef>
#include <string_view>

namespace pitagoras::ui::accessibility {

struct TextChange {
  std::size_t at = 0, removed = 0, inserted = 0;
  bool operator==(const TextChange&) const = default;
};

// The smallest change that turns `before` into `after`.
TextChange Compare(std::string_view before, std::string_view after);

}  // namespace pitagoras::ui::accessibility
