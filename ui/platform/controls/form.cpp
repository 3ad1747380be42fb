/*
 * Runs a top-level window from creation through placement, modal waiting and key handling. The
 * constructor fixes the client size and takes the main-window slot if it is free; show() reads
 * that slot to pick the window type and places the frame on the first call. show_modal() builds on
 * show() and waits for events until the form is hidden. handle() tries the form's commands first,
 * then the default button.
 */
#include "form.h"

#include <FL/Fl.H>

#include "button.h"
#include "ui/platform/base/program.h"
#include "ui/platform/x11/frame.h"
#include "ui/platform/x11/taskbar.h"
#include "ui/platform/x11/window_type.h"

namespace pitagoras::ui {

Form* Form::main_form_ = nullptr;

namespace {

Rect ClientArea(const Metrics& metrics, Rect designed, Form::Border border) {
  if (border == Form::Border::kSizeable) return designed;
  const Rect scaled = metrics.scale(designed);
  return {designed.left, designed.top, scaled.width, scaled.height};
}

void Close(Fl_Widget* widget, void*) {
  // FLTK calls a window's callback for an unused Escape too, as a shortcut event; returning here
  // keeps the window open.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  widget->hide();
}

}  // namespace

Form::Form(const Metrics& metrics, Rect designed, const char* caption, Border border,
           WindowRole role)
    : Fl_Double_Window(ClientArea(metrics, designed, border).left,
                       ClientArea(metrics, designed, border).top,
                       ClientArea(metrics, designed, border).width,
                       ClientArea(metrics, designed, border).height, caption),
      metrics_(metrics),
      role_(*this, role),
      frame_left_(designed.left),
      frame_top_(designed.top) {
  if (!main_form_) main_form_ = this;
  color(FL_BACKGROUND_COLOR);
  labelfont(kTextFont);
  labelsize(metrics.font_size());
  callback(Close);
  if (border == Border::kSizeable) {
    resizable(this);
    size_range(metrics.scale(100), metrics.scale(60));
  }
}

Form::~Form() {
  // Frees the slot, so the next form constructed becomes the main one.
  if (main_form_ == this) main_form_ = nullptr;
}

Rect Form::CentredOver(const Fl_Window& owner, const Metrics& metrics, int width, int height) {
  const Rect size = metrics.scale(Rect{0, 0, width, height});
  // The place uses the scaled size, but width and height go back unscaled because the constructor
  // scales them. An owner at x 100, 800 wide, and a form 300 wide after scaling give left 350.
  return {owner.x() + (owner.w() - size.width) / 2, owner.y() + (owner.h() - size.height) / 2,
          width, height};
}

void Form::show() {
  const bool first = !placed_;
  placed_ = true;
  {
    const WindowTypeAtCreation typed(
        *this, this == main_form_ ? WindowType::kNormal : WindowType::kDialog);
    Fl_Double_Window::show();
  }
  // Later shows keep the place the window was moved to.
  if (first) PlaceFrame(*this, frame_left_, frame_top_);
}

void Form::show_modal() {
  Fl_Widget* back = Fl::focus();
  // Must come before show(), since FLTK applies modality when the window is shown.
  set_modal();
  show();
  KeepOffTaskbar(*this);
  while (shown()) WaitForEvents();
  if (back) back->take_focus();
}

CommandTable Form::MenuCommands(const Fl_Widget& control, CommandTable own) {
  // A control outside a Form gets just its own commands.
  if (const auto* form = dynamic_cast<const Form*>(control.top_window())) own.add(form->commands_);
  return own;
}

int Form::handle(int event) {
  if (event == FL_SHORTCUT && commands_.run_key()) return 1;
  // FLTK would move the focus on an Enter that no control used.
  if (event == FL_SHORTCUT && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
    if (Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)) return 0;
    for (int i = 0; i < children(); ++i) {
      auto* button = dynamic_cast<Button*>(child(i));
      // The first default button that is active, along with its parents, takes the Enter; a
      // disabled one is passed over.
      if (button && button->is_default() && button->active_r()) {
        button->click();
        return 1;
      }
    }
    return 0;
  }
  return Fl_Double_Window::handle(event);
}

}  // namespace pitagoras::ui
