// The single-line edit box: editable text, named by the label that names it.
// Text set or inserted through ATK goes through the box's own rule for pastes.
#pragma once

#include <string>

#include "edit_box.h"
#include "text_accessible.h"

namespace pitagoras::ui::accessibility {

class EditBoxText : public TextAccessible {
 public:
  explicit EditBoxText(EditBox& box);

  void labelled_by(const Accessible& label) { label_ = &label; }

  std::string name() const override;
  void add_states(AtkStateSet& states) const override;

  std::size_t size() const override;
  std::string text(Span span) const override;
  Span line_at(std::size_t offset) const override;
  std::size_t caret() const override;
  void move_caret(std::size_t offset) override;
  Span selection() const override;
  void select(Span span) override;
  void put_text(Span span, std::string_view text) override;

  // Tells listeners what changed since the last look: the text removed and
  // inserted, then the caret and the selection.
  void notify_changes();

 private:
  EditBox* box() const { return static_cast<EditBox*>(widget()); }

  const Accessible* label_ = nullptr;
  std::string seen_text_;
};

}  // namespace pitagoras::ui::accessibility
