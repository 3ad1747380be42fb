#include <chrono>
#include <string>

#include "pitagoras.h"

namespace pitagoras {

void RunSearchRequest(SearchView& view, const std::function<void(std::uint32_t)>& find_triples) {
  std::int32_t limit;
  try {
    limit = TextToInt(view.limit_text());
  } catch (const ConversionError&) {
    view.show_message(kNotWholeNumber);
    return;
  }
  if (limit < 0) {
    view.show_message(kMustBePositive);
    return;
  }
  if (limit > kMaxLimit) {
    view.show_message(kTooLarge);
    return;
  }

  view.clear_results();
  const auto start = std::chrono::steady_clock::now();
  find_triples(static_cast<std::uint32_t>(limit));
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  view.append_result("czas=" + std::to_string(elapsed.count()) + "ms");
  view.show_results();
}

}  // namespace pitagoras
