// The popup menu while it is shown, as GTK's is seen: a window holding a
// menu of menu items, each named by its label, enabled or not, and the
// highlighted one selected and focused.
#pragma once

#include <FL/Fl_Window.H>

#include <memory>
#include <vector>

#include "accessible.h"
#include "ui/platform/controls/shown_menu.h"
#include "window_accessible.h"

namespace pitagoras::ui::accessibility {

class PopupMenu {
 public:
  PopupMenu(Fl_Window& window, const ShownMenu& menu);

  Accessible& window() { return *window_; }

  // Tells listeners which entry is highlighted now.
  void notify_changes();

 private:
  std::unique_ptr<WindowAccessible> window_;
  std::unique_ptr<Accessible> menu_;
  std::vector<std::unique_ptr<Accessible>> items_;
  const ShownMenu& shown_;
  int seen_highlighted_ = -1;
};

}  // namespace pitagoras::ui::accessibility
