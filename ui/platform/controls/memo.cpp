/*
 * Shows a list of lines as wrapped rows, keeping font measures, row counts, scroll place and
 * selection in step. handle() and the row queries pass through update_layout() first, which
 * rescans when the line count differs and rewraps when the font or width has changed. Rows are
 * numbered over the whole text; scroll_to() derives the top line from such a number, while
 * row_of() and position_at() convert between it and a line with an offset. Caret moves end in
 * caret_moved(), which updates PRIMARY, scrolls and redraws.
 */
#include "memo.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <memory>

#include "edit_commands.h"
#include "form.h"
#include "ui/platform/x11/selection_owner.h"

namespace pitagoras::ui {
namespace {

// Tab stops lie 48 pixels apart at size 11 (eight average characters).
constexpr int kTabAtSize11 = 48;

}  // namespace

Memo::Memo(int x, int y, int w, int h, const ResultList& lines)
    : Fl_Group(x, y, w, h), lines_(lines) {
  box(FL_DOWN_BOX);
  color(FL_BACKGROUND2_COLOR);
  selection_color(FL_SELECTION_COLOR);
  // The size is a placeholder; the resize() at the end of the constructor sets the real place.
  scroll_bar_ = new Fl_Scrollbar(0, 0, 1, 1);
  // The bar's value is a row number, so one arrow click moves one row.
  scroll_bar_->linesize(1);
  scroll_bar_->clear_visible_focus();
  scroll_bar_->callback(scroll_bar_moved, this);
  end();
  resize(x, y, w, h);
}

void Memo::text_font(Fl_Font face, int size) {
  face_ = face;
  size_ = size;
  // Only marks the measures and wrapping as stale; the next update_layout() redoes them. A
  // negative wrapped_at_ also makes that rewrap start from the top of the text.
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
  // Every digit takes the width of 0, so numbers of equal length are laid out equally wide.
  for (char digit = '1'; digit <= '9'; ++digit)
    metrics_.advance[static_cast<unsigned char>(digit)] = metrics_.advance['0'];
  // Integer rounding of 48 * size / 11 to the nearest pixel: size 13 gives (1248 + 11) / 22 = 57.
  metrics_.tab = std::max(1, (2 * kTabAtSize11 * size_ + 11) / 22);
  row_height_ = std::max(1, fl_height());
  descent_ = fl_descent();
  measured_ = true;
}

int Memo::rows_of(std::string_view line) const { return RowCount(line, metrics_, wrapped_at_); }

// Brings the font measures and the row counts up to date, keeping the line
// at the top of the view there.
void Memo::update_layout() {
  // The line count is what reveals a changed list here; a change that keeps the count needs
  // reset_view() from the caller.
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
  // row_of() enters update_layout() again, which returns at once because measured_ and wrapped_at_
  // are already current; setting them later would recurse.
  const std::uint64_t last = row_of({top.line, layout().line(top.line).size()});
  // The line may now have fewer rows. If row 4 of it was on top and it now fills rows 100 to 102,
  // 104 is cut to 102.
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
  // Scanning, measuring and wrapping come first because layout() reads their results.
  rows_.scan(lines_);
  if (!measured_) measure_font();
  wrapped_at_ = text_width();
  rows_.wrap([this](std::string_view line) { return rows_of(line); });
  selection_.place({layout().end_line(), 0}, false);
  sync_primary();
  selection_.forget_goal();
  top_row_ = 0;
  // The added 1 is the empty last line. With 100 rows and 20 in view the top is 81; with 5 rows it
  // is -14, which scroll_to() raises to 0.
  scroll_to(static_cast<std::int64_t>(rows_.total_rows() + 1) - rows_in_view());
  redraw();
}

void Memo::scroll_to(std::int64_t row) {
  const auto total = static_cast<std::int64_t>(rows_.total_rows() + 1);
  const std::int64_t last_top = std::max<std::int64_t>(0, total - rows_in_view());
  const auto top = static_cast<std::uint64_t>(std::clamp<std::int64_t>(row, 0, last_top));
  if (top != top_row_) redraw();
  top_row_ = top;
  // Refreshed even if the number is unchanged, since after a rewrap the same row can belong to
  // another line.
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

std::pair<std::size_t, std::size_t> Memo::selected_range() const {
  return {text_offset(selection_.from()), text_offset(selection_.to())};
}

void Memo::select_range(std::size_t from, std::size_t to) {
  selection_.select(position_of(from), position_of(to));
  caret_moved();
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
  // The empty line after the last has no text, so an offset in it is ignored.
  if (at.line < lines_.size()) place.offset += at.offset;
  return place;
}

Memo::Position Memo::position_of(std::size_t offset) const {
  const std::size_t line = lines_.line_at(offset);
  return {line, offset - lines_.offset(lines_.line_start(line))};
}

SharedText Memo::shared_selection() const {
  SharedText text;
  // The list changed under a view not yet taken anew: nothing is selected.
  if (selection_.empty() || rows_.lines() != lines_.size()) return text;
  const ResultList::Place from = text_place(selection_.from());
  const ResultList::Place to = text_place(selection_.to());
  for (std::size_t i = from.piece; i <= to.piece; ++i) {
    // A selection from offset 10 of piece 2 to offset 5 of piece 4 takes the rest of piece 2, all
    // of piece 3 and 5 bytes of piece 4.
    const std::size_t begin = i == from.piece ? from.offset : 0;
    const std::size_t end = i == to.piece ? to.offset : lines_.piece(i).size();
    const std::shared_ptr<const char> piece = lines_.shared_piece(i);
    // The aliasing pointer starts at the selected byte yet keeps the whole piece alive.
    text.append({piece, piece.get() + begin}, end - begin);
  }
  return text;
}

std::string Memo::selected_text() const { return shared_selection().str(); }

void Memo::copy_selection() const {
  // With nothing selected the clipboard keeps what it had.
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
  // Bypasses Fl_Group::resize(), which would stretch the scroll bar in proportion; it is placed by
  // hand below.
  Fl_Widget::resize(x, y, w, h);
  const int bar = Fl::scrollbar_size();
  scroll_bar_->resize(x + w - Fl::box_dx(box()) - bar, y + Fl::box_dy(box()), bar,
                      h - Fl::box_dh(box()));
  if (wrapped_at_ < 0) return;
  update_layout();
  // A change of height alone causes no rewrap, but the top row must still be clamped to the new
  // view.
  scroll_to(static_cast<std::int64_t>(top_row_));
}

Memo::~Memo() {
  // The timer and the PRIMARY callback both hold this memo's address, so both must go before it
  // does.
  Fl::remove_timeout(drag_scroll, this);
  ReleasePrimary(this);
}

CommandTable Memo::commands() {
  const Position start{0, 0}, end{layout().end_line(), 0};
  EditActions actions;
  actions.copy = {[this] { return !selection_.empty(); }, [this] { copy_selection(); }};
  actions.select_all = {
      [this, start, end] { return selection_.from() != start || selection_.to() != end; },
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

// Key dispatch: what each key does; the caret's arithmetic is in
// MemoSelection.
bool Memo::handle_key() {
  const int key = Fl::event_key();
  const bool shift = Fl::event_state(FL_SHIFT) != 0;
  const bool ctrl = Fl::event_state(FL_CTRL) != 0;
  if (Fl::event_state(FL_ALT | FL_META)) return false;
  if (commands().run_key()) return true;
  // The page keys go a view less one row, and scroll as far.
  const int page = std::max(1, rows_in_view() - 1);
  switch (key) {
    case FL_Page_Up:
    case FL_Page_Down:
      // The view moves before the caret, so caret_moved() scrolls again only if the caret is still
      // outside it.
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
      // Reported as unused, so FLTK can move the focus on Tab.
      return false;
    default:
      selection_.forget_goal();
      // Typed characters change nothing, and go nowhere else either.
      return !ctrl && Fl::event_length() > 0;
  }
}

void Memo::select_all() {
  selection_.select_all(layout().end_line());
  // Leaves out caret_moved(), so the view stays where it is.
  sync_primary();
  redraw();
}

}  // namespace pitagoras::ui
