/*
 * Serves ATK's text and editable-text calls from a TextAccessible. The static functions are plain
 * C callbacks that the two Init functions at the end put into ATK's interface tables. A call
 * typically goes through Owner or Editable to find the object, clamps ATK's signed offsets into a
 * Span, and asks the object's virtual methods for the answer; without an object it gets an empty
 * or failing one. Strings go back in GLib memory that the caller frees. In the other direction,
 * notify_caret_and_selection compares the caret and selection with those last seen and emits ATK's
 * signals when they differ.
 */
#include "text_accessible.h"

#include <FL/Fl_Window.H>

#include <algorithm>
#include <cstring>

#include "text_units.h"

namespace pitagoras::ui::accessibility {

namespace {

// Null when no Accessible stands behind the object, so callers check before use. The cast is
// unchecked: these callbacks may be installed only on types whose objects are TextAccessibles.
TextAccessible* Owner(gpointer object) {
  return static_cast<TextAccessible*>(Accessible::of(object));
}

// Edits reach only a box that takes input.
TextAccessible* Editable(gpointer object) {
  TextAccessible* text = Owner(object);
  return text && text->takes_input() ? text : nullptr;
}

// Offsets asked for, clamped to the text.
std::size_t Clamp(const TextAccessible& text, gint offset) {
  // Negatives are raised to 0 before the cast, since -1 as a std::size_t would be huge and land at
  // the end instead. With 5 characters, -3 gives 0 and 9 gives 5.
  return std::min(static_cast<std::size_t>(std::max(offset, 0)), text.size());
}

// A range's end: -1 is the end of the text.
std::size_t ClampEnd(const TextAccessible& text, gint end) {
  // Only -1 is special; -2 goes through Clamp and becomes 0.
  return end == -1 ? text.size() : Clamp(text, end);
}

gchar* Answer(const TextAccessible& text, Span span, gint* start, gint* end) {
  *start = static_cast<gint>(span.start);
  *end = static_cast<gint>(span.end);
  return text.text(span).release();
}

// The empty string is allocated because the caller frees whatever it gets.
gchar* Nothing(gint* start, gint* end) { return *start = *end = 0, g_strdup(""); }

gchar* GetText(AtkText* object, gint start, gint end) {
  TextAccessible* text = Owner(object);
  if (!text) return g_strdup("");
  return text->text({Clamp(*text, start), ClampEnd(*text, end)}).release();
}

using UnitFinder = Span (*)(const TextAccessible&, std::size_t, AtkTextBoundary);

// An offset outside the text has no unit: the empty span at its nearest end.
gchar* Unit(AtkText* object, gint offset, AtkTextBoundary boundary, gint* start, gint* end,
            UnitFinder find) {
  TextAccessible* text = Owner(object);
  if (!text) return Nothing(start, end);
  const std::size_t at = Clamp(*text, offset);
  // An offset equal to the size still goes to the finder, so a caret at the end gets a unit. With
  // 5 characters, 5 is looked up, 6 answers {5, 5} and -1 answers {0, 0}.
  if (offset < 0 || static_cast<std::size_t>(offset) > text->size())
    return Answer(*text, {at, at}, start, end);
  return Answer(*text, find(*text, at, boundary), start, end);
}

gchar* GetTextAtOffset(AtkText* object, gint offset, AtkTextBoundary boundary, gint* start,
                       gint* end) {
  return Unit(object, offset, boundary, start, end, UnitAt);
}

gchar* GetTextBeforeOffset(AtkText* object, gint offset, AtkTextBoundary boundary, gint* start,
                           gint* end) {
  return Unit(object, offset, boundary, start, end, UnitBefore);
}

gchar* GetTextAfterOffset(AtkText* object, gint offset, AtkTextBoundary boundary, gint* start,
                          gint* end) {
  return Unit(object, offset, boundary, start, end, UnitAfter);
}

gchar* GetStringAtOffset(AtkText* object, gint offset, AtkTextGranularity granularity, gint* start,
                         gint* end) {
  // A granularity becomes the boundary its units start at, so asking for a word here gives the
  // same span as GetTextAtOffset with the word-start boundary.
  return Unit(object, offset, StartBoundary(granularity), start, end, UnitAt);
}

gunichar GetCharacterAtOffset(AtkText* object, gint offset) {
  TextAccessible* text = Owner(object);
  // Not clamped, unlike the other offsets: a negative one would otherwise report the first
  // character. One past the end is left to character_at, which answers 0.
  if (!text || offset < 0) return 0;
  return text->character_at(static_cast<std::size_t>(offset));
}

gint GetCharacterCount(AtkText* object) {
  TextAccessible* text = Owner(object);
  return text ? static_cast<gint>(text->size()) : 0;
}

gint GetCaretOffset(AtkText* object) {
  TextAccessible* text = Owner(object);
  return text ? static_cast<gint>(text->caret()) : 0;
}

gboolean SetCaretOffset(AtkText* object, gint offset) {
  TextAccessible* text = Owner(object);
  if (!text) return false;
  // An offset outside the text still succeeds, with the caret at the nearest end.
  text->move_caret(Clamp(*text, offset));
  return true;
}

// No attributes: one run, the line, so that a reader that splits a line by
// runs reads it whole.
AtkAttributeSet* GetRunAttributes(AtkText* object, gint offset, gint* start, gint* end) {
  TextAccessible* text = Owner(object);
  const Span line = text ? text->line_at(Clamp(*text, offset)) : Span{};
  *start = static_cast<gint>(line.start);
  *end = static_cast<gint>(line.end);
  // Null is GLib's empty list.
  return nullptr;
}

AtkAttributeSet* GetDefaultAttributes(AtkText*) { return nullptr; }

// From the window's coordinates to those asked for, and back.
void ToCoordinates(const TextAccessible& text, AtkCoordType coordinates, int& x, int& y, int sign) {
  // Only screen coordinates need a shift, as boxes are already in the window's. With the window at
  // x 100, sign 1 turns 20 into 120 and sign -1 turns 120 back into 20.
  Fl_Window* top = text.widget() ? text.widget()->top_window() : nullptr;
  if (coordinates != ATK_XY_SCREEN || !top) return;
  x += sign * top->x_root();
  y += sign * top->y_root();
}

void GetCharacterExtents(AtkText* object, gint offset, gint* x, gint* y, gint* width, gint* height,
                         AtkCoordType coordinates) {
  TextAccessible* text = Owner(object);
  Rect box{-1, -1, -1, -1};
  if (text) {
    box = text->character_box(Clamp(*text, offset));
    ToCoordinates(*text, coordinates, box.left, box.top, 1);
  }
  *x = box.left, *y = box.top, *width = box.width, *height = box.height;
}

// The boxes of the first and last characters, and the whole width of the
// widget between them when they lie on different rows.
void GetRangeExtents(AtkText* object, gint start, gint end, AtkCoordType coordinates,
                     AtkTextRectangle* rect) {
  TextAccessible* text = Owner(object);
  *rect = {-1, -1, -1, -1};
  if (!text || !text->widget()) return;
  // The two ends are put in order, so a reversed range gives the same box.
  const std::size_t from = std::min(Clamp(*text, start), ClampEnd(*text, end));
  const std::size_t to = std::max(Clamp(*text, start), ClampEnd(*text, end));
  const Rect first = text->character_box(from);
  // The end is exclusive, so the last character is the one before it; an empty range uses the box
  // at its start.
  const Rect last = to > from ? text->character_box(to - 1) : first;
  const Fl_Widget& widget = *text->widget();
  const bool one_row = first.top == last.top;
  // For rows 20 high with tops at 10 and 30, in a widget at x 5 and 200 wide, the box runs from 5
  // to 205 and is 30 + 20 - 10 = 40 high.
  const int left = one_row ? first.left : widget.x();
  const int right = one_row ? last.left + last.width : widget.x() + widget.w();
  int x = left, y = first.top;
  ToCoordinates(*text, coordinates, x, y, 1);
  *rect = {x, y, right - left, last.top + last.height - first.top};
}

gint GetOffsetAtPoint(AtkText* object, gint x, gint y, AtkCoordType coordinates) {
  TextAccessible* text = Owner(object);
  if (!text || !text->widget()) return -1;
  ToCoordinates(*text, coordinates, x, y, -1);
  const Fl_Widget& widget = *text->widget();
  // offset_at finds the nearest offset for whatever point it is given, so points outside the
  // widget must be turned away first.
  if (x < widget.x() || y < widget.y() || x >= widget.x() + widget.w() ||
      y >= widget.y() + widget.h())
    return -1;
  return static_cast<gint>(text->offset_at(x, y));
}

gint GetSelectionCount(AtkText* object) {
  TextAccessible* text = Owner(object);
  // There is one selection at most, and an empty span counts as none.
  return text && text->selection().start != text->selection().end ? 1 : 0;
}

gchar* GetSelection(AtkText* object, gint i, gint* start, gint* end) {
  TextAccessible* text = Owner(object);
  // No selection is answered with null, not with an empty string.
  if (!text || i != 0 || GetSelectionCount(object) == 0) return *start = *end = 0, nullptr;
  return Answer(*text, text->selection(), start, end);
}

gboolean SetSelection(AtkText* object, gint i, gint start, gint end) {
  TextAccessible* text = Owner(object);
  if (!text || i != 0) return false;
  // The ends are not sorted: start is the anchor and end the caret, so 8 to 3 leaves the caret at
  // 3.
  text->select({Clamp(*text, start), ClampEnd(*text, end)});
  return true;
}

gboolean AddSelection(AtkText* object, gint start, gint end) {
  // Refused while something is selected, since a second selection can't be held.
  return GetSelectionCount(object) == 0 && SetSelection(object, 0, start, end);
}

gboolean RemoveSelection(AtkText* object, gint i) {
  TextAccessible* text = Owner(object);
  if (!text || i != 0 || GetSelectionCount(object) == 0) return false;
  // Setting the caret where it already stands counts on move_caret to drop the selection.
  text->move_caret(text->caret());
  return true;
}

// A null string empties the text.
void SetTextContents(AtkEditableText* object, const gchar* string) {
  if (TextAccessible* text = Editable(object))
    text->put_text({0, text->size()}, string ? string : "");
}

// length counts bytes; a negative one takes the string to its end.
void InsertText(AtkEditableText* object, const gchar* string, gint length, gint* position) {
  TextAccessible* text = Editable(object);
  if (!text || !string || !position || length == 0) return;
  const std::size_t at = Clamp(*text, *position);
  // The new position comes from how much the text grew, not from the byte count: offsets count
  // characters, and the box may not take everything.
  const std::size_t before = text->size();
  // strnlen stops at a NUL, so a length beyond the string's end doesn't read past it.
  const std::size_t bytes =
      length < 0 ? std::strlen(string) : strnlen(string, static_cast<std::size_t>(length));
  text->put_text({at, at}, {string, bytes});
  *position = static_cast<gint>(at + (text->size() - before));
}

void DeleteText(AtkEditableText* object, gint start, gint end) {
  TextAccessible* text = Editable(object);
  if (!text) return;
  const std::size_t to = ClampEnd(*text, end);
  // A start after the end is pulled back to it, so 7 to 4 becomes {4, 4} and removes nothing.
  text->put_text({std::min(Clamp(*text, start), to), to}, {});
}

}  // namespace

char32_t TextAccessible::character_at(std::size_t offset) const {
  const GlibText c = text({offset, offset + 1});
  // Going through unsigned char keeps bytes above 0x7F from turning into huge values by sign
  // extension.
  return c.view().empty() ? 0 : static_cast<unsigned char>(c.view()[0]);
}

void TextAccessible::notify_caret_and_selection() {
  const std::size_t at = caret();
  if (at != seen_caret_) {
    // Stored before the signal goes out, so a handler that leads back here doesn't report the same
    // move again.
    seen_caret_ = at;
    g_signal_emit_by_name(atk(), "text-caret-moved", static_cast<gint>(at));
  }
  const Span selected = selection();
  if (!(selected == seen_selection_)) {
    seen_selection_ = selected;
    g_signal_emit_by_name(atk(), "text-selection-changed");
  }
}

// Has the signature GLib calls to set up an interface; the second argument, its user data, is
// unused. A new callback above takes effect only once it is assigned here.
void InitTextInterface(gpointer iface, gpointer) {
  auto* text = static_cast<AtkTextIface*>(iface);
  text->get_text = GetText;
  text->get_text_at_offset = GetTextAtOffset;
  text->get_text_before_offset = GetTextBeforeOffset;
  text->get_text_after_offset = GetTextAfterOffset;
  text->get_character_at_offset = GetCharacterAtOffset;
  text->get_string_at_offset = GetStringAtOffset;
  text->get_character_count = GetCharacterCount;
  text->get_run_attributes = GetRunAttributes;
  text->get_default_attributes = GetDefaultAttributes;
  text->get_character_extents = GetCharacterExtents;
  text->get_range_extents = GetRangeExtents;
  text->get_offset_at_point = GetOffsetAtPoint;
  text->get_caret_offset = GetCaretOffset;
  text->set_caret_offset = SetCaretOffset;
  text->get_n_selections = GetSelectionCount;
  text->get_selection = GetSelection;
  text->set_selection = SetSelection;
  text->add_selection = AddSelection;
  text->remove_selection = RemoveSelection;
}

// Belongs only on types that can be edited; Editable still checks on each call whether the box
// takes input at that moment.
void InitEditableTextInterface(gpointer iface, gpointer) {
  auto* text = static_cast<AtkEditableTextIface*>(iface);
  text->set_text_contents = SetTextContents;
  text->insert_text = InsertText;
  text->delete_text = DeleteText;
}

}  // namespace pitagoras::ui::accessibility
