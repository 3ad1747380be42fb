// The desktop's colours, followed while the program runs. They come from
// the X resources in the root window's RESOURCE_MANAGER property (where the
// desktop sets them; KDE writes them for programs that are not Qt's, and
// users set them with xrdb) and else from a palette chosen by the GTK theme
// name that the desktop's settings manager publishes over XSETTINGS. A
// change of either, or a settings manager that starts or ends, repaints
// the windows at once.
#pragma once

namespace pitagoras::ui {

// Reads the colours, puts them to use, and watches both sources from now on.
void FollowDesktopColours();

}  // namespace pitagoras::ui
