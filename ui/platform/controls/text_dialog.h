// A modal dialog that asks for one line of text: a label, a box holding the
// text given, all of it selected so that typing replaces it, the default
// button and "Anuluj" beside it, as GTK orders them. Enter clicks the
// default button and Escape or the close box cancels. The dialog is centred
// over the window it belongs to, and the focus goes back to where it was
// when the dialog closes.
#pragma once

#include <FL/Fl_Window.H>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace pitagoras::ui {

struct TextQuestion {
  const char* caption;   // the dialog's title
  const char* label;     // what the box is for, e.g. "Szukaj:"
  const char* accept;    // the default button's caption
  bool needs_text;       // an empty box greys the default button
  std::size_t capacity;  // the most bytes the box holds
};

// Shows the dialog over `owner` with `text` in the box. Each click of the
// default button hands the box's text to `accept`, which closes the dialog
// by returning true, or keeps it open (after telling the user why) by
// returning false. Returns whether the dialog was accepted.
bool AskForText(const Fl_Window& owner, const TextQuestion& question, std::string_view text,
                const std::function<bool(std::string_view)>& accept);

}  // namespace pitagoras::ui
