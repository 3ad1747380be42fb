/*
 * Offers a percentage label as an ATK value: the callbacks find the ProgressBar behind the ATK
 * object and read the label afresh on each request. The stored value serves only to tell whether
 * listeners need to hear of a change.
 */
#include "progress_bar.h"

namespace pitagoras::ui::accessibility {

namespace {

// The bridge may hand in a value already set up to hold a double, or one
// that is all zeros.
void SetDouble(GValue* value, double number) {
  // g_value_init takes only a zeroed value, so one that already has a type is unset first.
  if (G_IS_VALUE(value)) g_value_unset(value);
  g_value_init(value, G_TYPE_DOUBLE);
  g_value_set_double(value, number);
}

void GetCurrentValue(AtkValue* object, GValue* value) {
  const auto* bar = static_cast<ProgressBar*>(Accessible::of(object));
  SetDouble(value, bar ? bar->value() : 0);
}

void GetMinimumValue(AtkValue*, GValue* value) { SetDouble(value, 0); }

void GetMaximumValue(AtkValue*, GValue* value) { SetDouble(value, 100); }

void GetMinimumIncrement(AtkValue*, GValue* value) { SetDouble(value, 1); }

}  // namespace

// Starting from the label's current percentage keeps the first look from reporting a change that
// never happened.
ProgressBar::ProgressBar(PercentLabel& percent)
    : Accessible(ATK_ROLE_PROGRESS_BAR, kValue, &percent), seen_value_(percent.percent()) {}

int ProgressBar::value() const {
  const auto* percent = static_cast<const PercentLabel*>(widget());
  return percent ? percent->percent() : 0;
}

void ProgressBar::notify_changes() {
  if (value() == seen_value_) return;
  seen_value_ = value();
  // Listeners are told that the property changed and can read the new number through
  // GetCurrentValue.
  g_object_notify(G_OBJECT(atk()), "accessible-value");
}

void InitValueInterface(gpointer iface, gpointer) {
  auto* value = static_cast<AtkValueIface*>(iface);
  value->get_current_value = GetCurrentValue;
  value->get_minimum_value = GetMinimumValue;
  value->get_maximum_value = GetMaximumValue;
  value->get_minimum_increment = GetMinimumIncrement;
}

}  // namespace pitagoras::ui::accessibility
