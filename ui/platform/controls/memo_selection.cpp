#include "memo_selection.h"

#include <FL/Enumerations.H>

#include <cstdint>

#include "ui/platform/text/word_boundaries.h"

namespace pitagoras::ui {

void MemoSelection::select(MemoPosition anchor, MemoPosition caret) {
  anchor_ = anchor;
  caret_ = caret;
}

void MemoSelection::place(MemoPosition to, bool extend) {
  caret_ = to;
  if (!extend) anchor_ = to;
}

void MemoSelection::select_all(std::size_t end_line) {
  forget_goal();
  anchor_ = {0, 0};
  caret_ = {end_line, 0};
}

void MemoSelection::press(int key, bool shift, bool ctrl, const MemoLayout& text, int page_rows) {
  switch (key) {
    case FL_Up:
    case FL_Down:
    case FL_Page_Up:
    case FL_Page_Down:
      place(vertically(key, text, page_rows), shift);
      return;
    default:
      forget_goal();
      place(across(key, ctrl, shift, text), shift);
  }
}

// Left and Right step over one character (a line end counts as one), or
// end a selection at its start or end; with Ctrl they go by words. Home and
// End go to the ends of the row, or with Ctrl of the text.
MemoPosition MemoSelection::across(int key, bool ctrl, bool extend, const MemoLayout& text) const {
  if (ctrl && (key == FL_Left || key == FL_Right)) return word_across(key, extend, text);
  switch (key) {
    case FL_Left:
      if (!empty() && !extend) return from();
      if (caret_.offset > 0) return {caret_.line, caret_.offset - 1};
      if (caret_.line > 0) return {caret_.line - 1, text.line(caret_.line - 1).size()};
      return caret_;
    case FL_Right:
      if (!empty() && !extend) return to();
      if (caret_.offset < text.line(caret_.line).size()) return {caret_.line, caret_.offset + 1};
      if (caret_.line < text.end_line()) return {caret_.line + 1, 0};
      return caret_;
    default:
      if (ctrl) return key == FL_Home ? MemoPosition{0, 0} : MemoPosition{text.end_line(), 0};
      return text.position_at(text.row_of(caret_), key == FL_Home ? 0 : 1 << 30);
  }
}

// As GTK's text view: from the caret, or else from the selection's end it
// goes towards.
MemoPosition MemoSelection::word_across(int key, bool extend, const MemoLayout& text) const {
  const MemoPosition start = extend ? caret_ : key == FL_Right ? to() : from();
  const LineText lines = [&text](std::size_t k) { return text.line(k); };
  const LinePlace end = key == FL_Right
                            ? WordStepRight(lines, text.end_line(), {start.line, start.offset})
                            : WordStepLeft(lines, {start.line, start.offset});
  return {end.line, end.offset};
}

// Up and Down go one row, Page Up and Page Down `page_rows`, keeping to the
// x remembered from where they began.
MemoPosition MemoSelection::vertically(int key, const MemoLayout& text, int page_rows) {
  const std::uint64_t row = text.row_of(caret_);
  const int goal = remembered_x(row, text);
  const bool page = key == FL_Page_Up || key == FL_Page_Down;
  const std::int64_t step = page ? page_rows : 1;
  const std::int64_t sign = key == FL_Up || key == FL_Page_Up ? -1 : 1;
  const std::int64_t target =
      std::clamp<std::int64_t>(static_cast<std::int64_t>(row) + sign * step, 0,
                               static_cast<std::int64_t>(text.total_rows()) - 1);
  return text.position_at(static_cast<std::uint64_t>(target), goal);
}

// The x the caret keeps while it moves up and down: taken from its place in
// `row` at the first such move, forgotten at any other.
int MemoSelection::remembered_x(std::uint64_t row, const MemoLayout& text) {
  if (goal_x_ < 0) {
    const MemoPosition start = text.position_at(row, 0);
    goal_x_ = XOfOffset(text.line(caret_.line).substr(start.offset), caret_.offset - start.offset,
                        text.metrics);
  }
  return goal_x_;
}

}  // namespace pitagoras::ui
