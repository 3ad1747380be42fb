// A read-only multi-line text box that shows a ResultList without copying
// it: only the lines in view are laid out and drawn, so a listing of tens of
// millions of lines scrolls as fast as a short one. Lines wrap at the box's
// width; TAB moves to the next tab stop; a vertical scroll bar reaches every
// line. The text can be selected (mouse, Shift+arrows, Ctrl+A) and copied
// (Ctrl+C) but not changed.
#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl_Group.H>

#include "result_list.h"

namespace pitagoras::ui {

class Memo : public Fl_Group {
 public:
  // `lines` must outlive the box; the box only reads it.
  Memo(int x, int y, int w, int h, const ResultList& lines);

  // The text's font; tab stops and line height follow it.
  void text_font(Fl_Font face, int size);

  // Takes the list as it now is (call after it changed, before the box is
  // shown again): nothing selected, the caret at the start of the empty line
  // below the last line, and that line at the bottom of the view (or all the
  // text in view when it fits).
  void reset_view();

  int handle(int event) override;
  void draw() override;
  void resize(int x, int y, int w, int h) override;
};

}  // namespace pitagoras::ui
