// The desktop's own save dialog, asked of its portal over the session bus
// and waited for in a nested event loop, as long as the user takes.
#pragma once

#include <string_view>

#include "ui/platform/portal/save_file_request.h"

class Fl_Window;

namespace pitagoras::ui {

// Asks the portal for a file to save to, in a dialog modal to the shown
// window `parent` that offers `suggested_name` in `suggested_folder` (empty
// for none). The windows repaint while the dialog is open, but take no
// keyboard or mouse input. kFallBack when there is no portal to ask, or it
// failed: the program then asks by itself.
portal::SaveFileAnswer AskPortalForSaveFile(const Fl_Window& parent, std::string_view title,
                                            std::string_view suggested_name,
                                            std::string_view suggested_folder);

}  // namespace pitagoras::ui
