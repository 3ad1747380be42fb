/*
 * Shows a task's progress only when the task is slow. For the first second after construction
 * wait() just sleeps briefly; the first call after that creates the modal form, and from then on
 * each call updates the percentage and handles events. Cancelling only sets a flag, which wait()
 * reports by returning false; the form stays up until the destructor hides it and gives the focus
 * back.
 */
#include "progress_window.h"

#include <FL/Fl.H>

#include <thread>

#include "button.h"
#include "form.h"
#include "label.h"
#include "percent_label.h"
#include "ui/platform/base/program.h"
#include "ui/platform/x11/taskbar.h"

namespace pitagoras::ui {

namespace {

constexpr int kWidth = 240, kHeight = 88;
constexpr auto kQuietTime = std::chrono::seconds(1);
// How often the task is looked at: before the window shows, and after.
constexpr auto kQuietTick = std::chrono::milliseconds(10);
constexpr double kShownTick = 0.1;

}  // namespace

class ProgressForm : public Form {
 public:
  ProgressForm(const Fl_Window& owner, const char* doing)
      : Form(ProgramMetrics(), CentredOver(owner, ProgramMetrics(), kWidth, kHeight), doing,
             Border::kSingle, WindowRole::kDialog) {
    const Metrics& m = metrics();
    auto* caption = new Label(m, 12, 10, 13, doing);
    percent_ = new PercentLabel(m, 12, 28, 13);
    caption->focus_control(percent_);
    auto* cancel = new Button(m, {(kWidth - 75) / 2, 52, 75, 25}, "Anuluj");
    cancel->on_click([this] { cancelled_ = true; });
    end();
    // The close box cancels too; Esc as well, as in a dialog.
    callback([](Fl_Widget* w, void*) { static_cast<ProgressForm*>(w)->cancelled_ = true; });
  }

  void show_percent(int percent) { percent_->set_percent(percent); }

  bool cancelled() const { return cancelled_; }

 private:
  PercentLabel* percent_;
  // Not reset once set, so each later wait() returns false too.
  bool cancelled_ = false;
};

ProgressWindow::ProgressWindow(const Fl_Window& owner, const char* doing)
    : owner_(owner), doing_(doing), start_(std::chrono::steady_clock::now()) {}

ProgressWindow::~ProgressWindow() {
  if (!form_) return;
  form_->hide();
  if (back_) back_->take_focus();
}

bool ProgressWindow::wait(double done) {
  if (!form_) {
    if (std::chrono::steady_clock::now() - start_ < kQuietTime) {
      std::this_thread::sleep_for(kQuietTick);
      return true;
    }
    // Taken before the form shows, as the form then takes the focus.
    back_ = Fl::focus();
    form_ = std::make_unique<ProgressForm>(owner_, doing_);
    form_->set_modal();
    form_->show();
    KeepOffTaskbar(*form_);
  }
  // The fraction is cut, not rounded: 0.999 shows as 99%, and 100% needs a full 1.0.
  form_->show_percent(static_cast<int>(done * 100));
  WaitForEvents(kShownTick);
  return !form_->cancelled();
}

}  // namespace pitagoras::ui
