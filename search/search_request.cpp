/*
 * Turns the limit box's text into a number or a refusal, and a duration into its result line.
 */
#include <string>

#include "pitagoras.h"
#include "text_to_int.h"

namespace pitagoras {

LimitOrMessage ReadLimit(std::string_view text) {
  std::int32_t limit;
  try {
    limit = TextToInt(text);
  } catch (const ConversionError&) {
    return kNotWholeNumber;
  }
  // Zero passes; "$FFFFFFFF" reads as -1 and is refused here.
  if (limit < 0) return kMustBePositive;
  if (limit > kMaxLimit) return kTooLarge;
  return static_cast<std::uint32_t>(limit);
}

std::string TimeLine(std::chrono::milliseconds elapsed) {
  return "czas=" + std::to_string(elapsed.count()) + "ms";
}

}  // namespace pitagoras
