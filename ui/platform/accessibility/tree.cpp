#include "tree.h"

#include <FL/Fl.H>

#include <algorithm>

#include "edit_box_text.h"
#include "main_context.h"
#include "memo_text.h"
#include "progress_bar.h"
#include "push_button.h"
#include "ui/platform/controls/button.h"
#include "ui/platform/controls/label.h"

namespace pitagoras::ui::accessibility {

namespace {

class ApplicationAccessible : public Accessible {
 public:
  explicit ApplicationAccessible(std::string name)
      : Accessible(ATK_ROLE_APPLICATION, 0, nullptr), name_(std::move(name)) {}
  std::string name() const override { return name_; }

 private:
  std::string name_;
};

// The object for a control, or null for what is only drawn (the scroll bar,
// a picture). A widget with a caption of its own is a label: the labels of
// the forms, and the text of a message box.
std::unique_ptr<Accessible> ControlFor(Fl_Widget& widget) {
  if (auto* button = dynamic_cast<Button*>(&widget)) return std::make_unique<PushButton>(*button);
  if (auto* box = dynamic_cast<EditBox*>(&widget)) return std::make_unique<EditBoxText>(*box);
  if (auto* memo = dynamic_cast<Memo*>(&widget)) return std::make_unique<MemoText>(*memo);
  if (auto* percent = dynamic_cast<PercentLabel*>(&widget))
    return std::make_unique<ProgressBar>(*percent);
  if (widget.label() && *widget.label())
    return std::make_unique<Accessible>(ATK_ROLE_LABEL, 0, &widget);
  return nullptr;
}

AtkRole AtkRoleOf(WindowRole role) {
  switch (role) {
    case WindowRole::kFrame:
      return ATK_ROLE_FRAME;
    case WindowRole::kDialog:
      return ATK_ROLE_DIALOG;
    case WindowRole::kAlert:
      return ATK_ROLE_ALERT;
  }
  return ATK_ROLE_WINDOW;
}

void Relate(Accessible& label, Accessible& control) {
  atk_object_add_relationship(label.atk(), ATK_RELATION_LABEL_FOR, control.atk());
  atk_object_add_relationship(control.atk(), ATK_RELATION_LABELLED_BY, label.atk());
  control.labelled_by(label);
}

}  // namespace

Tree::Tree(std::string application_name, std::span<Fl_Window* const> forms)
    : application_(std::make_unique<ApplicationAccessible>(std::move(application_name))) {
  for (Fl_Window* form : forms) add_window(*form, WindowRole::kFrame);
  seen_focus_ = FocusedWidget();
}

void Tree::add_window(Fl_Window& window, WindowRole role) {
  Window added{
      std::make_unique<WindowAccessible>(AtkRoleOf(role), window), {}, role == WindowRole::kFrame};
  by_widget_[&window] = added.window.get();
  for (int i = 0; i < window.children(); ++i) {
    if (auto control = ControlFor(*window.child(i))) {
      by_widget_[window.child(i)] = control.get();
      added.window->add_child(*control);
      added.controls.push_back(std::move(control));
    }
  }
  for (int i = 0; i < window.children(); ++i) {
    auto* label = dynamic_cast<Label*>(window.child(i));
    if (!label || !label->focus_control()) continue;
    const auto control = by_widget_.find(label->focus_control());
    if (control != by_widget_.end()) Relate(*by_widget_[label], *control->second);
  }
  application_->add_child(*added.window);
  windows_.push_back(std::move(added));
}

void Tree::remove_window(std::size_t i) {
  Window& gone = windows_[i];
  application_->remove_child(*gone.window);
  for (auto& control : gone.controls)
    std::erase_if(by_widget_, [&](const auto& entry) { return entry.second == control.get(); });
  std::erase_if(by_widget_, [&](const auto& entry) { return entry.second == gone.window.get(); });
  windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(i));
}

// A window with a role that is not a form is in the tree while it is shown.
void Tree::add_shown_windows() {
  for (Fl_Window* shown = Fl::first_window(); shown; shown = Fl::next_window(shown)) {
    const auto role = RoleOf(*shown);
    if (role && !by_widget_.contains(shown)) add_window(*shown, *role);
  }
}

void Tree::remove_hidden_windows() {
  for (std::size_t i = windows_.size(); i-- > 0;) {
    Fl_Widget* widget = windows_[i].window->widget();
    if (!windows_[i].lasting && !(widget && widget->as_window()->shown())) remove_window(i);
  }
}

// A window that lost the keyboard says so once another of ours has said it
// has it, or a moment later when none gets it. A screen reader that hears
// of the loss first takes no window for the active one, and a key it hears
// then may make it take the next window for one it knew, which it then does
// not announce.
void Tree::notify_deactivations() {
  constexpr double kHandOver = 0.1;  // seconds
  Fl::remove_timeout(keyboard_gone, this);
  if (!ActiveWindow() && !keyboard_gone_) {
    if (std::any_of(windows_.begin(), windows_.end(),
                    [](const Window& window) { return window.window->lost_keyboard(); }))
      Fl::add_timeout(kHandOver, keyboard_gone, this);
    return;
  }
  for (Window& window : windows_) window.window->notify_deactivation();
}

void Tree::keyboard_gone(void* tree) {
  auto& self = *static_cast<Tree*>(tree);
  self.keyboard_gone_ = true;
  self.notify_changes();
  self.keyboard_gone_ = false;
  RunMainContext();
}

void Tree::notify_focus() {
  const Fl_Widget* focus = FocusedWidget();
  if (focus == seen_focus_) return;
  if (auto was = by_widget_.find(seen_focus_); was != by_widget_.end())
    was->second->notify_state(ATK_STATE_FOCUSED, false);
  seen_focus_ = focus;
  if (auto is = by_widget_.find(focus); is != by_widget_.end())
    is->second->notify_state(ATK_STATE_FOCUSED, true);
}

// The popup menu is in the tree while it is shown; its window is FLTK's
// grab then.
void Tree::follow_menu() {
  const ShownMenu* shown = CurrentMenu();
  if (menu_ && (!shown || !menu_->window().widget())) {
    application_->remove_child(menu_->window());
    menu_.reset();
    // The focus is back where it was before the menu, as GTK tells.
    if (auto is = by_widget_.find(seen_focus_); is != by_widget_.end())
      is->second->notify_state(ATK_STATE_FOCUSED, true);
  }
  if (!menu_ && shown && Fl::grab()) {
    menu_ = std::make_unique<PopupMenu>(*Fl::grab(), *shown);
    application_->add_child(menu_->window());
  }
  if (menu_) menu_->notify_changes();
}

void Tree::notify_changes() {
  follow_menu();
  add_shown_windows();
  for (Window& window : windows_) window.window->notify_changes();
  notify_deactivations();
  remove_hidden_windows();
  notify_focus();
  for (Window& window : windows_) {
    for (auto& control : window.controls) control->notify_changes();
  }
}

}  // namespace pitagoras::ui::accessibility
