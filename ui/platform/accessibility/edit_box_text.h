// The single-line edit box: editable text, named by the label that names it
// (Accessible::labelled_by).
// Offsets count characters of its UTF-8 text. Text set or inserted through
// ATK goes through the box's own rule for pastes.
#pragma once

#include <string>
#include <string_view>

#include "text_accessible.h"
#include "ui/platform/controls/edit_box.h"

namespace pitagoras::ui::accessibility {

class EditBoxText : public TextAccessible {
 public:
  explicit EditBoxText(EditBox& box);

  void add_states(AtkStateSet& states) const override;

  bool single_line() const override { return true; }
  std::size_t size() const override { return characters_; }
  GlibText text(Span span) const override;
  Span line_at(std::size_t offset) const override;
  char32_t character_at(std::size_t offset) const override;
  std::size_t caret() const override;
  void move_caret(std::size_t offset) override;
  Span selection() const override;
  void select(Span span) override;
  void put_text(Span span, std::string_view text) override;
  Rect character_box(std::size_t offset) const override;
  std::size_t offset_at(int x, int y) const override;

  // Tells listeners what changed since the last look: the text removed and
  // inserted, then the caret and the selection.
  void notify_changes() override;

 private:
  EditBox* box() const { return static_cast<EditBox*>(widget()); }
  std::string_view contents() const;
  std::size_t byte_of(std::size_t offset) const;
  std::size_t offset_of(std::size_t byte) const;
  bool may_have_edited() const;
  void notify_text();

  // The text as listeners last heard of it, with its length in characters
  // and the caret and mark (in bytes) at that moment.
  std::string seen_text_;
  std::size_t characters_ = 0;
  int seen_position_ = 0, seen_mark_ = 0;
  bool edited_ = false;
};

}  // namespace pitagoras::ui::accessibility
