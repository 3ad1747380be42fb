// What every part of the window layer needs of the X connection: the atoms,
// interned together once; window properties read and freed; requests whose
// errors are expected; who owns a selection.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <memory>

namespace pitagoras::ui {

struct XAtoms {
  // Selections and their targets.
  Atom clipboard, targets, utf8_string, text, incr, timestamp, multiple, clipboard_manager,
      save_targets;
  // On our own windows: what selections bring or offer, and a property
  // that changes only to tell the server's time.
  Atom scratch_property, time_property;
  // The window manager's.
  Atom net_frame_extents, net_wm_state, net_wm_state_skip_taskbar, net_wm_state_skip_pager,
      net_wm_window_type, net_wm_window_type_normal, net_wm_window_type_dialog;
  // Where the accessibility bus is, on the root window.
  Atom at_spi_bus;
  // The desktop settings manager's.
  Atom manager, xsettings_selection, xsettings_settings;
};

// Interned in one round trip when the display opens (or on first use).
const XAtoms& Atoms();

// What XGetWindowProperty read, freed with the object.
struct XProperty {
  struct Free {
    void operator()(unsigned char* data) const;
  };
  bool read = false;  // the request succeeded and the property exists
  Atom type = None;
  int format = 0;
  unsigned long items = 0;  // of `format` bits each
  unsigned long after = 0;  // bytes left beyond what was read
  std::unique_ptr<unsigned char, Free> data;

  template <typename T>
  const T* as() const {
    return reinterpret_cast<const T*>(data.get());
  }
};

// Reads `length` 32-bit units of a property from `offset` (in the same
// units), deleting it afterwards when `remove` and all of it was read.
XProperty ReadProperty(Window window, Atom property, long offset, long length, bool remove = false,
                       Atom type = AnyPropertyType);

// While one lives, X errors are dropped: for requests to windows of other
// clients, which may be gone by now. The requests made under it reach the
// server before it ends.
class ExpectedXErrors {
 public:
  ExpectedXErrors();
  ~ExpectedXErrors();
  ExpectedXErrors(const ExpectedXErrors&) = delete;
  ExpectedXErrors& operator=(const ExpectedXErrors&) = delete;

 private:
  int (*previous_)(Display*, XErrorEvent*);
};

// The server's time now, read off a property change on `window`, one of
// ours: for requests that must name a time when no event gave one.
Time ServerTime(Window window);

// Whether some client owns the selection.
bool HasSelectionOwner(Atom selection);

}  // namespace pitagoras::ui
