// pitagoras: the search for Pythagorean triples a < b < c, a^2 + b^2 = c^2,
// for every hypotenuse c up to a limit, and the handling of one search
// request from the typed limit to the shown report. No window code: the
// request reaches the windows through SearchView.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "store/result_list.h"
#include "text_to_int.h"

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

// What a search request needs of the windows.
class SearchView {
 public:
  virtual ~SearchView() = default;
  virtual std::string limit_text() = 0;                  // text of the input box
  virtual void show_message(std::string_view text) = 0;  // modal message box
  virtual void clear_results() = 0;
  virtual void append_result(std::string_view line) = 0;
  virtual void show_results() = 0;  // result window, modally
};

// One search request: reads and checks the limit (answering a bad one with
// a message), clears the results, runs `find_triples` between two readings
// of a steady clock, appends "czas=<ms>ms" and shows the results.
// `find_triples` appends to the list that the view's clear and append act
// on, as FindTriples does.
void RunSearchRequest(SearchView& view, const std::function<void(std::uint32_t)>& find_triples);

}  // namespace pitagoras
