// A small modal window for a long task, captioned with what is being done:
// that again, how far it has come in percent, and "Anuluj". It shows only
// once the task has taken a second, so a short task shows nothing; until
// then the windows are not repainted and take no input, after that they are
// repainted while the window takes the input. Screen readers see a dialog
// that holds a progress bar named by the caption.
#pragma once

#include <FL/Fl_Window.H>

#include <chrono>
#include <memory>

namespace pitagoras::ui {

class ProgressForm;

class ProgressWindow {
 public:
  ProgressWindow(const Fl_Window& owner, const char* doing);
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  // Tells how far the task is (0 to 1), and waits a moment for it (a tenth
  // of a second at most), the windows painted if the window is shown.
  // False once the user cancelled.
  bool wait(double done);

 private:
  const Fl_Window& owner_;
  const char* doing_;
  std::chrono::steady_clock::time_point start_;
  std::unique_ptr<ProgressForm> form_;
  Fl_Widget* back_ = nullptr;  // the focus before the window showed
};

}  // namespace pitagoras::ui
