// A single-line edit box. It keeps exactly what is typed or pasted: a paste
// is cut at its first NUL, CR or LF, but trailing spaces stay; bytes that
// are not UTF-8 become U+FFFD. The box holds at most its capacity in bytes
// (kBoxCapacity unless given), typed or pasted. The clipboard is received by our own code, so a
// paste of any size is read only as far as the box can use it. The arrow keys only move the caret
// (Up as Left, Down as Right); they never move the focus away. Ctrl with the arrows, BackSpace or
// Delete goes by words as GTK's entry does, and a double click selects a word (word_boundaries.h).
// A right-click, Shift+F10 or the Menu key opens the edit menu. Selected
// text is the primary selection.
#pragma once

#include <FL/Fl_Input.H>

#include <cstddef>
#include <string_view>

#include "command_table.h"
#include "store/shared_text.h"
#include "ui/platform/base/metrics.h"
#include "ui/platform/text/word_boundaries.h"

namespace pitagoras::ui {

inline constexpr std::size_t kBoxCapacity = std::size_t{64} << 20;

class EditBox : public Fl_Input {
 public:
  EditBox(const Metrics& metrics, Rect designed, std::size_t capacity = kBoxCapacity);
  ~EditBox() override;

  // Replaces the text from..to by what a paste of `text` inserts (see
  // PasteText); the caret goes after it. With nothing to insert, from..to
  // is deleted all the same.
  void put_text(int from, int to, std::string_view text);

  // Pastes `text` over the selection; a paste with nothing to insert leaves
  // the box as it was.
  void paste(std::string_view text);

  int handle(int event) override;

 private:
  int handle_input(int event);
  int handle_key();
  bool handle_word_key();
  void select_words(int event);
  std::size_t character_at_pointer() const;
  // Fl_Input's own keys for the clipboard would let FLTK receive the text,
  // or serve it, in one request that no server takes beyond 16 MiB: they
  // only ever reach the box's commands.
  static bool is_clipboard_key();
  CommandTable commands();
  SharedText selected() const;
  std::size_t room(int from, int to) const;
  bool key_overfills() const;
  void sync_primary();

  std::size_t capacity_;
  bool word_press_ = false;  // the last press was the second of a double click
  WordSpan pressed_word_{0, 0};
};

}  // namespace pitagoras::ui
