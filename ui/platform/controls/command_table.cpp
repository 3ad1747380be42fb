/*
 * Keeps commands in one flat list, with a parallel list of flags telling after which of them a
 * group ends. run_key() searches the list at a key event; show_menu() builds FLTK items from it,
 * pops them up and hands the choice to run_entry(), which finds the command by the index stored in
 * the item. Both lists must grow together, and the table must not change between building the
 * items and running one.
 */
#include "command_table.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "shown_menu.h"

namespace pitagoras::ui {

namespace {

constexpr int kMods = FL_SHIFT | FL_CTRL | FL_ALT | FL_META;

}  // namespace

bool AsksForContextMenu(int event) {
  if (event == FL_PUSH) return Fl::event_button() == FL_RIGHT_MOUSE;
  if (event != FL_KEYBOARD) return false;
  const int mods = Fl::event_state() & kMods;
  return (Fl::event_key() == FL_F + 10 && mods == FL_SHIFT) ||
         (Fl::event_key() == FL_Menu && mods == 0);
}

bool IsKey(int key) {
  const int code = key & ~kMods;
  // The range test keeps std::isalpha within its domain, as key codes run above 255. FL_CTRL | 'c'
  // matches Ctrl+Shift+C too, while FL_SHIFT | FL_Delete needs Shift.
  const bool letter = code < 0x80 && std::isalpha(code);
  const int counted = letter ? FL_CTRL | FL_ALT | FL_META : kMods;
  return Fl::event_key() == code && (Fl::event_state() & counted) == (key & counted);
}

void CommandTable::add_group(std::vector<Command> group) {
  if (group.empty()) return;
  // The divider belongs to the entry before it, so it is set only once another group follows.
  if (!divider_after_.empty()) divider_after_.back() = true;
  for (Command& command : group) {
    commands_.push_back(std::move(command));
    divider_after_.push_back(false);
  }
}

void CommandTable::add(const CommandTable& more) {
  if (more.commands_.empty()) return;
  if (!divider_after_.empty()) divider_after_.back() = true;
  commands_.insert(commands_.end(), more.commands_.begin(), more.commands_.end());
  divider_after_.insert(divider_after_.end(), more.divider_after_.begin(),
                        more.divider_after_.end());
}

bool CommandTable::run_key() const {
  for (const Command& command : commands_) {
    if (std::none_of(command.keys.begin(), command.keys.end(), IsKey)) continue;
    // A disabled command does not end the search: a later one with the same key can still run.
    if (!command.enabled()) continue;
    command.action();
    return true;
  }
  return false;
}

std::vector<Fl_Menu_Item> CommandTable::menu_items(Fl_Font font, Fl_Fontsize size) const {
  std::vector<Fl_Menu_Item> items;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& command = commands_[i];
    // A group's divider goes after its last entry, whatever keys-only
    // commands follow it.
    if (!command.label) {
      if (divider_after_[i] && !items.empty()) items.back().flags |= FL_MENU_DIVIDER;
      continue;
    }
    const int flags =
        (command.enabled() ? 0 : FL_MENU_INACTIVE) | (divider_after_[i] ? FL_MENU_DIVIDER : 0);
    items.push_back({command.label, command.keys.empty() ? 0 : command.keys.front(), nullptr,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(i)), flags,
                     FL_NORMAL_LABEL, font, size, FL_FOREGROUND_COLOR});
  }
  // When the last group is keys only, the divider before it would have nothing below it.
  if (!items.empty()) items.back().flags &= ~FL_MENU_DIVIDER;
  items.push_back({});
  return items;
}

void CommandTable::show_menu(Fl_Widget& at, Fl_Font font, Fl_Fontsize size) const {
  auto items = menu_items(font, size);
  const bool by_mouse = Fl::event() == FL_PUSH;
  const int x = by_mouse ? Fl::event_x() : at.x() + at.w() / 2;
  const int y = by_mouse ? Fl::event_y() : at.y() + at.h() / 2;
  const Fl_Menu_Item* chosen = PopupMenu(items, x, y);
  // The focus is taken before the action runs, so an action that moves it has the last word.
  at.take_focus();
  at.redraw();
  if (chosen) run_entry(*chosen);
}

void CommandTable::run_entry(const Fl_Menu_Item& chosen) const {
  commands_[reinterpret_cast<std::uintptr_t>(chosen.user_data())].action();
}

}  // namespace pitagoras::ui
