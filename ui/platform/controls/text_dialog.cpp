/*
 * AskForText builds a TextDialog on the stack, runs it modally and then reads its `accepted_`
 * flag. The flag is set only when the caller's `accept` returns true, so every other way of
 * closing counts as a cancel. Edits in the box call back into the dialog to keep the default
 * button's state in step with the text.
 */
#include "text_dialog.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>

#include "button.h"
#include "edit_box.h"
#include "form.h"
#include "label.h"
#include "ui/platform/base/program.h"

namespace pitagoras::ui {

namespace {

// The designed layout, at 96 DPI.
constexpr int kWidth = 380, kHeight = 96;
constexpr int kMargin = 12;
constexpr Rect kBox{kMargin, 30, kWidth - 2 * kMargin, 21};
constexpr int kButtonTop = 61, kButtonHeight = 25, kButtonGap = 8;
constexpr int kCancelWidth = 75;

class TextDialog : public Form {
 public:
  TextDialog(const Fl_Window& owner, const TextQuestion& question, std::string_view text,
             const std::function<bool(std::string_view)>& accept);

  bool accepted() const { return accepted_; }

 private:
  void sync_default();

  EditBox* box_;
  Button* default_;
  bool needs_text_;
  bool accepted_ = false;
};

TextDialog::TextDialog(const Fl_Window& owner, const TextQuestion& question, std::string_view text,
                       const std::function<bool(std::string_view)>& accept)
    : Form(ProgramMetrics(), CentredOver(owner, ProgramMetrics(), kWidth, kHeight),
           question.caption, Border::kSingle, WindowRole::kDialog),
      needs_text_(question.needs_text) {
  const Metrics& m = metrics();
  auto* label = new Label(m, kMargin, 10, 13, question.label);
  box_ = new EditBox(m, kBox, question.capacity);
  label->focus_control(box_);
  // The default button is as wide as Cancel, or wider for a longer caption.
  fl_font(kTextFont, m.font_size());
  const int caption_width = static_cast<int>(fl_width(ParseCaption(question.accept).text.c_str()));
  const int accept_width = std::max(m.scale(kCancelWidth), caption_width + m.scale(2 * kMargin));
  // The buttons are laid out from the right edge, since the default one's width depends on its
  // caption. At the designed scale a 60-pixel caption gives a width of max(75, 60 + 24) = 84 and a
  // left edge of 380 - 12 - 84 = 284; Cancel then starts at 284 - 8 - 75 = 201.
  const int accept_left = w() - m.scale(kMargin) - accept_width;
  auto* cancel = new Button(m, {0, kButtonTop, kCancelWidth, kButtonHeight}, "Anuluj");
  cancel->position(accept_left - m.scale(kButtonGap) - cancel->w(), cancel->y());
  default_ = new Button(m, {0, kButtonTop, kCancelWidth, kButtonHeight}, question.accept);
  default_->resize(accept_left, default_->y(), accept_width, default_->h());
  default_->make_default();
  end();

  box_->value(text.data(), static_cast<int>(text.size()));
  // The caret goes to the end and the mark to 0, which selects the whole text.
  box_->position(box_->size(), 0);
  box_->when(FL_WHEN_CHANGED);
  box_->callback([](Fl_Widget*, void* dialog) { static_cast<TextDialog*>(dialog)->sync_default(); },
                 this);
  // Setting the value above ran no callback, so the button's first state is set here.
  sync_default();
  cancel->on_click([this] { hide(); });
  // `accept` is held by reference; it belongs to AskForText's caller and so outlives the dialog.
  // The text it gets is a view into the box's own buffer, to be copied if kept after the call.
  default_->on_click([this, &accept] {
    if (!accept({box_->value(), static_cast<std::size_t>(box_->size())})) return;
    accepted_ = true;
    hide();
  });
  // Escape and the close box cancel.
  callback([](Fl_Widget* window, void*) { window->hide(); });
}

void TextDialog::sync_default() {
  // Only a length of zero counts as empty: a single space enables the button.
  if (needs_text_ && box_->size() == 0)
    default_->deactivate();
  else
    default_->activate();
}

}  // namespace

bool AskForText(const Fl_Window& owner, const TextQuestion& question, std::string_view text,
                const std::function<bool(std::string_view)>& accept) {
  TextDialog dialog(owner, question, text, accept);
  dialog.show_modal();
  return dialog.accepted();
}

}  // namespace pitagoras::ui
