// GLib's main context, on which the AT-SPI bridge talks D-Bus, driven from
// FLTK's event loop: FLTK watches the file descriptors GLib would poll and
// wakes once for GLib's next deadline. Nothing runs while both are quiet.
#pragma once

namespace pitagoras::ui::accessibility {

// Takes the default main context for this thread and starts driving it;
// after_dispatch runs after GLib has dispatched anything.
void DriveMainContext(void (*after_dispatch)());

// Dispatches what is ready and sends what is queued; call after anything
// that may have queued messages outside GLib's dispatch.
void RunMainContext();

// Whether GLib has anything to watch at all.
bool MainContextWatches();

}  // namespace pitagoras::ui::accessibility
