#include "key_listeners.h"

#include <FL/x.H>

#include <map>
#include <utility>

namespace pitagoras::ui::accessibility {

namespace {
std::map<guint, std::pair<AtkKeySnoopFunc, gpointer>> listeners;
guint next_id = 1;
}  // namespace

guint AddKeyListener(AtkKeySnoopFunc listener, gpointer data) {
  listeners.emplace(next_id, std::pair{listener, data});
  return next_id++;
}

void RemoveKeyListener(guint id) { listeners.erase(id); }

bool KeyConsumed() {
  if (listeners.empty() || !fl_xevent ||
      (fl_xevent->type != KeyPress && fl_xevent->type != KeyRelease))
    return false;
  XKeyEvent x_key = fl_xevent->xkey;
  char text[32];
  KeySym keysym = NoSymbol;
  const int length = XLookupString(&x_key, text, sizeof text - 1, &keysym, nullptr);
  text[length] = '\0';
  AtkKeyEventStruct key{};
  key.type = x_key.type == KeyPress ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
  key.state = x_key.state;
  key.keyval = static_cast<guint>(keysym);
  key.length = length;
  key.string = text;
  key.keycode = static_cast<guint16>(x_key.keycode);
  key.timestamp = static_cast<guint32>(x_key.time);
  // A listener may remove itself while called.
  const auto called = listeners;
  bool consumed = false;
  for (const auto& [id, listener] : called) consumed |= listener.first(&key, listener.second) != 0;
  return consumed;
}

}  // namespace pitagoras::ui::accessibility
