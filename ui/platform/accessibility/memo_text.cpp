/*
 * Presents a memo's lines as one text, translating between offsets in the listing and the memo's
 * own pairs of line and offset within the line. Reading goes to the listing; caret, selection and
 * screen positions go through the memo. Once the widget is gone, queries give zero or empty
 * results and select does nothing.
 */
#include "memo_text.h"

#include <algorithm>

namespace pitagoras::ui::accessibility {

MemoText::MemoText(Memo& memo)
    : TextAccessible(ATK_ROLE_TEXT, kText, &memo), listing_(memo.lines()) {
  seen_caret_ = caret();
}

void MemoText::add_states(AtkStateSet& states) const {
  TextAccessible::add_states(states);
  atk_state_set_add_state(&states, ATK_STATE_MULTI_LINE);
  atk_state_set_add_state(&states, ATK_STATE_READ_ONLY);
  atk_state_set_add_state(&states, ATK_STATE_SELECTABLE_TEXT);
}

std::size_t MemoText::size() const { return memo() ? listing_.size() : 0; }

GlibText MemoText::text(Span span) const {
  const Span cut = memo() ? listing_.cut(span) : Span{};
  GlibText out(cut.end - cut.start);
  listing_.copy(cut, out.data());
  return out;
}

Span MemoText::line_at(std::size_t offset) const {
  return memo() ? listing_.line_at(offset) : Span{};
}

// A position the memo holds may lag behind a list that has just changed.
std::size_t MemoText::offset_of(Memo::Position at) const {
  const std::size_t start = listing_.line_start(at.line);
  // An offset beyond its line is cut to the line's end: with a line from 10 to 15, offset 9 gives
  // 15, not 19. A line past the last gives the size of the text.
  return std::min(start + at.offset, listing_.line_at(start).end);
}

// An offset at or past the end gives the line after the last, with offset 0.
Memo::Position MemoText::position_of(std::size_t offset) const {
  const std::size_t line = listing_.line_of(offset);
  return {line, offset - listing_.line_start(line)};
}

std::size_t MemoText::caret() const { return memo() ? offset_of(memo()->caret()) : 0; }

void MemoText::move_caret(std::size_t offset) { select({offset, offset}); }

Span MemoText::selection() const {
  if (!memo() || memo()->anchor() == memo()->caret()) return {};
  const std::size_t anchor = offset_of(memo()->anchor());
  const std::size_t caret = offset_of(memo()->caret());
  // The caret may stand before the anchor, while a span runs from low to high.
  return {std::min(anchor, caret), std::max(anchor, caret)};
}

void MemoText::select(Span span) {
  if (!memo()) return;
  const Memo::Position caret = position_of(span.end);
  // The caret always goes to the span's end, so it is the end that is brought into view below.
  memo()->select(position_of(span.start), caret);
  // Shown, as when the caret moves by a key.
  const std::uint64_t row = memo()->row_of(caret);
  const auto view = static_cast<std::uint64_t>(memo()->rows_in_view());
  // A row out of view is put about mid-view: row 50 with 20 rows in view scrolls to 40. The sum is
  // signed because a row near the top gives a negative result.
  if (row < memo()->top_row() || row >= memo()->top_row() + view)
    memo()->scroll_to(static_cast<std::int64_t>(row) - static_cast<std::int64_t>(view / 2));
}

Rect MemoText::character_box(std::size_t offset) const {
  return memo() ? memo()->character_box(position_of(std::min(offset, size()))) : Rect{};
}

std::size_t MemoText::offset_at(int x, int y) const {
  return memo() ? offset_of(memo()->position_at_point(x, y)) : 0;
}

}  // namespace pitagoras::ui::accessibility
