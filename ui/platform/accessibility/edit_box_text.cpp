#include "edit_box_text.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "store/listing_text.h"
#include "text_change.h"
#include "utf8_offsets.h"

namespace pitagoras::ui::accessibility {

namespace {

int Index(std::size_t byte) { return static_cast<int>(byte); }

// Fl_Input_ draws a line as it expands it into a buffer of 1024 bytes:
// control characters as two (^ and a letter), text past the buffer's end
// not at all.
constexpr std::size_t kDrawnBytes = 1024 - 4;

bool IsControl(char c) { return static_cast<unsigned char>(c) < ' ' || c == 127; }

// How many bytes of a text are drawn.
std::size_t DrawnLength(std::string_view text) {
  std::size_t i = 0;
  for (std::size_t out = 0; i < text.size() && out < kDrawnBytes; ++i)
    out += IsControl(text[i]) ? 2 : 1;
  return i;
}

// The width of the first `bytes` bytes of the box's text as drawn.
int WidthOf(std::string_view text, std::size_t bytes) {
  std::string drawn;
  for (const char c : text.substr(0, std::min(bytes, DrawnLength(text)))) {
    if (IsControl(c)) drawn += '^';
    drawn += IsControl(c) ? static_cast<char>(c ^ 0x40) : c;
  }
  return static_cast<int>(std::lround(fl_width(drawn.data(), static_cast<int>(drawn.size()))));
}

// Fl_Input_ keeps its horizontal scroll for itself and its subclasses.
struct Scroll : Fl_Input_ {
  static int Of(const Fl_Input_& box) { return (box.*&Scroll::xscroll)(); }
};

// Where the box's line of text starts, and its height, as Fl_Input_ draws
// it: one pixel in from the frame, scrolled, and centred in the box.
Rect TextLine(const EditBox& box) {
  fl_font(box.textfont(), box.textsize());
  const int height = fl_height();
  const int inner = box.h() - Fl::box_dh(box.box());
  return {box.x() + Fl::box_dx(box.box()) - Scroll::Of(box) + 1,
          box.y() + Fl::box_dy(box.box()) + (inner - height) / 2, 0, height};
}

}  // namespace

EditBoxText::EditBoxText(EditBox& box)
    : TextAccessible(ATK_ROLE_TEXT, kText | kEditableText, &box),
      seen_text_(contents()),
      characters_(CharacterCount(seen_text_)),
      seen_position_(box.position()),
      seen_mark_(box.mark()) {
  seen_caret_ = caret();
}

void EditBoxText::add_states(AtkStateSet& states) const {
  TextAccessible::add_states(states);
  atk_state_set_add_state(&states, ATK_STATE_EDITABLE);
  atk_state_set_add_state(&states, ATK_STATE_SINGLE_LINE);
  atk_state_set_add_state(&states, ATK_STATE_SELECTABLE_TEXT);
}

std::string_view EditBoxText::contents() const {
  return box() ? std::string_view(box()->value(), static_cast<std::size_t>(box()->size()))
               : std::string_view();
}

std::size_t EditBoxText::byte_of(std::size_t offset) const {
  return ByteOffset(contents(), offset);
}

std::size_t EditBoxText::offset_of(std::size_t byte) const {
  return CharacterCount(contents().substr(0, byte));
}

GlibText EditBoxText::text(Span span) const {
  const std::string_view all = contents();
  const std::size_t end = std::min(span.end, size());
  const std::size_t start = std::min(span.start, end);
  const std::size_t from = ByteOffset(all, start);
  const std::size_t to = from + ByteOffset(all.substr(from), end - start);
  // Cut to whole characters within the bound.
  std::size_t cut = std::min(to, from + ListingText::kMaxRange);
  while (cut > from && cut < to && (static_cast<unsigned char>(all[cut]) & 0xC0) == 0x80) --cut;
  GlibText out(cut - from);
  std::memcpy(out.data(), all.data() + from, cut - from);
  return out;
}

Span EditBoxText::line_at(std::size_t) const { return {0, size()}; }

char32_t EditBoxText::character_at(std::size_t offset) const {
  return offset < size() ? CodePointAt(contents(), byte_of(offset)) : 0;
}

std::size_t EditBoxText::caret() const {
  return box() ? offset_of(static_cast<std::size_t>(box()->position())) : 0;
}

void EditBoxText::move_caret(std::size_t offset) {
  if (box()) box()->position(Index(byte_of(offset)));
}

Span EditBoxText::selection() const {
  if (!box() || box()->position() == box()->mark()) return {};
  const int from = std::min(box()->position(), box()->mark());
  const int to = std::max(box()->position(), box()->mark());
  return {offset_of(static_cast<std::size_t>(from)), offset_of(static_cast<std::size_t>(to))};
}

void EditBoxText::select(Span span) {
  if (box()) box()->position(Index(byte_of(span.end)), Index(byte_of(span.start)));
}

void EditBoxText::put_text(Span span, std::string_view text) {
  if (!box()) return;
  box()->put_text(Index(byte_of(span.start)), Index(byte_of(span.end)), text);
  edited_ = true;
  notify_changes();
}

Rect EditBoxText::character_box(std::size_t offset) const {
  if (!box()) return {};
  const std::string_view all = contents();
  const std::size_t byte = byte_of(offset);
  const std::size_t next = byte < all.size() ? byte_of(offset + 1) : byte;
  Rect line = TextLine(*box());
  const int left = WidthOf(all, byte);
  line.left += left;
  line.width = WidthOf(all, next) - left;
  return line;
}

// As many characters as have their middle left of the point, among those
// drawn.
std::size_t EditBoxText::offset_at(int x, int) const {
  if (!box()) return 0;
  const std::string_view all = contents();
  const int goal = 2 * (x - TextLine(*box()).left);
  std::size_t low = 0, high = CharacterCount(all.substr(0, DrawnLength(all)));
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int twice_centre = WidthOf(all, byte_of(middle)) + WidthOf(all, byte_of(middle + 1));
    if (twice_centre <= goal)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

// Fl_Input_ tells no one what an edit changed; only keys, clicks (the edit
// menu, a middle-click paste), a paste, or edits of ours can change the
// text, and every one but an undo changes its size or moves the caret.
bool EditBoxText::may_have_edited() const {
  if (edited_ || contents().size() != seen_text_.size()) return true;
  switch (Fl::event()) {
    case FL_KEYBOARD:
    case FL_SHORTCUT:
    case FL_PUSH:
    case FL_RELEASE:
    case FL_PASTE:
      return box()->position() == box()->mark();
    default:
      return false;
  }
}

void EditBoxText::notify_text() {
  const std::string_view now = contents();
  TextChange change = Compare(seen_text_, now);
  // Whole characters: back to the start of the first, on to the end of the
  // last (the shared ends are equal bytes).
  const auto continues = [](std::string_view text, std::size_t i) {
    return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  };
  while (change.at > 0 && continues(now, change.at))
    --change.at, ++change.removed, ++change.inserted;
  while (continues(seen_text_, change.at + change.removed)) ++change.removed, ++change.inserted;
  const std::string_view removed = std::string_view(seen_text_).substr(change.at, change.removed);
  const std::string_view inserted = now.substr(change.at, change.inserted);
  const auto at = static_cast<gint>(CharacterCount(now.substr(0, change.at)));
  // Listeners hear at most kMaxRange bytes of the text, cut to whole characters.
  const auto emit = [&](const char* signal, std::string_view text) {
    if (text.empty()) return;
    std::size_t cut = std::min(text.size(), ListingText::kMaxRange);
    while (cut > 0 && continues(text, cut)) --cut;
    const std::string sent(text.substr(0, cut));
    g_signal_emit_by_name(atk(), signal, at, static_cast<gint>(CharacterCount(text)), sent.c_str());
  };
  emit("text-remove::system", removed);
  characters_ = characters_ - CharacterCount(removed) + CharacterCount(inserted);
  seen_text_.replace(change.at, change.removed, inserted);
  emit("text-insert::system", inserted);
}

void EditBoxText::notify_changes() {
  if (!box()) return;
  if (may_have_edited()) notify_text();
  edited_ = false;
  const bool moved = box()->position() != seen_position_ || box()->mark() != seen_mark_;
  seen_position_ = box()->position();
  seen_mark_ = box()->mark();
  if (moved) notify_caret_and_selection();
}

}  // namespace pitagoras::ui::accessibility
