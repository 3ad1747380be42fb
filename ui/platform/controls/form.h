// A top-level window with a fixed layout designed at 96 DPI.
//
// A form with a single border has a fixed size: its client area and every
// control grow with the text height (see Metrics). A sizeable form keeps
// its designed client size; only its font grows. The designed position is
// where the top-left corner of the window frame goes. Closing a form hides
// it; Esc does not close it. Enter in a control that does not use it clicks
// the default button. The first form created is the application's main
// window: closing it ends the program. The window manager is told that the
// main window is a normal window and the other forms are dialogs.
#pragma once

#include <FL/Fl_Double_Window.H>

#include "command_table.h"
#include "ui/platform/base/metrics.h"
#include "ui/platform/base/window_role.h"

namespace pitagoras::ui {

class Form : public Fl_Double_Window {
 public:
  enum class Border { kSingle, kSizeable };

  Form(const Metrics& metrics, Rect designed, const char* caption, Border border,
       WindowRole role = WindowRole::kFrame);
  ~Form() override;

  const Metrics& metrics() const { return metrics_; }

  static Form* main_form() { return main_form_; }

  // The designed place of a form of the designed size that puts it in the
  // middle of `owner`.
  static Rect CentredOver(const Fl_Window& owner, const Metrics& metrics, int width, int height);

  // Shows the form, off the taskbar, and returns when it has been closed.
  // Meanwhile the other windows take no input; afterwards the focus is back
  // where it was.
  void show_modal();

  // The window's own commands: their keys work anywhere in it, and the
  // context menus of its controls show them after their own.
  CommandTable& commands() { return commands_; }
  // What the context menu of `control` shows: `own`, then its window's.
  static CommandTable MenuCommands(const Fl_Widget& control, CommandTable own);

  void show() override;
  int handle(int event) override;

 private:
  Metrics metrics_;
  CommandTable commands_;
  HasWindowRole role_;
  int frame_left_, frame_top_;
  bool placed_ = false;
  static Form* main_form_;
};

}  // namespace pitagoras::ui
