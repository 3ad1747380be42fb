// Key events offered to assistive technologies before the program sees
// them: a screen reader echoes keys, tells a caret move by a key from one
// by the program, and takes its own commands (which it may consume).
#pragma once

#include <X11/Xlib.h>
#include <atk/atk.h>

#include <string>
#include <string_view>

namespace pitagoras::ui::accessibility {

// AtkUtil's key listener registry, for the bridge.
guint AddKeyListener(AtkKeySnoopFunc listener, gpointer data);
void RemoveKeyListener(guint id);

// The string listeners get with a key, as GTK gives it: the one graphic
// character the key types (`typed`, else the keysym's own character, so
// "a" for Ctrl+A), or else the key's name ("Return", "BackSpace"), which a
// screen reader speaks when it echoes keys.
std::string KeyString(KeySym keysym, std::string_view typed);

// Offers the X key event FLTK is handling; true when a listener consumed it.
bool KeyConsumed();

}  // namespace pitagoras::ui::accessibility
