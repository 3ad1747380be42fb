// A top-level window: a frame for the program's forms, an alert for its
// message boxes, named by the caption. It tells listeners when it is shown,
// hidden, activated and deactivated.
#pragma once

#include <FL/Fl_Window.H>

#include "accessible.h"

namespace pitagoras::ui::accessibility {

// The window that has the keyboard, as the X server last told; null when
// another program has it.
Fl_Window* ActiveWindow();

// The widget that takes the keys: FLTK's focus, while its window has the
// keyboard.
Fl_Widget* FocusedWidget();

// Follows the X server's word on the keyboard: FL_FOCUS and FL_UNFOCUS sent
// to a top-level window.
void FollowKeyboard(int event, Fl_Window* window);

class WindowAccessible : public Accessible {
 public:
  WindowAccessible(AtkRole role, Fl_Window& window);

  void add_states(AtkStateSet& states) const override;

  // Tells listeners what changed since the last look: shown or hidden,
  // modal, given the keyboard. That it lost the keyboard is told apart.
  void notify_changes() override;
  bool lost_keyboard() const { return seen_active_ && !active(); }
  void notify_deactivation();

 private:
  bool showing() const;
  bool active() const;
  bool modal() const;

  bool seen_showing_ = false;
  bool seen_active_ = false;
  bool seen_modal_ = false;
};

}  // namespace pitagoras::ui::accessibility
