// pitagoras: the search for Pythagorean triples a < b < c, a^2 + b^2 = c^2,
// for every hypotenuse c up to a limit, and the texts of a search request:
// the limit read from what was typed, or the message that refuses it, and
// the line that reports the time taken. No window code: the main window
// reads its box and clock and shows what these give.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "store/result_list.h"

namespace pitagoras {

// The largest limit accepted; the listing for it is about 550 MB.
inline constexpr std::int32_t kMaxLimit = 10'000'000;

inline constexpr std::string_view kNotWholeNumber = "Wprowadzona wartosc nie jest liczba calkowita";
inline constexpr std::string_view kMustBePositive = "Wprowadzona wartosc musi byc liczba dodatnia";
inline constexpr std::string_view kTooLarge =
    "Wprowadzona wartosc jest za duza (najwyzej 10000000)";

// Whether `text` ends with the decimal digits of n >= 0 and then `after`:
// texts that quote a number are checked against it where it is defined.
constexpr bool EndsWithNumber(std::string_view text, std::int64_t n, std::string_view after) {
  if (!text.ends_with(after)) return false;
  text.remove_suffix(after.size());
  do {
    if (text.empty() || text.back() != '0' + n % 10) return false;
    text.remove_suffix(1);
    n /= 10;
  } while (n > 0);
  return text.empty() || text.back() < '0' || text.back() > '9';
}
static_assert(EndsWithNumber(kTooLarge, kMaxLimit, ")"));

// Appends one line "a\tb\tc" for every triple with c <= limit, ordered by c
// and then by b, followed by the summary line "c=<limit>\tl.rozwiazan=<count>".
// Does not clear the list; writes over the memory a recycled list kept. If
// memory runs out, the list is left empty and std::bad_alloc thrown.
void FindTriples(std::uint32_t limit, ResultList& results);

// The limit to search up to, or the message that refuses the text.
using LimitOrMessage = std::variant<std::uint32_t, std::string_view>;

// Reads the text of the limit's box by TextToInt's rules: a whole number
// from 0 to kMaxLimit, or kNotWholeNumber, kMustBePositive or kTooLarge.
LimitOrMessage ReadLimit(std::string_view text);

// The last line of the results: "czas=<ms>ms".
std::string TimeLine(std::chrono::milliseconds elapsed);

}  // namespace pitagoras
