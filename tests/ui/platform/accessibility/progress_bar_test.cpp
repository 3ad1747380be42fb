// The progress bar's value as the bridge asks for it, which older and newer
// bridges do with a value cleared or already set up, and each new
// percentage told once.
#include "ui/platform/accessibility/progress_bar.h"

#include <gtest/gtest.h>

#include <FL/Fl_Window.H>

#include <string_view>

#include "ui/platform/base/metrics.h"

namespace pitagoras::ui::accessibility {
namespace {

// Asked straight of the interface, as the bridge's calls do.
using Question = void (*AtkValueIface::*)(AtkValue*, GValue*);

double Asked(AtkValue* value, Question question, bool set_up) {
  GValue answer = G_VALUE_INIT;
  if (set_up) g_value_init(&answer, G_TYPE_DOUBLE);
  (ATK_VALUE_GET_IFACE(value)->*question)(value, &answer);
  const double number = g_value_get_double(&answer);
  g_value_unset(&answer);
  return number;
}

void CountChange(AtkObject*, AtkPropertyValues* values, int* changes) {
  if (std::string_view(values->property_name) == "accessible-value") ++*changes;
}

TEST(ProgressBar, TellsThePercentageFrom0To100AndEachNewOneOnce) {
  const Metrics metrics(96);
  Fl_Window window(200, 50);
  auto* percent = new PercentLabel(metrics, 0, 0, 13);
  window.end();
  ProgressBar bar(*percent);
  int changes = 0;
  g_signal_connect(bar.atk(), "property-change", G_CALLBACK(CountChange), &changes);
  AtkValue* value = ATK_VALUE(bar.atk());
  for (const bool set_up : {false, true}) {
    EXPECT_EQ(Asked(value, &AtkValueIface::get_minimum_value, set_up), 0);
    EXPECT_EQ(Asked(value, &AtkValueIface::get_maximum_value, set_up), 100);
    EXPECT_EQ(Asked(value, &AtkValueIface::get_current_value, set_up), 0);
  }
  percent->set_percent(40);
  bar.notify_changes();
  bar.notify_changes();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Asked(value, &AtkValueIface::get_current_value, true), 40);
  EXPECT_STREQ(percent->label(), "40%");
  percent->set_percent(140);
  bar.notify_changes();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Asked(value, &AtkValueIface::get_current_value, false), 100);
  EXPECT_STREQ(percent->label(), "100%");
}

}  // namespace
}  // namespace pitagoras::ui::accessibility
