/*
 * Wraps the Xlib calls that go through FLTK's fl_display, which must be open before any of them.
 * Atoms() fills its table from kAtomNames on the first call, and ServerTime takes its property
 * from that table. ReadProperty hands Xlib's buffer to an XProperty, which frees it.
 * ExpectedXErrors swaps the process-wide error handler for its lifetime.
 */
#include "x_display.h"

#include <FL/x.H>
#include <X11/Xatom.h>

#include <array>
#include <iterator>

namespace pitagoras::ui {

namespace {

struct AtomName {
  Atom XAtoms::* member;
  const char* name;
};

constexpr AtomName kAtomNames[] = {
    {&XAtoms::clipboard, "CLIPBOARD"},
    {&XAtoms::targets, "TARGETS"},
    {&XAtoms::utf8_string, "UTF8_STRING"},
    {&XAtoms::text, "TEXT"},
    {&XAtoms::incr, "INCR"},
    {&XAtoms::timestamp, "TIMESTAMP"},
    {&XAtoms::multiple, "MULTIPLE"},
    {&XAtoms::clipboard_manager, "CLIPBOARD_MANAGER"},
    {&XAtoms::save_targets, "SAVE_TARGETS"},
    {&XAtoms::scratch_property, "PITAGORAS_SELECTION"},
    {&XAtoms::time_property, "PITAGORAS_TIME"},
    {&XAtoms::net_frame_extents, "_NET_FRAME_EXTENTS"},
    {&XAtoms::net_wm_state, "_NET_WM_STATE"},
    {&XAtoms::net_wm_state_skip_taskbar, "_NET_WM_STATE_SKIP_TASKBAR"},
    {&XAtoms::net_wm_state_skip_pager, "_NET_WM_STATE_SKIP_PAGER"},
    {&XAtoms::net_wm_window_type, "_NET_WM_WINDOW_TYPE"},
    {&XAtoms::net_wm_window_type_normal, "_NET_WM_WINDOW_TYPE_NORMAL"},
    {&XAtoms::net_wm_window_type_dialog, "_NET_WM_WINDOW_TYPE_DIALOG"},
    {&XAtoms::at_spi_bus, "AT_SPI_BUS"},
    {&XAtoms::manager, "MANAGER"},
    {&XAtoms::xsettings_selection, "_XSETTINGS_S0"},
    {&XAtoms::xsettings_settings, "_XSETTINGS_SETTINGS"},
};
constexpr std::size_t kAtomCount = std::size(kAtomNames);
// Compares sizes: a member added to XAtoms without a row here stops the build, as 22 rows no
// longer fill 23 atoms.
static_assert(kAtomCount * sizeof(Atom) == sizeof(XAtoms), "every atom has its name");

int DropError(Display*, XErrorEvent*) { return 0; }

}  // namespace

const XAtoms& Atoms() {
  static const XAtoms atoms = [] {
    std::array<char*, kAtomCount> names;
    for (std::size_t i = 0; i < kAtomCount; ++i) names[i] = const_cast<char*>(kAtomNames[i].name);
    std::array<Atom, kAtomCount> interned;
    // False creates the atoms the server lacks, so none comes back as None for being new.
    XInternAtoms(fl_display, names.data(), static_cast<int>(kAtomCount), False, interned.data());
    XAtoms table{};
    for (std::size_t i = 0; i < kAtomCount; ++i) table.*kAtomNames[i].member = interned[i];
    return table;
  }();
  return atoms;
}

void XProperty::Free::operator()(unsigned char* data) const { XFree(data); }

// When `type` differs from the property's own, the result has `read` true but no items, and
// nothing is deleted. Items of format 32 arrive as C longs, 8 bytes each on 64-bit Linux.
XProperty ReadProperty(Window window, Atom property, long offset, long length, bool remove,
                       Atom type) {
  XProperty read;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(fl_display, window, property, offset, length, remove ? True : False, type,
                         &read.type, &read.format, &read.items, &read.after, &data);
  read.data.reset(data);
  read.read = status == Success && read.type != None;
  return read;
}

ExpectedXErrors::ExpectedXErrors() {
  // Errors of earlier requests still reach the previous handler.
  XSync(fl_display, False);
  previous_ = XSetErrorHandler(DropError);
}

ExpectedXErrors::~ExpectedXErrors() {
  // Waits for the errors of the guarded requests while DropError is still installed.
  XSync(fl_display, False);
  XSetErrorHandler(previous_);
}

Time ServerTime(Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(fl_display, window, &attributes);
  XSelectInput(fl_display, window, attributes.your_event_mask | PropertyChangeMask);
  // Appending nothing leaves the property as it was, yet the server still reports a change, with
  // its time.
  XChangeProperty(fl_display, window, Atoms().time_property, XA_STRING, 8, PropModeAppend, nullptr,
                  0);
  XEvent event;
  // Blocks until the event comes.
  XWindowEvent(fl_display, window, PropertyChangeMask, &event);
  XSelectInput(fl_display, window, attributes.your_event_mask);
  return event.xproperty.time;
}

bool HasSelectionOwner(Atom selection) { return XGetSelectionOwner(fl_display, selection) != None; }

}  // namespace pitagoras::ui
