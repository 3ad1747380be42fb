/*
 * Builds a fixed tree for one shown menu: a window, a menu inside it, and an item for each entry.
 * The items keep no copy of an entry; they read label, activity and highlight from the shared
 * ShownMenu whenever asked. Only the last announced highlight is stored, and notify_changes
 * compares it with the current one to tell listeners of a move.
 */
#include "popup_menu.h"

#include <string>

#include "ui/platform/controls/button.h"

namespace pitagoras::ui::accessibility {

namespace {

class MenuItem : public Accessible {
 public:
  // There is no widget behind an item, so its states come from the menu alone. The menu is held by
  // reference and must outlive the item.
  MenuItem(const ShownMenu& menu, std::size_t index)
      : Accessible(ATK_ROLE_MENU_ITEM, 0, nullptr), menu_(menu), index_(index) {}

  std::string name() const override { return ParseCaption(item().label()).text; }

  void add_states(AtkStateSet& states) const override {
    for (const AtkStateType state : {ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_SELECTABLE})
      atk_state_set_add_state(&states, state);
    // An inactive entry stays visible and selectable, but is neither enabled nor focusable.
    if (item().active()) {
      atk_state_set_add_state(&states, ATK_STATE_ENABLED);
      atk_state_set_add_state(&states, ATK_STATE_SENSITIVE);
      atk_state_set_add_state(&states, ATK_STATE_FOCUSABLE);
    }
    if (menu_.highlighted == static_cast<int>(index_)) {
      atk_state_set_add_state(&states, ATK_STATE_SELECTED);
      atk_state_set_add_state(&states, ATK_STATE_FOCUSED);
    }
  }

 private:
  const Fl_Menu_Item& item() const { return menu_.items[index_]; }

  const ShownMenu& menu_;
  std::size_t index_;
};

// The menu's window has the keyboard while it is shown (FLTK grabs it),
// though the X server never gives it the focus: it says it is active, as
// GTK's popup windows do, or screen readers take no word from inside it.
class MenuWindow : public WindowAccessible {
 public:
  explicit MenuWindow(Fl_Window& window) : WindowAccessible(ATK_ROLE_WINDOW, window) {}

  void add_states(AtkStateSet& states) const override {
    WindowAccessible::add_states(states);
    if (widget() && widget()->as_window()->shown())
      atk_state_set_add_state(&states, ATK_STATE_ACTIVE);
  }
};

}  // namespace

PopupMenu::PopupMenu(Fl_Window& window, const ShownMenu& menu)
    : window_(std::make_unique<MenuWindow>(window)),
      menu_(std::make_unique<Accessible>(ATK_ROLE_MENU, 0, &window)),
      shown_(menu) {
  window_->add_child(*menu_);
  // Item i stands for entry i for good, so the entries must not be reordered or removed while this
  // object is in use.
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    items_.push_back(std::make_unique<MenuItem>(menu, i));
    menu_->add_child(*items_.back());
  }
}

void PopupMenu::notify_changes() {
  window_->notify_changes();
  // A negative index means that no entry is highlighted. As the stored one starts at -1, an entry
  // already highlighted when the menu opens is announced at the first look.
  if (shown_.highlighted == seen_highlighted_) return;
  if (seen_highlighted_ >= 0) {
    Accessible& was = *items_[static_cast<std::size_t>(seen_highlighted_)];
    // The old entry loses its states before the new one gains them, so listeners never hear of two
    // focused entries. Going from 2 to -1 only clears entry 2.
    was.notify_state(ATK_STATE_FOCUSED, false);
    was.notify_state(ATK_STATE_SELECTED, false);
  }
  seen_highlighted_ = shown_.highlighted;
  if (seen_highlighted_ >= 0) {
    Accessible& is = *items_[static_cast<std::size_t>(seen_highlighted_)];
    is.notify_state(ATK_STATE_SELECTED, true);
    is.notify_state(ATK_STATE_FOCUSED, true);
  }
}

}  // namespace pitagoras::ui::accessibility
