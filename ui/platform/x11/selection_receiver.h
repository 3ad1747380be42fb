// Pastes the text of an X selection. The owner's answer is received here,
// as a single reply or as an incremental (INCR) transfer of any length,
// driven by X events while the event loop goes on; FLTK 1.3's own receiving
// code fails on large transfers, so it never sees these replies.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>

class Fl_Widget;

namespace pitagoras::ui {

// Asks the owner of `selection` (the CLIPBOARD or PRIMARY atom) for its
// text, as UTF8_STRING, else STRING, else TEXT, and sends `receiver` an
// FL_PASTE event with it (Fl::event_text(), Fl::event_length()) once its
// first line has arrived (up to its first NUL, CR or LF), or `most` bytes
// of it (at most INT_MAX): the rest is not read. A paste started while
// another is under way replaces it. Nothing is sent when the owner has no
// text, an empty one or an empty first line, or makes no progress for
// kSelectionTimeout seconds.
void PasteSelection(Atom selection, Fl_Widget& receiver, std::size_t most);

}  // namespace pitagoras::ui
