/*
 * Checks the edit menu built from a set of abilities: its labels, shortcuts and dividers in order,
 * and which entries are greyed. The items are only inspected; no command is run.
 */
#include "ui/platform/controls/edit_menu.h"

#include <gtest/gtest.h>

#include <FL/Enumerations.H>

#include <string>

namespace pitagoras::ui {
namespace {

TEST(EditMenu, StandardLabelsKeysAndDividersInOrder) {
  // With no abilities every entry is greyed but still present, so the order can be checked on this
  // menu.
  const auto items = EditMenuItems({}, FL_HELVETICA, 11);
  const struct {
    const char* label;
    int shortcut;
    bool divider_after;
  } expected[] = {{"&Undo", FL_CTRL | 'z', true},  {"Cu&t", FL_CTRL | 'x', false},
                  {"&Copy", FL_CTRL | 'c', false}, {"&Paste", FL_CTRL | 'v', false},
                  {"&Delete", FL_Delete, true},    {"Select &All", FL_CTRL | 'a', false}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(std::string(items[i].label()), expected[i].label);
    EXPECT_EQ(items[i].shortcut(), expected[i].shortcut) << expected[i].label;
    EXPECT_EQ((items[i].flags & FL_MENU_DIVIDER) != 0, expected[i].divider_after)
        << expected[i].label;
  }
  // An item without a label ends an FLTK menu, and has to come right after the sixth entry.
  EXPECT_EQ(items[std::size(expected)].label(), nullptr);
}

TEST(EditMenu, EachEntryIsGreyedExactlyWhenItCannotApply) {
  // Writes one digit for each labelled entry, 1 where it is active, so "001001" means that only
  // Copy and Select All can be chosen.
  const auto active = [](const EditAbilities& can) {
    std::string out;
    for (const auto& item : EditMenuItems(can, FL_HELVETICA, 11))
      if (item.label()) out += item.active() ? '1' : '0';
    return out;
  };
  EXPECT_EQ(active({}), "000000");
  EXPECT_EQ(active({true, true, true, true, true, true}), "111111");
  EXPECT_EQ(active({.copy = true, .select_all = true}), "001001");
  EXPECT_EQ(active({.undo = true}), "100000");
  EXPECT_EQ(active({.paste = true, .erase = true}), "000110");
}

}  // namespace
}  // namespace pitagoras::ui
