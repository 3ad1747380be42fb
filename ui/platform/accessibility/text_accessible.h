// What an object with text answers (AtkText, and AtkEditableText for the
// kinds that can be edited). Offsets count characters; every offset asked
// for is clamped to the text, and every answer comes from the lines in
// question.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "accessible.h"
#include "store/listing_text.h"
#include "ui/platform/base/metrics.h"

namespace pitagoras::ui::accessibility {

using Span = ListingText::Span;

// Text in GLib's memory, which is how ATK hands text on: written once, by
// whoever has it, and given away whole.
class GlibText {
 public:
  // Room for size bytes, followed by a NUL.
  explicit GlibText(std::size_t size)
      : bytes_(static_cast<char*>(g_malloc(size + 1))), size_(size) {
    bytes_.get()[size] = '\0';
  }

  char* data() { return bytes_.get(); }
  std::string_view view() const { return {bytes_.get(), size_}; }
  gchar* release() { return bytes_.release(); }

 private:
  struct Free {
    void operator()(char* bytes) const { g_free(bytes); }
  };
  std::unique_ptr<char, Free> bytes_;
  std::size_t size_;
};

class TextAccessible : public Accessible {
 public:
  using Accessible::Accessible;

  bool focusable() const override { return true; }

  // One line, as GTK's entry; else many, as its text view. Their words
  // differ at the text's end (see text_units.h).
  virtual bool single_line() const { return false; }
  virtual std::size_t size() const = 0;
  // Clamped to the text; at most ListingText::kMaxRange bytes.
  virtual GlibText text(Span span) const = 0;
  // The line holding offset with its line break; the empty span at the end.
  virtual Span line_at(std::size_t offset) const = 0;
  // 0 past the end.
  virtual char32_t character_at(std::size_t offset) const;
  virtual std::size_t caret() const = 0;
  virtual void move_caret(std::size_t offset) = 0;
  // Empty when nothing is selected.
  virtual Span selection() const = 0;
  // From anchor to caret; the caret ends at span.end.
  virtual void select(Span span) = 0;
  // Editable kinds: replaces a span as typing would.
  virtual void put_text(Span, std::string_view) {}
  // Where the character at offset is drawn, in the window's coordinates; a
  // box of no width where the caret stands at the end of a line.
  virtual Rect character_box(std::size_t offset) const = 0;
  // The offset nearest to a point in the window's coordinates.
  virtual std::size_t offset_at(int x, int y) const = 0;

  void notify_changes() override { notify_caret_and_selection(); }

 protected:
  // Tells listeners where the caret and the selection are, if they moved.
  void notify_caret_and_selection();

  std::size_t seen_caret_ = 0;
  Span seen_selection_;
};

void InitTextInterface(gpointer iface, gpointer);
void InitEditableTextInterface(gpointer iface, gpointer);

}  // namespace pitagoras::ui::accessibility
