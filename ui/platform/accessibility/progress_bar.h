// How far a task has come: a progress bar whose value is the percentage
// shown, from 0 to 100, named by the label that names it.
#pragma once

#include "accessible.h"
#include "ui/platform/controls/percent_label.h"

namespace pitagoras::ui::accessibility {

class ProgressBar : public Accessible {
 public:
  explicit ProgressBar(PercentLabel& percent);

  // The percentage, or 0 once the widget is gone.
  int value() const;

  // Tells listeners of a new value: screen readers say it now and then.
  void notify_changes() override;

 private:
  int seen_value_;
};

void InitValueInterface(gpointer iface, gpointer);

}  // namespace pitagoras::ui::accessibility
