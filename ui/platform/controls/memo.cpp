#include "memo.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <memory>

#include "edit_commands.h"
#include "form.h"
#include "store/line_cursor.h"
#include "ui/platform/base/colours.h"
#include "ui/platform/text/word_boundaries.h"
#include "ui/platform/x11/selection_owner.h"

namespace pitagoras::ui {
namespace {

constexpr int kMarginX = 2;  // between the frame and the text, both sides
constexpr int kMarginY = 1;
constexpr int kWheelRows = 3;
constexpr double kDragScrollSeconds = 0.05;
// Tab stops lie 48 pixels apart at size 11 (eight average characters).
constexpr int kTabAtSize11 = 48;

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

std::vector<std::size_t> Memo::row_starts(std::string_view line) const {
  return RowStarts(line, metrics_, wrapped_at_);
}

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
  const std::uint64_t last = row_of({top.line, line_text(top.line).size()});
  top_row_ = std::min(first + static_cast<std::uint64_t>(top.row), last);
  scroll_to(static_cast<std::int64_t>(top_row_));
}

std::string_view Memo::line_text(std::size_t k) const {
  return k < lines_.size() ? lines_.line(k) : std::string_view{};
}

std::uint64_t Memo::total_rows() {
  update_layout();
  return rows_.total_rows() + 1;
}

int Memo::rows_in_view() {
  if (!measured_) measure_font();
  return std::max(1, text_height() / row_height_);
}

int Memo::tab_width() {
  if (!measured_) measure_font();
  return metrics_.tab;
}

RowIndex::Place Memo::place_of_row(std::uint64_t row) const {
  if (row >= rows_.total_rows()) return {text_end_line(), 0};
  return rows_.locate(row);
}

std::uint64_t Memo::row_of(Position at) {
  update_layout();
  const std::string_view line = line_text(at.line);
  const std::vector<std::size_t> starts = row_starts(line);
  const auto row = std::upper_bound(starts.begin(), starts.end(), at.offset) - starts.begin() - 1;
  return rows_.first_row(at.line) + static_cast<std::uint64_t>(row);
}

Memo::Position Memo::position_at(std::uint64_t row, int x) {
  update_layout();
  const RowIndex::Place place = place_of_row(std::min(row, total_rows() - 1));
  const std::string_view line = line_text(place.line);
  const std::vector<std::size_t> starts = row_starts(line);
  const std::size_t start = starts[static_cast<std::size_t>(place.row)];
  const bool last = static_cast<std::size_t>(place.row) + 1 == starts.size();
  std::size_t end = last ? line.size() : starts[static_cast<std::size_t>(place.row) + 1];
  // The caret cannot stand after the last character of a wrapped row: that
  // place is the start of the next row.
  if (!last && end > start) --end;
  const std::string_view row_text = line.substr(start, end - start);
  return {place.line, start + OffsetAtX(row_text, x, metrics_)};
}

void Memo::reset_view() {
  rows_.scan(lines_);
  if (!measured_) measure_font();
  wrapped_at_ = text_width();
  rows_.wrap([this](std::string_view line) { return rows_of(line); });
  caret_ = anchor_ = {text_end_line(), 0};
  sync_primary();
  goal_x_ = -1;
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
  top_place_ = place_of_row(top);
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
  anchor_ = anchor;
  caret_ = caret;
  sync_primary();
  redraw();
}

// A double click selects the word at a character, or the run between words
// (see WordOrGapAt), a triple click the character's whole line (without its
// line end).
Memo::Span Memo::span_at(Position at, Unit unit) const {
  const std::string_view line = line_text(at.line);
  if (unit == Unit::kLine) return {{at.line, 0}, {at.line, line.size()}};
  const WordSpan word = WordOrGapAt(line, at.offset);
  return {{at.line, word.from}, {at.line, word.to}};
}

void Memo::move_caret(Position to, bool extend) {
  caret_ = to;
  if (!extend) anchor_ = to;
  sync_primary();
  scroll_caret_into_view();
  redraw();
}

void Memo::scroll_caret_into_view() {
  const std::uint64_t row = row_of(caret_);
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
  if (anchor_ == caret_ || rows_.lines() != lines_.size()) return text;
  const ResultList::Place from = text_place(std::min(anchor_, caret_));
  const ResultList::Place to = text_place(std::max(anchor_, caret_));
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
  if (anchor_ != caret_)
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
  goal_x_ = -1;
  const Position at = position_at_point(Fl::event_x(), Fl::event_y());
  const bool extend = Fl::event_state(FL_SHIFT) != 0;
  const int clicks = extend ? 0 : Fl::event_clicks();
  drag_unit_ = clicks == 0 ? Unit::kCharacter : clicks == 1 ? Unit::kWord : Unit::kLine;
  if (drag_unit_ != Unit::kCharacter) {
    pressed_ = span_at(character_at_point(Fl::event_x(), Fl::event_y()), drag_unit_);
    select(pressed_.to, pressed_.from);
    return;
  }
  const bool clicked_selection = anchor_ == pressed_.to && caret_ == pressed_.from;
  if (extend && clicked_selection && at > pressed_.from) anchor_ = pressed_.from;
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
  const std::string_view line = line_text(at.line);
  const std::vector<std::size_t> starts = row_starts(line);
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

CommandTable Memo::commands() {
  const Position start{0, 0}, end{text_end_line(), 0};
  EditActions actions;
  actions.copy = {[this] { return anchor_ != caret_; }, [this] { copy_selection(); }};
  actions.select_all = {[this, start, end] {
                          return std::min(anchor_, caret_) != start ||
                                 std::max(anchor_, caret_) != end;
                        },
                        [this] { select_all(); }};
  return Form::MenuCommands(*this, EditCommands(std::move(actions)));
}

void Memo::show_context_menu() { commands().show_menu(*this, face_, size_); }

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

// Key dispatch: what each key does; the caret's arithmetic is below.
bool Memo::handle_key() {
  const int key = Fl::event_key();
  const bool shift = Fl::event_state(FL_SHIFT) != 0;
  const bool ctrl = Fl::event_state(FL_CTRL) != 0;
  if (Fl::event_state(FL_ALT | FL_META)) return false;
  if (commands().run_key()) return true;
  switch (key) {
    case FL_Up:
    case FL_Down:
    case FL_Page_Up:
    case FL_Page_Down:
      move_caret_vertically(key, shift);
      return true;
    default:
      break;
  }
  goal_x_ = -1;
  switch (key) {
    case FL_Left:
    case FL_Right:
    case FL_Home:
    case FL_End:
      move_caret(caret_across(key, ctrl, shift), shift);
      return true;
    case FL_Tab:
    case FL_Escape:
      return false;
    default:
      // Typed characters change nothing, and go nowhere else either.
      return !ctrl && Fl::event_length() > 0;
  }
}

void Memo::select_all() {
  goal_x_ = -1;
  anchor_ = {0, 0};
  caret_ = {text_end_line(), 0};
  sync_primary();
  redraw();
}

// Left and Right step over one character (a line end counts as one), or
// end a selection at its start or end; with Ctrl they go by words. Home and
// End go to the ends of the row, or with Ctrl of the text.
Memo::Position Memo::caret_across(int key, bool ctrl, bool extend) {
  const bool selected = anchor_ != caret_;
  if (ctrl && (key == FL_Left || key == FL_Right)) return word_across(key, extend);
  switch (key) {
    case FL_Left:
      if (selected && !extend) return std::min(anchor_, caret_);
      if (caret_.offset > 0) return {caret_.line, caret_.offset - 1};
      if (caret_.line > 0) return {caret_.line - 1, line_text(caret_.line - 1).size()};
      return caret_;
    case FL_Right:
      if (selected && !extend) return std::max(anchor_, caret_);
      if (caret_.offset < line_text(caret_.line).size()) return {caret_.line, caret_.offset + 1};
      if (caret_.line < text_end_line()) return {caret_.line + 1, 0};
      return caret_;
    default:
      if (ctrl) return key == FL_Home ? Position{0, 0} : Position{text_end_line(), 0};
      return position_at(row_of(caret_), key == FL_Home ? 0 : 1 << 30);
  }
}

// As GTK's text view: from the caret, or else from the selection's end it
// goes towards.
Memo::Position Memo::word_across(int key, bool extend) const {
  const Position from = extend            ? caret_
                        : key == FL_Right ? std::max(anchor_, caret_)
                                          : std::min(anchor_, caret_);
  const LineText lines = [this](std::size_t k) { return line_text(k); };
  const LinePlace to = key == FL_Right
                           ? WordStepRight(lines, text_end_line(), {from.line, from.offset})
                           : WordStepLeft(lines, {from.line, from.offset});
  return {to.line, to.offset};
}

// Up and Down go one row, Page Up and Page Down a view less one row (and
// scroll as far), keeping to the column remembered from where they began.
void Memo::move_caret_vertically(int key, bool extend) {
  const std::uint64_t row = row_of(caret_);
  const int goal = remembered_x(row);
  const bool page = key == FL_Page_Up || key == FL_Page_Down;
  const std::int64_t step = page ? std::max(1, rows_in_view() - 1) : 1;
  const std::int64_t sign = key == FL_Up || key == FL_Page_Up ? -1 : 1;
  if (page) scroll_to(static_cast<std::int64_t>(top_row_) + sign * step);
  const std::int64_t target = std::clamp<std::int64_t>(
      static_cast<std::int64_t>(row) + sign * step, 0, static_cast<std::int64_t>(total_rows()) - 1);
  move_caret(position_at(static_cast<std::uint64_t>(target), goal), extend);
}

// The x the caret keeps while it moves up and down: taken from its place in
// `row` at the first such move, forgotten at any other.
int Memo::remembered_x(std::uint64_t row) {
  if (goal_x_ < 0) {
    const Position start = position_at(row, 0);
    goal_x_ = XOfOffset(line_text(caret_.line).substr(start.offset), caret_.offset - start.offset,
                        metrics_);
  }
  return goal_x_;
}

void Memo::draw() {
  update_layout();
  if (damage() & ~FL_DAMAGE_CHILD) {
    draw_box();
    fl_font(face_, size_);
    const int left = x() + Fl::box_dx(box());
    const int width = text_width() + 2 * kMarginX;
    const int bottom = y() + h() - Fl::box_dy(box());
    // Rows stay inside the box, but for the last one where only its top
    // part is in view.
    const auto draw_line = [&](std::size_t k, std::string_view line, std::size_t first, int& y) {
      const std::vector<std::size_t> starts = row_starts(line);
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
    if (y < bottom) draw_line(text_end_line(), {}, 0, y);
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

  if (Fl::focus() == this && caret_.line == line_no && caret_.offset >= start &&
      (caret_.offset < end || (caret_.offset == end && end == line.size()))) {
    const int x = left + XOfOffset(row, caret_.offset - start, metrics_);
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
  const Position from = std::min(anchor_, caret_);
  const Position to = std::max(anchor_, caret_);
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
