// The application's modal boxes, dialogs to the window manager, captioned
// with the application's title and centred on the screen, off the taskbar,
// with one OK button. The text wraps at half the screen's width. Enter, Esc
// and the close box dismiss a box; Ctrl+C copies its text. The other
// windows take no input while a box is shown.
#pragma once

#include <string_view>

namespace pitagoras::ui {

// A plain message, no icon.
void ShowMessage(std::string_view text);

// An error, with a stop sign.
void ShowError(std::string_view text);

}  // namespace pitagoras::ui
