/*
 * Pops up the editing entries and turns the choice into a made-up key press on the box.
 * EditMenuItems puts the address of a key constant into each entry's user data. ShowEditMenu gives
 * the focus back to the box once the popup has closed, then passes the chosen key to SendKey,
 * which overwrites FLTK's global event fields for one handle() call.
 */
#include "edit_menu.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "ui/platform/x11/x_display.h"

namespace pitagoras::ui {

namespace {

// The event state also carries lock keys and mouse buttons; masking them out lets Shift+F10 match
// with Num Lock on.
constexpr int kMods = FL_SHIFT | FL_CTRL | FL_ALT | FL_META;

// The key an entry stands for, carried as the entry's user data.
struct Key {
  int key;
  int state;
};
// Menu items point at these constants, so they need static storage; locals would be gone by the
// time the user chooses.
constexpr Key kUndo{'z', FL_CTRL};
constexpr Key kCut{'x', FL_CTRL};
constexpr Key kCopy{'c', FL_CTRL};
constexpr Key kPaste{'v', FL_CTRL};
constexpr Key kErase{FL_Delete, 0};
constexpr Key kSelectAll{'a', FL_CTRL};

// Hands the box a key press, as if typed: the same code runs for the menu
// entry and for the key.
void SendKey(Fl_Widget& box, const Key& key) {
  // These globals describe the event FLTK is still delivering, so they are saved here and put back
  // after the nested handle() call.
  const int keysym = Fl::e_keysym, original = Fl::e_original_keysym;
  const int state = Fl::e_state, length = Fl::e_length;
  char* text = Fl::e_text;
  static char nothing[] = "";
  Fl::e_keysym = Fl::e_original_keysym = key.key;
  Fl::e_state = key.state;
  Fl::e_text = nothing;
  Fl::e_length = 0;
  box.handle(FL_KEYBOARD);
  Fl::e_keysym = keysym;
  Fl::e_original_keysym = original;
  Fl::e_state = state;
  Fl::e_text = text;
  Fl::e_length = length;
}

}  // namespace

bool AsksForContextMenu(int event) {
  if (event == FL_PUSH) return Fl::event_button() == FL_RIGHT_MOUSE;
  if (event != FL_KEYBOARD) return false;
  const int mods = Fl::event_state() & kMods;
  return (Fl::event_key() == FL_F + 10 && mods == FL_SHIFT) ||
         (Fl::event_key() == FL_Menu && mods == 0);
}

std::array<Fl_Menu_Item, 7> EditMenuItems(const EditAbilities& can, Fl_Font font,
                                          Fl_Fontsize size) {
  const auto entry = [&](const char* label, const Key& key, bool active, int more = 0) {
    const int flags = (active ? 0 : FL_MENU_INACTIVE) | more;
    return Fl_Menu_Item{
        label, key.key | key.state, nullptr, const_cast<Key*>(&key), flags, FL_NORMAL_LABEL, font,
        size,  FL_FOREGROUND_COLOR};
  };
  return {entry("&Undo", kUndo, can.undo, FL_MENU_DIVIDER),
          entry("Cu&t", kCut, can.cut),
          entry("&Copy", kCopy, can.copy),
          entry("&Paste", kPaste, can.paste),
          entry("&Delete", kErase, can.erase, FL_MENU_DIVIDER),
          entry("Select &All", kSelectAll, can.select_all),
          Fl_Menu_Item{}};
}

void ShowEditMenu(Fl_Widget& box, const EditAbilities& can, Fl_Font font, Fl_Fontsize size) {
  const auto items = EditMenuItems(can, font, size);
  // Read before popup(), which runs its own event loop and changes the current event.
  const bool by_mouse = Fl::event() == FL_PUSH;
  const int x = by_mouse ? Fl::event_x() : box.x() + box.w() / 2;
  const int y = by_mouse ? Fl::event_y() : box.y() + box.h() / 2;
  // Null when the menu is dismissed without a choice; no key is sent then.
  const Fl_Menu_Item* chosen = items[0].popup(x, y);
  box.take_focus();
  box.redraw();
  if (chosen) SendKey(box, *static_cast<const Key*>(chosen->user_data()));
}

}  // namespace pitagoras::ui
