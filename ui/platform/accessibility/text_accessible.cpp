#include "text_accessible.h"

#include <algorithm>
#include <cstring>

namespace pitagoras::ui::accessibility {

namespace {

TextAccessible* Owner(gpointer object) {
  return static_cast<TextAccessible*>(Accessible::of(object));
}

// Edits reach only a box that takes input.
TextAccessible* Editable(gpointer object) {
  TextAccessible* text = Owner(object);
  return text && text->takes_input() ? text : nullptr;
}

std::size_t Offset(gint offset) { return static_cast<std::size_t>(std::max(offset, 0)); }

gchar* Copy(const std::string& text) { return g_strndup(text.data(), text.size()); }

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The span of the unit that holds offset, as ATK's boundaries count it.
// Words run from the start of one to the start of the next, within a line;
// sentences are lines.
Span UnitAt(const TextAccessible& text, std::size_t offset, AtkTextBoundary boundary) {
  const std::size_t size = text.size();
  offset = std::min(offset, size);
  switch (boundary) {
    case ATK_TEXT_BOUNDARY_CHAR:
      return {offset, std::min(offset + 1, size)};
    case ATK_TEXT_BOUNDARY_WORD_START:
    case ATK_TEXT_BOUNDARY_WORD_END: {
      const Span line = text.line_at(offset);
      const std::string chars = text.text(line);
      const std::size_t at = offset - line.start;
      std::size_t start = std::min(at, chars.size());
      while (start > 0 && !(Blank(chars[start - 1]) && !Blank(chars[start]))) --start;
      std::size_t end = std::min(at + 1, chars.size());
      while (end < chars.size() && !(Blank(chars[end - 1]) && !Blank(chars[end]))) ++end;
      return {line.start + start, line.start + end};
    }
    case ATK_TEXT_BOUNDARY_LINE_END:
    case ATK_TEXT_BOUNDARY_SENTENCE_END: {
      // From the line break before the line to its own.
      const Span line = text.line_at(offset);
      const bool broken = line.end > line.start && text.text({line.end - 1, line.end}) == "\n";
      return {line.start > 0 ? line.start - 1 : 0, broken ? line.end - 1 : line.end};
    }
    default:
      return text.line_at(offset);
  }
}

gchar* Answer(const TextAccessible& text, Span span, gint* start, gint* end) {
  *start = static_cast<gint>(span.start);
  *end = static_cast<gint>(span.end);
  return Copy(text.text(span));
}

gchar* GetText(AtkText* object, gint start, gint end) {
  TextAccessible* text = Owner(object);
  if (!text) return g_strdup("");
  return Copy(text->text({Offset(start), end < 0 ? text->size() : Offset(end)}));
}

gchar* GetTextAtOffset(AtkText* object, gint offset, AtkTextBoundary boundary, gint* start,
                       gint* end) {
  TextAccessible* text = Owner(object);
  if (!text) return *start = *end = 0, g_strdup("");
  return Answer(*text, UnitAt(*text, Offset(offset), boundary), start, end);
}

gchar* GetTextBeforeOffset(AtkText* object, gint offset, AtkTextBoundary boundary,
                           gint* start, gint* end) {
  TextAccessible* text = Owner(object);
  if (!text) return *start = *end = 0, g_strdup("");
  const Span here = UnitAt(*text, Offset(offset), boundary);
  if (here.start == 0) return Answer(*text, {0, 0}, start, end);
  return Answer(*text, UnitAt(*text, here.start - 1, boundary), start, end);
}

gchar* GetTextAfterOffset(AtkText* object, gint offset, AtkTextBoundary boundary,
                          gint* start, gint* end) {
  TextAccessible* text = Owner(object);
  if (!text) return *start = *end = 0, g_strdup("");
  const Span here = UnitAt(*text, Offset(offset), boundary);
  if (here.end >= text->size()) return Answer(*text, {text->size(), text->size()}, start, end);
  return Answer(*text, UnitAt(*text, here.end, boundary), start, end);
}

gunichar GetCharacterAtOffset(AtkText* object, gint offset) {
  TextAccessible* text = Owner(object);
  if (!text) return 0;
  const std::string c = text->text({Offset(offset), Offset(offset) + 1});
  return c.empty() ? 0 : static_cast<unsigned char>(c[0]);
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
  text->move_caret(std::min(Offset(offset), text->size()));
  return true;
}

gint GetSelectionCount(AtkText* object) {
  TextAccessible* text = Owner(object);
  return text && text->selection().start != text->selection().end ? 1 : 0;
}

gchar* GetSelection(AtkText* object, gint i, gint* start, gint* end) {
  TextAccessible* text = Owner(object);
  if (!text || i != 0) return *start = *end = 0, nullptr;
  const Span selected = text->selection();
  if (selected.start == selected.end) return *start = *end = 0, nullptr;
  return Answer(*text, selected, start, end);
}

gboolean SetSelection(AtkText* object, gint i, gint start, gint end) {
  TextAccessible* text = Owner(object);
  if (!text || i != 0) return false;
  text->select({std::min(Offset(start), text->size()), std::min(Offset(end), text->size())});
  return true;
}

gboolean AddSelection(AtkText* object, gint start, gint end) {
  return GetSelectionCount(object) == 0 && SetSelection(object, 0, start, end);
}

gboolean RemoveSelection(AtkText* object, gint i) {
  TextAccessible* text = Owner(object);
  if (!text || i != 0) return false;
  text->move_caret(text->caret());
  return true;
}

void SetTextContents(AtkEditableText* object, const gchar* string) {
  if (TextAccessible* text = Editable(object))
    text->put_text({0, text->size()}, string ? string : "");
}

void InsertText(AtkEditableText* object, const gchar* string, gint length, gint* position) {
  TextAccessible* text = Editable(object);
  if (!text || !string || !position) return;
  const std::size_t at = std::min(Offset(*position), text->size());
  const std::size_t before = text->size();
  const std::size_t bytes = length < 0 ? std::strlen(string) : strnlen(string, Offset(length));
  text->put_text({at, at}, {string, bytes});
  *position = static_cast<gint>(at + (text->size() - before));
}

void DeleteText(AtkEditableText* object, gint start, gint end) {
  TextAccessible* text = Editable(object);
  if (!text) return;
  const std::size_t to = end < 0 ? text->size() : std::min(Offset(end), text->size());
  text->put_text({std::min(Offset(start), to), to}, {});
}

}  // namespace

void TextAccessible::notify_caret_and_selection() {
  const std::size_t at = caret();
  if (at != seen_caret_) {
    seen_caret_ = at;
    g_signal_emit_by_name(atk(), "text-caret-moved", static_cast<gint>(at));
  }
  const Span selected = selection();
  if (!(selected == seen_selection_)) {
    seen_selection_ = selected;
    g_signal_emit_by_name(atk(), "text-selection-changed");
  }
}

void InitTextInterface(gpointer iface, gpointer) {
  auto* text = static_cast<AtkTextIface*>(iface);
  text->get_text = GetText;
  text->get_text_at_offset = GetTextAtOffset;
  text->get_text_before_offset = GetTextBeforeOffset;
  text->get_text_after_offset = GetTextAfterOffset;
  text->get_character_at_offset = GetCharacterAtOffset;
  text->get_character_count = GetCharacterCount;
  text->get_caret_offset = GetCaretOffset;
  text->set_caret_offset = SetCaretOffset;
  text->get_n_selections = GetSelectionCount;
  text->get_selection = GetSelection;
  text->set_selection = SetSelection;
  text->add_selection = AddSelection;
  text->remove_selection = RemoveSelection;
}

void InitEditableTextInterface(gpointer iface, gpointer) {
  auto* text = static_cast<AtkEditableTextIface*>(iface);
  text->set_text_contents = SetTextContents;
  text->insert_text = InsertText;
  text->delete_text = DeleteText;
}

}  // namespace pitagoras::ui::accessibility
