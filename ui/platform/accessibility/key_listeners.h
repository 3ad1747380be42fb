// Key events offered to assistive technologies before the program sees
// them: a screen reader echoes keys, tells a caret move by a key from one
// by the program, and takes its own commands (which it may consume).
#pragma once

#include <atk/atk.h>

namespace pitagoras::ui::accessibility {

// AtkUtil's key listener registry, for the bridge.
guint AddKeyListener(AtkKeySnoopFunc listener, gpointer data);
void RemoveKeyListener(guint id);

// Offers the X key event FLTK is handling; true when a listener consumed it.
bool KeyConsumed();

}  // namespace pitagoras::ui::accessibility
