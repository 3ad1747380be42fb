/*
 * Searches the listing for a typed text and selects the match. The dialog opened by ask and the
 * repeat keys behind again both end in find, which stores the text in typed_ before it searches,
 * so a repeat also works for a text that was not found.
 */
#include "listing_find.h"

#include <optional>

#include "store/find_in_listing.h"
#include "store/find_pattern.h"
#include "ui/platform/controls/message_box.h"
#include "ui/platform/controls/text_dialog.h"

using namespace pitagoras::ui;

std::vector<Command> ListingFind::commands() {
  const auto always = [] { return true; };
  return {{"&Znajdz...", {FL_CTRL | 'f'}, always, [this] { ask(); }},
          {nullptr, {FL_F + 3}, always, [this] { again(true); }},
          {nullptr, {FL_SHIFT | (FL_F + 3)}, always, [this] { again(false); }}};
}

void ListingFind::ask() {
  const TextQuestion question{"Znajdz", "Szukaj:", "Znajdz nastepny", true,
                              pitagoras::kMaxFindTyped};
  AskForText(*listing_.window(), question, typed_,
             [this](std::string_view typed) { return find(typed, true); });
}

void ListingFind::again(bool forward) {
  if (typed_.empty())
    ask();
  else
    find(typed_, forward);
}

bool ListingFind::find(std::string_view typed, bool forward) {
  // again passes typed_ itself, so typed may view this very string; the same text is then written
  // over itself and the view stays good.
  typed_ = typed;
  const std::string pattern = pitagoras::FindPattern(typed);
  const pitagoras::ResultList& list = listing_.lines();
  const auto [from, to] = listing_.selected_range();
  // The selection decides where the search starts. After a hit it is the last match, so repeating
  // steps on from there.
  const std::optional<pitagoras::Occurrence> found =
      forward ? pitagoras::FindNext(list, pattern, pitagoras::NextFrom(list, pattern, from, to))
              : pitagoras::FindPrevious(list, pattern,
                                        pitagoras::PreviousBefore(list, pattern, from, to));
  if (!found) {
    ShowMessage("Nie znaleziono: " + std::string(typed));
    return false;
  }
  listing_.select_range(found->start, found->end);
  return true;
}
