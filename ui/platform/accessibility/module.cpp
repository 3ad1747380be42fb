// The accessibility module: loaded by the program only when an
// accessibility bus can be reached, so that without one none of ATK, GLib
// or D-Bus is even mapped.
#include <FL/Fl.H>
#include <atk-bridge.h>

#include <cstddef>

#include "key_listeners.h"
#include "main_context.h"
#include "tree.h"
#include "ui/platform/controls/shown_menu.h"
#include "window_accessible.h"

namespace pitagoras::ui::accessibility {
namespace {

Tree* tree = nullptr;

AtkObject* Root() { return tree->root(); }
const gchar* ToolkitName() { return "FLTK"; }
const gchar* ToolkitVersion() { return "1.3"; }

void NotifyChanges() { tree->notify_changes(); }

void NotifyMenuChange() {
  tree->notify_changes();
  RunMainContext();
}

// Every event is looked at after it has been handled; keys are offered to
// assistive technologies first.
int Dispatch(int event, Fl_Window* window) {
  FollowKeyboard(event, window);
  if ((event == FL_KEYDOWN || event == FL_KEYUP) && KeyConsumed()) return 1;
  const int handled = Fl::handle_(event, window);
  tree->notify_changes();
  RunMainContext();
  return handled;
}

// A window redrawn at every turn of the loop (a save's progress) can keep
// FLTK handling the X events it has already read, never looking at the
// bus: the widgets are looked at, and the bus served, at every turn too.
void EveryTurn(void*) {
  tree->notify_changes();
  RunMainContext();
}

void Quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

}  // namespace
}  // namespace pitagoras::ui::accessibility

// Builds the tree of the application and its forms and offers it on the
// accessibility bus; false when the bus cannot be reached after all.
extern "C" __attribute__((visibility("default"))) bool pitagoras_accessibility_start(
    const char* application_name, Fl_Window* const* forms, std::size_t form_count) {
  using namespace pitagoras::ui::accessibility;
  auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = Root;
  util->get_toolkit_name = ToolkitName;
  util->get_toolkit_version = ToolkitVersion;
  util->add_key_event_listener = AddKeyListener;
  util->remove_key_event_listener = RemoveKeyListener;
  tree = new Tree(application_name, {forms, form_count});
  // A bus that cannot be reached is no reason for a word on standard error.
  const GLogFunc loud = g_log_set_default_handler(Quiet, nullptr);
  const bool started = atk_bridge_adaptor_init(nullptr, nullptr) == 0;
  g_log_set_default_handler(loud, nullptr);
  if (!started) return false;
  DriveMainContext(NotifyChanges);
  if (!MainContextWatches()) return false;
  Fl::event_dispatch(Dispatch);
  Fl::add_check(EveryTurn);
  pitagoras::ui::OnMenuChange(NotifyMenuChange);
  return true;
}
