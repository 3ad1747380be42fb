// The standard edit menu of a text box, opened by a right-click, Shift+F10
// or the Menu key: Undo, Cut, Copy, Paste, Delete and Select All, with their
// underlined letters and keyboard equivalents, greyed where they cannot
// apply. An entry does exactly what its keyboard equivalent does in the box:
// the menu hands the box that key. Esc closes the menu; either way the focus
// stays in the box.
#pragma once

#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Widget.H>

#include <array>

namespace pitagoras::ui {

// What the box can do now.
struct EditAbilities {
  bool undo = false;
  bool cut = false;
  bool copy = false;
  bool paste = false;
  bool erase = false;
  bool select_all = false;
};

// Whether an event in the box asks for its context menu.
bool AsksForContextMenu(int event);

// The entries, separators included, ending with the terminating item.
std::array<Fl_Menu_Item, 7> EditMenuItems(const EditAbilities& can, Fl_Font font, Fl_Fontsize size);

// Shows the menu for the event that asked for it: at the mouse after a
// click, else in the middle of the box; then does what was chosen.
void ShowEditMenu(Fl_Widget& box, const EditAbilities& can, Fl_Font font, Fl_Fontsize size);

}  // namespace pitagoras::ui
