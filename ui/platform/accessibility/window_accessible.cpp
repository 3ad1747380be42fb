/*
 * Turns FLTK's view of top-level windows into ATK states and signals. FollowKeyboard records the
 * window that has the keyboard, and ActiveWindow and FocusedWidget read that record. A
 * WindowAccessible compares the live window with its seen_ flags, and where they differ it updates
 * the flag first and then tells the listeners, so an unchanged window stays silent.
 */
#include "window_accessible.h"

#include <FL/Fl.H>

#include <vector>

namespace pitagoras::ui::accessibility {

namespace {
// Cleared by FLTK when the window is deleted.
Fl_Widget* keyboard_window = nullptr;
}  // namespace

Fl_Window* ActiveWindow() { return keyboard_window ? keyboard_window->as_window() : nullptr; }

Fl_Widget* FocusedWidget() {
  Fl_Widget* focus = Fl::focus();
  return focus && focus->top_window() == ActiveWindow() ? focus : nullptr;
}

void FollowKeyboard(int event, Fl_Window* window) {
  if (!window || window->parent()) return;
  if (event == FL_FOCUS) {
    // The pointer is null again after each loss of the keyboard, so this repeats; FLTK ignores a
    // pointer it already watches.
    if (!keyboard_window) Fl::watch_widget_pointer(keyboard_window);
    keyboard_window = window;
  } else if (event == FL_UNFOCUS && keyboard_window == window) {
    // Only the window on record clears it: if B's FL_FOCUS comes before A's FL_UNFOCUS, the late
    // event leaves B in place.
    keyboard_window = nullptr;
  }
}

WindowAccessible::WindowAccessible(AtkRole role, Fl_Window& window)
    : Accessible(role, kWindow, &window) {}

bool WindowAccessible::showing() const {
  return widget() && widget()->as_window()->shown() && widget()->visible();
}

bool WindowAccessible::active() const { return showing() && widget() == ActiveWindow(); }

bool WindowAccessible::modal() const { return showing() && widget()->as_window()->modal(); }

void WindowAccessible::add_states(AtkStateSet& states) const {
  Accessible::add_states(states);
  if (active()) atk_state_set_add_state(&states, ATK_STATE_ACTIVE);
  if (modal()) atk_state_set_add_state(&states, ATK_STATE_MODAL);
  if (widget() && widget()->as_window()->resizable())
    atk_state_set_add_state(&states, ATK_STATE_RESIZABLE);
}

void WindowAccessible::notify_deactivation() {
  if (lost_keyboard()) {
    seen_active_ = false;
    notify_state(ATK_STATE_ACTIVE, false);
    g_signal_emit_by_name(atk(), "deactivate");
  }
}

void WindowAccessible::notify_changes() {
  // The flag differs from the live state here, so flipping it gives the present value.
  if (showing() != seen_showing_) {
    seen_showing_ = !seen_showing_;
    // Listeners keep the states they were told of, the controls' too.
    std::vector<Accessible*> shown{this};
    shown.insert(shown.end(), children().begin(), children().end());
    for (Accessible* object : shown) {
      object->notify_state(ATK_STATE_VISIBLE, seen_showing_);
      object->notify_state(ATK_STATE_SHOWING, seen_showing_);
    }
    if (seen_showing_) g_signal_emit_by_name(atk(), "create");
  }
  if (modal() != seen_modal_) {
    seen_modal_ = !seen_modal_;
    notify_state(ATK_STATE_MODAL, seen_modal_);
  }
  // Only a gain is handled. After a loss seen_active_ stays true, which is what lost_keyboard()
  // reports until notify_deactivation() clears it.
  if (active() && !seen_active_) {
    seen_active_ = true;
    notify_state(ATK_STATE_ACTIVE, true);
    g_signal_emit_by_name(atk(), "activate");
  }
}

}  // namespace pitagoras::ui::accessibility
