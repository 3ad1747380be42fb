// Finding text in the result window's listing: the dialog that asks for it
// (Ctrl+F), and the next and previous occurrence (F3, Shift+F3). A match is
// selected in the listing, so it is the primary selection and screen
// readers read it as any selection.
#pragma once

#include <string>
#include <string_view>

#include "ui/platform/controls/command_table.h"
#include "ui/platform/controls/memo.h"

class ListingFind {
 public:
  explicit ListingFind(pitagoras::ui::Memo& listing) : listing_(listing) {}

  // "Znajdz..." with Ctrl+F in the menu; F3 and Shift+F3 by their keys.
  std::vector<pitagoras::ui::Command> commands();

  // Asks what to find, and selects its next occurrence.
  void ask();
  // Selects the next (forward) or the previous occurrence of the last text
  // found; before any, asks for it.
  void again(bool forward);

 private:
  // Selects the occurrence, or tells that there is none.
  bool find(std::string_view typed, bool forward);

  pitagoras::ui::Memo& listing_;
  std::string typed_;  // what the box held at the last search
};
