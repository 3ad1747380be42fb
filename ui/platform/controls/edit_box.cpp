#include "edit_box.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "edit_commands.h"
#include "form.h"
#include "ui/platform/base/colours.h"
#include "ui/platform/text/paste_text.h"
#include "ui/platform/text/word_boundaries.h"
#include "ui/platform/x11/selection_owner.h"
#include "ui/platform/x11/selection_receiver.h"
#include "ui/platform/x11/x_display.h"

namespace pitagoras::ui {

bool EditBox::is_clipboard_key() {
  constexpr int kKeys[] = {FL_CTRL | 'c',       FL_CTRL | 'x',        FL_CTRL | 'v',
                           FL_CTRL | FL_Insert, FL_SHIFT | FL_Insert, FL_SHIFT | FL_Delete};
  return std::any_of(std::begin(kKeys), std::end(kKeys), IsKey);
}

EditBox::EditBox(const Metrics& metrics, Rect designed, std::size_t capacity)
    : Fl_Input(metrics.scale(designed).left, metrics.scale(designed).top,
               metrics.scale(designed).width, metrics.scale(designed).height),
      capacity_(capacity) {
  box(FL_DOWN_BOX);
  color(FL_BACKGROUND2_COLOR);
  textfont(kTextFont);
  textsize(metrics.font_size());
  textcolor(kWindowTextColor);
  cursor_color(kWindowTextColor);
  // A long paste is kept up to the capacity, and refused as a number.
  maximum_size(static_cast<int>(capacity_));
}

// Bytes free for text that replaces from..to.
std::size_t EditBox::room(int from, int to) const {
  return capacity_ - static_cast<std::size_t>(size() - std::abs(to - from));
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

CommandTable EditBox::commands() {
  const auto selects = [this] { return position() != mark(); };
  const auto copy = [this] {
    if (position() != mark()) CopyToClipboard(selected());
  };
  EditActions actions;
  // Any edit since the box was made can be undone (and an undo undone).
  actions.undo = {[this] { return changed() != 0; }, [this] { undo(); }};
  actions.cut = {selects, [this, copy] {
                   copy();
                   cut();
                 }};
  actions.copy = {selects, copy};
  actions.paste = {[] { return HasSelectionOwner(Atoms().clipboard); },
                   [this] { PasteSelection(Atoms().clipboard, *this, PasteBytesUsed(capacity_)); }};
  actions.erase = {selects, [this] { cut(); }};
  actions.select_all = {[this] { return std::abs(position() - mark()) < size(); },
                        [this] { position(0, size()); }};
  return Form::MenuCommands(*this, EditCommands(std::move(actions)));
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
    commands().show_menu(*this, textfont(), textsize());
    return 1;
  }
  // A middle click pastes PRIMARY, through our receiver as the keys do.
  if (event == FL_RELEASE && Fl::event_button() == FL_MIDDLE_MOUSE) {
    Fl::event_is_click(0);
    PasteSelection(XA_PRIMARY, *this, PasteBytesUsed(capacity_));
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
  if (event == FL_PUSH)
    word_press_ = Fl::event_button() == FL_LEFT_MOUSE && Fl::event_clicks() == 1 &&
                  !Fl::event_state(FL_SHIFT);
  if (word_press_ && (event == FL_PUSH || event == FL_DRAG)) {
    select_words(event);
    return 1;
  }
  return Fl_Input::handle(event);
}

// A double click selects the word under the pointer, or the run between
// words, and a drag after it goes on by those. FLTK, told of a single
// click, puts the caret at the nearest place; the words are ours.
void EditBox::select_words(int event) {
  const int clicks = Fl::event_clicks();
  const int drags_text = Fl::dnd_text_ops();
  Fl::event_clicks(0);
  Fl::dnd_text_ops(0);  // a press in the selection would wait to drag it
  Fl_Input::handle(event);
  Fl::dnd_text_ops(drags_text);
  Fl::event_clicks(clicks);
  const WordSpan word =
      WordOrGapAt({value(), static_cast<std::size_t>(size())}, character_at_pointer());
  if (event == FL_PUSH) pressed_word_ = word;
  const auto from = static_cast<int>(std::min(word.from, pressed_word_.from));
  const auto to = static_cast<int>(std::max(word.to, pressed_word_.to));
  if (word.from < pressed_word_.from)
    position(from, to);
  else
    position(to, from);
}

// The character under the pointer: the one before the caret's place where
// the pointer lies left of it.
std::size_t EditBox::character_at_pointer() const {
  const int at = position();
  fl_font(textfont(), textsize());
  const double x = this->x() + Fl::box_dx(box()) - xscroll() + fl_width(value(), at);
  return static_cast<std::size_t>(at > 0 && Fl::event_x() < x ? at - 1 : at);
}

int EditBox::handle_key() {
  if (commands().run_key() || is_clipboard_key() || key_overfills() || handle_word_key()) return 1;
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

// Ctrl with Left or Right (or Up or Down, as everywhere in the box), with
// Shift to select, and Ctrl with BackSpace or Delete go by words as GTK's
// entry does: right to the end of the next word, else to the text's end;
// left to the start of the word before, else to the text's start. A
// selection is only ended there, or deleted.
bool EditBox::handle_word_key() {
  if ((Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) != FL_CTRL) return false;
  const int key = Fl::event_key();
  const bool moves = key == FL_Left || key == FL_Right || key == FL_Up || key == FL_Down;
  if (!moves && key != FL_BackSpace && key != FL_Delete) return false;
  const bool right = key == FL_Right || key == FL_Down || key == FL_Delete;
  const std::string_view text(value(), static_cast<std::size_t>(size()));
  const auto caret = static_cast<std::size_t>(position());
  const std::size_t edge = right ? NextWordEdge(text, caret, WordEdge::kEnd)
                                 : PreviousWordEdge(text, caret, WordEdge::kStart);
  const int step = edge != kNoWordEdge ? static_cast<int>(edge) : right ? size() : 0;
  const bool selected = position() != mark();
  if (!moves)
    selected ? cut() : cut(position(), step);
  else if (Fl::event_state(FL_SHIFT))
    position(step, mark());
  else if (selected)
    position(right ? std::max(position(), mark()) : std::min(position(), mark()));
  else
    position(step);
  return true;
}

}  // namespace pitagoras::ui
