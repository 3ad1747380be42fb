#include "edit_box.h"

#include <FL/Fl.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <limits>
#include <string>

#include "colours.h"
#include "edit_menu.h"
#include "selection_owner.h"
#include "selection_receiver.h"
#include "x_display.h"

namespace pitagoras::ui {

namespace {

// Fl_Input's own keys for pasting the clipboard, Ctrl+V and Shift+Insert,
// would let FLTK receive the text.
bool IsPasteKey() {
  const int mods = Fl::event_state() & (FL_CTRL | FL_ALT | FL_META);
  const int key = Fl::event_key();
  return (key == 'v' && mods == FL_CTRL) ||
         (key == FL_Insert && mods == 0 && Fl::event_state(FL_SHIFT));
}

}  // namespace

EditBox::EditBox(const Metrics& metrics, Rect designed)
    : Fl_Input(metrics.scale(designed).left, metrics.scale(designed).top,
               metrics.scale(designed).width, metrics.scale(designed).height) {
  box(FL_DOWN_BOX);
  color(FL_BACKGROUND2_COLOR);
  textfont(kTextFont);
  textsize(metrics.font_size());
  textcolor(kWindowTextColor);
  cursor_color(kWindowTextColor);
  // No length limit: a long paste is kept whole, and refused as a number.
  maximum_size(std::numeric_limits<int>::max());
}

void EditBox::put_text(int from, int to, std::string_view text) {
  text = text.substr(0, text.find_first_of(std::string_view("\0\r\n", 3)));
  replace(from, to, text.data(), static_cast<int>(text.size()));
}

void EditBox::show_context_menu() {
  const int from = std::min(position(), mark());
  const int to = std::max(position(), mark());
  EditAbilities can;
  // Any edit since the box was made can be undone (and an undo undone).
  can.undo = changed();
  can.cut = can.copy = can.erase = from != to;
  can.paste = HasSelectionOwner(Atoms().clipboard);
  can.select_all = to - from < size();
  ShowEditMenu(*this, can, textfont(), textsize());
}

EditBox::~EditBox() { ReleasePrimary(this); }

// A selection makes the box the owner of PRIMARY (after FLTK, which may
// have taken it for itself on the same event); an empty one gives it up.
void EditBox::sync_primary() {
  if (position() == mark()) {
    ReleasePrimary(this);
    return;
  }
  OwnPrimary(this, [this] {
    const int from = std::min(position(), mark());
    const int to = std::max(position(), mark());
    return SharedText::owning({value() + from, static_cast<std::size_t>(to - from)});
  });
}

int EditBox::handle(int event) {
  const int used = handle_input(event);
  switch (event) {
    case FL_FOCUS:
    case FL_PUSH:
    case FL_DRAG:
    case FL_RELEASE:
    case FL_KEYBOARD:
    case FL_PASTE:
      sync_primary();
      break;
  }
  return used;
}

int EditBox::handle_input(int event) {
  if (AsksForContextMenu(event)) {
    take_focus();
    show_context_menu();
    return 1;
  }
  // A middle click pastes PRIMARY, through our receiver as the keys do.
  if (event == FL_RELEASE && Fl::event_button() == FL_MIDDLE_MOUSE) {
    Fl::event_is_click(0);
    PasteSelection(XA_PRIMARY, *this);
    return 1;
  }
  // Dropped text would reach FLTK's own receiver, which fails on large
  // transfers: the box takes no drops.
  if (event == FL_DND_ENTER || event == FL_DND_DRAG || event == FL_DND_RELEASE) return 0;
  if (event == FL_PASTE) {
    if (!Fl::event_text()) return 1;
    put_text(position(), mark(),
             {Fl::event_text(), static_cast<std::size_t>(Fl::event_length())});
    return 1;
  }
  if (event == FL_KEYBOARD) {
    if (IsPasteKey()) {
      PasteSelection(Atoms().clipboard, *this);
      return 1;
    }
    switch (Fl::event_key()) {
      case FL_Up:
      case FL_Down: {
        // One line only: Up and Down move the caret as Left and Right do.
        const int key = Fl::e_keysym;
        Fl::e_keysym = key == FL_Up ? FL_Left : FL_Right;
        Fl_Input::handle(event);
        Fl::e_keysym = key;
        return 1;
      }
      case FL_Left:
      case FL_Right:
        Fl_Input::handle(event);
        return 1;
    }
  }
  return Fl_Input::handle(event);
}

}  // namespace pitagoras::ui
