// Where the memo's caret and the other end of its selection (the anchor)
// stand, and how the keys move them, as in GTK's text view: Left and Right
// by characters, with Ctrl by words; Up and Down by rows and the page keys
// by a view, all three keeping to the x where they began; Home and End to
// the ends of the row, with Ctrl of the text. Shift keeps the anchor. The
// rows come from a MemoLayout, so no window is needed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "memo_layout.h"

namespace pitagoras::ui {

class MemoSelection {
 public:
  MemoPosition caret() const { return caret_; }
  MemoPosition anchor() const { return anchor_; }
  // The ends in the text's order.
  MemoPosition from() const { return std::min(anchor_, caret_); }
  MemoPosition to() const { return std::max(anchor_, caret_); }
  bool empty() const { return anchor_ == caret_; }

  // Sets both ends; the x kept by Up and Down stays.
  void select(MemoPosition anchor, MemoPosition caret);
  // Puts the caret at `to`, and the anchor with it unless `extend`.
  void place(MemoPosition to, bool extend);
  // From the text's start to the empty last line `end_line`.
  void select_all(std::size_t end_line);
  // Any key or click but Up, Down and the page keys forgets the x they keep.
  void forget_goal() { goal_x_ = -1; }

  // What FL_Left, FL_Right, FL_Home, FL_End, FL_Up, FL_Down, FL_Page_Up
  // and FL_Page_Down do; a page key goes `page_rows` rows.
  void press(int key, bool shift, bool ctrl, const MemoLayout& text, int page_rows);

 private:
  MemoPosition across(int key, bool ctrl, bool extend, const MemoLayout& text) const;
  MemoPosition word_across(int key, bool extend, const MemoLayout& text) const;
  MemoPosition vertically(int key, const MemoLayout& text, int page_rows);
  int remembered_x(std::uint64_t row, const MemoLayout& text);

  MemoPosition caret_;
  MemoPosition anchor_;
  int goal_x_ = -1;  // x kept while the caret moves up and down
};

}  // namespace pitagoras::ui
