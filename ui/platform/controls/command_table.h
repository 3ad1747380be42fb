// The things a user can do in a window, each by its keys and by its entry
// in the context menu. Both ways go through the table, so a key and its
// entry run the same action, and are refused or greyed together: whether a
// command is enabled is asked when its key is pressed and when the menu
// opens. A control offers its commands; its window adds its own after a
// divider (Form::commands).
#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Widget.H>

#include <functional>
#include <vector>

namespace pitagoras::ui {

struct Command {
  const char* label;      // "&Copy": the letter after "&" is underlined; none: keys only
  std::vector<int> keys;  // key | modifiers; the menu shows the first
  std::function<bool()> enabled;
  std::function<void()> action;
};

// Whether an event in a control asks for its context menu: a right-click,
// Shift+F10 or the Menu key.
bool AsksForContextMenu(int event);

// Whether the key event is `key`: Ctrl, Alt and Meta as given, and Shift
// too, but for letters, where Shift does not count.
bool IsKey(int key);

class CommandTable {
 public:
  // Adds commands after a divider, if the table has any yet.
  void add_group(std::vector<Command> group);
  void add(const CommandTable& more);

  // Runs the enabled command that the key event is a key of, and tells
  // whether there was one. A key of a disabled command is left to the
  // control, as if no command had it.
  bool run_key() const;

  // The entries, with dividers between the groups and the terminating
  // item; the index of each command is its entry's user data.
  std::vector<Fl_Menu_Item> menu_items(Fl_Font font, Fl_Fontsize size) const;
  // Runs the command of an entry of those items that was chosen.
  void run_entry(const Fl_Menu_Item& chosen) const;

  // Shows the menu for the event that asked for it: at the mouse after a
  // click, else in the middle of `at`; then runs what was chosen. The focus
  // stays in `at`.
  void show_menu(Fl_Widget& at, Fl_Font font, Fl_Fontsize size) const;

 private:
  std::vector<Command> commands_;
  std::vector<bool> divider_after_;
};

}  // namespace pitagoras::ui
