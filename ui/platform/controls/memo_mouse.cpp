// The mouse in the memo: the place in the text under a point, clicks and
// drags that select, and the wheel.
#include "memo.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <vector>

#include "ui/platform/text/word_boundaries.h"

namespace pitagoras::ui {
namespace {

constexpr int kWheelRows = 3;
constexpr double kDragScrollSeconds = 0.05;

}  // namespace

int Memo::drag_direction() const {
  const int dy = Fl::event_y() - text_y();
  if (dy < 0) return -1;
  return dy >= text_height() / row_height_ * row_height_ ? 1 : 0;
}

// While a selection is dragged above or below the text, the view scrolls
// towards the mouse a row at a time.
void Memo::drag_scroll(void* memo) {
  auto& self = *static_cast<Memo*>(memo);
  const int direction = self.drag_direction();
  if (direction == 0 || Fl::pushed() != &self) return;
  self.scroll_to(static_cast<std::int64_t>(self.top_row_) + direction);
  self.drag_to(Fl::event_x(), Fl::event_y());
  Fl::repeat_timeout(kDragScrollSeconds, drag_scroll, memo);
}

// A click puts the caret under the mouse, or with Shift moves it there and
// keeps the anchor. A double or triple click selects a word or a line with
// the caret at its start, and a drag that follows goes on by words or by
// lines, as in GTK; a Shift+click after it keeps all of it.
void Memo::press() {
  selection_.forget_goal();
  const Position at = position_at_point(Fl::event_x(), Fl::event_y());
  const bool extend = Fl::event_state(FL_SHIFT) != 0;
  const int clicks = extend ? 0 : Fl::event_clicks();
  drag_unit_ = clicks == 0 ? Unit::kCharacter : clicks == 1 ? Unit::kWord : Unit::kLine;
  if (drag_unit_ != Unit::kCharacter) {
    pressed_ = span_at(character_at_point(Fl::event_x(), Fl::event_y()), drag_unit_);
    select(pressed_.to, pressed_.from);
    return;
  }
  const bool clicked_selection =
      selection_.anchor() == pressed_.to && selection_.caret() == pressed_.from;
  if (extend && clicked_selection && at > pressed_.from)
    selection_.select(pressed_.from, selection_.caret());
  move_caret(at, extend);
}

// The selection from the press to a point, by the unit the press selected.
// The view stays: what a drag selects is under the mouse, and drag_scroll
// moves the view when the mouse leaves the text.
void Memo::drag_to(int x, int y) {
  if (drag_unit_ == Unit::kCharacter) {
    move_caret(position_at_point(x, y), true);
    return;
  }
  const Span span = span_at(character_at_point(x, y), drag_unit_);
  if (span.from < pressed_.from)
    select(pressed_.to, span.from);
  else if (span.to > pressed_.to)
    select(pressed_.from, span.to);
  else
    select(pressed_.to, pressed_.from);
}

Memo::Position Memo::position_at_point(int x, int y) {
  update_layout();
  const int dy = y - text_y();
  const std::int64_t row = static_cast<std::int64_t>(top_row_) + (dy < 0 ? -1 : dy / row_height_);
  return position_at(static_cast<std::uint64_t>(std::max<std::int64_t>(0, row)), x - text_x());
}

// The character under a point: the one before the nearest place, where the
// point lies left of that place in its row.
Memo::Position Memo::character_at_point(int x, int y) {
  Position at = position_at_point(x, y);
  if (at.offset == 0) return at;
  const Rect place = character_box(at);
  const Rect before = character_box({at.line, at.offset - 1});
  if (x < place.left && before.top == place.top) --at.offset;
  return at;
}

Rect Memo::character_box(Position at) {
  const std::uint64_t row = row_of(at);
  const MemoLayout text = layout();
  const std::string_view line = text.line(at.line);
  const std::vector<std::size_t> starts = text.row_starts(line);
  const std::size_t start = *(std::upper_bound(starts.begin(), starts.end(), at.offset) - 1);
  const std::string_view row_text = line.substr(start);
  const int left = XOfOffset(row_text, at.offset - start, metrics_);
  const int right = at.offset < line.size() ? Advance(left, line[at.offset], metrics_) : left;
  const std::int64_t top =
      static_cast<std::int64_t>(text_y()) +
      (static_cast<std::int64_t>(row) - static_cast<std::int64_t>(top_row_)) * row_height_;
  constexpr std::int64_t kFar = std::int64_t{1} << 30;
  return {text_x() + left, static_cast<int>(std::clamp(top, -kFar, kFar)), right - left,
          row_height_};
}

// A double click selects the word at a character, or the run between words
// (see WordOrGapAt), a triple click the character's whole line (without its
// line end).
Memo::Span Memo::span_at(Position at, Unit unit) const {
  const std::string_view line = layout().line(at.line);
  if (unit == Unit::kLine) return {{at.line, 0}, {at.line, line.size()}};
  const WordSpan word = WordOrGapAt(line, at.offset);
  return {{at.line, word.from}, {at.line, word.to}};
}

int Memo::handle_mouse(int event) {
  switch (event) {
    case FL_PUSH:
      if (Fl::event_inside(scroll_bar_)) return Fl_Group::handle(event);
      if (Fl::focus() != this) Fl::focus(this);
      press();
      return 1;
    case FL_DRAG:
      if (Fl::pushed() != this) return Fl_Group::handle(event);
      drag_to(Fl::event_x(), Fl::event_y());
      if (drag_direction() != 0 && !Fl::has_timeout(drag_scroll, this))
        Fl::add_timeout(kDragScrollSeconds, drag_scroll, this);
      return 1;
    case FL_RELEASE:
      Fl::remove_timeout(drag_scroll, this);
      return Fl::pushed() == this ? 1 : Fl_Group::handle(event);
    case FL_ENTER:
    case FL_MOVE:
      if (Fl_Window* shown_in = window())
        shown_in->cursor(Fl::event_inside(scroll_bar_) ? FL_CURSOR_DEFAULT : FL_CURSOR_INSERT);
      return 1;
    case FL_LEAVE:
      if (Fl_Window* shown_in = window()) shown_in->cursor(FL_CURSOR_DEFAULT);
      return 1;
    case FL_MOUSEWHEEL:
      scroll_to(static_cast<std::int64_t>(top_row_) + kWheelRows * Fl::event_dy());
      return 1;
    default:
      return Fl_Group::handle(event);
  }
}

}  // namespace pitagoras::ui
