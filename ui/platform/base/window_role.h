// What a top-level window is to screen readers. Each window says it of
// itself for as long as it lives; the accessibility tree gives a window the
// role it said, and leaves out one that said none (FLTK's tooltips; its
// popup menus come in as menus, controls/shown_menu.h).
#pragma once

#include <FL/Fl_Window.H>

#include <optional>

namespace pitagoras::ui {

enum class WindowRole {
  kFrame,   // a form: in the tree from the start, shown or not
  kDialog,  // a secondary window that asks for something: while shown
  kAlert,   // a message or error box: while shown
};

// Held by a window for as long as it has the role.
class HasWindowRole {
 public:
  HasWindowRole(const Fl_Window& window, WindowRole role);
  ~HasWindowRole();
  HasWindowRole(const HasWindowRole&) = delete;
  HasWindowRole& operator=(const HasWindowRole&) = delete;

 private:
  const Fl_Window& window_;
};

std::optional<WindowRole> RoleOf(const Fl_Window& window);

}  // namespace pitagoras::ui
