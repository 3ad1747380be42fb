// The application's modal boxes, dialogs to the window manager, captioned
// with the application's title and centred on the screen, off the taskbar,
// with one OK button, or a question's two. The text wraps at half the
// screen's width. Enter clicks the default button; Esc and the close box
// dismiss a box, as its default button does; Ctrl+C copies its text. The
// other windows take no input while a box is shown.
#pragma once

#include <string_view>

namespace pitagoras::ui {

// A plain message, no icon.
void ShowMessage(std::string_view text);

// An error, with a stop sign.
void ShowError(std::string_view text);

// A question to answer "Tak" or "Nie", "Nie" the default, in GTK's order
// (the answer that acts on the right); true for "Tak".
bool AskYesNo(std::string_view text);

}  // namespace pitagoras::ui
