#include "memo.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <memory>
#include <vector>

#include "edit_menu.h"
#include "store/line_cursor.h"
#include "ui/platform/base/colours.h"
#include "ui/platform/text/word_boundaries.h"
#include "ui/platform/x11/selection_owner.h"

namespace pitagoras::ui {
namespace {

// Tab stops lie 48 pixels apart at size 11 (eight average characters).
constexpr int kTabAtSize11 = 48;
constexpr int kWheelRows = 3;
constexpr double kDragScrollSeconds = 0.05;

}  // namespace

Memo::Memo(int x, int y, int w, int h, const ResultList& lines)
    : Fl_Group(x, y, w, h), lines_(lines) {
  box(FL_DOWN_BOX);
  color(FL_BACKGROUND2_COLOR);
  selection_color(FL_SELECTION_COLOR);
  scroll_bar_ = new Fl_Scrollbar(0, 0, 1, 1);
  scroll_bar_->linesize(1);
  scroll_bar_->clear_visible_focus();
  scroll_bar_->callback(scroll_bar_moved, this);
  end();
  resize(x, y, w, h);
}

void Memo::text_font(Fl_Font face, int size) {
  face_ = face;
  size_ = size;
  measured_ = false;
  wrapped_at_ = -1;
  redraw();
}

int Memo::text_x() const { return x() + Fl::box_dx(box()) + kMarginX; }
int Memo::text_y() const { return y() + Fl::box_dy(box()) + kMarginY; }

int Memo::text_width() const {
  return w() - Fl::box_dw(box()) - Fl::scrollbar_size() - 2 * kMarginX;
}

int Memo::text_height() const { return h() - Fl::box_dh(box()) - 2 * kMarginY; }

void Memo::measure_font() {
  fl_open_display();
  fl_font(face_, size_);
  for (unsigned c = 0; c < 256; ++c) metrics_.advance[c] = static_cast<int>(fl_width(c) + 0.5);
  for (char digit = '1'; digit <= '9'; ++digit)
    metrics_.advance[static_cast<unsigned char>(digit)] = metrics_.advance['0'];
  metrics_.tab = std::max(1, (2 * kTabAtSize11 * size_ + 11) / 22);
  row_height_ = std::max(1, fl_height());
  descent_ = fl_descent();
  measured_ = true;
}

int Memo::rows_of(std::string_view line) const { return RowCount(line, metrics_, wrapped_at_); }

// Brings the font measures and the row counts up to date, keeping the line
// at the top of the view there.
void Memo::update_layout() {
  if (rows_.lines() != lines_.size()) {
    reset_view();
    return;
  }
  const bool rewrap = !measured_ || wrapped_at_ != text_width();
  if (!rewrap) return;
  const RowIndex::Place top = wrapped_at_ < 0 ? RowIndex::Place{0, 0} : top_place_;
  if (!measured_) measure_font();
  wrapped_at_ = text_width();
  rows_.wrap([this](std::string_view line) { return rows_of(line); });
  const std::uint64_t first = rows_.first_row(top.line);
  const std::uint64_t last = row_of({top.line, layout().line(top.line).size()});
  top_row_ = std::min(first + static_cast<std::uint64_t>(top.row), last);
  scroll_to(static_cast<std::int64_t>(top_row_));
}

std::uint64_t Memo::total_rows() {
  update_layout();
  return layout().total_rows();
}

int Memo::rows_in_view() {
  if (!measured_) measure_font();
  return std::max(1, text_height() / row_height_);
}

int Memo::tab_width() {
  if (!measured_) measure_font();
  return metrics_.tab;
}

std::uint64_t Memo::row_of(Position at) {
  update_layout();
  return layout().row_of(at);
}

Memo::Position Memo::position_at(std::uint64_t row, int x) {
  update_layout();
  return layout().position_at(row, x);
}

void Memo::reset_view() {
  rows_.scan(lines_);
  if (!measured_) measure_font();
  wrapped_at_ = text_width();
  rows_.wrap([this](std::string_view line) { return rows_of(line); });
  selection_.place({layout().end_line(), 0}, false);
  sync_primary();
  selection_.forget_goal();
  top_row_ = 0;
  scroll_to(static_cast<std::int64_t>(rows_.total_rows() + 1) - rows_in_view());
  redraw();
}

void Memo::scroll_to(std::int64_t row) {
  const auto total = static_cast<std::int64_t>(rows_.total_rows() + 1);
  const std::int64_t last_top = std::max<std::int64_t>(0, total - rows_in_view());
  const auto top = static_cast<std::uint64_t>(std::clamp<std::int64_t>(row, 0, last_top));
  if (top != top_row_) redraw();
  top_row_ = top;
  top_place_ = layout().place_of_row(top);
  sync_scroll_bar();
}

void Memo::sync_scroll_bar() {
  const int total = static_cast<int>(rows_.total_rows() + 1);
  scroll_bar_->value(static_cast<int>(top_row_), rows_in_view(), 0, total);
}

void Memo::scroll_bar_moved(Fl_Widget* bar, void* memo) {
  static_cast<Memo*>(memo)->scroll_to(static_cast<Fl_Scrollbar*>(bar)->value());
}

void Memo::select(Position anchor, Position caret) {
  selection_.select(anchor, caret);
  sync_primary();
  redraw();
}

void Memo::move_caret(Position to, bool extend) {
  selection_.place(to, extend);
  caret_moved();
}

void Memo::caret_moved() {
  sync_primary();
  scroll_caret_into_view();
  redraw();
}

void Memo::scroll_caret_into_view() {
  const std::uint64_t row = row_of(selection_.caret());
  const auto view = static_cast<std::uint64_t>(rows_in_view());
  if (row < top_row_)
    scroll_to(static_cast<std::int64_t>(row));
  else if (row >= top_row_ + view)
    scroll_to(static_cast<std::int64_t>(row + 1 - view));
}

ResultList::Place Memo::text_place(Position at) const {
  ResultList::Place place = lines_.line_start(at.line);
  if (at.line < lines_.size()) place.offset += at.offset;
  return place;
}

SharedText Memo::shared_selection() const {
  SharedText text;
  // The list changed under a view not yet taken anew: nothing is selected.
  if (selection_.empty() || rows_.lines() != lines_.size()) return text;
  const ResultList::Place from = text_place(selection_.from());
  const ResultList::Place to = text_place(selection_.to());
  for (std::size_t i = from.piece; i <= to.piece; ++i) {
    const std::size_t begin = i == from.piece ? from.offset : 0;
    const std::size_t end = i == to.piece ? to.offset : lines_.piece(i).size();
    const std::shared_ptr<const char> piece = lines_.shared_piece(i);
    text.append({piece, piece.get() + begin}, end - begin);
  }
  return text;
}

std::string Memo::selected_text() const { return shared_selection().str(); }

void Memo::copy_selection() const {
  if (SharedText text = shared_selection(); !text.empty()) CopyToClipboard(std::move(text));
}

// A selection makes the memo the owner of PRIMARY; its text is read from
// the list only when some program asks for it.
void Memo::sync_primary() {
  if (!selection_.empty())
    OwnPrimary(this, [this] { return shared_selection(); });
  else
    ReleasePrimary(this);
}

void Memo::resize(int x, int y, int w, int h) {
  Fl_Widget::resize(x, y, w, h);
  const int bar = Fl::scrollbar_size();
  scroll_bar_->resize(x + w - Fl::box_dx(box()) - bar, y + Fl::box_dy(box()), bar,
                      h - Fl::box_dh(box()));
  if (wrapped_at_ < 0) return;
  update_layout();
  scroll_to(static_cast<std::int64_t>(top_row_));
}

Memo::~Memo() {
  Fl::remove_timeout(drag_scroll, this);
  ReleasePrimary(this);
}

void Memo::show_context_menu() {
  EditAbilities can;
  can.copy = !selection_.empty();
  const Position start{0, 0}, end{layout().end_line(), 0};
  can.select_all = selection_.from() != start || selection_.to() != end;
  ShowEditMenu(*this, can, face_, size_);
}

int Memo::handle(int event) {
  update_layout();
  if (AsksForContextMenu(event) && !(event == FL_PUSH && Fl::event_inside(scroll_bar_))) {
    if (Fl::focus() != this) Fl::focus(this);
    show_context_menu();
    return 1;
  }
  switch (event) {
    case FL_FOCUS:
    case FL_UNFOCUS:
      redraw();
      return 1;
    case FL_KEYBOARD:
      return handle_key() ? 1 : 0;
    default:
      return handle_mouse(event);
  }
}

// Key dispatch: what each key does; the caret's arithmetic is in
// MemoSelection.
bool Memo::handle_key() {
  const int key = Fl::event_key();
  const bool shift = Fl::event_state(FL_SHIFT) != 0;
  const bool ctrl = Fl::event_state(FL_CTRL) != 0;
  if (Fl::event_state(FL_ALT | FL_META)) return false;
  if (ctrl && key == 'a') {
    select_all();
    return true;
  }
  if (ctrl && (key == 'c' || key == FL_Insert)) {
    copy_selection();
    return true;
  }
  // The page keys go a view less one row, and scroll as far.
  const int page = std::max(1, rows_in_view() - 1);
  switch (key) {
    case FL_Page_Up:
    case FL_Page_Down:
      scroll_to(static_cast<std::int64_t>(top_row_) + (key == FL_Page_Up ? -page : page));
      [[fallthrough]];
    case FL_Up:
    case FL_Down:
    case FL_Left:
    case FL_Right:
    case FL_Home:
    case FL_End:
      selection_.press(key, shift, ctrl, layout(), page);
      caret_moved();
      return true;
    case FL_Tab:
    case FL_Escape:
      selection_.forget_goal();
      return false;
    default:
      selection_.forget_goal();
      // Typed characters change nothing, and go nowhere else either.
      return !ctrl && Fl::event_length() > 0;
  }
}

void Memo::select_all() {
  selection_.select_all(layout().end_line());
  sync_primary();
  redraw();
}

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
