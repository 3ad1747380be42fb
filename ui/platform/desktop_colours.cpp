#include "desktop_colours.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <cstdint>
#include <string>

#include "ui/platform/base/colours.h"
#include "ui/platform/colours/palette.h"
#include "ui/platform/colours/xsettings.h"
#include "ui/platform/x11/x_display.h"

namespace pitagoras::ui {

namespace {

// Both properties are a few kilobytes; a larger one is not read further.
constexpr long kMaxPropertyUnits = 1 << 18;  // 1 MiB

// The resources by name and class, as the desktop writes them: the face's
// as `*background`, the text areas' as `*Text.background` (else the face's).
struct Resource {
  std::optional<Rgb> DesktopColours::* colour;
  const char* name;
  const char* class_name;
};
constexpr Resource kResources[] = {
    {&DesktopColours::face, "pitagoras.background", "Pitagoras.Background"},
    {&DesktopColours::text, "pitagoras.foreground", "Pitagoras.Foreground"},
    {&DesktopColours::window, "pitagoras.text.background", "Pitagoras.Text.Background"},
    {&DesktopColours::window_text, "pitagoras.text.foreground", "Pitagoras.Text.Foreground"},
    {&DesktopColours::selection, "pitagoras.text.selectBackground",
     "Pitagoras.Text.SelectBackground"},
    {&DesktopColours::selection_text, "pitagoras.text.selectForeground",
     "Pitagoras.Text.SelectForeground"},
    {&DesktopColours::inactive_text, "pitagoras.disabledForeground",
     "Pitagoras.DisabledForeground"},
};

struct Sources {
  DesktopColours resources;
  std::string theme;
  Window settings_manager = None;
};
Sources sources;

Window Root() { return RootWindow(fl_display, fl_screen); }

std::optional<Rgb> ParseColour(const char* name) {
  XColor colour;
  if (!XParseColor(fl_display, DefaultColormap(fl_display, fl_screen), name, &colour))
    return std::nullopt;
  return Rgb{static_cast<std::uint8_t>(colour.red >> 8),
             static_cast<std::uint8_t>(colour.green >> 8),
             static_cast<std::uint8_t>(colour.blue >> 8)};
}

DesktopColours ReadResources() {
  const XProperty read =
      ReadProperty(Root(), XA_RESOURCE_MANAGER, 0, kMaxPropertyUnits, false, XA_STRING);
  if (!read.read || read.format != 8) return {};
  const std::string text(read.as<char>(), read.items);
  XrmDatabase database = XrmGetStringDatabase(text.c_str());
  if (!database) return {};
  DesktopColours colours;
  for (const Resource& resource : kResources) {
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, resource.name, resource.class_name, &type, &value) && value.addr)
      colours.*resource.colour = ParseColour(value.addr);
  }
  XrmDestroyDatabase(database);
  return colours;
}

// Takes the present owner of the settings selection as the manager, and
// hears of its changes and of its end.
void FindSettingsManager() {
  ExpectedXErrors expected;  // the owner may end at any moment
  sources.settings_manager = XGetSelectionOwner(fl_display, Atoms().xsettings_selection);
  if (sources.settings_manager != None)
    XSelectInput(fl_display, sources.settings_manager, PropertyChangeMask | StructureNotifyMask);
}

std::string ReadThemeName() {
  if (sources.settings_manager == None) return {};
  const Atom settings = Atoms().xsettings_settings;
  ExpectedXErrors expected;
  const XProperty read =
      ReadProperty(sources.settings_manager, settings, 0, kMaxPropertyUnits, false, settings);
  if (!read.read || read.format != 8) return {};
  const auto strings = ReadXSettingsStrings({read.as<std::uint8_t>(), read.items});
  if (!strings) return {};
  const auto theme = strings->find("Net/ThemeName");
  return theme == strings->end() ? std::string() : theme->second;
}

void Apply() { UsePalette(WithDesktopColours(ThemePalette(sources.theme), sources.resources)); }

void SettingsManagerChanged() {
  FindSettingsManager();
  sources.theme = ReadThemeName();
  Apply();
}

int OnEvent(void* event, void*) {
  const XEvent& e = *static_cast<const XEvent*>(event);
  const Window manager = sources.settings_manager;
  if (e.type == PropertyNotify && e.xproperty.window == Root() &&
      e.xproperty.atom == XA_RESOURCE_MANAGER) {
    sources.resources = ReadResources();
    Apply();
  } else if (e.type == PropertyNotify && manager != None && e.xproperty.window == manager &&
             e.xproperty.atom == Atoms().xsettings_settings) {
    sources.theme = ReadThemeName();
    Apply();
  } else if (e.type == ClientMessage && e.xclient.window == Root() &&
             e.xclient.message_type == Atoms().manager &&
             static_cast<Atom>(e.xclient.data.l[1]) == Atoms().xsettings_selection) {
    SettingsManagerChanged();
  } else if (e.type == DestroyNotify && manager != None && e.xdestroywindow.window == manager) {
    SettingsManagerChanged();
  }
  // The toolkit may want the same events.
  return 0;
}

}  // namespace

void FollowDesktopColours() {
  XrmInitialize();
  // A new settings manager announces itself to the root window's structure
  // listeners; the resources are a property of the root window.
  XWindowAttributes root;
  XGetWindowAttributes(fl_display, Root(), &root);
  XSelectInput(fl_display, Root(), root.your_event_mask | PropertyChangeMask | StructureNotifyMask);
  Fl::add_system_handler(OnEvent, nullptr);
  sources.resources = ReadResources();
  FindSettingsManager();
  sources.theme = ReadThemeName();
  Apply();
}

}  // namespace pitagoras::ui
