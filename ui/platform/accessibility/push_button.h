// A push button: named by its caption, with the action "click"; the default
// button is in the state is-default.
#pragma once

#include <string>

#include "accessible.h"
#include "ui/platform/controls/button.h"

namespace pitagoras::ui::accessibility {

class PushButton : public Accessible {
 public:
  explicit PushButton(Button& button);
  ~PushButton() override;

  std::string name() const override;
  bool focusable() const override { return true; }
  void add_states(AtkStateSet& states) const override;

  // Clicks from the event loop, after the request that asked has been
  // answered: a click may open a modal window and wait in its loop.
  void click_soon();
  // The accelerator as ATK writes it ("<Alt>c"); empty without one.
  std::string key_binding() const;

 private:
  static void click(void* self);
};

void InitActionInterface(gpointer iface, gpointer);

}  // namespace pitagoras::ui::accessibility
