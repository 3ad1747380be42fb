// The tree assistive technologies see: the application, its windows with
// the roles they have (the forms from the start, other windows while they
// are shown), and their controls, kept in step with the widgets by looking
// at them after every event.
#pragma once

#include <FL/Fl_Window.H>

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "accessible.h"
#include "popup_menu.h"
#include "ui/platform/base/window_role.h"
#include "window_accessible.h"

namespace pitagoras::ui::accessibility {

class Tree {
 public:
  Tree(std::string application_name, std::span<Fl_Window* const> forms);

  AtkObject* root() const { return application_->atk(); }

  // Tells listeners what changed since the last look: windows shown,
  // hidden, activated, boxes that came and went, the focus, text, caret
  // and selection.
  void notify_changes();

 private:
  struct Window {
    std::unique_ptr<WindowAccessible> window;
    std::vector<std::unique_ptr<Accessible>> controls;
    bool lasting;  // a form, in the tree while the program runs
  };

  void add_window(Fl_Window& window, WindowRole role);
  void remove_window(std::size_t i);
  void add_shown_windows();
  void remove_hidden_windows();
  void notify_deactivations();
  static void keyboard_gone(void* tree);
  void notify_focus();
  void follow_menu();

  std::unique_ptr<Accessible> application_;
  std::vector<Window> windows_;
  std::unique_ptr<PopupMenu> menu_;
  std::unordered_map<const Fl_Widget*, Accessible*> by_widget_;
  const Fl_Widget* seen_focus_ = nullptr;
  bool keyboard_gone_ = false;
};

}  // namespace pitagoras::ui::accessibility
