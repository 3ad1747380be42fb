#include "start.h"

#include <FL/x.H>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/platform/x11/x_display.h"

namespace pitagoras::ui {

namespace {

using Start = bool (*)(const char*, Fl_Window* const*, std::size_t);

// Where a bus may be found: the addresses in the environment, the session
// bus's usual socket, or the root window's property that the bus launcher
// sets. Looking asks nothing of any bus.
bool BusMayBeReachable() {
  if (std::getenv("AT_SPI_BUS_ADDRESS") || std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0)
    return true;
  return ReadProperty(RootWindow(fl_display, fl_screen), Atoms().at_spi_bus, 0, 0).read;
}

// Next to the program in the build tree; installed, in the library folder.
void* LoadModule() {
  const std::filesystem::path program_dir =
      std::filesystem::read_symlink("/proc/self/exe").parent_path();
  for (const auto& path : {program_dir / PITAGORAS_ACCESSIBILITY_MODULE,
                           program_dir / PITAGORAS_MODULE_DIR / PITAGORAS_ACCESSIBILITY_MODULE}) {
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
  }
  return nullptr;
}

}  // namespace

void StartAccessibility(const char* application_name, std::initializer_list<Fl_Window*> forms) {
  if (std::getenv("NO_AT_BRIDGE") || !BusMayBeReachable()) return;
  void* module = LoadModule();
  if (!module) return;
  const auto start = reinterpret_cast<Start>(dlsym(module, "pitagoras_accessibility_start"));
  if (start) start(application_name, forms.begin(), forms.size());
}

}  // namespace pitagoras::ui
