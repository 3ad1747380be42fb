// The memo: multi-line read-only text, answered straight from the result
// list it shows. Its contents are never sent in an event: a new listing
// only moves the caret.
#pragma once

#include "store/listing_text.h"
#include "text_accessible.h"
#include "ui/platform/controls/memo.h"

namespace pitagoras::ui::accessibility {

class MemoText : public TextAccessible {
 public:
  explicit MemoText(Memo& memo);

  void add_states(AtkStateSet& states) const override;

  std::size_t size() const override;
  GlibText text(Span span) const override;
  Span line_at(std::size_t offset) const override;
  std::size_t caret() const override;
  void move_caret(std::size_t offset) override;
  Span selection() const override;
  void select(Span span) override;
  Rect character_box(std::size_t offset) const override;
  std::size_t offset_at(int x, int y) const override;

 private:
  Memo* memo() const { return static_cast<Memo*>(widget()); }
  std::size_t offset_of(Memo::Position at) const;
  Memo::Position position_of(std::size_t offset) const;

  ListingText listing_;
};

}  // namespace pitagoras::ui::accessibility
