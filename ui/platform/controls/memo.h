// A read-only multi-line text box that shows a ResultList without copying
// it: only the lines in view are laid out and drawn, so a listing of tens of
// millions of lines scrolls as fast as a short one. Lines wrap at the box's
// width; TAB moves to the next tab stop; a vertical scroll bar reaches every
// line, and an empty line follows the last one. The text can be selected
// (mouse drag, double click for a word, triple click for a line,
// Shift+arrows, with Ctrl by words, Ctrl+A), which makes it the primary
// selection, and copied (Ctrl+C) but not changed. A right-click,
// Shift+F10 or the Menu key opens the edit menu, where only Copy and Select
// All can apply.
#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Scrollbar.H>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "command_table.h"
#include "memo_layout.h"
#include "memo_selection.h"
#include "store/result_list.h"
#include "store/shared_text.h"
#include "ui/platform/base/metrics.h"
#include "ui/platform/text/line_layout.h"
#include "ui/platform/text/row_index.h"

namespace pitagoras::ui {

class Memo : public Fl_Group {
 public:
  using Position = MemoPosition;  // a place in the text (memo_layout.h)

  // `lines` must outlive the box; the box only reads it.
  Memo(int x, int y, int w, int h, const ResultList& lines);
  ~Memo() override;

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

  const ResultList& lines() const { return lines_; }

  // The state a person sees, for tests and for the window.
  Position caret() const { return selection_.caret(); }
  Position anchor() const { return selection_.anchor(); }
  std::string selected_text() const;
  std::uint64_t top_row() const { return top_row_; }
  std::uint64_t total_rows();
  int rows_in_view();
  int tab_width();
  int text_width() const;  // the width rows wrap at
  const Fl_Scrollbar& scroll_bar() const { return *scroll_bar_; }

  // Row of the whole text where a position is shown, and the position
  // nearest to x (from the text's left edge) in a row.
  std::uint64_t row_of(Position at);
  Position position_at(std::uint64_t row, int x);
  // The position nearest to a point of the window, and where the character
  // at a position is drawn in the window (a box of no width at a line's
  // end); rows out of view lie above or below the text.
  Position position_at_point(int x, int y);
  Rect character_box(Position at);

  void select(Position anchor, Position caret);
  // The selection as offsets of the whole text, from <= to (equal at the
  // caret when nothing is selected); and the selection of bytes from..to,
  // the caret at `to` and scrolled into view.
  std::pair<std::size_t, std::size_t> selected_range() const;
  void select_range(std::size_t from, std::size_t to);
  void scroll_to(std::int64_t row);  // clamped to the rows there are
  void copy_selection() const;

 private:
  static constexpr int kMarginX = 2;  // between the frame and the text, both sides
  static constexpr int kMarginY = 1;

  int text_x() const;
  int text_y() const;
  int text_height() const;
  void update_layout();
  void measure_font();
  int rows_of(std::string_view line) const;
  MemoLayout layout() const { return {lines_, rows_, metrics_, wrapped_at_}; }
  void sync_scroll_bar();
  void move_caret(Position to, bool extend);
  void caret_moved();
  // What a press of the mouse selects, and a drag that follows extends by.
  enum class Unit { kCharacter, kWord, kLine };
  struct Span {
    Position from, to;
  };
  Span span_at(Position at, Unit unit) const;
  Position character_at_point(int x, int y);
  void press();
  void drag_to(int x, int y);
  void scroll_caret_into_view();
  int handle_mouse(int event);
  bool handle_key();
  CommandTable commands();
  void show_context_menu();
  void select_all();
  int drag_direction() const;  // -1 above the text, 1 below, else 0
  static void drag_scroll(void* memo);
  void draw_row(std::string_view line, std::size_t line_no, std::size_t start, std::size_t end,
                int y);
  void draw_runs(std::string_view row, int baseline) const;
  std::pair<int, int> selected_part(std::string_view line, std::size_t line_no, std::size_t start,
                                    std::size_t end) const;
  ResultList::Place text_place(Position at) const;
  std::size_t text_offset(Position at) const { return lines_.offset(text_place(at)); }
  Position position_of(std::size_t offset) const;
  // The selected text, sharing the list's memory; empty when nothing is
  // selected.
  SharedText shared_selection() const;
  void sync_primary();
  static void scroll_bar_moved(Fl_Widget* bar, void* memo);

  const ResultList& lines_;
  Fl_Scrollbar* scroll_bar_;
  Fl_Font face_ = FL_HELVETICA;
  int size_ = FL_NORMAL_SIZE;
  bool measured_ = false;
  TextMetrics metrics_;
  int row_height_ = 1;
  int descent_ = 0;
  RowIndex rows_;
  int wrapped_at_ = -1;
  std::uint64_t top_row_ = 0;
  RowIndex::Place top_place_{0, 0};  // the line and row shown at the top
  MemoSelection selection_;
  Unit drag_unit_ = Unit::kCharacter;
  Span pressed_;  // what the last double or triple click selected
};

}  // namespace pitagoras::ui
