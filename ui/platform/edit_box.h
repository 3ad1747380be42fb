// A single-line edit box. It keeps exactly what is typed or pasted: a paste
// is cut at its first NUL, CR or LF, but trailing spaces stay. The clipboard
// is received by our own code, so a paste may be of any size. The arrow
// keys only move the caret (Up as Left, Down as Right); they never move the
// focus away. A right-click, Shift+F10 or the Menu key opens the edit menu.
// Selected text is the primary selection.
#pragma once

#include <FL/Fl_Input.H>

#include <string_view>

#include "metrics.h"

namespace pitagoras::ui {

class EditBox : public Fl_Input {
 public:
  EditBox(const Metrics& metrics, Rect designed);
  ~EditBox() override;

  // Replaces the text from..to by text up to its first NUL, CR or LF, as a
  // paste does; the caret goes after it.
  void put_text(int from, int to, std::string_view text);

  int handle(int event) override;

 private:
  int handle_input(int event);
  void show_context_menu();
  void sync_primary();
};

}  // namespace pitagoras::ui
