#include "key_listeners.h"

#include <FL/Fl.H>
#include <FL/fl_utf8.h>
#include <FL/x.H>
#include <X11/keysym.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "ui/platform/text/utf8.h"

namespace pitagoras::ui::accessibility {

namespace {

std::map<guint, std::pair<AtkKeySnoopFunc, gpointer>> listeners;
guint next_id = 1;

bool Graphic(char32_t c) { return c > ' ' && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

// The character of a Latin-1 keysym, or of one that names a code point.
char32_t KeysymCharacter(KeySym keysym) {
  if (keysym < 0x100) return static_cast<char32_t>(keysym);
  if ((keysym & 0xFF000000) == 0x01000000) return static_cast<char32_t>(keysym & 0xFFFFFF);
  return 0;
}

// Whether text is one graphic character.
bool OneGraphic(std::string_view text) {
  if (text.empty()) return false;
  const Utf8Char c = NextUtf8(text);
  return c.valid && c.length == text.size() && Graphic(c.code);
}

}  // namespace

std::string KeyString(KeySym keysym, std::string_view typed) {
  if (OneGraphic(typed)) return std::string(typed);
  if (const char32_t c = KeysymCharacter(keysym); Graphic(c)) {
    char utf8[8];
    return std::string(utf8, fl_utf8encode(static_cast<unsigned>(c), utf8));
  }
  // Screen readers know the page keys by GTK's names, not Xlib's first ones.
  switch (keysym) {
    case XK_Prior:
      return "Page_Up";
    case XK_Next:
      return "Page_Down";
    case XK_KP_Prior:
      return "KP_Page_Up";
    default:
      const char* name = XKeysymToString(keysym);
      return name ? name : "";
  }
}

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
  char ignored[8];
  KeySym keysym = NoSymbol;
  XLookupString(&x_key, ignored, sizeof ignored, &keysym, nullptr);
  // FLTK's text is that of the key press it is handling.
  const bool press = x_key.type == KeyPress;
  std::string text = KeyString(
      keysym, press
                  ? std::string_view(Fl::event_text(), static_cast<std::size_t>(Fl::event_length()))
                  : std::string_view());
  AtkKeyEventStruct key{};
  key.type = press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
  key.state = x_key.state;
  key.keyval = static_cast<guint>(keysym);
  key.length = static_cast<gint>(text.size());
  key.string = text.data();
  key.keycode = static_cast<guint16>(x_key.keycode);
  key.timestamp = static_cast<guint32>(x_key.time);
  // A listener may remove itself while called.
  const auto called = listeners;
  bool consumed = false;
  for (const auto& [id, listener] : called) consumed |= listener.first(&key, listener.second) != 0;
  return consumed;
}

}  // namespace pitagoras::ui::accessibility
