// A second reading of the input rules, written plainly and apart from
// TextToInt, to compare it with: split the text into spaces, sign, prefix
// and digits, add the digits up in a 64-bit integer, then apply the ranges.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pitagoras {

std::optional<std::int32_t> ReferenceTextToInt(std::string_view text);

}  // namespace pitagoras
