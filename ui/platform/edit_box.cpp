#include "edit_box.h"

#include <FL/Fl.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "colours.h"
#include "edit_menu.h"
#include "paste_text.h"
#include "selection_owner.h"
#include "selection_receiver.h"
#include "x_display.h"

namespace pitagoras::ui {

EditBox::ClipboardKey EditBox::clipboard_key() {
  const int mods = Fl::event_state() & (FL_CTRL | FL_ALT | FL_META);
  const bool shift = Fl::event_state(FL_SHIFT);
  switch (Fl::event_key()) {
    case 'c':
      return mods == FL_CTRL ? ClipboardKey::kCopy : ClipboardKey::kNone;
    case 'x':
      return mods == FL_CTRL ? ClipboardKey::kCut : ClipboardKey::kNone;
    case 'v':
      return mods == FL_CTRL ? ClipboardKey::kPaste : ClipboardKey::kNone;
    case FL_Insert:
      if (mods == FL_CTRL && !shift) return ClipboardKey::kCopy;
      return mods == 0 && shift ? ClipboardKey::kPaste : ClipboardKey::kNone;
    case FL_Delete:
      return mods == 0 && shift ? ClipboardKey::kCut : ClipboardKey::kNone;
    default:
      return ClipboardKey::kNone;
  }
}

EditBox::EditBox(const Metrics& metrics, Rect designed)
    : Fl_Input(metrics.scale(designed).left, metrics.scale(designed).top,
               metrics.scale(designed).width, metrics.scale(designed).height) {
  box(FL_DOWN_BOX);
  color(FL_BACKGROUND2_COLOR);
  textfont(kTextFont);
  textsize(metrics.font_size());
  textcolor(kWindowTextColor);
  cursor_color(kWindowTextColor);
  // A long paste is kept up to the capacity, and refused as a number.
  maximum_size(static_cast<int>(kBoxCapacity));
}

// Bytes free for text that replaces from..to.
std::size_t EditBox::room(int from, int to) const {
  return kBoxCapacity - static_cast<std::size_t>(size() - std::abs(to - from));
}

void EditBox::put_text(int from, int to, std::string_view text) {
  const std::string inserted = PasteText(text, room(from, to));
  // FLTK measures a text of length 0 with strlen: a deletion passes none.
  if (inserted.empty())
    cut(from, to);
  else
    replace(from, to, inserted.data(), static_cast<int>(inserted.size()));
}

void EditBox::paste(std::string_view text) {
  const std::string inserted = PasteText(text, room(position(), mark()));
  if (!inserted.empty())
    replace(position(), mark(), inserted.data(), static_cast<int>(inserted.size()));
}

// A typed character that the box has no room for: FLTK would cut it to
// the room left, in the middle of its bytes.
bool EditBox::key_overfills() const {
  const auto first = static_cast<unsigned char>(Fl::event_text()[0]);
  const bool types = Fl::event_length() > 0 && first >= 0x20 && first != 0x7F &&
                     !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META));
  return types && static_cast<std::size_t>(Fl::event_length()) > room(position(), mark());
}

SharedText EditBox::selected() const {
  const int from = std::min(position(), mark());
  const int to = std::max(position(), mark());
  return SharedText::owning({value() + from, static_cast<std::size_t>(to - from)});
}

bool EditBox::handle_clipboard_key(ClipboardKey key) {
  switch (key) {
    case ClipboardKey::kNone:
      return false;
    case ClipboardKey::kPaste:
      PasteSelection(Atoms().clipboard, *this, PasteBytesUsed(kBoxCapacity));
      return true;
    case ClipboardKey::kCopy:
    case ClipboardKey::kCut:
      if (position() == mark()) return true;
      CopyToClipboard(selected());
      if (key == ClipboardKey::kCut) cut();
      return true;
  }
  return false;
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
  OwnPrimary(this, [this] { return selected(); });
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
    PasteSelection(XA_PRIMARY, *this, PasteBytesUsed(kBoxCapacity));
    return 1;
  }
  // Dropped text would reach FLTK's own receiver, which fails on large
  // transfers: the box takes no drops.
  if (event == FL_DND_ENTER || event == FL_DND_DRAG || event == FL_DND_RELEASE) return 0;
  if (event == FL_PASTE) {
    if (Fl::event_text()) paste({Fl::event_text(), static_cast<std::size_t>(Fl::event_length())});
    return 1;
  }
  if (event == FL_KEYBOARD) return handle_key();
  return Fl_Input::handle(event);
}

int EditBox::handle_key() {
  if (handle_clipboard_key(clipboard_key()) || key_overfills()) return 1;
  switch (Fl::event_key()) {
    case FL_Up:
    case FL_Down: {
      // One line only: Up and Down move the caret as Left and Right do.
      const int key = Fl::e_keysym;
      Fl::e_keysym = key == FL_Up ? FL_Left : FL_Right;
      Fl_Input::handle(FL_KEYBOARD);
      Fl::e_keysym = key;
      return 1;
    }
    case FL_Left:
    case FL_Right:
      Fl_Input::handle(FL_KEYBOARD);
      return 1;
    default:
      return Fl_Input::handle(FL_KEYBOARD);
  }
}

}  // namespace pitagoras::ui
