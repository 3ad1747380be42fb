// The memo's drawing: only the rows in view, each with its selected part
// and the caret.
#include "memo.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <vector>

#include "store/line_cursor.h"
#include "ui/platform/base/colours.h"

namespace pitagoras::ui {

void Memo::draw() {
  update_layout();
  if (damage() & ~FL_DAMAGE_CHILD) {
    draw_box();
    fl_font(face_, size_);
    const int left = x() + Fl::box_dx(box());
    const int width = text_width() + 2 * kMarginX;
    const int bottom = y() + h() - Fl::box_dy(box());
    const MemoLayout text = layout();
    // Rows stay inside the box, but for the last one where only its top
    // part is in view.
    const auto draw_line = [&](std::size_t k, std::string_view line, std::size_t first, int& y) {
      const std::vector<std::size_t> starts = text.row_starts(line);
      for (std::size_t r = first; r < starts.size() && y < bottom; ++r, y += row_height_) {
        const std::size_t end = r + 1 < starts.size() ? starts[r + 1] : line.size();
        const bool cut = y + row_height_ > bottom;
        if (cut) fl_push_clip(left, y, width, bottom - y);
        draw_row(line, k, starts[r], end, y);
        if (cut) fl_pop_clip();
      }
    };
    int y = text_y();
    auto first = static_cast<std::size_t>(top_place_.row);
    if (top_place_.line < lines_.size()) {
      for (LineCursor at(lines_, top_place_.line); at.index() < lines_.size() && y < bottom;
           at.next(), first = 0)
        draw_line(at.index(), at.line(), first, y);
    }
    if (y < bottom) draw_line(text.end_line(), {}, 0, y);
    draw_child(*scroll_bar_);
  } else {
    update_child(*scroll_bar_);
  }
}

void Memo::draw_row(std::string_view line, std::size_t line_no, std::size_t start, std::size_t end,
                    int y) {
  const std::string_view row = line.substr(start, end - start);
  const int left = text_x();
  const int baseline = y + row_height_ - descent_;
  fl_color(kWindowTextColor);
  draw_runs(row, baseline);

  const auto [x0, x1] = selected_part(line, line_no, start, end);
  if (x1 > x0) {
    fl_push_clip(left + x0, y, x1 - x0, row_height_);
    fl_color(selection_color());
    fl_rectf(left + x0, y, x1 - x0, row_height_);
    fl_color(kSelectionTextColor);
    draw_runs(row, baseline);
    fl_pop_clip();
  }

  const Position caret = selection_.caret();
  if (Fl::focus() == this && caret.line == line_no && caret.offset >= start &&
      (caret.offset < end || (caret.offset == end && end == line.size()))) {
    const int x = left + XOfOffset(row, caret.offset - start, metrics_);
    fl_color(kWindowTextColor);
    fl_yxline(x, y, y + row_height_ - 1);
  }
}

// The runs between TABs, each drawn at its place.
void Memo::draw_runs(std::string_view row, int baseline) const {
  const int left = text_x();
  std::size_t run = 0;
  int run_x = 0;
  const auto draw_run = [&](std::size_t end) {
    if (end > run) fl_draw(row.data() + run, static_cast<int>(end - run), left + run_x, baseline);
  };
  WalkRow(row, metrics_, [&](std::size_t i, int, int right) {
    if (row[i] == '\t') {
      draw_run(i);
      run = i + 1;
      run_x = right;
    }
    return true;
  });
  draw_run(row.size());
}

// The selected part of a row, from the text's left edge: from its first
// selected offset to its last, and a space on at the line's end when the
// selection goes on past it. Empty where nothing of the row is selected.
std::pair<int, int> Memo::selected_part(std::string_view line, std::size_t line_no,
                                        std::size_t start, std::size_t end) const {
  const std::string_view row = line.substr(start, end - start);
  const Position from = selection_.from();
  const Position to = selection_.to();
  const Position row_start{line_no, start};
  const Position row_end{line_no, end};
  const bool row_ends_line = end == line.size();
  if (from == to || row_end < from || to <= row_start || (from == row_end && !row_ends_line))
    return {0, 0};
  const int x0 = from > row_start ? XOfOffset(row, from.offset - start, metrics_) : 0;
  int x1 = to < row_end ? XOfOffset(row, to.offset - start, metrics_)
                        : XOfOffset(row, row.size(), metrics_);
  if (to > row_end && row_ends_line) x1 += metrics_.advance[' '];
  return {x0, x1};
}

}  // namespace pitagoras::ui
