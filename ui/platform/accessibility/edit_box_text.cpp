#include "edit_box_text.h"

#include <algorithm>
#include <string_view>

namespace pitagoras::ui::accessibility {

namespace {

std::string_view Contents(const EditBox* box) {
  return box ? std::string_view(box->value(), static_cast<std::size_t>(box->size()))
             : std::string_view();
}

int Index(std::size_t offset) { return static_cast<int>(offset); }

}  // namespace

EditBoxText::EditBoxText(EditBox& box)
    : TextAccessible(ATK_ROLE_TEXT, kText | kEditableText, &box), seen_text_(Contents(&box)) {
  seen_caret_ = caret();
}

std::string EditBoxText::name() const { return label_ ? label_->name() : std::string(); }

void EditBoxText::add_states(AtkStateSet& states) const {
  TextAccessible::add_states(states);
  atk_state_set_add_state(&states, ATK_STATE_EDITABLE);
  atk_state_set_add_state(&states, ATK_STATE_SINGLE_LINE);
  atk_state_set_add_state(&states, ATK_STATE_SELECTABLE_TEXT);
}

std::size_t EditBoxText::size() const { return Contents(box()).size(); }

std::string EditBoxText::text(Span span) const {
  const std::string_view all = Contents(box());
  const std::size_t end = std::min({span.end, all.size(), span.start + ListingText::kMaxRange});
  return std::string(all.substr(std::min(span.start, end), end - std::min(span.start, end)));
}

Span EditBoxText::line_at(std::size_t) const { return {0, size()}; }

std::size_t EditBoxText::caret() const {
  return box() ? static_cast<std::size_t>(box()->position()) : 0;
}

void EditBoxText::move_caret(std::size_t offset) {
  if (box()) box()->position(Index(offset));
}

Span EditBoxText::selection() const {
  if (!box() || box()->position() == box()->mark()) return {};
  const auto [from, to] = std::minmax(box()->position(), box()->mark());
  return {static_cast<std::size_t>(from), static_cast<std::size_t>(to)};
}

void EditBoxText::select(Span span) {
  if (box()) box()->position(Index(span.end), Index(span.start));
}

void EditBoxText::put_text(Span span, std::string_view text) {
  if (box()) box()->put_text(Index(span.start), Index(span.end), text);
}

void EditBoxText::notify_changes() {
  const std::string_view now = Contents(box());
  if (now != seen_text_) {
    const std::string_view before = seen_text_;
    const std::size_t prefix =
        static_cast<std::size_t>(std::mismatch(before.begin(), before.end(), now.begin(), now.end())
                                     .first - before.begin());
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < now.size() - prefix &&
           before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix])
      ++suffix;
    const std::string removed(before.substr(prefix, before.size() - prefix - suffix));
    const std::string inserted(now.substr(prefix, now.size() - prefix - suffix));
    seen_text_ = now;
    const auto at = static_cast<gint>(prefix);
    if (!removed.empty())
      g_signal_emit_by_name(atk(), "text-remove::system", at,
                            static_cast<gint>(removed.size()), removed.c_str());
    if (!inserted.empty())
      g_signal_emit_by_name(atk(), "text-insert::system", at,
                            static_cast<gint>(inserted.size()), inserted.c_str());
  }
  notify_caret_and_selection();
}

}  // namespace pitagoras::ui::accessibility
