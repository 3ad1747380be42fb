// The popup menu while it is shown, for screen readers: its window, its
// entries and the one highlighted. FLTK keeps the highlight to itself, so
// it is learnt from the drawing: the menu is drawn with a highlight box
// and an entry label of its own kinds, which draw what FLTK's flat box and
// plain label draw, and the label drawn just after the box is the
// highlighted entry's.
#pragma once

#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>

#include <span>

namespace pitagoras::ui {

struct ShownMenu {
  std::span<const Fl_Menu_Item> items;  // without the terminating item
  int highlighted = -1;                 // none
};

// The menu shown now, or null; its window is FLTK's grab while it is.
const ShownMenu* CurrentMenu();

// Called from the event loop, soon after a menu was shown, hidden, or
// highlighted another entry.
void OnMenuChange(void (*changed)());

// Shows `items` as a popup at x, y, the way Fl_Menu_Item::popup does, and
// returns the chosen entry or null.
const Fl_Menu_Item* PopupMenu(std::span<Fl_Menu_Item> items, int x, int y);

}  // namespace pitagoras::ui
