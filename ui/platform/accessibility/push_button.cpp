/*
 * Makes a button's caption and click available through ATK. The action callbacks find the
 * PushButton behind the ATK object and refuse when it is gone or the index is not 0. A requested
 * click is queued as an FLTK timeout and reaches the widget on a later turn of the event loop.
 */
#include "push_button.h"

#include <FL/Fl.H>

#include <cctype>

namespace pitagoras::ui::accessibility {

namespace {

constexpr const char* kClick = "click";

PushButton* Owner(gpointer object) { return static_cast<PushButton*>(Accessible::of(object)); }

gboolean DoAction(AtkAction* object, gint i) {
  PushButton* button = Owner(object);
  if (!button || i != 0 || !button->takes_input()) return false;
  // True tells the caller that the click is queued, not that it has happened.
  button->click_soon();
  return true;
}

gint GetActionCount(AtkAction*) { return 1; }

const gchar* GetActionName(AtkAction*, gint i) { return i == 0 ? kClick : nullptr; }

const gchar* GetKeyBinding(AtkAction* object, gint i) {
  PushButton* button = Owner(object);
  if (!button || i != 0) return nullptr;
  const std::string binding = button->key_binding();
  // The caller gets a pointer it does not free, and binding ends with this function; an interned
  // string lives as long as the process.
  return binding.empty() ? nullptr : g_intern_string(binding.c_str());
}

}  // namespace

PushButton::PushButton(Button& button) : Accessible(ATK_ROLE_PUSH_BUTTON, kAction, &button) {}

// A click still queued holds this pointer and would otherwise run on a destroyed object.
PushButton::~PushButton() { Fl::remove_timeout(click, this); }

std::string PushButton::name() const {
  return widget() ? ParseCaption(widget()->label()).text : std::string();
}

void PushButton::add_states(AtkStateSet& states) const {
  Accessible::add_states(states);
  if (auto* button = static_cast<Button*>(widget()); button && button->is_default())
    atk_state_set_add_state(&states, ATK_STATE_DEFAULT);
}

void PushButton::click_soon() { Fl::add_timeout(0, click, this); }

void PushButton::click(void* self) {
  // The widget is looked up again here, as it may have gone since the click was queued.
  if (auto* button = static_cast<Button*>(static_cast<PushButton*>(self)->widget()))
    button->click();
}

std::string PushButton::key_binding() const {
  if (!widget()) return {};
  const Caption caption = ParseCaption(widget()->label());
  // The accelerator is an index into the caption's text, negative when there is none. For the text
  // "Copy" and index 0 the result is "<Alt>c".
  if (caption.accelerator < 0) return {};
  const auto letter =
      static_cast<unsigned char>(caption.text[static_cast<std::size_t>(caption.accelerator)]);
  return "<Alt>" + std::string(1, static_cast<char>(std::tolower(letter)));
}

void InitActionInterface(gpointer iface, gpointer) {
  auto* action = static_cast<AtkActionIface*>(iface);
  action->do_action = DoAction;
  action->get_n_actions = GetActionCount;
  action->get_name = GetActionName;
  action->get_localized_name = GetActionName;
  action->get_keybinding = GetKeyBinding;
}

}  // namespace pitagoras::ui::accessibility
